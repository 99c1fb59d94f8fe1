// SPDX-License-Identifier: GPL-3.0-or-later
// The reading of "Materiali.txt": golden files beside their expected
// listings, the large cases generated here, a reading after the file changed, files
// that are no regular files, a reading that fails part way, its memory, and the
// file left as it was.

#include "calc/Numbers.h"
#include "catalogue/Catalogue.h"
#include "tests/text/PieceBuf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>

// Peak memory is measured on Linux, and not under AddressSanitizer, whose
// quarantine keeps freed blocks.
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#define BRIVANTO_MEASURE_MEMORY 1
#include <sys/resource.h>
#endif
#include <sys/stat.h>

using namespace brivanto::catalogue;
using brivanto::catalogue::Failure;
using brivanto::catalogue::MalformedLine;

namespace {

struct Listed {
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

Listed readFile(const std::filesystem::path& path, Table& table) {
    Listed r;
    r.rows = toRows(catalogueListing(path, table, [&] { ++r.errors; }));
    return r;
}

Listed readStream(std::istream& in, Table& table) {
    Listed r;
    r.numVoci = readCatalogue(in, table, [&](const MalformedLine&) { ++r.errors; }).numVoci;
    r.rows = toRows(listEntries(table, r.numVoci));
    return r;
}

Listed readBytes(const std::string& bytes, Table& table) {
    std::istringstream in(bytes);
    return readStream(in, table);
}

std::string contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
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

// A stream that gives its head and then zero bytes for ever.
class EndlessBuf : public std::streambuf {
public:
    explicit EndlessBuf(std::string head) : head_(std::move(head)), zeros_(64 * 1024, '\0') {}

protected:
    int_type underflow() override {
        std::string& piece = std::exchange(headServed_, true) || head_.empty() ? zeros_ : head_;
        setg(piece.data(), piece.data(), piece.data() + piece.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string head_, zeros_;
    bool headServed_ = false;
};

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
            const QStringList lines =
                QString::fromUtf8(expected.readAll()).split(QLatin1Char('\n'));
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
        const Listed r = readFile(input.toStdString(), *table);
        QCOMPARE(r.rows, rows);
        QCOMPARE(r.errors, errors);
        // Slot 0 is never written.
        QVERIFY(table->NomiMateriali[0].empty());
        QVERIFY(table->LambdaMateriali[0].empty());
    }

    void missingFileGivesNothing() {
        int errors = 0;
        QVERIFY(catalogueListing(path("nothing-here.txt").toStdString(), *table, [&] {
                    ++errors;
                }).empty());
        QCOMPARE(errors, 0);
        const brivanto::catalogue::Reading r =
            readCatalogueFile(path("nothing-here.txt").toStdString(), *table, {});
        QCOMPARE(r.numVoci, std::int16_t(0));
        QCOMPARE(r.failure, Failure::CannotOpen);
        QCOMPARE(r.error, std::error_code(ENOENT, std::generic_category()));
    }

    // Only a regular file is read: anything else is a file that cannot be opened,
    // and the reading returns at once, whether or not anything would ever come.
    void onlyARegularFileIsRead_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("directory") << "folder";
        QTest::newRow("pipe without a writer") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("link to /dev/null") << "null";
    }
    void onlyARegularFileIsRead() {
        QFETCH(QString, name);
        const QString file = path(name + "/Materiali.txt");
        QVERIFY(QDir(dir.path()).mkpath(name));
        if (name == "folder")
            QVERIFY(QDir(dir.path()).mkpath(name + "/Materiali.txt"));
        else if (name == "fifo")
            QCOMPARE(::mkfifo(file.toLocal8Bit().constData(), 0600), 0);
        else
            QVERIFY(QFile::link("/dev/" + name, file));
        int errors = 0;
        const brivanto::catalogue::Reading r =
            readCatalogueFile(file.toStdString(), *table, [&](const MalformedLine&) { ++errors; });
        QCOMPARE(r.failure, Failure::NotRegular);
        QCOMPARE(r.numVoci, std::int16_t(0));
        QCOMPARE(errors, 0);
        QCOMPARE(readFile(file.toStdString(), *table).rows, QStringList());
    }

