// Bytes to UTF-8 and lines: marks, UTF-8, Windows-1252, UTF-16, line ends, and
// the streaming reader against the whole-text functions for every cut of the input.

#include "catalogue/TextDecoding.h"
#include "tests/catalogue/FailingBuf.h"

#include <QTest>

#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

using namespace brivanto::text;
using namespace std::string_literals;

namespace {

std::string u16le(const std::u16string& text) {
    std::string out;
    for (char16_t unit : text) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    }
    return out;
}

std::string u16be(const std::u16string& text) {
    std::string out;
    for (char16_t unit : text) {
        out.push_back(static_cast<char>(unit >> 8));
        out.push_back(static_cast<char>(unit & 0xFF));
    }
    return out;
}

std::vector<std::string> readAll(std::istream& in, std::size_t chunk, Encoding* encoding = nullptr) {
    LineReader reader(in, chunk);
    if (encoding)
        *encoding = reader.encoding();
    std::vector<std::string> lines;
    std::string line;
    while (reader.readLine(line))
        lines.push_back(line);
    return lines;
}

std::vector<std::string> readAll(const std::string& bytes, std::size_t chunk,
                                 Encoding* encoding = nullptr) {
    std::istringstream in(bytes);
    return readAll(in, chunk, encoding);
}

// The same, taking runs of empty lines at once, at most two at a time.
std::vector<std::string> readSkippingEmptyLines(const std::string& bytes, std::size_t chunk) {
    std::istringstream in(bytes);
    LineReader reader(in, chunk);
    std::vector<std::string> lines;
    std::string line;
    for (;;) {
        if (const std::size_t empty = reader.skipEmptyLines(2)) {
            lines.insert(lines.end(), empty, std::string());
            continue;
        }
        if (!reader.readLine(line))
            break;
        lines.push_back(line);
    }
    return lines;
}

// A stream that cannot tell or change its position, like a pipe.
class PipeBuf : public std::streambuf {
public:
    explicit PipeBuf(std::string bytes) : bytes_(std::move(bytes)) {}

protected:
    int_type underflow() override {
        if (pos_ >= bytes_.size())
            return traits_type::eof();
        current_ = bytes_[pos_++];
        setg(&current_, &current_, &current_ + 1);
        return traits_type::to_int_type(current_);
    }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
    char current_ = 0;
};

QByteArray q(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

QList<QByteArray> q(const std::vector<std::string>& lines) {
    QList<QByteArray> out;
    for (const std::string& line : lines)
        out << q(line);
    return out;
}

} // namespace

class TestTextDecoding : public QObject {
    Q_OBJECT

private slots:
    void marks() {
        Encoding e;
        QVERIFY(encodingFromMark("\xEF\xBB\xBF" "a", e));
        QCOMPARE(e, Encoding::Utf8Bom);
        QVERIFY(encodingFromMark("\xFF\xFE", e));
        QCOMPARE(e, Encoding::Utf16LE);
        QVERIFY(encodingFromMark("\xFE\xFF", e));
        QCOMPARE(e, Encoding::Utf16BE);
        QVERIFY(!encodingFromMark("\xEF\xBB", e));
        QVERIFY(!encodingFromMark("", e));
        QVERIFY(!encodingFromMark("#A", e));
    }

    void utf8BomIsDropped() {
        QCOMPARE(q(toUtf8("\xEF\xBB\xBF" "citt\xC3\xA0")), q("citt\xC3\xA0"));
        QCOMPARE(detectEncoding("\xEF\xBB\xBF" "x"), Encoding::Utf8Bom);
        // Under a mark, a byte that is not UTF-8 becomes U+FFFD; nothing else changes.
        QCOMPARE(q(toUtf8("\xEF\xBB\xBF" "a\xE0" "b")), q("a\xEF\xBF\xBD" "b"));
    }

    void validUtf8IsUtf8() {
        const std::string text = "Perch\xC3\xA9 \xC3\xA8 cos\xC3\xAC, 1 m\xC2\xB3, \xE2\x82\xAC, \xF0\x9F\x98\x80";
        QCOMPARE(detectEncoding(text), Encoding::Utf8);
        QCOMPARE(q(toUtf8(text)), q(text));
        QCOMPARE(detectEncoding("plain ASCII"), Encoding::Utf8);
        QCOMPARE(detectEncoding(""), Encoding::Utf8);
    }

