// SPDX-License-Identifier: GPL-3.0-or-later
// The moisture and summer cells of a wall row, from the row's texts.

#include "../physics/Walls.h"
#include "calc/Numbers.h"
#include "cli/ClimateFile.h"
#include "cli/WallChecks.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <sstream>

using namespace brivanto;
using namespace brivanto::physics::testing;

namespace {

const QString kYes = QString::fromUtf8("s\xC3\xAC");

// The concrete wall of the report at 20 degC inside, -5 degC outside, in zone E,
// facing south under 300 W/m2, its surface mass 480 kg/m2.
cli::CheckInputs concreteInputs() {
    cli::CheckInputs in;
    in.thetaI = 20;
    in.thetaE = -5;
    in.humidityI = "50";
    in.irradiance = "300";
    in.orientation = "S";
    in.zone = physics::Zone::E;
    in.surfaceMass = 480;
    return in;
}

QStringList cells(const cli::CheckCells& out) {
    QStringList list;
    for (const std::string& cell : out.cells)
        list << QString::fromStdString(cell);
    return list;
}

} // namespace

class TestWallChecks : public QObject {
    Q_OBJECT

private slots:
    // theta_si 5,06 degC and fRsi 0,402 with Rsi 0,25, below the dew point 9,27
    // degC and under fRsi,min 0,705: mould and condensation (see tst_moisture);
    // |Yie| 1,66, decrement 0,49, 6,0 h; the mass meets the summer requirement.
    void concreteWall() {
        const QStringList out =
            cells(cli::wallChecks(physics::testing::concreteWall(), concreteInputs()));
        QCOMPARE(out, (QStringList{"5,055181", "0,4022072", "no", kYes, "", "1,655348", "0,4936332",
                                   "5,970843", kYes}));
    }