    void thousandRecordsAndOneMore() {
        // The 1001st name is not stored and ends the reading: the malformed line
        // after it is never met.
        const Listed r =
            readBytes(records(1, 1000) + "#Oltre il limite\r\n9,9\r\nmalformata\r\n", *table);
        QCOMPARE(r.rows, recordRows(1, 1000));
        QCOMPARE(r.numVoci, std::int16_t(1001));
        QCOMPARE(r.errors, 0);
        for (const std::string_view name : table->NomiMateriali)
            QVERIFY(name != "Oltre il limite");
    }

    void recordsFillingTheLastSlotExactly() {
        const Listed r = readBytes(records(1, 1000), *table);
        QCOMPARE(r.rows, recordRows(1, 1000));
        QCOMPARE(r.numVoci, std::int16_t(1000));
    }

    void nineHundredNinetyNineAndTwoEmptyLines() {
        // The count reaches 1001 without a failure: the reading goes on, so the
        // malformed line after (slot 1002) still shows its message; the name line
        // after it (slot 1003) ends the reading, and the last malformed line is
        // never met.
        const Listed r = readBytes(
            records(1, 999) + "\r\n\r\nmalformata\r\n#Dopo\r\n1\r\nmai letta\r\n", *table);
        QStringList expected = recordRows(1, 999);
        expected << QStringLiteral(" -> ");
        QCOMPARE(r.rows, expected);
        QCOMPARE(r.rows.size(), 1000);
        QCOMPARE(r.numVoci, std::int16_t(1003));
        QCOMPARE(r.errors, 1);
    }

    void moreThan32767Passes() {
        // Empty lines: the 32768th pass ends the reading before its line.
        Listed r = readBytes(std::string(40000, '\n'), *table);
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
        Listed r = readFile(file.toStdString(), *table);
        QCOMPARE(r.rows,
                 QStringList({"Mattone -> 0,72", "Vetro -> 1,00", "Acciaio -> 50", "Rame -> 380"}));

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

        const Listed r = readFile(file.toStdString(), *table);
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
        QCOMPARE(
            QDir(dir.path()).entryList({QStringLiteral("Intatto*")}, QDir::Files | QDir::Hidden),
            QStringList({QStringLiteral("Intatto.txt")}));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }

    // A reading that fails after byte N lists every slot completed before it: what
    // a file of the first N bytes lists, where the line that the failure cut short
    // takes its pass but is not read, as an empty line would be. Across the
    // sample, for streams in pieces of several sizes.
    void readErrorEndsTheReadingThere_data() {
        QTest::addColumn<std::size_t>("good");
        QTest::addColumn<std::size_t>("piece");
        const std::string sample = contents(BRIVANTO_SAMPLE);
        QVERIFY(sample.size() > 1000);
        for (const std::size_t good :
             {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(17), std::size_t(300),
              std::size_t(1000), sample.size() / 2, sample.size() - 1, sample.size()}) {
            for (const std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(65536)})
                QTest::addRow("after byte %zu, pieces of %zu", good, piece) << good << piece;
        }
        // Every byte of the first lines, where CR LF and record ends are cut.
        for (std::size_t good = 3; good < 120; ++good)
            QTest::addRow("after byte %zu", good) << good << std::size_t(3);
    }
    void readErrorEndsTheReadingThere() {
        QFETCH(std::size_t, good);
        QFETCH(std::size_t, piece);
        const std::string sample = contents(BRIVANTO_SAMPLE);

        PieceBuf failing(sample, piece, good);
        std::istream in(&failing);
        int errors = 0;
        const brivanto::catalogue::Reading r =
            readCatalogue(in, *table, [&](const MalformedLine&) { ++errors; });
        QCOMPARE(r.failure, Failure::ReadError);
        QCOMPARE(r.bytesRead, good);
        QCOMPARE(errors, 0);
        const QStringList rows = toRows(listEntries(*table, r.numVoci));

        // The oracle: the first N bytes as a whole file, up to the last line end;
        // a line begun after it is one more pass, read as nothing.
        const std::string first = sample.substr(0, good);
        const std::size_t lastEnd = first.find_last_of("\r\n");
        const std::string whole = lastEnd == std::string::npos ? "" : first.substr(0, lastEnd + 1);
        const Listed expected =
            readBytes(whole.size() < first.size() ? whole + "\r" : whole, *table);
        QCOMPARE(rows, expected.rows);
        // Failing after the last byte, where the end would be: all is listed.
        if (good == sample.size())
            QCOMPARE(rows, readFile(BRIVANTO_SAMPLE, *table).rows);
        if (good >= 1000)
            QVERIFY(rows.size() >= 20);
    }

