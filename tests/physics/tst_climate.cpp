// SPDX-License-Identifier: GPL-3.0-or-later
// The climate zones of DPR 412/93 and the limits of DM 26/06/2015 for vertical
// opaque walls towards the outside.

#include "physics/Climate.h"

#include <QtTest>

#include <cmath>

using namespace brivanto::physics;

Q_DECLARE_METATYPE(brivanto::physics::Zone)

class TestClimate : public QObject {
    Q_OBJECT

private slots:
    void zoneByLetter_data();
    void zoneByLetter();
    void zoneByDegreeDays_data();
    void zoneByDegreeDays();
    void intervention_data();
    void intervention();
    void decreeTable_data();
    void decreeTable();
    void malformedTable_data();
    void malformedTable();
    void limitItselfIsMet();
};

void TestClimate::zoneByLetter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("zone"); // -1 for none
    const char* letters = "ABCDEF";
    for (int i = 0; i < 6; ++i) {
        QTest::newRow(qPrintable(QString("%1").arg(letters[i]))) << QString(letters[i]) << i;
        QTest::newRow(qPrintable(QString(" %1 lower").arg(letters[i])))
            << QString(" %1\t").arg(QChar(letters[i]).toLower()) << i;
    }
    QTest::newRow("G") << "G" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("two letters") << "EF" << -1;
    QTest::newRow("zona E") << "zona E" << -1;
}

void TestClimate::zoneByLetter() {
    QFETCH(QString, text);
    QFETCH(int, zone);
    const std::optional<Zone> found = zoneFromLetter(text.toStdString());
    if (zone < 0) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(static_cast<int>(*found), zone);
    QCOMPARE(zoneLetter(*found), "ABCDEF"[zone]);
}

// DPR 412/93, art. 2: A up to 600 degree days, B 601 to 900, C 901 to 1 400,
// D 1 401 to 2 100, E 2 101 to 3 000, F above 3 000.
void TestClimate::zoneByDegreeDays_data() {
    QTest::addColumn<double>("degreeDays");
    QTest::addColumn<char>("zone"); // 0 for none
    QTest::newRow("0") << 0.0 << 'A';
    QTest::newRow("600") << 600.0 << 'A';
    QTest::newRow("601") << 601.0 << 'B';
    QTest::newRow("900") << 900.0 << 'B';
    QTest::newRow("901") << 901.0 << 'C';
    QTest::newRow("1400") << 1400.0 << 'C';
    QTest::newRow("1401") << 1401.0 << 'D';
    QTest::newRow("2100") << 2100.0 << 'D';
    QTest::newRow("2101") << 2101.0 << 'E';
    QTest::newRow("3000") << 3000.0 << 'E';
    QTest::newRow("3001") << 3001.0 << 'F';
    QTest::newRow("Milano, 2404") << 2404.0 << 'E';
    QTest::newRow("just above 600") << 600.5 << 'B';
    QTest::newRow("5000") << 5000.0 << 'F';
    QTest::newRow("negative") << -1.0 << '\0';
    QTest::newRow("not a number") << std::nan("") << '\0';
    QTest::newRow("infinite") << HUGE_VAL << '\0';
}

void TestClimate::zoneByDegreeDays() {
    QFETCH(double, degreeDays);
    QFETCH(char, zone);
    const std::optional<Zone> found = zoneFromDegreeDays(degreeDays);
    if (!zone) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(zoneLetter(*found), zone);
}

void TestClimate::intervention_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("which"); // -1 none, 0 new, 1 renovation
    QTest::newRow("nuova") << "nuova" << 0;
    QTest::newRow("Nuova with blanks") << " Nuova " << 0;
    QTest::newRow("riqualificazione") << "riqualificazione" << 1;
    QTest::newRow("RIQUALIFICAZIONE") << "RIQUALIFICAZIONE" << 1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("other") << "ristrutturazione" << -1;
}

void TestClimate::intervention() {
    QFETCH(QString, text);
    QFETCH(int, which);
    const std::optional<Intervention> found = interventionFromText(text.toStdString());
    if (which < 0) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(*found, which == 0 ? Intervention::New : Intervention::Renovation);
}

