// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes to UTF-8 and lines: marks, UTF-8, Windows-1252, UTF-16, line ends, and
// the reading of a stream that comes in pieces, cannot go back and may fail;
// UTF-8 to UTF-16 for the written files.

#include "tests/text/PieceBuf.h"
#include "text/Characters.h"
#include "text/Decoding.h"
#include "text/Encoding.h"
#include "text/Lines.h"

#include <QTest>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

using namespace brivanto::text;
using namespace std::string_literals;

namespace {

// The lines of a whole text given as bytes: decoded as the catalogue is, then cut.
std::vector<std::string> wholeLines(std::string_view bytes) {
    const std::string text = toUtf8(bytes);
    const std::vector<std::string_view> views = lines(text);
    return {views.begin(), views.end()};
}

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

// Every line of a stream that comes `piece` bytes at a time.
std::vector<std::string> streamed(const std::string& bytes, std::size_t piece,
                                  std::optional<Encoding> whole = std::nullopt) {
    PieceBuf buffer(bytes, piece);
    LineReader reader(buffer, whole);
    std::vector<std::string> lines;
    std::string line;
    for (;;) {
        const LineReader::Result result = reader.next(line);
        if (result != LineReader::Result::Line && result != LineReader::Result::LastLine)
            break;
        lines.push_back(line);
    }
    return lines;
}

QByteArray q(const std::string& s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

QList<QByteArray> q(const std::vector<std::string>& lines) {
    QList<QByteArray> out;
    for (const std::string& line : lines)
        out << q(line);
    return out;
}

// A stream whose reading fails with the system's own reason.
class DiskErrorBuf : public std::streambuf {
protected:
    int_type underflow() override { throw std::system_error(EIO, std::generic_category()); }
};

} // namespace

class TestText : public QObject {
    Q_OBJECT

private slots:
    // A line as a view (into the reader's block, or decoded into a room) is
    // the very line the reader copies out, with the same result, place and
    // encoding, whether the stream comes whole or a few bytes at a time, the
    // line ends fall at a block's end or not, a line is too long or the
    // stream fails.
    void linesAsViews_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("whole"); // -1 none, else the Encoding given
        QTest::addColumn<qulonglong>("maxBytes");
        QTest::addColumn<qulonglong>("good"); // bytes before the stream fails
        const qulonglong all = LineReader::kNoLimit;
        const qulonglong never = PieceBuf::kNever;
        // Lines of 77 bytes and a line end, CR LF in the first case: some of
        // them cross the reader's block of 64 KiB.
        std::string crlf;
        std::string mixed;
        for (int k = 0; k < 2000; ++k) {
            const std::string line = std::to_string(100000 + k) + std::string(71, 'x');
            crlf += line + "\r\n";
            mixed += line + (k % 3 == 0 ? "\r" : k % 3 == 1 ? "\n" : "\r\n");
            if (k % 97 == 0)
                mixed += "\xE0 1252\n\n";
        }
        QTest::newRow("CR LF across blocks") << q(crlf) << -1 << all << never;
        QTest::newRow("every line end, Windows-1252 lines") << q(mixed) << -1 << all << never;
        QTest::newRow("UTF-8 given") << q(mixed) << int(Encoding::Utf8) << all << never;
        QTest::newRow("Windows-1252 given")
            << q(mixed) << int(Encoding::Windows1252) << all << never;
        QTest::newRow("UTF-8 mark, a bad byte") << q("\xEF\xBB\xBF" + mixed) << -1 << all << never;
        QTest::newRow("no last line end") << q(crlf + "last") << -1 << all << never;
        QTest::newRow("too long") << q("short\r\n" + crlf) << -1 << qulonglong(50) << never;
        QTest::newRow("fails") << q(crlf) << -1 << all << qulonglong(70000);
        QTest::newRow("UTF-16") << q("\xFF\xFE" + u16le(u"a;b\r\n1;\u20AC\r\n")) << -1 << all
                                << never;
    }
    void linesAsViews() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, whole);
        QFETCH(qulonglong, maxBytes);
        QFETCH(qulonglong, good);
        const std::optional<Encoding> given =
            whole < 0 ? std::nullopt : std::optional(static_cast<Encoding>(whole));
        for (const std::size_t piece : {std::size_t(3), std::size_t(1000), std::size_t(1) << 20}) {
            PieceBuf copied(bytes.toStdString(), piece, good);
            PieceBuf viewed(bytes.toStdString(), piece, good);
            LineReader copying(copied, given);
            LineReader viewing(viewed, given);
            std::string line;
            std::string room;
            std::string_view view;
            for (int n = 0;; ++n) {
                const LineReader::Result a = copying.next(line, maxBytes);
                const LineReader::Result b = viewing.next(view, room, maxBytes);
                QCOMPARE(int(b), int(a));
                if (a != LineReader::Result::Line && a != LineReader::Result::LastLine) {
                    QVERIFY(n > 0);
                    break;
                }
                QCOMPARE(q(std::string(view)), q(line));
                QCOMPARE(viewing.lineBegin(), copying.lineBegin());
                QCOMPARE(viewing.lineEnd(), copying.lineEnd());
                QCOMPARE(viewing.lineWasWindows1252(), copying.lineWasWindows1252());
            }
        }
    }

    // The characters that no text shows as they are, in UTF-8 of one to three
    // bytes: controls, marks of the writing direction, line separators; and
    // their neighbours, malformed sequences and overlong forms, which are none.
    void unprintableCharacters_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<uint>("code");
        QTest::addColumn<int>("length"); // 0: none
        QTest::newRow("NUL") << QByteArray("\0x", 2) << 0u << 1;
        QTest::newRow("tab") << QByteArray("\t") << 9u << 1;
        QTest::newRow("unit separator") << QByteArray("\x1F") << 0x1Fu << 1;
        QTest::newRow("space") << QByteArray(" ") << 0u << 0;
        QTest::newRow("tilde") << QByteArray("~") << 0u << 0;
        QTest::newRow("DEL") << QByteArray("\x7F") << 0x7Fu << 1;
        QTest::newRow("U+0080") << QByteArray("\xC2\x80") << 0x80u << 2;
        QTest::newRow("U+0085 next line") << QByteArray("\xC2\x85") << 0x85u << 2;
        QTest::newRow("U+009F") << QByteArray("\xC2\x9F") << 0x9Fu << 2;
        QTest::newRow("U+00A0 no-break space") << QByteArray("\xC2\xA0") << 0u << 0;
        QTest::newRow("C2 at the end") << QByteArray("\xC2") << 0u << 0;
        QTest::newRow("byte 85 alone") << QByteArray("\x85") << 0u << 0;
        QTest::newRow("overlong ESC") << QByteArray("\xC0\x9B") << 0u << 0;
        QTest::newRow("overlong U+0085") << QByteArray("\xE0\x82\x85") << 0u << 0;
        QTest::newRow("U+061B Arabic semicolon") << QByteArray("\xD8\x9B") << 0u << 0;
        QTest::newRow("U+061C Arabic letter mark") << QByteArray("\xD8\x9C") << 0x61Cu << 2;
        QTest::newRow("U+200D joiner") << QByteArray("\xE2\x80\x8D") << 0u << 0;
        QTest::newRow("U+200E left-to-right mark") << QByteArray("\xE2\x80\x8E") << 0x200Eu << 3;
        QTest::newRow("U+200F right-to-left mark") << QByteArray("\xE2\x80\x8F") << 0x200Fu << 3;
        QTest::newRow("U+2027 hyphenation point") << QByteArray("\xE2\x80\xA7") << 0u << 0;
        QTest::newRow("U+2028 line separator") << QByteArray("\xE2\x80\xA8") << 0x2028u << 3;
        QTest::newRow("U+2029 paragraph separator") << QByteArray("\xE2\x80\xA9") << 0x2029u << 3;
        QTest::newRow("U+202A embedding") << QByteArray("\xE2\x80\xAA") << 0x202Au << 3;
        QTest::newRow("U+202E override") << QByteArray("\xE2\x80\xAE") << 0x202Eu << 3;
        QTest::newRow("U+202F narrow no-break space") << QByteArray("\xE2\x80\xAF") << 0u << 0;
        QTest::newRow("U+2065") << QByteArray("\xE2\x81\xA5") << 0u << 0;
        QTest::newRow("U+2066 isolate") << QByteArray("\xE2\x81\xA6") << 0x2066u << 3;
        QTest::newRow("U+2069 isolate's end") << QByteArray("\xE2\x81\xA9") << 0x2069u << 3;
        QTest::newRow("U+206A") << QByteArray("\xE2\x81\xAA") << 0u << 0;
        QTest::newRow("override cut short") << QByteArray("\xE2\x80") << 0u << 0;
        QTest::newRow("override, a continuation missing") << QByteArray("\xE2\x80\x2E") << 0u << 0;
        QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << 0u << 0;
    }
    void unprintableCharacters() {
        QFETCH(QByteArray, text);
        QFETCH(uint, code);
        QFETCH(int, length);
        const std::string_view utf8(text.constData(), std::size_t(text.size()));
        const auto found = unprintableAt(utf8, 0);
        QCOMPARE(found.has_value(), length > 0);
        if (found) {
            QCOMPARE(uint(found->code), code);
            QCOMPARE(found->length, std::size_t(length));
        }
        // Marked for a page or a window: the one character as one "?".
        const std::string marked = markUnprintable(utf8);
        QCOMPARE(QByteArray::fromStdString(marked),
                 length > 0 ? QByteArray("?") + text.mid(length) : text);
    }

    // Among other text: each one "?", the characters between as they were,
    // malformed bytes included.
    void unprintableMarkedAmongText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("marked");
        QTest::newRow("none") << QByteArray("0,035 \xC3\xA0 \xE2\x82\xAC")
                              << QByteArray("0,035 \xC3\xA0 \xE2\x82\xAC");
        QTest::newRow("between, after and twice") << QByteArray("U=\xE2\x80\xAE"
                                                                "62,0\x01\x7F\xC3\xA0\xE2\x81\xA6")
                                                  << QByteArray("U=?62,0??\xC3\xA0?");
        QTest::newRow("a C1 control and a bad byte") << QByteArray("a\xC2\x85\xFF"
                                                                   "b\xE2\x80\xA8")
                                                     << QByteArray("a?\xFF"
                                                                   "b?");
    }
    void unprintableMarkedAmongText() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, marked);
        QCOMPARE(QByteArray::fromStdString(
                     markUnprintable(std::string_view(text.constData(), std::size_t(text.size())))),
                 marked);
    }

    void sequenceLengths() {
        // Every lead byte: a scan by these lengths over valid UTF-8 meets only leads.
        const std::string text = "a\xC3\xA0\xE2\x82\xAC\xF0\x9F\x98\x80z";
        std::vector<std::size_t> lengths;
        for (std::size_t at = 0; at < text.size(); at += lengths.back())
            lengths.push_back(utf8Length(static_cast<unsigned char>(text[at])));
        QCOMPARE(lengths, (std::vector<std::size_t>{1, 2, 3, 4, 1}));
        // A byte that begins nothing moves a scan on by one.
        QCOMPARE(utf8Length(0x80), std::size_t(1));
        QCOMPARE(utf8Length(0xBF), std::size_t(1));
        QCOMPARE(utf8Length(0xFF), std::size_t(1));
    }

    void trimming_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("blanks"); // trimBlanks
        QTest::addColumn<QString>("spaces"); // trim of ' '
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("only blanks") << " \t \t"
                                     << ""
                                     << "\t \t";
        QTest::newRow("inside kept") << "\t a b \t"
                                     << "a b"
                                     << "\t a b \t";
        QTest::newRow("spaces") << "  a  "
                                << "a"
                                << "a";
        QTest::newRow("no-break space stays") << "\u00A0a "
                                              << "\u00A0a"
                                              << "\u00A0a";
        QTest::newRow("line end is no blank") << "a\n"
                                              << "a\n"
                                              << "a\n";
    }
    void trimming() {
        QFETCH(QString, text);
        QFETCH(QString, blanks);
        QFETCH(QString, spaces);
        const std::string utf8 = text.toStdString();
        QCOMPARE(QString::fromStdString(std::string(trimBlanks(utf8))), blanks);
        QCOMPARE(QString::fromStdString(std::string(trim(utf8, ' '))), spaces);
    }

    // Only ASCII letters change case: a name with "È" matches only itself.
    void asciiCase_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("lowered"); // of a
        QTest::addColumn<bool>("equal");
        QTest::newRow("letters") << "Lamda1"
                                 << "LAMDA1"
                                 << "lamda1" << true;
        QTest::newRow("accent kept") << "ÈRA"
                                     << "èra"
                                     << "Èra" << false;
        QTest::newRow("same accent") << "ÈRA"
                                     << "Èra"
                                     << "Èra" << true;
        QTest::newRow("neighbours of the letters") << "@[`{"
                                                   << "@[`{"
                                                   << "@[`{" << true;
        QTest::newRow("longer") << "nuova"
                                << "nuova "
                                << "nuova" << false;
        QTest::newRow("empty") << ""
                               << ""
                               << "" << true;
    }
    void asciiCase() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, lowered);
        QFETCH(bool, equal);
        const std::string left = a.toStdString();
        QCOMPARE(QString::fromStdString(lowerAscii(left)), lowered);
        QCOMPARE(equalIgnoringCase(left, b.toStdString()), equal);
        QCOMPARE(equalIgnoringCase(b.toStdString(), left), equal);
    }

    void marks() {
        QCOMPARE(encodingFromMark("\xEF\xBB\xBF"
                                  "a"),
                 std::optional(Encoding::Utf8Bom));
        QCOMPARE(encodingFromMark("\xFF\xFE"), std::optional(Encoding::Utf16LE));
        QCOMPARE(encodingFromMark("\xFE\xFF"), std::optional(Encoding::Utf16BE));
        QCOMPARE(encodingFromMark("\xEF\xBB"), std::nullopt);
        QCOMPARE(encodingFromMark(""), std::nullopt);
        QCOMPARE(encodingFromMark("#A"), std::nullopt);
    }

    void utf8BomIsDropped() {
        QCOMPARE(q(toUtf8("\xEF\xBB\xBF"
                          "citt\xC3\xA0")),
                 q("citt\xC3\xA0"));
        QCOMPARE(detectEncoding("\xEF\xBB\xBF"
                                "x"),
                 Encoding::Utf8Bom);
        // Under a mark, a byte that is not UTF-8 becomes U+FFFD; nothing else changes.
        QCOMPARE(q(toUtf8("\xEF\xBB\xBF"
                          "a\xE0"
                          "b")),
                 q("a\xEF\xBF\xBD"
                   "b"));
        // The maximal part of a broken sequence is one U+FFFD.
        QCOMPARE(q(toUtf8("\xEF\xBB\xBF"
                          "\xF0\x9F"
                          "a\xED\xA0\x80")),
                 q("\xEF\xBF\xBD"
                   "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"));
    }

    void validUtf8IsUtf8() {
        const std::string text =
            "Perch\xC3\xA9 \xC3\xA8 cos\xC3\xAC, 1 m\xC2\xB3, \xE2\x82\xAC, \xF0\x9F\x98\x80";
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
        std::string expected = s;
        decodeInPlace(expected, Encoding::Windows1252);
        QCOMPARE(q(toUtf8(s)), q(expected));
        QCOMPARE(QString::fromStdString(toUtf8(s)).size(), qsizetype(s.size()));
    }

    void windows1252Accents() {
        // "città è più così" as Windows-1252.
        QCOMPARE(QString::fromStdString(toUtf8("citt\xE0 \xE8 pi\xF9 cos\xEC \xB0"
                                               "C \xB3")),
                 QString::fromUtf8("città è più così °C ³"));
        QCOMPARE(QString::fromStdString(toUtf8("\x80 \x96 \x93x\x94 \x85 \x9F")),
                 QString::fromUtf8("€ – “x” … Ÿ"));
    }

    // Back to the code page: every byte decoding made comes back as it was,
    // and a character the code page lacks is named.
    void backToWindows1252_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("bytes");   // when it can be
        QTest::addColumn<QByteArray>("missing"); // when it cannot
        QTest::newRow("accents") << QByteArray("città è €") << QByteArray("citt\xE0 \xE8 \x80")
                                 << QByteArray();
        QTest::newRow("undefined byte kept as its control") << QByteArray("a\xC2\x81"
                                                                          "b")
                                                            << QByteArray("a\x81"
                                                                          "b")
                                                            << QByteArray();
        QTest::newRow("omega") << QByteArray("x Ω y") << QByteArray() << QByteArray("Ω");
        QTest::newRow("invalid UTF-8") << QByteArray("a\xFF"
                                                     "b")
                                       << QByteArray() << QByteArray("\xFF");
    }
    void backToWindows1252() {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, missing);
        const std::string text = utf8.toStdString();
        std::string out;
        std::string_view lacking;
        const bool whole = appendWindows1252(text, out, lacking);
        QCOMPARE(whole, missing.isEmpty());
        if (whole) {
            QCOMPARE(QByteArray::fromStdString(out), bytes);
            QCOMPARE(QByteArray::fromStdString(toUtf8(out)), utf8);
        } else {
            QCOMPARE(QByteArray(lacking.data(), qsizetype(lacking.size())), missing);
        }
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
        QTest::addColumn<QString>("units"); // as UTF-16 units
        QTest::addColumn<bool>("oddByte");
        QTest::addColumn<QString>("expected");
        const QChar high(char16_t(0xD83D)), low(char16_t(0xDE00));
        QTest::newRow("lone high then letter")
            << (QString(high) + "a") << false << QString("\uFFFDa");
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
        std::u16string u(reinterpret_cast<const char16_t*>(units.utf16()),
                         std::size_t(units.size()));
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
        QTest::newRow("other controls stay") << QByteArray("a\tb\x0B\x0C"
                                                           "c")
                                             << L{"a\tb\x0B\x0C"
                                                  "c"};
        QTest::newRow("NUL stays") << QByteArray("a\0b\r\n", 5) << L{QByteArray("a\0b", 3)};
    }
    void lineEnds() {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, lines);
        const std::string s(text.constData(), std::size_t(text.size()));
        QCOMPARE(q(wholeLines(s)), lines);
        // A stream that comes in pieces, a CR LF cut in two, gives the same lines.
        for (std::size_t piece = 1; piece <= 5; ++piece)
            QCOMPARE(q(streamed(s, piece)), lines);
    }

    // With the whole text's encoding given, a stream in pieces gives the lines of
    // the whole text, for every encoding and every small piece size.
    void streamedMatchesWholeText_data() {
        QTest::addColumn<QByteArray>("bytes");
        const std::u16string text = u"#Citt\u00E0\r\n0,5 \U0001F600\rx\n\r\n#\u20AC\r";
        QTest::newRow("utf8") << q("#Citt\xC3\xA0\r\n0,5 \xF0\x9F\x98\x80\rx\n\r\n#\xE2\x82\xAC\r");
        QTest::newRow("utf8 bom") << q("\xEF\xBB\xBF#Citt\xC3\xA0\r\n\xF0\x9F\x98\x80\r\n");
        QTest::newRow("1252") << q("#Citt\xE0\r\n0,5\r\n\x80\r\xC3\xA8\n");
        QTest::newRow("utf16le") << q("\xFF\xFE" + u16le(text));
        QTest::newRow("utf16be") << q("\xFE\xFF" + u16be(text));
        QTest::newRow("utf16 mark only") << q("\xFF\xFE");
        QTest::newRow("utf16 line feed units") << q("\xFF\xFE" + u16le(u"\u0A0D\u0D0Aa\n\u010A"));
        QTest::newRow("bom with bad bytes") << q("\xEF\xBB\xBF"
                                                 "a\xE0\r\n\xF0\x9F\r\n\xED\xA0\x80");
        QTest::newRow("short") << q("\xEF\xBB");
    }
    void streamedMatchesWholeText() {
        QFETCH(QByteArray, bytes);
        const std::string s(bytes.constData(), std::size_t(bytes.size()));
        const std::vector<std::string> whole = wholeLines(s);
        std::vector<std::string> expected;
        for (const QByteArray& line : QByteArray::fromStdString(toUtf8(s))
                                          .replace("\r\n", "\n")
                                          .replace('\r', '\n')
                                          .split('\n'))
            expected.push_back(line.toStdString());
        if (!expected.empty() && expected.back().empty())
            expected.pop_back(); // a line end after the last line makes no line
        QCOMPARE(q(whole), q(expected));
        for (std::size_t piece = 1; piece <= 9; ++piece)
            QCOMPARE(q(streamed(s, piece, detectEncoding(s))), q(whole));
    }

    // A UTF-16 stream that ends with half a unit is read to its last whole one,
    // which the reader says; no line is made of the odd byte.
    void streamEndsInHalfUnit_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<bool>("half");
        using L = QList<QByteArray>;
        const std::u16string text = u"a;b\r\n1;\u20AC\r\n";
        QTest::newRow("LE, after a line end")
            << q("\xFF\xFE" + u16le(text) + "z") << L{"a;b", "1;\xE2\x82\xAC"} << true;
        QTest::newRow("BE, after a line end") << q("\xFE\xFF" + u16be(text) + std::string(1, '\0'))
                                              << L{"a;b", "1;\xE2\x82\xAC"} << true;
        QTest::newRow("LE, in the last line")
            << q("\xFF\xFE" + u16le(u"a\r\nbc") + "\x20") << L{"a", "bc"} << true;
        QTest::newRow("LE, whole")
            << q("\xFF\xFE" + u16le(text)) << L{"a;b", "1;\xE2\x82\xAC"} << false;
        QTest::newRow("a mark and one byte") << q("\xFF\xFE" + std::string("a")) << L{} << true;
    }
    void streamEndsInHalfUnit() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(bool, half);
        for (std::size_t piece = 1; piece <= 4; ++piece) {
            PieceBuf buffer(bytes.toStdString(), piece);
            LineReader reader(buffer);
            QList<QByteArray> got;
            std::string line;
            for (LineReader::Result r = reader.next(line);
                 r == LineReader::Result::Line || r == LineReader::Result::LastLine;
                 r = reader.next(line))
                got << q(line);
            QCOMPARE(got, lines);
            QCOMPARE(reader.endsInHalfUnit(), half);
        }
    }

    // UTF-16 without a mark, by the NULs of its first line; and what is not.
    void unmarkedUtf16_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("found"); // 0 none, 1 LE, 2 BE
        QTest::newRow("LE header") << q(u16le(u"strati;sp1;lamda1\r\n2;10;0,7\r\n")) << 1;
        QTest::newRow("BE header") << q(u16be(u"strati;sp1;lamda1\r\n2;10;0,7\r\n")) << 2;
        QTest::newRow("LE, LF only") << q(u16le(u"T1;T2\n")) << 1;
        QTest::newRow("LE, accented") << q(u16le(u"pi\u00F9;T1\r\n")) << 1;
        QTest::newRow("LE, no line end") << q(u16le(u"T1;T2")) << 1;
        QTest::newRow("LE, one character") << q(u16le(u"a\r\n")) << 0;
        QTest::newRow("LE, euro sign") << q(u16le(u"\u20AC;T1\r\n")) << 0;
        QTest::newRow("UTF-8") << QByteArray("strati;sp1\r\n") << 0;
        QTest::newRow("NULs elsewhere") << QByteArray("a\0\0b\r\n", 6) << 0;
        QTest::newRow("UTF-32 LE") << QByteArray("T\0\0\0"
                                                 "1\0\0\0",
                                                 8)
                                   << 0;
        QTest::newRow("empty") << QByteArray() << 0;
    }
    void unmarkedUtf16() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, found);
        const std::string s = bytes.toStdString();
        const std::optional<Encoding> expected = found == 1   ? std::optional(Encoding::Utf16LE)
                                                 : found == 2 ? std::optional(Encoding::Utf16BE)
                                                              : std::nullopt;
        QCOMPARE(brivanto::text::unmarkedUtf16(s), expected);
        // A stream read line by line decodes it so; one with the whole text's
        // encoding given never looks.
        PieceBuf buffer(s, 3);
        LineReader reader(buffer);
        QCOMPARE(reader.declaredEncoding(), expected);
        if (found != 0) {
            std::string line;
            QVERIFY(reader.next(line) != LineReader::Result::End);
            QVERIFY(!line.empty());
            QVERIFY(line.find('\0') == std::string::npos);
            QVERIFY(isValidUtf8(line));
        }
    }

    // Without the whole text's encoding, each line decides for itself, as the
    // batch calculator reads a stream it cannot look ahead in.
    void eachLineDecides() {
        const std::string s = "#\xC3\xA8\r\n" + std::string(2000, 'x') + "\r\n\xE0\r\n";
        QCOMPARE(q(streamed(s, 7)),
                 q(std::vector<std::string>{"#\xC3\xA8", std::string(2000, 'x'), "\xC3\xA0"}));
        // The whole text decides otherwise: one bad byte makes it all Windows-1252.
        QCOMPARE(q(wholeLines(s).front()), q("#\xC3\x83\xC2\xA8"));
    }

    // The encoding of a stream as its first block shows it, which decides how the
    // batch calculator writes its results before it has read them all.
    void encodingOfTheStart_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("piece"); // the bytes the stream gives at a time
        QTest::addColumn<int>("encoding");
        const QByteArray later = QByteArray(70000, 'x') + "\r\n\xE0\r\n";
        const QByteArray ascii = "nome;sp1\r\nuno;10\r\n";
        QTest::newRow("ASCII") << ascii << 65536 << int(Encoding::Utf8);
        QTest::newRow("UTF-8") << QByteArray("citt\xC3\xA0\r\n") << 65536 << int(Encoding::Utf8);
        QTest::newRow("UTF-8 mark") << ("\xEF\xBB\xBF" + ascii) << 65536 << int(Encoding::Utf8Bom);
        QTest::newRow("UTF-16LE mark")
            << q("\xFF\xFE" + u16le(u"a;b\r\n")) << 65536 << int(Encoding::Utf16LE);
        QTest::newRow("UTF-16BE mark")
            << q("\xFE\xFF" + u16be(u"a;b\r\n")) << 65536 << int(Encoding::Utf16BE);
        QTest::newRow("UTF-16LE by its NULs")
            << q(u16le(u"nome;m2\r\n")) << 65536 << int(Encoding::Utf16LE);
        QTest::newRow("Windows-1252 in the first line")
            << QByteArray("citt\xE0\r\n") << 65536 << int(Encoding::Windows1252);
        QTest::newRow("Windows-1252 in a later line of the first block")
            << (ascii + "citt\xE0\r\n") << 65536 << int(Encoding::Windows1252);
        // The block ends inside a character, whose rest comes with the next.
        QTest::newRow("a character cut by the block's end")
            << QByteArray("ab\r\n\xC3\xA0\r\n") << 5 << int(Encoding::Utf8);
        QTest::newRow("Windows-1252 only past the first block")
            << later << 65536 << int(Encoding::Utf8);
    }
    void encodingOfTheStart() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, piece);
        QFETCH(int, encoding);
        PieceBuf buffer(bytes.toStdString(), std::size_t(piece));
        LineReader reader(buffer);
        QCOMPARE(int(reader.encoding()), encoding);
        // Each line is decoded as it always was, whatever the start showed.
        std::string line;
        bool any1252 = false;
        while (reader.next(line) == LineReader::Result::Line) {
            QVERIFY(isValidUtf8(line));
            any1252 |= reader.lineWasWindows1252();
        }
        QCOMPARE(any1252, bytes.contains('\xE0') && !bytes.contains("\xC3\xA0"));
    }

    // UTF-8 to UTF-16LE, as the batch calculator writes Excel's "Testo Unicode".
    void utf16LittleEndian_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QString>("units");
        QTest::newRow("ASCII") << QByteArray("nome;sp1\n") << QString("nome;sp1\n");
        QTest::newRow("two bytes") << QByteArray("citt\xC3\xA0 s\xC3\xAC") << QString("città sì");
        QTest::newRow("three bytes") << QByteArray("\xE2\x82\xAC \xCE\xBB") << QString("€ λ");
        QTest::newRow("beyond U+FFFF, a pair")
            << QByteArray("a\xF0\x9F\x98\x80") << QString::fromUtf8("a\xF0\x9F\x98\x80");
        QTest::newRow("a stray byte") << QByteArray("a\xFF"
                                                    "b")
                                      << QString("a\uFFFDb");
        QTest::newRow("a cut sequence at the end")
            << QByteArray("a\xE2\x82") << QString("a\uFFFD\uFFFD");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void utf16LittleEndian() {
        QFETCH(QByteArray, utf8);
        QFETCH(QString, units);
        std::string out = "kept";
        appendUtf16LE(utf8.toStdString(), out);
        const std::u16string expected(reinterpret_cast<const char16_t*>(units.utf16()),
                                      std::size_t(units.size()));
        QCOMPARE(q(out), q("kept" + u16le(expected)));
    }

    void lineTooLong() {
        PieceBuf buffer("abc\r\nabcd\r\n\xFF\xFE", 2);
        LineReader reader(buffer);
        std::string line;
        QCOMPARE(reader.next(line, 3), LineReader::Result::Line);
        QCOMPARE(q(line), q("abc"));
        QCOMPARE(reader.next(line, 3), LineReader::Result::TooLong);
    }

    // A failing stream ends the text there, with its reason; the bytes of the line
    // it cut are not handed over as a line.
    void failureEndsTheText() {
        PieceBuf buffer("#A\r\n1\r\n#B\r\n2\r\n", 4, 9); // fails inside "#B"
        LineReader reader(buffer);
        std::string line;
        QCOMPARE(reader.next(line), LineReader::Result::Line);
        QCOMPARE(q(line), q("#A"));
        QCOMPARE(reader.next(line), LineReader::Result::Line);
        QCOMPARE(q(line), q("1"));
        QCOMPARE(reader.next(line), LineReader::Result::Failed);
        QCOMPARE(q(line), q("#B"));
        QCOMPARE(reader.error(), std::make_error_code(std::errc::io_error));
        QCOMPARE(reader.next(line), LineReader::Result::Failed);

        // Failing right after a line end: no line is left to read, and that fails.
        PieceBuf after("a\r\n", 1, 3);
        LineReader second(after);
        QCOMPARE(second.next(line), LineReader::Result::Line);
        QCOMPARE(second.next(line), LineReader::Result::Failed);
        QVERIFY(line.empty());

        // Failing before the first byte, while a mark is looked for.
        DiskErrorBuf disk;
        LineReader third(disk);
        QCOMPARE(third.next(line), LineReader::Result::Failed);
        QCOMPARE(third.error(), std::error_code(EIO, std::generic_category()));
    }
};

QTEST_APPLESS_MAIN(TestText)
#include "tst_text.moc"