    // A name line whose conductivity line cannot be read keeps its name.
    void readErrorInAConductivityLine() {
        const std::string records =
            "#A\r\n" + std::string(70000, '1') + "\r\n#B\r\n" + std::string(70000, '2') + "\r\n";
        PieceBuf failing(records, 4096, 140000);
        std::istream in(&failing);
        const Listed r = readStream(in, *table);
        QCOMPARE(r.numVoci, std::int16_t(2));
        QCOMPARE(r.rows, QStringList({"A -> " + QString(70000, '1'), "B -> "}));
    }

    // The reading holds the file once, and what it stores are views into it: the
    // window's listings stay within the file and a little, with a stored
    // conductivity of 30 MiB and a malformed line as long, in a file just within
    // the bound.
    void memoryWithinTheFileAndALittle() {
        const QString file = path("Lunga.txt");
        const std::size_t big = 30u * 1024 * 1024;
        {
            std::ofstream out(file.toStdString(), std::ios::binary | std::ios::trunc);
            const std::string block(1024 * 1024, 'x');
            out << "#Lunga\r\n";
            for (std::size_t i = 0; i < big / block.size(); ++i)
                out << block; // a stored conductivity
            out << "\r\n";
            for (std::size_t i = 0; i < big / block.size(); ++i)
                out << block; // a malformed line, never stored
            out << "\r\n#Dopo\r\n1\r\n";
        }
        const auto fileSize = static_cast<long>(QFileInfo(file).size());
#ifdef BRIVANTO_MEASURE_MEMORY
        const long peakBefore = peakKilobytes();
#endif
        // Twice, as the window opens again: the first reading's text is gone
        // before the second one's is read.
        int errors = 0;
        for (int opening = 0; opening < 2; ++opening) {
            const std::vector<std::string> entries = catalogueListing(
                file.toStdString(), *table, [&] { ++errors; }, 1024);
            QCOMPARE(entries.size(), std::size_t(3));
            QCOMPARE(entries[0], "Lunga -> " + std::string(1024 - 9, 'x'));
            QCOMPARE(entries[2], std::string("Dopo -> 1"));
        }
        QCOMPARE(errors, 2);
        QCOMPARE(table->LambdaMateriali[1].size(), big);
        QVERIFY(table->NomiMateriali[2].empty());
#ifdef BRIVANTO_MEASURE_MEMORY
        const long grownKb = peakKilobytes() - peakBefore;
        qInfo("file of %ld kB, peak memory grew by %ld kB", fileSize / 1024, grownKb);
        QVERIFY2(grownKb < 13 * fileSize / 10 / 1024 + 20 * 1024,
                 qPrintable(QString::number(grownKb)));
#else
        Q_UNUSED(fileSize);
#endif
        table->clear();
        QFile::remove(file);
    }

    // A file larger than the bound is read to the bound, as if it failed there:
    // the slots completed before are listed, the line the bound cuts is not read,
    // and the memory holds no more than the bound. A sparse file of 1 GiB, and
    // endless streams.
    void largeFileReadToTheBound_data() {
        QTest::addColumn<QByteArray>("head"); // before the zero bytes
        QTest::addColumn<bool>("stream");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("numVoci");
        for (const bool stream : {false, true}) {
            const char* how = stream ? "endless stream" : "sparse file";
            QTest::addRow("%s of zero bytes", how)
                << QByteArray() << stream << QStringList{" -> "} << 1;
            QTest::addRow("%s, records first", how)
                << QByteArray("#A\r\n1\r\n#B\r\n2\r\n") << stream
                << QStringList({"A -> 1", "B -> 2", " -> "}) << 3;
            QTest::addRow("%s, cut in a conductivity", how)
                << QByteArray("#A\r\n1\r\n#B\r\n") << stream << QStringList({"A -> 1", "B -> "})
                << 2;
        }
    }
    void largeFileReadToTheBound() {
        QFETCH(QByteArray, head);
        QFETCH(bool, stream);
        QFETCH(QStringList, rows);
        QFETCH(int, numVoci);
#ifdef BRIVANTO_MEASURE_MEMORY
        const long peakBefore = peakKilobytes();
#endif
        brivanto::catalogue::Reading r;
        if (stream) {
            EndlessBuf endless(head.toStdString());
            std::istream in(&endless);
            r = readCatalogue(in, *table, {});
        } else {
            const QString file = path("Enorme.txt");
            QFile big(file);
            QVERIFY(big.open(QIODevice::WriteOnly | QIODevice::Truncate));
            big.write(head);
            QVERIFY(big.resize(qint64(1) << 30)); // no block written past the head
            big.close();
            r = readCatalogueFile(file.toStdString(), *table, {});
            QFile::remove(file);
        }
        QCOMPARE(r.failure, Failure::TooLarge);
        QCOMPARE(r.bytesRead, kMaxFileBytes);
        QCOMPARE(r.numVoci, std::int16_t(numVoci));
        QCOMPARE(toRows(listEntries(*table, r.numVoci)), rows);
#ifdef BRIVANTO_MEASURE_MEMORY
        const long grownKb = peakKilobytes() - peakBefore;
        QVERIFY2(grownKb < 2 * static_cast<long>(kMaxFileBytes / 1024),
                 qPrintable(QString::number(grownKb)));
#endif
        table->clear();
    }