// DM 26/06/2015, Allegato 1: Appendice A, Tabella 1 (reference building,
// 2019/2021) and Appendice B, Tabella 1 (renovation, 2021), as the file built
// into the program gives them.
void TestClimate::decreeTable_data() {
    QTest::addColumn<char>("zone");
    QTest::addColumn<double>("newBuilding");
    QTest::addColumn<double>("renovation");
    QTest::newRow("A") << 'A' << 0.43 << 0.40;
    QTest::newRow("B") << 'B' << 0.43 << 0.40;
    QTest::newRow("C") << 'C' << 0.34 << 0.36;
    QTest::newRow("D") << 'D' << 0.29 << 0.32;
    QTest::newRow("E") << 'E' << 0.26 << 0.28;
    QTest::newRow("F") << 'F' << 0.24 << 0.26;
}

void TestClimate::decreeTable() {
    QFETCH(char, zone);
    QFETCH(double, newBuilding);
    QFETCH(double, renovation);
    const std::optional<TransmittanceLimits> limits = decreeLimits();
    QVERIFY(limits);
    const Zone z = *zoneFromLetter(std::string(1, zone));
    QCOMPARE(transmittanceLimit(*limits, z, Intervention::New), newBuilding);
    QCOMPARE(transmittanceLimit(*limits, z, Intervention::Renovation), renovation);
}

void TestClimate::malformedTable_data() {
    QTest::addColumn<QString>("text");
    const QString good = "nuova;0,43;0,43;0,34;0,29;0,26;0,24\n"
                         "riqualificazione;0,40;0,40;0,36;0,32;0,28;0,26\n";
    QTest::newRow("empty") << "";
    QTest::newRow("only comments") << "# nuova;1;1;1;1;1;1\n";
    QTest::newRow("no renovation") << "nuova;0,43;0,43;0,34;0,29;0,26;0,24\n";
    QTest::newRow("a line twice") << good + "nuova;0,43;0,43;0,34;0,29;0,26;0,24\n";
    QTest::newRow("five zones") << "nuova;0,43;0,43;0,34;0,29;0,26\n"
                                   "riqualificazione;0,40;0,40;0,36;0,32;0,28;0,26\n";
    QTest::newRow("not a number") << "nuova;0,43;0,43;x;0,29;0,26;0,24\n"
                                     "riqualificazione;0,40;0,40;0,36;0,32;0,28;0,26\n";
    QTest::newRow("a zero") << "nuova;0,43;0,43;0;0,29;0,26;0,24\n"
                               "riqualificazione;0,40;0,40;0,36;0,32;0,28;0,26\n";
    QTest::newRow("unknown line") << good + "esistente;1;1;1;1;1;1\n";
}

void TestClimate::malformedTable() {
    QFETCH(QString, text);
    QVERIFY(!parseLimits(text.toStdString()));
    // The same table well formed, with comments and CR LF, reads.
    QVERIFY(parseLimits("# a comment\r\nnuova;0,43;0,43;0,34;0,29;0,26;0,24 # 2019/2021\r\n\r\n"
                        "riqualificazione ; 0.40;0,40;0,36;0,32;0,28;0,26\r\n"));
}

// The verdict compares the unrounded U, and a U equal to the limit meets it.
void TestClimate::limitItselfIsMet() {
    const std::optional<TransmittanceLimits> limits = decreeLimits();
    QVERIFY(limits);
    const double limit = transmittanceLimit(*limits, Zone::E, Intervention::New);
    QVERIFY(meetsLimit(limit, limit));
    QVERIFY(!meetsLimit(std::nextafter(limit, 1.0), limit));
    QVERIFY(meetsLimit(std::nextafter(limit, 0.0), limit));
    // 0,2649 prints as 0,26 but is above the limit.
    QVERIFY(!meetsLimit(0.2649, limit));
}

QTEST_APPLESS_MAIN(TestClimate)
#include "tst_climate.moc"
