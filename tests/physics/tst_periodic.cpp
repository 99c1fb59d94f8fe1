// The periodic figures of EN ISO 13786 for the 24-hour period.

#include "Walls.h"
#include "physics/Periodic.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace brivanto::physics;
using namespace brivanto::physics::testing;

namespace {

double penetrationDepth(double lambda, double rho, double c) {
    return std::sqrt(lambda * kDay / (std::numbers::pi * rho * c));
}

const PeriodicFigures* figures(const Outcome<PeriodicFigures>& outcome) {
    return std::get_if<PeriodicFigures>(&outcome);
}

} // namespace

class TestPeriodic : public QObject {
    Q_OBJECT

private slots:
    // A wall of resistances only stores no heat: |Yie| = U, no lag, kappa1 = 0.
    void pureResistance() {
        ThermalWall wall;
        wall.layers = {resistive("blocco", 1.2), resistive("aria", 0.18, true)};
        const auto outcome = periodicFigures(wall);
        const PeriodicFigures* f = figures(outcome);
        QVERIFY(f);
        const double u = 1 / (0.13 + 1.2 + 0.18 + 0.04);
        QVERIFY(std::abs(f->transmittance - u) < 1e-12);
        QVERIFY(std::abs(f->decrement - 1) < 1e-12);
        QCOMPARE(f->timeShift, 0.0);
        QCOMPARE(f->internalCapacity, 0.0);
    }

    // Every layer's matrix has determinant 1 (reciprocity), and a thin one is a
    // resistance d/lambda with its heat capacity rho c d.
    void layerMatrix_data() {
        QTest::addColumn<double>("d");
        QTest::addColumn<double>("lambda");
        QTest::addColumn<double>("rho");
        QTest::addColumn<double>("c");
        QTest::newRow("concrete 20 cm") << 0.20 << 1.56 << 2400.0 << 1000.0;
        QTest::newRow("EPS 10 cm") << 0.10 << 0.035 << 20.0 << 1450.0;
        QTest::newRow("brick 1 m") << 1.0 << 0.8 << 1800.0 << 840.0;
    }
    void layerMatrix() {
        QFETCH(double, d);
        QFETCH(double, lambda);
        QFETCH(double, rho);
        QFETCH(double, c);
        const HeatMatrix z = brivanto::physics::layerMatrix(d, lambda, rho, c);
        const std::complex<double> det = z[0][0] * z[1][1] - z[0][1] * z[1][0];
        // The terms grow as e^(2 d/delta); their difference keeps its rounding.
        QVERIFY(std::abs(det - 1.0) < 1e-14 * std::norm(z[0][0]) + 1e-15);
        QCOMPARE(z[0][0], z[1][1]);
    }

    // A thin slab with no surface resistances: kappa1 tends to rho c d / 2
    // (half its capacity on each face) and |Y| to lambda / d.
    void thinSlab_data() {
        QTest::addColumn<double>("d");
        QTest::newRow("1 mm") << 0.001;
        QTest::newRow("0,1 mm") << 0.0001;
    }
    void thinSlab() {
        QFETCH(double, d);
        ThermalWall wall;
        wall.rsi = 0;
        wall.rse = 0;
        wall.layers = {solid("gesso", d, 0.4, 1000, 1000, 10)};
        const auto outcome = periodicFigures(wall);
        const PeriodicFigures* f = figures(outcome);
        QVERIFY(f);
        const double half = 1000.0 * 1000.0 * d / 2;
        QVERIFY2(std::abs(f->internalCapacity / half - 1) < 1e-3,
                 qPrintable(QString::number(f->internalCapacity)));
        QVERIFY(std::abs(f->transmittance * d / 0.4 - 1) < 1e-3);
    }