    void invalidUtf8Is1252_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("accent") << QByteArray("citt\xE0");
        QTest::newRow("overlong") << QByteArray("\xC0\x80", 2);
        QTest::newRow("overlong E0") << QByteArray("\xE0\x80\x80");
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80");
        QTest::newRow("above 10FFFF") << QByteArray("\xF4\x90\x80\x80");
        QTest::newRow("F5") << QByteArray("\xF5\x80\x80\x80");
        QTest::newRow("cut at the end") << QByteArray("abc\xE2\x82");
        QTest::newRow("stray continuation") << QByteArray("a\x80");
        QTest::newRow("valid then invalid") << QByteArray("\xC3\xA8 e \xE8");
    }
    void invalidUtf8Is1252() {
        QFETCH(QByteArray, bytes);
        const std::string s(bytes.constData(), std::size_t(bytes.size()));
        QCOMPARE(detectEncoding(s), Encoding::Windows1252);
        // Every byte is one character: the text is the Latin-1/1252 reading of all of it.
        std::string expected;
        for (char ch : s)
            appendUtf8(windows1252(static_cast<unsigned char>(ch)), expected);
        QCOMPARE(q(toUtf8(s)), q(expected));
        QCOMPARE(characterCount(toUtf8(s)), s.size());
    }

    void windows1252Accents() {
        // "città è più così" as Windows-1252.
        QCOMPARE(QString::fromStdString(toUtf8("citt\xE0 \xE8 pi\xF9 cos\xEC \xB0" "C \xB3")),
                 QString::fromUtf8("città è più così °C ³"));
        QCOMPARE(QString::fromStdString(toUtf8("\x80 \x96 \x93x\x94 \x85 \x9F")),
                 QString::fromUtf8("€ – “x” … Ÿ"));
    }

    void windows1252EveryByte() {
        std::string all;
        for (int b = 0; b < 256; ++b)
            all.push_back(static_cast<char>(b));
        QCOMPARE(detectEncoding(all), Encoding::Windows1252);
        const QString text = QString::fromStdString(toUtf8(all));
        QCOMPARE(text.size(), 256); // none lost, none doubled
        QCOMPARE(text.at(0x81).unicode(), char16_t(0x0081));
        QCOMPARE(text.at(0x8D).unicode(), char16_t(0x008D));
        QCOMPARE(text.at(0x8F).unicode(), char16_t(0x008F));
        QCOMPARE(text.at(0x90).unicode(), char16_t(0x0090));
        QCOMPARE(text.at(0x9D).unicode(), char16_t(0x009D));
        QCOMPARE(text.at(0x80).unicode(), char16_t(0x20AC));
        QCOMPARE(text.at(0x8A).unicode(), char16_t(0x0160));
        QCOMPARE(text.at(0x9F).unicode(), char16_t(0x0178));
        for (int b = 0; b < 0x80; ++b)
            QCOMPARE(text.at(b).unicode(), char16_t(b));
        for (int b = 0xA0; b < 0x100; ++b)
            QCOMPARE(text.at(b).unicode(), char16_t(b));
    }

    void utf16() {
        const std::u16string text = u"#Citt\u00E0 \u20AC\r\n0,5 \U0001F600";
        const std::string expected = "#Citt\xC3\xA0 \xE2\x82\xAC\r\n0,5 \xF0\x9F\x98\x80";
        QCOMPARE(detectEncoding("\xFF\xFE" + u16le(text)), Encoding::Utf16LE);
        QCOMPARE(q(toUtf8("\xFF\xFE" + u16le(text))), q(expected));
        QCOMPARE(detectEncoding("\xFE\xFF" + u16be(text)), Encoding::Utf16BE);
        QCOMPARE(q(toUtf8("\xFE\xFF" + u16be(text))), q(expected));
    }

    void utf16InvalidBecomesReplacement_data() {
        QTest::addColumn<QString>("units");   // as UTF-16 units
        QTest::addColumn<bool>("oddByte");
        QTest::addColumn<QString>("expected");
        const QChar high(char16_t(0xD83D)), low(char16_t(0xDE00));
        QTest::newRow("lone high then letter") << (QString(high) + "a") << false << QString("\uFFFDa");
        QTest::newRow("lone low") << (QString("a") + low + "b") << false << QString("a\uFFFDb");
        QTest::newRow("high at the end") << (QString("a") + high) << false << QString("a\uFFFD");
        QTest::newRow("two highs then low")
            << (QString(high) + high + low) << false << (QString("\uFFFD") + high + low);
        QTest::newRow("odd last byte") << QString("ab") << true << QString("ab\uFFFD");
    }
    void utf16InvalidBecomesReplacement() {
        QFETCH(QString, units);
        QFETCH(bool, oddByte);
        QFETCH(QString, expected);
        std::u16string u(reinterpret_cast<const char16_t*>(units.utf16()), std::size_t(units.size()));
        std::string le = "\xFF\xFE" + u16le(u), be = "\xFE\xFF" + u16be(u);
        if (oddByte) {
            le.push_back('x');
            be.push_back('x');
        }
        QCOMPARE(QString::fromStdString(toUtf8(le)), expected);
        QCOMPARE(QString::fromStdString(toUtf8(be)), expected);
    }

    void lineEnds_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("lines");
        using L = QList<QByteArray>;
        QTest::newRow("empty") << QByteArray() << L{};
        QTest::newRow("no end") << QByteArray("a") << L{"a"};
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
        QTest::newRow("CR only") << QByteArray("a\rb\r") << L{"a", "b"};
        QTest::newRow("LF only") << QByteArray("a\nb\n") << L{"a", "b"};
        QTest::newRow("one more end") << QByteArray("a\r\n\r\n") << L{"a", ""};
        QTest::newRow("only ends") << QByteArray("\r\n\r\n\r\n") << L{"", "", ""};
        QTest::newRow("one end") << QByteArray("\r\n") << L{""};
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << L{"a", "", "b"};
        QTest::newRow("LF CR") << QByteArray("a\n\rb") << L{"a", "", "b"};
        QTest::newRow("LF LF") << QByteArray("\n\n") << L{"", ""};
        QTest::newRow("CR CR") << QByteArray("\r\r") << L{"", ""};
        QTest::newRow("mixed") << QByteArray("a\rb\nc\r\nd") << L{"a", "b", "c", "d"};
        QTest::newRow("other controls stay") << QByteArray("a\tb\x0B\x0C" "c") << L{"a\tb\x0B\x0C" "c"};
        // Line ends are looked for a stretch of text at a time: ends past the first
        // stretches, and a CR LF cut by a stretch's end.
        QTest::newRow("long lines") << QByteArray(300, 'a') + "\n" + QByteArray(255, 'b') + "\r\n" +
                                           QByteArray(256, 'c') + "\rd"
                                    << L{QByteArray(300, 'a'), QByteArray(255, 'b'),
                                         QByteArray(256, 'c'), "d"};
        QTest::newRow("CR LF across a stretch")
            << QByteArray(255, 'x') + "\r\ny" << L{QByteArray(255, 'x'), "y"};
    }
    void lineEnds() {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, lines);
        const std::string s(text.constData(), std::size_t(text.size()));
        QCOMPARE(q(splitLines(s)), lines);
        // The streaming reader agrees for every chunk size, with CR LF cut in two.
        for (std::size_t chunk = 1; chunk <= 5; ++chunk)
            QCOMPARE(q(readAll(s, chunk)), lines);
    }

    // Each encoding, read in chunks of every small size, gives the whole-text result.
    void streamingMatchesWholeText_data() {
        QTest::addColumn<QByteArray>("bytes");
        const std::u16string text = u"#Citt\u00E0\r\n0,5 \U0001F600\rx\n\r\n#\u20AC\r";
        QTest::newRow("utf8") << q("#Citt\xC3\xA0\r\n0,5 \xF0\x9F\x98\x80\rx\n\r\n#\xE2\x82\xAC\r");
        QTest::newRow("utf8 bom") << q("\xEF\xBB\xBF#Citt\xC3\xA0\r\n\xF0\x9F\x98\x80\r\n");
        QTest::newRow("1252") << q("#Citt\xE0\r\n0,5\r\n\x80\r\xC3\xA8\n");
        QTest::newRow("utf16le") << q("\xFF\xFE" + u16le(text));
        QTest::newRow("utf16be") << q("\xFE\xFF" + u16be(text));
        QTest::newRow("utf16le odd") << q("\xFF\xFE" + u16le(text) + "z");
        QTest::newRow("runs of empty lines")
            << q("\r\n\r\n#a\r\n\r\n\n\r\r\n\r\rb\n\n\r\n\r\n\r\n\n\n\r");
        QTest::newRow("bom with bad bytes") << q("\xEF\xBB\xBF" "a\xE0\r\n\xF0\x9F\r\n\xED\xA0\x80");
    }
    void streamingMatchesWholeText() {
        QFETCH(QByteArray, bytes);
        const std::string s(bytes.constData(), std::size_t(bytes.size()));
        const auto expected = splitLines(toUtf8(s));
        for (std::size_t chunk = 1; chunk <= 9; ++chunk) {
            Encoding e;
            QCOMPARE(q(readAll(s, chunk, &e)), q(expected));
            QCOMPARE(e, detectEncoding(s));
            QCOMPARE(q(readSkippingEmptyLines(s, chunk)), q(expected));
        }
        PipeBuf pipe(s);
        std::istream in(&pipe);
        Encoding e;
        QCOMPARE(q(readAll(in, 3, &e)), q(expected));
        QCOMPARE(e, detectEncoding(s));
    }

    // The choice is made on the whole file: one bad byte at the very end makes the
    // first line, valid UTF-8 by itself, Windows-1252 too.
    void wholeFileDecides() {
        std::string s = "#\xC3\xA8\r\n";
        s += std::string(200000, 'x');
        s += "\r\n\xE0";
        for (std::size_t chunk : {std::size_t(7), std::size_t(64 * 1024)}) {
            std::istringstream in(s);
            LineReader reader(in, chunk);
            QCOMPARE(reader.encoding(), Encoding::Windows1252);
            std::string line;
            QVERIFY(reader.readLine(line));
            QCOMPARE(QString::fromStdString(line), QString::fromUtf8("#Ã¨"));
        }
        PipeBuf pipe(s);
        std::istream in(&pipe);
        LineReader reader(in);
        QCOMPARE(reader.encoding(), Encoding::Windows1252);
    }

    void partsOfALine() {
        std::istringstream in("\xC3\xA8" "abc\r\n#x\r\n\r\nlast");
        LineReader reader(in, 2);
        std::string line;
        QVERIFY(reader.beginLine(line, 1));
        QCOMPARE(q(line), q("\xC3\xA8"));
        QVERIFY(!reader.lineFinished());
        reader.readRest(line, 0); // skipped
        QCOMPARE(q(line), q("\xC3\xA8"));
        QVERIFY(reader.beginLine(line, 1));
        QCOMPARE(q(line), q("#"));
        reader.readRest(line);
        QCOMPARE(q(line), q("#x"));
        QVERIFY(reader.beginLine(line, 1));
        QCOMPARE(q(line), q(""));
        QVERIFY(reader.lineFinished());
        QVERIFY(reader.beginLine(line, 2));
        QCOMPARE(q(line), q("la"));
        QVERIFY(!reader.lineFinished());
        QVERIFY(reader.atEnd()); // the rest of "last" is dropped
        QVERIFY(reader.lineFinished());
        QVERIFY(!reader.readLine(line));
        QVERIFY(line.empty());
        QVERIFY(!reader.failed());
    }

    void readErrorEndsTheText() {
        const std::string s = "#A\r\n1\r\n#B\r\n2\r\n";
        FailingBuf buf(s, 9); // fails inside "#B"
        std::istream in(&buf);
        LineReader reader(in, 4);
        std::string line;
        QVERIFY(reader.readLine(line));
        QCOMPARE(q(line), q("#A"));
        QVERIFY(reader.readLine(line));
        QCOMPARE(q(line), q("1"));
        reader.readLine(line);
        QVERIFY(reader.failed());
        QVERIFY(reader.atEnd());
    }
};

QTEST_APPLESS_MAIN(TestTextDecoding)
#include "tst_textdecoding.moc"