    // What each input changes; "-" for a cell the row leaves as in the first case.
    void inputs_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ur_interna empty: 65 %") << "ur_interna"
                                                << "" << 3 << kYes;
        QTest::newRow("ur_interna 30 %: no condensation") << "ur_interna"
                                                          << "30" << 3 << "no";
        QTest::newRow("ur_interna not a number") << "ur_interna"
                                                 << "umido" << 0 << "";
        QTest::newRow("ur_interna above 100") << "ur_interna"
                                              << "100,5" << 2 << "";
        QTest::newRow("ur_esterna: a rate") << "ur_esterna"
                                            << "80" << 4 << "0";
        QTest::newRow("ur_esterna 0") << "ur_esterna"
                                      << "0" << 4 << "";
        QTest::newRow("irradianza 289,9") << "irradianza"
                                          << "289,9" << 8 << "";
        QTest::newRow("irradianza not a number") << "irradianza"
                                                 << "tanta" << 8 << "";
        QTest::newRow("north") << "orientamento"
                               << "N" << 8 << "";
        QTest::newRow("west") << "orientamento"
                              << "o" << 8 << kYes;
        QTest::newRow("not an orientation") << "orientamento"
                                            << "west" << 8 << "";
        QTest::newRow("no orientation: not waived") << "orientamento"
                                                    << "" << 8 << kYes;
        QTest::newRow("light: no") << "massa"
                                   << "100" << 8 << "no";
    }
    void inputs() {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(int, cell);
        QFETCH(QString, expected);
        cli::CheckInputs in = concreteInputs();
        const std::string value = text.toStdString();
        if (column == "ur_interna")
            in.humidityI = value;
        else if (column == "ur_esterna")
            in.humidityE = value;
        else if (column == "irradianza")
            in.irradiance = value;
        else if (column == "orientamento")
            in.orientation = value;
        else
            in.surfaceMass = text.toDouble();
        const QStringList out = cells(cli::wallChecks(physics::testing::concreteWall(), in));
        QCOMPARE(out[cell], expected);
    }

    // The textbook wall of tst_moisture: one plane, 12,44 g/m2 a day. Without
    // densities it has no periodic figures; its summer verdict then rests on the
    // mass alone, and with no mass either there is none.
    void glaserRate() {
        physics::ThermalWall wall;
        wall.rsi = 0.125;
        wall.rse = 0.032;
        wall.layers = {solid("A", 0.1, 1.25, {}, {}, 7), solid("B", 0.1, 0.05, {}, {}, 1.2),
                       solid("C", 0.1, 1.0, {}, {}, 70), solid("D", 0.1, 0.5, {}, {}, 1)};
        cli::CheckInputs in = concreteInputs();
        in.thetaI = 22;
        in.thetaE = -8;
        in.humidityI = "40";
        in.humidityE = "50";
        const cli::CheckCells checks = cli::wallChecks(wall, in);
        QStringList out = cells(checks);
        QCOMPARE(out[4], QString("12,44469"));
        QCOMPARE(out.mid(5, 3), (QStringList{"", "", ""}));
        // The cell is written from the construction that the sheet draws.
        const physics::CheckFigures& figures = checks.figures;
        QVERIFY(figures.glaser);
        const auto* construction = std::get_if<physics::Glaser>(&*figures.glaser);
        QVERIFY(construction);
        QCOMPARE(QString::fromStdString(formatDouble(physics::gramsPerDay(construction->rate))),
                 out[4]);
        QCOMPARE(construction->planes.size(), std::size_t(1));
        QVERIFY(figures.temperatures);
        QCOMPARE(figures.temperatures->size(), wall.layers.size() + 1);
        QCOMPARE(figures.temperatures->front(), construction->temperature.front());
        const auto* periodic = std::get_if<physics::Shortfall>(&*figures.periodic);
        QVERIFY(periodic);
        QCOMPARE(periodic->lack, physics::Lack::Density);
        QCOMPARE(out[8], kYes);
        in.surfaceMass.reset();
        out = cells(cli::wallChecks(wall, in));
        QCOMPARE(out[8], QString());
    }

    void noWallNoCells() {
        const cli::CheckCells out = cli::wallChecks(std::nullopt, concreteInputs());
        for (const std::string& cell : out.cells)
            QVERIFY(cell.empty());
        QVERIFY(out.monthly[0].empty() && out.monthly[1].empty());
    }

    // The file of --clima: read whole, every fault told with its line, a
    // column set aside only warned about, and nothing used unless each month
    // has its row.
    void climateFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto write = [&](const char* name, const std::string& text) {
            const std::string path = dir.filePath(name).toStdString();
            std::ofstream(path, std::ios::binary) << text;
            return path;
        };
        std::string year = "mese;te;ure;nota\n";
        for (int m = 1; m <= 12; ++m)
            year += std::to_string(m) + ";" + std::to_string(m) + ";80;\n";

        std::ostringstream err;
        const auto months = cli::loadClimate(write("anno.csv", year), err);
        QVERIFY(months);
        QCOMPARE((*months)[11].thetaE, 12.0);
        QVERIFY(err.str().find(":1: attenzione: la colonna \"nota\"") != std::string::npos);

        std::string bad = year;
        bad.replace(bad.find("\n3;3;80"), 8, "\n3;3;180");
        bad.erase(bad.find("12;12;80;\n"));
        err.str("");
        QVERIFY(!cli::loadClimate(write("rotto.csv", bad), err));
        const std::string text = err.str();
        QVERIFY2(text.find("rotto.csv:4: il valore \"180\"") != std::string::npos, text.c_str());
        QVERIFY(text.find("rotto.csv: manca la riga del mese 3") != std::string::npos);
        QVERIFY(text.find("manca la riga del mese 12") != std::string::npos);
        QVERIFY(text.find("il file del clima non si usa") != std::string::npos);

        // Saved as "Unicode text", with its mark, by a spreadsheet program.
        std::string utf16 = "\xFF\xFE";
        for (const char c : year)
            utf16 += std::string{c, '\0'};
        err.str("");
        const auto sameYear = cli::loadClimate(write("unicode.csv", utf16), err);
        QVERIFY(sameYear);
        QCOMPARE((*sameYear)[11].thetaE, 12.0);

        err.str("");
        QVERIFY(!cli::loadClimate(dir.path().toStdString(), err));
        QVERIFY(err.str().find("il file del clima non è un file ordinario") != std::string::npos);
        err.str("");
        QVERIFY(!cli::loadClimate(dir.filePath("manca.csv").toStdString(), err));
        QVERIFY(err.str().find("il file del clima non si apre") != std::string::npos);
    }

    // The yearly balance with a climate file: a cold wet year that the concrete
    // wall cannot dry out of, and a mild one where nothing condenses.
    void monthly_data() {
        QTest::addColumn<double>("te");
        QTest::addColumn<double>("ure");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("mild") << 18.0 << 50.0 << "nessuna";
        QTest::newRow("cold all year") << -5.0 << 95.0 << "accumula";
    }
    void monthly() {
        QFETCH(double, te);
        QFETCH(double, ure);
        QFETCH(QString, verdict);
        std::array<physics::MonthClimate, 12> year;
        year.fill(physics::MonthClimate{te, ure / 100, {}, {}});
        // A vapour-tight outer skin so that water can form in the wall.
        physics::ThermalWall wall = physics::testing::concreteWall();
        wall.layers.insert(wall.layers.begin(), solid("lana", 0.1, 0.04, 40, 1030, 1));
        wall.layers.push_back(solid("lamiera", 0.001, 50, 7800, 450, 100000));
        cli::CheckInputs in = concreteInputs();
        in.humidityI = "70";
        const cli::CheckCells out = cli::wallChecks(wall, in, year);
        QCOMPARE(QString::fromStdString(out.monthly[1]), verdict);
        if (verdict == "nessuna")
            QCOMPARE(QString::fromStdString(out.monthly[0]), QString("0"));
        else
            QVERIFY(out.monthly[0] != "0" && !out.monthly[0].empty());
    }
};

QTEST_APPLESS_MAIN(TestWallChecks)
#include "tst_wall_checks.moc"