    // A slab many penetration depths thick, faces held at the air temperatures:
    // the wave at depth d has the amplitude 2 sqrt(2) lambda/delta e^(-d/delta)
    // and lags by (d/delta - pi/4) T / (2 pi) (the periodic solution of the heat
    // equation, Carslaw & Jaeger, "Conduction of Heat in Solids", 2nd ed., 2.6),
    // and the face's areal capacity is T/(2 pi) sqrt(2) lambda/delta.
    void thickSlab() {
        const double lambda = 1.0, rho = 2000, c = 1000;
        const double delta = penetrationDepth(lambda, rho, c);
        const double xi = 8.0;
        ThermalWall wall;
        wall.rsi = 0;
        wall.rse = 0;
        wall.layers = {solid("pietra", xi * delta, lambda, rho, c, 30)};
        const auto outcome = periodicFigures(wall);
        const PeriodicFigures* f = figures(outcome);
        QVERIFY(f);
        const double amplitude = 2 * std::numbers::sqrt2 * lambda / delta * std::exp(-xi);
        QVERIFY(std::abs(f->transmittance / amplitude - 1) < 1e-3);
        // 27,6 hours: the wave that arrives is the one of the day before.
        const double lag = std::fmod((xi - std::numbers::pi / 4) * 24 / (2 * std::numbers::pi), 24);
        QVERIFY(std::abs(f->timeShift - lag) < 0.01);
        const double kappa = kDay / (2 * std::numbers::pi) * std::numbers::sqrt2 * lambda / delta;
        QVERIFY(std::abs(f->internalCapacity / kappa - 1) < 2e-3);
    }

    // The concrete wall of the report and a light wall: the mass damps and
    // delays, the light wall passes the wave almost as it is.
    void massiveAndLight() {
        const auto massive = periodicFigures(concreteWall());
        ThermalWall light;
        light.layers = {solid("cartongesso", 0.0125, 0.25, 900, 1000, 10),
                        solid("lana minerale", 0.10, 0.04, 30, 1030, 1),
                        solid("cartongesso", 0.0125, 0.25, 900, 1000, 10)};
        const auto lightOutcome = periodicFigures(light);
        const PeriodicFigures* m = figures(massive);
        const PeriodicFigures* l = figures(lightOutcome);
        QVERIFY(m && l);
        QVERIFY(m->decrement < 0.6 && m->timeShift > 5 && m->timeShift < 7);
        QVERIFY(l->decrement > 0.9 && l->timeShift < 3);
        QVERIFY(l->transmittance < m->transmittance);
    }

    // A time shift stays inside one period.
    void timeShiftRange_data() {
        QTest::addColumn<double>("d");
        for (double d : {0.3, 0.5, 0.7, 0.9})
            QTest::newRow(qPrintable(QString::number(d))) << d;
    }
    void timeShiftRange() {
        QFETCH(double, d);
        ThermalWall wall;
        wall.layers = {solid("mattone", d, 0.8, 1800, 840, 10)};
        const auto outcome = periodicFigures(wall);
        const PeriodicFigures* f = figures(outcome);
        QVERIFY(f);
        QVERIFY(f->timeShift >= 0 && f->timeShift < 24);
    }

    // An air or given-R layer needs nothing but its resistance; a layer of
    // material needs its density and its specific heat.
    void shortfalls() {
        ThermalWall wall = concreteWall();
        wall.layers.push_back(resistive("aria", 0.18, true));
        wall.layers.push_back(resistive("blocco", 0.9));
        QVERIFY(figures(periodicFigures(wall)));

        wall.layers.push_back(solid("intonaco", 0.015, 0.9, {}, 1000, 10));
        auto outcome = periodicFigures(wall);
        const Shortfall* why = std::get_if<Shortfall>(&outcome);
        QVERIFY(why);
        QCOMPARE(why->lack, Lack::Density);
        QCOMPARE(why->layer, std::size_t(3));

        wall.layers.back().density = 1800;
        wall.layers.back().specificHeat.reset();
        outcome = periodicFigures(wall);
        why = std::get_if<Shortfall>(&outcome);
        QVERIFY(why);
        QCOMPARE(why->lack, Lack::SpecificHeat);

        // A wall hundreds of penetration depths thick overflows: no figures.
        ThermalWall huge;
        huge.layers = {solid("roccia", 1000, 2.0, 2500, 1000, 50)};
        outcome = periodicFigures(huge);
        why = std::get_if<Shortfall>(&outcome);
        QVERIFY(why);
        QCOMPARE(why->lack, Lack::Conditions);
    }
};

QTEST_APPLESS_MAIN(TestPeriodic)
#include "tst_periodic.moc"
