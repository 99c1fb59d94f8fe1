// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet reader and writer.

#include "text/Csv.h"

#include <QTest>

#include <sstream>

using namespace brivanto::text;

namespace {

// Rows as "line:cell|cell|...", cells in UTF-8; no test cell holds "|".
struct Read {
    QStringList rows;
    CsvFault fault = CsvFault::None;
    qsizetype faultLine = 0;
};

Read readAll(const QByteArray& bytes) {
    std::istringstream in(bytes.toStdString());
    CsvReader reader(in);
    Read read;
    CsvRow row;
    while (reader.next(row)) {
        QStringList cells;
        for (const std::string& cell : row.cells)
            cells << QString::fromStdString(cell);
        read.rows << QString::number(row.line) + ":" + cells.join('|');
    }
    read.fault = reader.fault();
    read.faultLine = qsizetype(reader.faultLine());
    return read;
}

std::vector<std::string> cellsOf(const QStringList& list) {
    std::vector<std::string> cells;
    for (const QString& cell : list)
        cells.push_back(cell.toStdString());
    return cells;
}

} // namespace

class TestCsv : public QObject {
    Q_OBJECT

private slots:
    void read_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("faultLine");
        const int none = int(CsvFault::None);
        const int open = int(CsvFault::UnterminatedQuote);

