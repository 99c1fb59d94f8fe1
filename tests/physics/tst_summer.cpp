// SPDX-License-Identifier: GPL-3.0-or-later
// The summer requirement of DM 26/06/2015 for opaque vertical walls.

#include "physics/Summer.h"

#include <QTest>

using namespace brivanto::physics;

Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

std::optional<double> number(double v) {
    return std::isnan(v) ? std::nullopt : std::optional(v);
}

} // namespace

class TestSummer : public QObject {
    Q_OBJECT

private slots:
    void orientations_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("orientation"); // -1: not an orientation
        QTest::newRow("N") << "N" << int(Orientation::N);
        QTest::newRow("lower case, blanks") << " ne " << int(Orientation::NE);
        QTest::newRow("SO") << "SO" << int(Orientation::SO);
        QTest::newRow("O") << "o" << int(Orientation::O);
        QTest::newRow("NO") << "NO" << int(Orientation::NO);
        QTest::newRow("English west") << "W" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("words") << "nord" << -1;
    }
    void orientations() {
        QFETCH(QString, text);
        QFETCH(int, orientation);
        const auto parsed = parseOrientation(text.toStdString());
        QCOMPARE(parsed.has_value(), orientation >= 0);
        if (parsed)
            QCOMPARE(int(*parsed), orientation);
    }

    // Where the requirement holds (Allegato 1, 3.3, 4 b): every zone but F, not
    // the NO-N-NE quadrant, irradiance Im,s >= 290 W/m2.
    void applies_data() {
        QTest::addColumn<QString>("zone");      // empty: unknown
        QTest::addColumn<double>("irradiance"); // NaN: not given
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<bool>("applies");
        QTest::newRow("E, south, 290") << "E" << 290.0 << "S" << true;
        QTest::newRow("E, south, 289,9") << "E" << 289.9 << "S" << false;
        QTest::newRow("no irradiance") << "E" << qQNaN() << "S" << false;
        QTest::newRow("zone F") << "F" << 320.0 << "S" << false;
        QTest::newRow("zone A") << "A" << 320.0 << "SO" << true;
        QTest::newRow("north") << "B" << 320.0 << "N" << false;
        QTest::newRow("north-east") << "B" << 320.0 << "NE" << false;
        QTest::newRow("north-west") << "B" << 320.0 << "NO" << false;
        QTest::newRow("east") << "B" << 320.0 << "E" << true;
        QTest::newRow("west") << "B" << 320.0 << "O" << true;
        QTest::newRow("unknown orientation") << "C" << 320.0 << "" << true;
        QTest::newRow("unknown zone") << "" << 320.0 << "SE" << true;
    }
    void applies() {
        QFETCH(QString, zone);
        QFETCH(double, irradiance);
        QFETCH(QString, orientation);
        QFETCH(bool, applies);
        SummerSite site;
        if (!zone.isEmpty())
            site.zone = zoneFromLetter(zone.toStdString());
        site.irradiance = number(irradiance);
        site.orientation = parseOrientation(orientation.toStdString());
        QCOMPARE(summerRequirementApplies(site), applies);
        if (!applies)
            QVERIFY(!summerRequirement(site, 400.0, 0.01));
    }

    // The thresholds: Ms > 230 kg/m2 or |Yie| < 0,10 W/(m2 K), strictly.
    void verdicts_data() {
        QTest::addColumn<double>("mass");
        QTest::addColumn<double>("periodic");
        QTest::addColumn<std::optional<bool>>("verdict");
        QTest::newRow("heavy") << 230.01 << 0.5 << std::optional(true);
        QTest::newRow("230 exactly, Yie 0,10 exactly") << 230.0 << 0.10 << std::optional(false);
        QTest::newRow("light, damped") << 50.0 << 0.0999 << std::optional(true);
        QTest::newRow("light, not damped") << 50.0 << 0.3 << std::optional(false);
        QTest::newRow("no mass, damped") << qQNaN() << 0.05 << std::optional(true);
        QTest::newRow("no mass, not damped") << qQNaN() << 0.3 << std::optional<bool>();
        QTest::newRow("heavy, no Yie") << 300.0 << qQNaN() << std::optional(true);
        QTest::newRow("light, no Yie") << 100.0 << qQNaN() << std::optional<bool>();
    }
    void verdicts() {
        QFETCH(double, mass);
        QFETCH(double, periodic);
        QFETCH(std::optional<bool>, verdict);
        const SummerSite site{Zone::D, 300.0, Orientation::S};
        QCOMPARE(summerRequirement(site, number(mass), number(periodic)), verdict);
    }
};

QTEST_APPLESS_MAIN(TestSummer)
#include "tst_summer.moc"
