// SPDX-License-Identifier: GPL-3.0-or-later
// How a header and a row of the spreadsheet become the texts of a wall.

#include "cli/Walls.h"

#include <QTest>

using namespace brivanto;
using namespace brivanto::cli;

using Cells = std::vector<std::string>;

class TestColumns : public QObject {
    Q_OBJECT

private slots:
    void knownColumn_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("known"); // -1: none
        QTest::newRow("strati") << "strati" << 0;
        QTest::newRow("upper case and blanks") << " \tSTRATI  " << 0;
        QTest::newRow("T1") << "t1" << 1;
        QTest::newRow("T2") << "T2" << 2;
        QTest::newRow("m2") << "M2 " << 3;
        QTest::newRow("sp1") << "Sp1" << 4;
        QTest::newRow("sp6") << "sp6" << 9;
        QTest::newRow("lamda1") << "LAMDA1" << 10;
        QTest::newRow("lamda6") << "lamda6" << 15;
        QTest::newRow("sp7") << "sp7" << -1;
        QTest::newRow("lambda is another column") << "lambda1" << -1;
        QTest::newRow("blank inside") << "sp 1" << -1;
        QTest::newRow("no-break space is no blank") << QString::fromUtf8("\u00a0T1") << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("results are not inputs") << "perdite" << -1;
    }

    void knownColumn() {
        QFETCH(QString, header);
        QFETCH(int, known);
        const std::optional<std::size_t> got = cli::knownColumn(header.toStdString());
        QCOMPARE(got ? int(*got) : -1, known);
        if (got)
            QCOMPARE(QString::fromUtf8(knownColumnName(*got).data(),
                                       qsizetype(knownColumnName(*got).size()))
                         .toLower(),
                     header.trimmed().toLower());
    }

    void duplicateColumn() {
        DuplicateColumn duplicate;
        QVERIFY(!mapColumns(Cells({"nome", "LAMDA2", "sp1", " lamda2"}), duplicate));
        QCOMPARE(duplicate.known, std::size_t(11));
        QCOMPARE(duplicate.first, std::size_t(1));
        QCOMPARE(duplicate.second, std::size_t(3));
        // Columns the program does not know may repeat.
        QVERIFY(mapColumns(Cells({"nota", "nota", "", ""}), duplicate));
    }

    // The header picks the boxes; what it lacks keeps the design texts; cells a
    // row lacks are empty texts.
    void texts() {
        DuplicateColumn duplicate;
        const std::optional<ColumnMap> columns =
            mapColumns(Cells({"nome", "lamda2", "T2", "strati", "sp2"}), duplicate);
        QVERIFY(columns);
        const WallTexts designTexts;
        const WallTextViews design = designTexts;
        using View = std::string_view;

        const Cells fullCells({"x", "0,5", "-3", "2", " 7 "});
        const WallTextViews full = wallTexts(*columns, fullCells);
        QCOMPARE(full.count, View("2"));
        QCOMPARE(full.lambda[1], View("0,5"));
        QCOMPARE(full.t2, View("-3"));
        QCOMPARE(full.thickness[1], View(" 7 "));
        QCOMPARE(full.t1, design.t1);
        QCOMPARE(full.area, design.area);
        QCOMPARE(full.thickness[0], design.thickness[0]);
        QCOMPARE(full.lambda[0], design.lambda[0]);
        // Seen in the cells, not copied.
        QCOMPARE(full.lambda[1].data(), fullCells[1].data());

        const Cells shortCells({"x", "0,5"});
        const WallTextViews shortRow = wallTexts(*columns, shortCells);
        QCOMPARE(shortRow.lambda[1], View("0,5"));
        QCOMPARE(shortRow.t2, View());
        QCOMPARE(shortRow.count, View());
        QCOMPARE(shortRow.thickness[1], View());
        QCOMPARE(shortRow.t1, design.t1);
    }
};

QTEST_APPLESS_MAIN(TestColumns)
#include "tst_columns.moc"