    // The window's entries are cut to what a row shows, at a character's start,
    // before they are built; the table keeps the texts whole.
    void entriesCutToTheirCharacters_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("characters");
        QTest::addColumn<QString>("entry");
        QTest::newRow("whole") << QByteArray("#Vetro\r\n1,00\r\n") << 1024 << "Vetro -> 1,00";
        QTest::newRow("in the conductivity")
            << QByteArray("#Vetro\r\n1,00\r\n") << 10 << "Vetro -> 1";
        QTest::newRow("in the separator") << QByteArray("#Vetro\r\n1,00\r\n") << 7 << "Vetro -";
        QTest::newRow("in the name") << QByteArray("#Vetro\r\n1,00\r\n") << 3 << "Vet";
        QTest::newRow("none") << QByteArray("#Vetro\r\n1,00\r\n") << 0 << "";
        QTest::newRow("characters, not bytes")
            << QByteArray("#\xE2\x82\xAC\xF0\x9F\x98\x80\xC3\xA0\r\n\xC2\xB0\r\n") << 7
            << QString::fromUtf8("€😀à -> ");
    }
    void entriesCutToTheirCharacters() {
        QFETCH(QByteArray, file);
        QFETCH(int, characters);
        QFETCH(QString, entry);
        const QString name = path("Taglio.txt");
        writeFile(name, file.toStdString());
        const std::vector<std::string> entries =
            catalogueListing(name.toStdString(), *table, {}, std::size_t(characters));
        QCOMPARE(toRows(entries), QStringList{entry});
        QCOMPARE(toRows(listEntries(*table, 1)).front().left(entry.size()), entry);
    }

    void manyLines() {
        const QString file = path("Molte.txt");
        std::string s = records(1, 1000);
        for (int i = 0; i < 38000; ++i)
            s += (i % 2) ? "\r\n" : "#non memorizzata\r\n";
        writeFile(file, s);
        const Listed r = readFile(file.toStdString(), *table);
        QCOMPARE(r.rows, recordRows(1, 1000));
    }

    void namesTrimOnlySpaces() {
        const Listed r = readBytes("#  \t A \t  \r\n \t 1 \t \r\n#\xC2\xA0"
                                   "B\xC2\xA0\r\n2\r\n",
                                   *table);
        QCOMPARE(r.rows,
                 QStringList({"\t A \t ->  \t 1 \t ", QString::fromUtf8("\u00A0B\u00A0 -> 2")}));
        QCOMPARE(table->NomiMateriali[1], std::string("\t A \t"));
        QCOMPARE(table->LambdaMateriali[1], std::string(" \t 1 \t "));
    }

    void nulCharactersAreKept() {
        const std::string bytes("#A\0B\r\n\0\r\n", 9);
        const Listed r = readBytes(bytes, *table);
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
        const Listed r = readFile(BRIVANTO_SAMPLE, *table);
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
        QVERIFY(
            r.rows.contains(QString::fromUtf8("Mattone pieno in laterizio, 1800 kg/m³ -> 0,72")));
    }

    void cleanupTestCase() {
        table.reset();
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
