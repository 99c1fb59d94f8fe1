// The reading of "Materiali.txt": golden files beside their expected
// listings, the large cases generated here, a reading after the file changed, streaming, and the
// file left as it was.

#include "calc/Numbers.h"
#include "catalogue/Catalogue.h"
#include "tests/catalogue/FailingBuf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

// Peak memory is measured on Linux, and not under AddressSanitizer, whose
// quarantine keeps freed blocks.
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#define BRIVANTO_MEASURE_MEMORY 1
#include <sys/resource.h>
#endif

using namespace brivanto::catalogue;

namespace {

struct Reading {
    QStringList rows;
    int errors = 0;
    std::int16_t numVoci = 0;
};

QStringList toRows(const std::vector<std::string>& entries) {
    QStringList rows;
    for (const std::string& entry : entries)
        rows << QString::fromStdString(entry);
    return rows;
}

Reading readFile(const std::filesystem::path& path, Table& table) {
    Reading r;
    r.rows = toRows(PresentaMateriali(path, table, [&] { ++r.errors; }));
    return r;
}

Reading readBytes(const std::string& bytes, Table& table) {
    Reading r;
    std::istringstream in(bytes);
    r.numVoci = readCatalogue(&in, table, [&] { ++r.errors; });
    r.rows = toRows(listEntries(table, r.numVoci));
    return r;
}

std::string records(int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i)
        s += "#Materiale " + std::to_string(i) + "\r\n0," + std::to_string(i) + "\r\n";
    return s;
}

QStringList recordRows(int from, int to) {
    QStringList rows;
    for (int i = from; i <= to; ++i)
        rows << QStringLiteral("Materiale %1 -> 0,%1").arg(i);
    return rows;
}