        QTest::newRow("LF") << QByteArray("a;b\n1;2\n") << QStringList{"1:a|b", "2:1|2"} << none
                            << 0;
        QTest::newRow("CR LF, no end on the last line")
            << QByteArray("a;b\r\n1;2") << QStringList{"1:a|b", "2:1|2"} << none << 0;
        QTest::newRow("lone CR") << QByteArray("a\r1\r") << QStringList{"1:a", "2:1"} << none << 0;
        QTest::newRow("empty cells") << QByteArray(";x;;\n") << QStringList{"1:|x||"} << none << 0;
        QTest::newRow("blanks are kept")
            << QByteArray(" a ; b\t\n") << QStringList{"1: a | b\t"} << none << 0;
        QTest::newRow("quoted separator")
            << QByteArray("\"a;b\";c\n") << QStringList{"1:a;b|c"} << none << 0;
        QTest::newRow("doubled quote") << QByteArray("\"say \"\"hi\"\"\";\"\"\"\"\n")
                                       << QStringList{"1:say \"hi\"|\""} << none << 0;
        QTest::newRow("empty quoted cell")
            << QByteArray("\"\";x\n") << QStringList{"1:|x"} << none << 0;
        QTest::newRow("line ends inside quotes become LF")
            << QByteArray("\"a\r\nb\rc\nd\";e\nf\n") << QStringList{"1:a\nb\nc\nd|e", "5:f"} << none
            << 0;
        QTest::newRow("an empty line inside quotes is kept")
            << QByteArray("\"a\n\nb\"\n") << QStringList{"1:a\n\nb"} << none << 0;
        QTest::newRow("text after the closing quote")
            << QByteArray("\"ab\"c\"d\";x\n") << QStringList{"1:abc\"d\"|x"} << none << 0;
        QTest::newRow("quote inside a cell")
            << QByteArray("a\"b;c\"\n") << QStringList{"1:a\"b|c\""} << none << 0;
        QTest::newRow("quote after a blank")
            << QByteArray(" \"a;b\"\n") << QStringList{"1: \"a|b\""} << none << 0;
        QTest::newRow("empty lines are no rows")
            << QByteArray("\n\r\na\n\n\nb\n\n") << QStringList{"3:a", "6:b"} << none << 0;
        QTest::newRow("UTF-8 kept")
            << QByteArray("città;°C\n") << QStringList{"1:città|°C"} << none << 0;
        QTest::newRow("Windows-1252 decoded") << QByteArray("citt\xe0;\xb0"
                                                            "C\n")
                                              << QStringList{"1:città|°C"} << none << 0;
        QTest::newRow("empty input") << QByteArray() << QStringList() << none << 0;
        QTest::newRow("unterminated quote")
            << QByteArray("a;b\n1;\"2\n3;4\n") << QStringList{"1:a|b"} << open << 2;
        QTest::newRow("unterminated quote on a row's later line")
            << QByteArray("a;b\n\"x\ny\";\"z\n\n") << QStringList{"1:a|b"} << open << 3;
        QTest::newRow("a closing quote ends the row after all")
            << QByteArray("\"a\nb\"\nc\n") << QStringList{"1:a\nb", "3:c"} << none << 0;
    }

    void read() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        QFETCH(int, fault);
        QFETCH(int, faultLine);
        const Read got = readAll(bytes);
        QCOMPARE(got.rows, rows);
        QCOMPARE(int(got.fault), fault);
        QCOMPARE(got.faultLine, qsizetype(faultLine));
    }

    // Written cells read back as they were; quotes only where needed.
    void write_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("plain") << QStringList{"a", "1,5", ""} << QByteArray("a;1,5;\n");
        QTest::newRow("blanks unquoted") << QStringList{" a ", "\t"} << QByteArray(" a ;\t\n");
        QTest::newRow("separator") << QStringList{"a;b", "c"} << QByteArray("\"a;b\";c\n");
        QTest::newRow("quote") << QStringList{"say \"hi\"", "\""}
                               << QByteArray("\"say \"\"hi\"\"\";\"\"\"\"\n");
        QTest::newRow("quote first") << QStringList{"\"x"} << QByteArray("\"\"\"x\"\n");
        QTest::newRow("line feed") << QStringList{"a\nb"} << QByteArray("\"a\nb\"\n");
        QTest::newRow("carriage return") << QStringList{"a\rb", "z"} << QByteArray("\"a\rb\";z\n");
        QTest::newRow("UTF-8") << QStringList{"città"} << QByteArray("città\n");
        // Found by fuzzing: unquoted, it is an empty line, which reads back as no row.
        QTest::newRow("lone empty cell") << QStringList{""} << QByteArray("\"\"\n");
    }

    void write() {
        QFETCH(QStringList, cells);
        QFETCH(QByteArray, text);
        std::ostringstream out;
        writeRow(out, cellsOf(cells));
        QCOMPARE(QByteArray::fromStdString(out.str()), text);

        // A lone CR inside a cell comes back as LF, like every line end in a cell.
        QStringList back = cells;
        back.replaceInStrings("\r", "\n");
        const Read got = readAll(text);
        QCOMPARE(got.rows, QStringList{"1:" + back.join('|')});
        QCOMPARE(got.fault, CsvFault::None);
    }

    // A row that came on one line without a quote is plain, and its cells are
    // written back as they came, with the same bytes as when each is looked at.
    void plainRowsWrittenAsTheyCame_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain") << QByteArray("a;1,5;;x") << true << QByteArray("a;1,5;;x\n");
        QTest::newRow("blanks and UTF-8")
            << QByteArray(" città ;\t") << true << QByteArray(" città ;\t\n");
        QTest::newRow("quoted cell") << QByteArray("\"a\";b") << false << QByteArray("a;b\n");
        QTest::newRow("quote inside a cell")
            << QByteArray("a\"b;c") << false << QByteArray("\"a\"\"b\";c\n");
        QTest::newRow("a cell that begins with U+FEFF")
            << QByteArray("x;\xEF\xBB\xBFy") << true << QByteArray("x;\"\xEF\xBB\xBFy\"\n");
    }
    void plainRowsWrittenAsTheyCame() {
        QFETCH(QByteArray, line);
        QFETCH(bool, plain);
        QFETCH(QByteArray, written);
        std::istringstream in("h\n" + line.toStdString() + "\n");
        CsvReader reader(in);
        CsvRow row;
        QVERIFY(reader.next(row));
        QVERIFY(row.plain);
        QVERIFY(reader.next(row));
        QCOMPARE(row.plain, plain);
        std::ostringstream asItCame, looked;
        writeRow(asItCame, row.cells, row.plain ? row.cells.size() : 0);
        writeRow(looked, row.cells);
        QCOMPARE(QByteArray::fromStdString(asItCame.str()), written);
        QCOMPARE(QByteArray::fromStdString(looked.str()), written);
    }

    // Found by fuzzing: a first cell beginning with U+FEFF, unquoted, begins the
    // output with what reads back as a byte-order mark, and the character is lost.
    // Kept in std::string throughout: QString::fromUtf8 would drop it too.
    void writtenLeadingMarkReadsBack() {
        const std::vector<std::string> cells{"\xEF\xBB\xBF"};
        std::ostringstream out;
        writeRow(out, cells);
        QCOMPARE(QByteArray::fromStdString(out.str()), QByteArray("\"\xEF\xBB\xBF\"\n"));
        std::istringstream in(out.str());
        CsvReader reader(in);
        CsvRow row;
        QVERIFY(reader.next(row));
        QCOMPARE(row.cells, cells);
        QVERIFY(!reader.next(row));
        QCOMPARE(reader.fault(), CsvFault::None);
    }
};

QTEST_APPLESS_MAIN(TestCsv)
#include "tst_csv.moc"