void writeFile(const QString& path, const std::string& bytes) {
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

#ifdef BRIVANTO_MEASURE_MEMORY
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
#endif

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<Table> table = std::make_unique<Table>();

    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Every cases/NAME.expected: "ERRORE n", then one "|row|" line per list row;
    // beside it NAME.txt is the file, or there is none (the missing file).
    void goldenFiles_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("errors");
        const QDir cases(QStringLiteral(BRIVANTO_CASES_DIR));
        const QStringList names = cases.entryList({QStringLiteral("*.expected")}, QDir::Files);
        QVERIFY(names.size() >= 25);
        for (const QString& name : names) {
            QFile expected(cases.filePath(name));
            QVERIFY(expected.open(QIODevice::ReadOnly));
            const QStringList lines = QString::fromUtf8(expected.readAll()).split(QLatin1Char('\n'));
            QVERIFY2(lines.first().startsWith(QLatin1String("ERRORE ")), qPrintable(name));
            QStringList rows;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                if (lines[i].isEmpty() && i == lines.size() - 1)
                    break;
                QVERIFY2(lines[i].startsWith('|') && lines[i].endsWith('|'), qPrintable(name));
                rows << lines[i].mid(1, lines[i].size() - 2);
            }
            const QString base = QFileInfo(name).completeBaseName();
            QTest::newRow(qPrintable(base)) << cases.filePath(base + QStringLiteral(".txt")) << rows
                                            << lines.first().mid(7).toInt();
        }
    }
    void goldenFiles() {
        QFETCH(QString, input);
        QFETCH(QStringList, rows);
        QFETCH(int, errors);
        const Reading r = readFile(input.toStdString(), *table);
        QCOMPARE(r.rows, rows);
        QCOMPARE(r.errors, errors);
        // Slot 0 is never written.
        QVERIFY(table->NomiMateriali[0].empty());
        QVERIFY(table->LambdaMateriali[0].empty());
    }

    void missingFileGivesNothing() {
        int errors = 0;
        QVERIFY(PresentaMateriali(path("nothing-here.txt").toStdString(), *table,
                                  [&] { ++errors; }).empty());
        QCOMPARE(errors, 0);
        std::int16_t n = readCatalogue(nullptr, *table, [&] { ++errors; });
        QCOMPARE(n, std::int16_t(0));
        QCOMPARE(errors, 0);
    }

    void directoryCannotBeRead() {
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder/Materiali.txt")));
        const Reading r = readFile(path("folder/Materiali.txt").toStdString(), *table);
        QCOMPARE(r.rows, QStringList());
        QCOMPARE(r.errors, 0);
    }

    void thousandRecordsAndOneMore() {
        // The 1001st name is not stored and ends the reading: the malformed line
        // after it is never met.
        const Reading r =
            readBytes(records(1, 1000) + "#Oltre il limite\r\n9,9\r\nmalformata\r\n", *table);
        QCOMPARE(r.rows, recordRows(1, 1000));
        QCOMPARE(r.numVoci, std::int16_t(1001));
        QCOMPARE(r.errors, 0);
        for (const std::string& name : table->NomiMateriali)
            QVERIFY(name != "Oltre il limite");
    }

    void recordsFillingTheLastSlotExactly() {
        const Reading r = readBytes(records(1, 1000), *table);
        QCOMPARE(r.rows, recordRows(1, 1000));
        QCOMPARE(r.numVoci, std::int16_t(1000));
    }

    void nineHundredNinetyNineAndTwoEmptyLines() {
        // The count reaches 1001 without a failure: the reading goes on, so the
        // malformed line after (slot 1002) still shows its message; the name line
        // after it (slot 1003) ends the reading, and the last malformed line is
        // never met.
        const Reading r =
            readBytes(records(1, 999) + "\r\n\r\nmalformata\r\n#Dopo\r\n1\r\nmai letta\r\n", *table);
        QStringList expected = recordRows(1, 999);
        expected << QStringLiteral(" -> ");
        QCOMPARE(r.rows, expected);
        QCOMPARE(r.rows.size(), 1000);
        QCOMPARE(r.numVoci, std::int16_t(1003));
        QCOMPARE(r.errors, 1);
    }

    void moreThan32767Passes() {
        // Empty lines: the 32768th pass ends the reading before its line.
        Reading r = readBytes(std::string(40000, '\n'), *table);
        QCOMPARE(r.numVoci, std::int16_t(32767));
        QCOMPARE(r.rows, QStringList(1000, QStringLiteral(" -> ")));
        QCOMPARE(r.errors, 0);

        // Malformed lines after the last slot are counted and reported, up to the limit.
        std::string s = records(1, 1000);
        for (int i = 0; i < 40000; ++i)
            s += "x\r\n";
        r = readBytes(s, *table);
        QCOMPARE(r.numVoci, std::int16_t(32767));
        QCOMPARE(r.errors, 32767 - 1000);
        QCOMPARE(r.rows, recordRows(1, 1000));

        // Exactly 32767 passes: all read, and nothing after to fail on.
        r = readBytes(std::string(32766, '\n') + "x", *table);
        QCOMPARE(r.numVoci, std::int16_t(32767));
        QCOMPARE(r.errors, 1);
        r = readBytes(std::string(32767, '\n') + "x", *table);
        QCOMPARE(r.numVoci, std::int16_t(32767));
        QCOMPARE(r.errors, 0);
    }

    // A later reading lists only what the file now holds.
    void secondReadingStartsFromAClearedTable() {
        const QString file = path("Materiali.txt");
        writeFile(file, "#Mattone\r\n0,72\r\n#Vetro\r\n1,00\r\n#Acciaio\r\n50\r\n#Rame\r\n380\r\n");
        Reading r = readFile(file.toStdString(), *table);
        QCOMPARE(r.rows, QStringList({"Mattone -> 0,72", "Vetro -> 1,00", "Acciaio -> 50", "Rame -> 380"}));

        // An empty line and a malformed line where records were, and a file that
        // now ends on a name line where a conductivity was.
        writeFile(file, "#Mattone\r\n0,72\r\n\r\n???\r\n#Rame");
        r = readFile(file.toStdString(), *table);
        QCOMPARE(r.rows, QStringList({"Mattone -> 0,72", " -> ", " -> ", "Rame -> "}));
        QCOMPARE(r.errors, 1);
        QVERIFY(table->NomiMateriali[2].empty());
        QVERIFY(table->LambdaMateriali[4].empty());

        writeFile(file, "");
        r = readFile(file.toStdString(), *table);
        QCOMPARE(r.rows, QStringList());
        for (std::size_t i = 0; i < kSlots; ++i)
            QVERIFY(table->NomiMateriali[i].empty() && table->LambdaMateriali[i].empty());
    }

    void fileIsLeftAsItWas() {
        const QString file = path("Intatto.txt");
        const std::string bytes = "#Citt\xE0\r\n0,5\r\nx\r\n#Ultimo";
        writeFile(file, bytes);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const QFileInfo before(file);
        const QDateTime modified = before.lastModified();
        QTest::qWait(20);

        const Reading r = readFile(file.toStdString(), *table);
        QCOMPARE(r.rows, QStringList({QString::fromUtf8("Città -> 0,5"), " -> ", "Ultimo -> "}));

        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(bytes.data(), qsizetype(bytes.size())));
        f.close();
        const QFileInfo after(file);
        QCOMPARE(after.lastModified(), modified);
        QCOMPARE(after.size(), qint64(bytes.size()));
        QCOMPARE(after.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        // Nothing else appeared beside it (no lock, no backup, no rename).
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("Intatto*")}, QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("Intatto.txt")}));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }

    void readErrorEndsTheReading() {
        // 3000 malformed lines of 102 bytes, a read error at byte 200 000: the lines
        // before the error are read (to the last whole chunk of 64 KiB that the
        // stream delivered), then the reading ends with no message for the rest.
        std::string bytes;
        for (int i = 0; i < 3000; ++i)
            bytes += std::string(100, 'x') + "\r\n";
        FailingBuf buf(bytes, 200000);
        std::istream in(&buf);
        int errors = 0;
        const std::int16_t n = readCatalogue(&in, *table, [&] { ++errors; });
        QVERIFY2(errors >= 3 * 65536 / 102 - 1 && errors <= 200000 / 102, qPrintable(QString::number(errors)));
        QVERIFY(n == errors || n == errors + 1);
        QCOMPARE(toRows(listEntries(*table, n)), QStringList(std::min<int>(n, 1000), QStringLiteral(" -> ")));

        // A name line whose conductivity line cannot be read keeps its name.
        std::string records = "#A\r\n" + std::string(70000, '1') + "\r\n#B\r\n" +
                              std::string(70000, '2') + "\r\n";
        FailingBuf buf2(records, 140000);
        std::istream in2(&buf2);
        const std::int16_t m = readCatalogue(&in2, *table, [&] { ++errors; });
        QCOMPARE(m, std::int16_t(2));
        QCOMPARE(toRows(listEntries(*table, m)),
                 QStringList({"A -> " + QString(70000, '1'), "B -> "}));
    }

    // A malformed line is never held, only its first character looked at.
    void malformedLineIsNotHeld() {
        const QString file = path("Malformata.txt");
        const std::size_t big = 64u * 1024 * 1024;
        {
            std::ofstream out(file.toStdString(), std::ios::binary | std::ios::trunc);
            const std::string block(1024 * 1024, ' ');
            for (std::size_t i = 0; i < big / block.size(); ++i)
                out << block;
            out << "\r\n#Dopo\r\n1\r\n";
        }
#ifdef BRIVANTO_MEASURE_MEMORY
        const long peakBefore = peakKilobytes();
#endif
        int errors = 0;
        const auto entries = PresentaMateriali(file.toStdString(), *table, [&] { ++errors; });
        QCOMPARE(errors, 1);
        QCOMPARE(toRows(entries), QStringList({" -> ", "Dopo -> 1"}));
#ifdef BRIVANTO_MEASURE_MEMORY
        const long grownMb = (peakKilobytes() - peakBefore) / 1024;
        qInfo("peak memory grew by %ld MB", grownMb);
        QVERIFY2(grownMb < 8, qPrintable(QString::number(grownMb)));
#endif
        QFile::remove(file);
    }

    // A line of tens of megabytes and 40 000 lines: well under a second, and the
    // lines that are not stored are never held.
    void longLinesStream() {
        const QString file = path("Lunga.txt");
        const std::size_t big = 48u * 1024 * 1024;
        {
            std::ofstream out(file.toStdString(), std::ios::binary | std::ios::trunc);
            const std::string block(1024 * 1024, 'x');
            out << "#Lunga\r\n";
            for (std::size_t i = 0; i < big / block.size(); ++i)
                out << block; // a stored conductivity of 48 MB
            out << "\r\n";
            for (std::size_t i = 0; i < big / block.size(); ++i)
                out << block; // a malformed line of 48 MB, never stored
            out << "\r\n#Dopo\r\n1\r\n";
        }
#ifdef BRIVANTO_MEASURE_MEMORY
        const long peakBefore = peakKilobytes();
#endif
        QElapsedTimer timer;
        timer.start();
        const std::vector<std::string> entries =
            PresentaMateriali(file.toStdString(), *table, [] {});
        const qint64 ms = timer.elapsed();
        QCOMPARE(entries.size(), std::size_t(3));
        QCOMPARE(table->LambdaMateriali[1].size(), big);
        QVERIFY(table->NomiMateriali[2].empty());
        QCOMPARE(entries[2], std::string("Dopo -> 1"));
        qInfo("96 MB file read in %lld ms", ms);
#ifdef BRIVANTO_MEASURE_MEMORY
        // The stored text (48 MB) and its list entry (48 MB), not the malformed line.
        const long grownMb = (peakKilobytes() - peakBefore) / 1024;
        qInfo("peak memory grew by %ld MB", grownMb);
        QVERIFY2(grownMb < 48 * 2 + 24, qPrintable(QString::number(grownMb)));
#endif
#ifdef NDEBUG
        QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
#endif
        table->clear();
        QFile::remove(file);
    }

    void manyLinesStream() {
        const QString file = path("Molte.txt");
        std::string s = records(1, 1000);
        for (int i = 0; i < 38000; ++i)
            s += (i % 2) ? "\r\n" : "#non memorizzata\r\n";
        writeFile(file, s);
        QElapsedTimer timer;
        timer.start();
        const Reading r = readFile(file.toStdString(), *table);
        const qint64 ms = timer.elapsed();
        QCOMPARE(r.rows, recordRows(1, 1000));
        qInfo("40 000 lines read in %lld ms", ms);
#ifdef NDEBUG
        QVERIFY2(ms < 250, qPrintable(QString::number(ms)));
#endif
    }

    void namesTrimOnlySpaces() {
        const Reading r = readBytes("#  \t A \t  \r\n \t 1 \t \r\n#\xC2\xA0" "B\xC2\xA0\r\n2\r\n", *table);
        QCOMPARE(r.rows, QStringList({"\t A \t ->  \t 1 \t ", QString::fromUtf8("\u00A0B\u00A0 -> 2")}));
        QCOMPARE(table->NomiMateriali[1], std::string("\t A \t"));
        QCOMPARE(table->LambdaMateriali[1], std::string(" \t 1 \t "));
    }

    void nulCharactersAreKept() {
        const std::string bytes("#A\0B\r\n\0\r\n", 9);
        const Reading r = readBytes(bytes, *table);
        QCOMPARE(table->NomiMateriali[1], std::string("A\0B", 3));
        QCOMPARE(table->LambdaMateriali[1], std::string("\0", 1));
        QCOMPARE(r.errors, 0);
    }

    // The catalogue shipped beside the program: Windows-1252, CR LF, no message.
    void shippedSample() {
        QFile file(QStringLiteral(BRIVANTO_SAMPLE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
        QVERIFY(bytes.contains('\xB3')); // "m³" in Windows-1252
        const Reading r = readFile(BRIVANTO_SAMPLE, *table);
        QCOMPARE(r.errors, 0);
        QVERIFY(r.rows.size() >= 30);
        for (const QString& row : r.rows) {
            const QStringList parts = row.split(QStringLiteral(" -> "));
            QCOMPARE(parts.size(), 2);
            QVERIFY(!parts[0].isEmpty());
            // A conductivity copied from the catalogue's box into a layer's box
            // must read as a number there: no unit after it.
            const std::optional<float> lambda = brivanto::DammiFloat(parts[1].toStdString());
            QVERIFY2(lambda && *lambda > 0.01f && *lambda < 500, qPrintable(row));
        }
        QVERIFY(r.rows.contains(QString::fromUtf8("Mattone pieno in laterizio, 1800 kg/m³ -> 0,72")));
    }

    void cleanupTestCase() { table.reset(); }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
