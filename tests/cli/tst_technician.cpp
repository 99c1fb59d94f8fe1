// SPDX-License-Identifier: GPL-3.0-or-later
// The technician's columns of brivanto-calc: their names, the reading of a
// row's layers and site, and the standards' results of the row.

#include "calc/Numbers.h"
#include "cli/MaterialsFile.h"
#include "cli/Technician.h"
#include "physics/Materials.h"

#include <QtTest>

#include <cmath>
#include <sstream>

using namespace brivanto;
using namespace brivanto::cli;

namespace {

// A row built cell by cell, holding the texts that the batch tool sees in a
// spreadsheet's row.
struct Row {
    // The whole wall as texts: layer count, temperatures, area and layers. It travels to
    // standardResults beside the cells, which repeat the layers.
    WallTexts texts;
    // A second copy of what layer() writes, passed on as the row's cells. A test can change one
    // without touching texts, as materialsFillOnlyEmptyCells does with lambda[0].
    std::array<std::string, kMaxLayers> thickness, lambda;
    // The braces set every flag to false; without them the array would hold indeterminate values.
    std::array<bool, kMaxLayers> lambdaIsDesign{};
    // Left empty, both take the defaults for the heat flow, 0.13 + 0.04 = 0.17 for a horizontal
    // one. A written "0" is a value of its own, not an empty cell.
    std::string rsi, rse;
    // Layer and site columns share this one array, indexed through technicianColumn, so both
    // cell() overloads write here.
    std::array<std::string, kTechnicianColumns> owned;

    // The defaults make the expected loss easy to derive: 10 m2 times 20 degrees is 200, so the
    // loss is 200 / R unless a test changes the temperatures or the area.
    Row(std::string count = "1") {
        texts.count = std::move(count);
        texts.t1 = "20";
        texts.t2 = "0";
        texts.area = "10";
    }
    // The index counts from 0 while the column names count from 1, so layer(1, ...) is the sheet's
    // second layer. A second call for the same layer replaces its thickness and conductivity but
    // leaves its other cells, such as the density, in place.
    Row& layer(std::size_t i, std::string cm, std::string lambdaText) {
        thickness[i] = texts.thickness[i] = std::move(cm);
        lambda[i] = texts.lambda[i] = std::move(lambdaText);
        return *this;
    }
    Row& cell(LayerColumn kind, std::size_t i, std::string text) {
        owned[technicianColumn(kind, i)] = std::move(text);
        return *this;
    }
    Row& cell(SiteColumn column, std::string text) {
        owned[technicianColumn(column)] = std::move(text);
        return *this;
    }
    // The cells are rebuilt on each call, so a test may alter the row and ask again. A null
    // materials pointer stands for a run without a materials file.
    StandardResults results(const std::vector<physics::Material>* materials = nullptr) const {
        TechnicianCells cells;
        // Every layer is copied, whatever the count says; how many of them belong to the wall is
        // decided from texts.count.
        for (std::size_t i = 0; i < kMaxLayers; ++i) {
            cells.thickness[i] = thickness[i];
            cells.lambda[i] = lambda[i];
            cells.lambdaIsDesign[i] = lambdaIsDesign[i];
        }
        cells.rsi = rsi;
        cells.rse = rse;
        for (std::size_t i = 0; i < kTechnicianColumns; ++i)
            cells.cells[i] = owned[i];
        return standardResults(cells, texts, materials);
    }
};

// Finds a result by its column name; kStandardResultColumns and results.cells run in parallel, so
// the position of the name is the position of the cell.
std::string column(const StandardResults& results, std::string_view name) {
    for (std::size_t i = 0; i < kStandardResultColumns.size(); ++i)
        if (kStandardResultColumns[i] == name)
            return results.cells[i];
    // A misspelt name ends the run here. Returning an empty text instead would let the checks for
    // empty cells pass for the wrong reason.
    qFatal("no column %s", std::string(name).c_str());
}

// Reads a result back from its text, so the tests compare what the user would see, rounding
// included. A cell that is expected to be empty has to be checked directly, not through this
// function.
double number(const std::string& cell) {
    std::optional<double> value = decimalDouble(cell);
    if (!value)
        qFatal("\"%s\" is not a number", cell.c_str());
    return *value;
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data only fills the table for the
// slot of the same name, which then runs once per row and reads its values with QFETCH.
class TestTechnician : public QObject {
    Q_OBJECT

private slots:
    void columnNames();
    void thousandsGroup_data();
    void thousandsGroup();
    void concreteWallOfTheReport();
    void layersAsWritten_data();
    void layersAsWritten();
    void unreadableCellsLeaveTheWallEmpty_data();
    void unreadableCellsLeaveTheWallEmpty();
    void materialsFillOnlyEmptyCells();
    void site_data();
    void site();
    void uEqualToTheLimitIsVerified();
    void thicknessAndMass();
    void materialsFileFromDisk();
    void materialsFileEncodings_data();
    void materialsFileEncodings();
};

void TestTechnician::columnNames() {
    // Names carry the layer number from 1 and indexes start at 0: index 0 gives materiale1, index
    // 5 gives mu6.
    QCOMPARE(technicianColumnName(technicianColumn(LayerColumn::Materiale, 0)),
             std::string("materiale1"));
    QCOMPARE(technicianColumnName(technicianColumn(LayerColumn::Mu, 5)), std::string("mu6"));
    QCOMPARE(technicianColumnName(technicianColumn(SiteColumn::Orientamento)),
             std::string("orientamento"));
    // Reading a header ignores blanks at the ends and the case of the letters, then turns the
    // number back into an index: " Materiale3 " is layer index 2.
    QCOMPARE(technicianColumnOf(" Materiale3 "), technicianColumn(LayerColumn::Materiale, 2));
    QCOMPARE(technicianColumnOf("GRADI_GIORNO"), technicianColumn(SiteColumn::GradiGiorno));
    QCOMPARE(technicianColumnOf("r2"), technicianColumn(LayerColumn::R, 1));
    // The sixth layer is the last, so r7 names nothing. The surface resistances travel in cells of
    // their own, outside these columns, and a layer column without its number is no column.
    QVERIFY(!technicianColumnOf("r7"));
    QVERIFY(!technicianColumnOf("rsi"));
    QVERIFY(!technicianColumnOf("materiale"));
    QVERIFY(isNumberColumn(technicianColumn(LayerColumn::Densita, 0)));
    QVERIFY(isNumberColumn(technicianColumn(SiteColumn::ULimite)));
    QVERIFY(!isNumberColumn(technicianColumn(LayerColumn::Aria, 0)));
    QVERIFY(!isNumberColumn(technicianColumn(SiteColumn::Zona)));

    // The first cell that names a column holds it; the row's cells follow the map.
    const TechnicianMap map = mapTechnicianColumns({"nome", "zona", "Zona", "materiale1"});
    // "zona" at position 1 and "Zona" at position 2 name the same column, and the later one must
    // not displace the first.
    QCOMPARE(map[technicianColumn(SiteColumn::Zona)], std::optional<std::size_t>(1));
    QCOMPARE(map[technicianColumn(LayerColumn::Materiale, 0)], std::optional<std::size_t>(3));
    TechnicianCells cells;
    // Three cells under a header of four: materiale1 maps to position 3, past the end of this row,
    // and has to read as empty instead of out of bounds.
    const std::vector<std::string> row{"parete", "E", "F"};
    readTechnicianCells(map, row, cells);
    QCOMPARE(cells.site(SiteColumn::Zona), std::string_view("E"));
    QVERIFY(cells.layer(LayerColumn::Materiale, 0).empty()); // a short row
}

// The texts that count as a group have one to three digits, a single point and exactly three
// digits after it. "1.250" could mean 1250 or 1,25, while "1.25" can only be a decimal.
void TestTechnician::thousandsGroup_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("group");
    QTest::newRow("1.250") << "1.250" << true;
    QTest::newRow("negative") << "-2.100" << true;
    QTest::newRow("blanks") << " 12.345 " << true;
    QTest::newRow("two decimals") << "1.25" << false;
    QTest::newRow("four decimals") << "1.2500" << false;
    QTest::newRow("comma") << "1,250" << false;
    QTest::newRow("two groups") << "1.250.000" << false;
    QTest::newRow("no whole part") << ".250" << false;
    // Three digits follow the point here too, but a whole part of 0 cannot head a thousands group.
    // Conductivities such as 0.035 depend on this exception.
    QTest::newRow("a decimal") << "0.035" << false;
    // Four digits before the point are one too many for a group, so this is a plain decimal.
    QTest::newRow("a long whole part") << "1234.567" << false;
    QTest::newRow("three-digit group") << "125.000" << true;
    QTest::newRow("letters") << "1.25a" << false;
    QTest::newRow("empty") << "" << false;
}

void TestTechnician::thousandsGroup() {
    QFETCH(QString, cell);
    QFETCH(bool, group);
    QCOMPARE(looksLikeThousandsGroup(cell.toStdString()), group);
}

// The uninsulated concrete wall of the technician's report: 20 cm, 12 m2,
// 20 degrees inside and -5 outside; the standard's loss is 1 006 W.
void TestTechnician::concreteWallOfTheReport() {
    Row row;
    row.layer(0, "20", "1,5595");
    row.texts.t2 = "-5";
    row.texts.area = "12";
    const StandardResults results = row.results();
    // R is 0.17 + 0.2 / 1.5595 = 0.298246, so U is about 3.3529; times 12 m2 and 25 degrees that
    // gives 1005.88, which rounds to 1006.
    QCOMPARE(std::lround(number(column(results, "perdite_totali"))), 1006L);
    // The surface cells are empty, hence the 0.17. The tolerance allows for the rounding of the
    // result's text.
    QVERIFY(std::abs(number(results.resistenzaTotale) - (0.17 + 0.2 / 1.5595)) < 1e-6);
    QVERIFY(std::abs(number(results.trasmittanzaTotale) - 1 / (0.17 + 0.2 / 1.5595)) < 1e-6);
    // Thickness is reported in centimetres, as it was entered, while the resistance above needs it
    // in metres.
    QCOMPARE(column(results, "spessore_totale"), std::string("20"));
    QCOMPARE(column(results, "massa_superficiale"), std::string()); // no density
    // The wall goes on to the moisture and summer checks.
    QVERIFY(results.figures.wall);
    QCOMPARE(results.figures.wall->layers.size(), std::size_t(1));
    QVERIFY(!results.figures.surfaceMass);
}

void TestTechnician::layersAsWritten_data() {
    QTest::addColumn<QString>("aria");
    QTest::addColumn<QString>("flusso");
    QTest::addColumn<QString>("r2");
    QTest::addColumn<double>("resistance");
    // 12 cm of brick (0,24) each side of a 5 cm gap.
    QTest::newRow("unventilated, horizontal") << "non ventilata"
                                              << ""
                                              << "" << 0.13 + 0.24 + 0.18 + 0.24 + 0.04;
    QTest::newRow("upward") << " Non Ventilata "
                            << "ascendente"
                            << "" << 0.10 + 0.24 + 0.16 + 0.24 + 0.04;
    QTest::newRow("downward") << "non ventilata"
                              << "discendente"
                              << "" << 0.17 + 0.24 + 0.21 + 0.24 + 0.04;
    // The mean of the two extremes: 0.83 with the gap unventilated and 0.50 with it well
    // ventilated give 0.665.
    QTest::newRow("slightly ventilated")
        << "debolmente ventilata"
        << "orizzontale"
        << "" << ((0.13 + 0.24 + 0.18 + 0.24 + 0.04) + (0.13 + 0.24 + 0.13)) / 2;
    // A well ventilated gap drops out together with one brick leaf, and the outer surface takes
    // the inner value 0.13 in place of 0.04, which leaves 0.50.
    QTest::newRow("well ventilated") << "ventilata"
                                     << ""
                                     << "" << 0.13 + 0.24 + 0.13;
    // A written resistance replaces the gap's tabulated 0.18, giving 1.15 in all.
    QTest::newRow("given R of the gap") << "non ventilata"
                                        << ""
                                        << "0,5" << 0.13 + 0.24 + 0.5 + 0.24 + 0.04;
    QTest::newRow("given R, no air") << ""
                                     << ""
                                     << "0,5" << 0.13 + 0.24 + 0.5 + 0.24 + 0.04;
}

void TestTechnician::layersAsWritten() {
    QFETCH(QString, aria);
    QFETCH(QString, flusso);
    QFETCH(QString, r2);
    QFETCH(double, resistance);
    Row row("3");
    // The middle layer has no conductivity, so its resistance can come only from the air cell or
    // from r2. The two bricks write the same number with a comma and with a point, and both must
    // be read alike.
    row.layer(0, "12", "0,5").layer(1, "5", "").layer(2, "12", "0.5");
    row.cell(LayerColumn::Aria, 1, aria.toStdString());
    row.cell(LayerColumn::R, 1, r2.toStdString());
    row.cell(SiteColumn::Flusso, flusso.toStdString());
    const StandardResults results = row.results();
    // Half a unit of the sixth decimal: the text may be rounded there, but no earlier.
    QVERIFY2(std::abs(number(results.resistenzaTotale) - resistance) < 5e-7,
             results.resistenzaTotale.c_str());
    // The default row gives 200 / R, so the first case, with R = 0.83, loses about 240.964 W.
    QVERIFY(std::abs(number(column(results, "perdite_totali")) - 200 / resistance) < 5e-4);
}

void TestTechnician::unreadableCellsLeaveTheWallEmpty_data() {
    QTest::addColumn<int>("kind"); // -1: flusso, -2: rsi, -3: sp1; else a LayerColumn of layer 1
    QTest::addColumn<QString>("text");
    QTest::newRow("air layer") << int(LayerColumn::Aria) << "mezza";
    QTest::newRow("given R") << int(LayerColumn::R) << "abc";
    // A point and a comma together are not read as 1800,5; the cell counts as unreadable.
    QTest::newRow("density") << int(LayerColumn::Densita) << "1.800,5";
    QTest::newRow("flow") << -1 << "obliquo";
    QTest::newRow("rsi") << -2 << "x";
    // The negative cases are numbers that parse well but cannot describe a wall, and they are
    // treated just like unreadable text.
    QTest::newRow("negative rsi") << -2 << "-0,13";
    QTest::newRow("negative thickness") << -3 << "-30";
    QTest::newRow("negative density") << int(LayerColumn::Densita) << "-1800";
}

void TestTechnician::unreadableCellsLeaveTheWallEmpty() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    Row row;
    // On its own this wall is complete, with R = 0.3 / 0.3 + 0.17 = 1.17, so any empty result
    // below comes from the one bad cell.
    row.layer(0, "30", "0,3");
    row.cell(SiteColumn::Zona, "E");
    // The negative codes pick cells that are not layer columns; everything else is cast back to
    // the LayerColumn it was made from in the table.
    if (kind == -1)
        row.cell(SiteColumn::Flusso, text.toStdString());
    else if (kind == -2)
        row.rsi = text.toStdString();
    else if (kind == -3)
        row.layer(0, text.toStdString(), "0,3");
    else
        row.cell(static_cast<LayerColumn>(kind), 0, text.toStdString());
    const StandardResults results = row.results();
    // One bad cell empties every wall result, even those that do not use it: a wrong density also
    // removes U, and a wrong flow also removes the thickness.
    QVERIFY(results.resistenzaTotale.empty());
    QVERIFY(results.trasmittanzaTotale.empty());
    QVERIFY(column(results, "perdite_totali").empty());
    QVERIFY(column(results, "spessore_totale").empty());
    // The limit is known from the zone, but without a U there is nothing to compare with it, so no
    // verdict is given.
    QVERIFY(column(results, "verifica_u").empty());
    QVERIFY(!results.figures.wall);
    // The site does not depend on the wall.
    QCOMPARE(column(results, "zona_climatica"), std::string("E"));
    QCOMPARE(column(results, "u_limite_applicato"), std::string("0,26"));
}

void TestTechnician::materialsFillOnlyEmptyCells() {
    const std::optional<physics::MaterialsFile> file = physics::parseMaterials(
        "nome;lamda;densita;calore;mu;fonte\nLaterizio;0,4;800;1000;10;prova\n"
        "Intonaco;0,7;1400;1000;10;\n");
    QVERIFY(file);
    Row row("3");
    // Three situations in one wall: the plaster lacks a conductivity and needs the file's, the
    // brick has its own 0,25 against the file's 0,4, and the third layer names a material that the
    // file does not hold.
    row.layer(0, "1,5", "").layer(1, "25", "0,25").layer(2, "2", "0,9");
    row.cell(LayerColumn::Materiale, 0, " intonaco ");
    row.cell(LayerColumn::Materiale, 1, "Laterizio");
    row.cell(LayerColumn::Densita, 1, "600"); // the row's own value stays
    row.cell(LayerColumn::Materiale, 2, "Rasante");
    row.cell(LayerColumn::Densita, 2, "1500");
    const StandardResults results = row.results(&file->materials);
    // Layers are reported by index from 0, so 2 is "Rasante". It is only reported: the row gives
    // its conductivity and density, so the wall is still calculated.
    QCOMPARE(results.unknownMaterials, std::vector<std::size_t>{2});
    // The middle term is 1 because the row's 0,25 wins; with the file's 0,4 it would be 0.625. The
    // total is about 1.21365.
    QVERIFY(std::abs(number(results.resistenzaTotale) -
                     (0.13 + 0.015 / 0.7 + 0.25 / 0.25 + 0.02 / 0.9 + 0.04)) < 5e-7);
    // 21 + 150 + 30 = 201 kg/m2. The plaster's 1400 comes from the file, while the brick keeps the
    // row's 600 instead of 800.
    QVERIFY(std::abs(number(column(results, "massa_superficiale")) -
                     (1400 * 0.015 + 600 * 0.25 + 1500 * 0.02)) < 1e-4);
    // The sheet sees the layers as filled, and where each came from.
    const physics::Assessment& figures = results.figures;
    // One entry per layer. The first is empty because its line in the file has an empty fonte, the
    // last because the material was not found.
    QCOMPARE(figures.sources, (std::vector<std::string>{"", "prova", ""}));
    QCOMPARE(figures.input.layers[0].lambda, std::optional<double>(0.7));
    QCOMPARE(figures.input.layers[1].density, std::optional<double>(600));
    QVERIFY(figures.transmittance && figures.resistance);
    // QCOMPARE allows doubles a relative difference of only about 1e-12, so this holds only if
    // both figures are kept unrounded; values read back from the result texts would not be close
    // enough.
    QCOMPARE(*figures.transmittance, 1 / *figures.resistance);

    // A lamdaN column that the header lacks stands for the window's design
    // text, which gives way to the file's value but counts without one.
    row.lambda[0] = "0.1";
    // With the flag set, the 0.1 yields to the file's 0,7 and the resistance stays as before.
    // Without it the 0.1 would count as the row's own value and win.
    row.lambdaIsDesign[0] = true;
    QVERIFY(std::abs(number(row.results(&file->materials).resistenzaTotale) -
                     (0.13 + 0.015 / 0.7 + 0.25 / 0.25 + 0.02 / 0.9 + 0.04)) < 5e-7);
    // No material is named now, so the design text is used: the first term becomes 0.015 / 0.1 =
    // 0.15 instead of 0.0214.
    row.cell(LayerColumn::Materiale, 0, "");
    QVERIFY(std::abs(number(row.results(&file->materials).resistenzaTotale) -
                     (0.13 + 0.015 / 0.1 + 0.25 / 0.25 + 0.02 / 0.9 + 0.04)) < 5e-7);
    // The design text has to go before the next part, which relies on a plaster without any
    // conductivity.
    row.lambda[0] = "";
    row.lambdaIsDesign[0] = false;
    row.cell(LayerColumn::Materiale, 0, " intonaco ");

    // Without the file, the plaster has no conductivity: no U, no loss.
    const StandardResults bare = row.results();
    // Without a file no name can be looked up, so none is reported as unknown, although all three
    // layers name a material.
    QVERIFY(bare.unknownMaterials.empty());
    QVERIFY(bare.resistenzaTotale.empty());
    QVERIFY(column(bare, "perdite_totali").empty());
}

// The first four columns are the row's cells, the last two the expected zone and limit.
void TestTechnician::site_data() {
    QTest::addColumn<QString>("zona");
    QTest::addColumn<QString>("gradiGiorno");
    QTest::addColumn<QString>("intervento");
    QTest::addColumn<QString>("uLimite");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("limit");
    QTest::newRow("letter") << "e"
                            << ""
                            << ""
                            << ""
                            << "E"
                            << "0,26";
    // With the next row this pins the border between two zones: 2100 degree days still belong to D
    // and 2101 already to E.
    QTest::newRow("degree days") << ""
                                 << "2101"
                                 << ""
                                 << ""
                                 << "E"
                                 << "0,26";
    QTest::newRow("degree days, 2100") << ""
                                       << "2100"
                                       << "nuova"
                                       << ""
                                       << "D"
                                       << "0,29";
    // The letter decides even when the degree days contradict it: 1000 lies below the border of
    // 2100 tested above and could not give F.
    QTest::newRow("letter wins") << "F"
                                 << "1000"
                                 << ""
                                 << ""
                                 << "F"
                                 << "0,24";
    QTest::newRow("renovation") << "C"
                                << ""
                                << "Riqualificazione"
                                << ""
                                << "C"
                                << "0,36";
    QTest::newRow("own limit") << "E"
                               << ""
                               << ""
                               << "0,3"
                               << "E"
                               << "0,3";
    QTest::newRow("own limit, no zone") << ""
                                        << ""
                                        << ""
                                        << "0,22"
                                        << ""
                                        << "0,22";
    // An unreadable limit does not fall back to the zone's 0,26; the wall would otherwise be
    // judged against a limit the user did not mean.
    QTest::newRow("unreadable limit") << "E"
                                      << ""
                                      << ""
                                      << "x"
                                      << "E"
                                      << "";
    // The limit depends on the kind of work, so an unknown kind leaves it empty while the zone
    // stays.
    QTest::newRow("unknown intervention") << "E"
                                          << ""
                                          << "ristrutturazione"
                                          << ""
                                          << "E"
                                          << "";
    // A letter that is no zone is not replaced by the degree days, though 2500 alone is past the
    // border of zone E.
    QTest::newRow("unknown zone") << "G"
                                  << "2500"
                                  << ""
                                  << ""
                                  << ""
                                  << "";
    QTest::newRow("nothing") << ""
                             << ""
                             << ""
                             << ""
                             << ""
                             << "";
}

void TestTechnician::site() {
    QFETCH(QString, zona);
    QFETCH(QString, gradiGiorno);
    QFETCH(QString, intervento);
    QFETCH(QString, uLimite);
    QFETCH(QString, zone);
    QFETCH(QString, limit);
    Row row;
    row.layer(0, "30", "0,3"); // U = 1 / 1,17, above every limit
    row.cell(SiteColumn::Zona, zona.toStdString());
    row.cell(SiteColumn::GradiGiorno, gradiGiorno.toStdString());
    row.cell(SiteColumn::Intervento, intervento.toStdString());
    row.cell(SiteColumn::ULimite, uLimite.toStdString());
    const StandardResults results = row.results();
    QCOMPARE(QString::fromStdString(column(results, "zona_climatica")), zone);
    // The figures and the text agree: a zone is present in one exactly when the other is not
    // empty.
    QCOMPARE(results.figures.zone.has_value(), !zone.isEmpty());
    QCOMPARE(QString::fromStdString(column(results, "u_limite_applicato")), limit);
    // U is about 0.855 and the highest limit in the table is 0,36, so the verdict is "no" whenever
    // there is a limit, and empty when there is none.
    QCOMPARE(QString::fromStdString(column(results, "verifica_u")),
             limit.isEmpty() ? QString() : QString("no"));
}

void TestTechnician::uEqualToTheLimitIsVerified() {
    Row row;
    // With zeros at both surfaces R is the layer's 4 alone, and 0.25 is exact in binary, so the
    // comparison meets true equality and not a rounded neighbour. Empty cells would add 0.17.
    row.rsi = "0";
    row.rse = "0";
    row.cell(LayerColumn::R, 0, "4"); // U = 0,25 exactly
    row.cell(SiteColumn::ULimite, "0,25");
    QCOMPARE(QString::fromStdString(column(row.results(), "verifica_u")), QString("sì"));
    // The limit is lower by just 1e-7, which six decimals would round back to 0,25: the check must
    // compare the unrounded values.
    row.cell(SiteColumn::ULimite, "0,2499999");
    QCOMPARE(QString::fromStdString(column(row.results(), "verifica_u")), QString("no"));
}

void TestTechnician::thicknessAndMass() {
    Row row("3");
    // 1.5 + 4 + 25 = 30.5 cm: the air gap counts in the thickness, though it has no mass.
    row.layer(0, "1,5", "0,7").layer(1, "4", "").layer(2, "25", "0,4");
    row.cell(LayerColumn::Densita, 0, "1400");
    row.cell(LayerColumn::Aria, 1, "non ventilata"); // air without a density adds nothing
    row.cell(LayerColumn::Densita, 2, "800");
    StandardResults results = row.results();
    QCOMPARE(column(results, "spessore_totale"), std::string("30,5"));
    QVERIFY(std::abs(number(column(results, "massa_superficiale")) - (21 + 200)) < 1e-9);

    // A given-R layer without a thickness leaves both unknown, not smaller.
    row.layer(2, "", "");
    row.cell(LayerColumn::R, 2, "1");
    results = row.results();
    QVERIFY(column(results, "spessore_totale").empty());
    QVERIFY(column(results, "massa_superficiale").empty());
    // The given resistance is enough for the wall's R, so only the results that need a thickness
    // are empty.
    QVERIFY(!results.resistenzaTotale.empty());

    // A layer count the window refuses leaves every wall result empty.
    for (const char* count : {"0", "7", "due"}) {
        Row bad(count);
        bad.layer(0, "30", "0,3");
        const StandardResults none = bad.results();
        QVERIFY(none.resistenzaTotale.empty());
        QVERIFY(column(none, "spessore_totale").empty());
    }
}

void TestTechnician::materialsFileFromDisk() {
    // The folder and its files are deleted when dir goes out of scope, so it has to outlive every
    // load below.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string good = (dir.path() + "/materiali.csv").toStdString();
    {
        // The enclosing block destroys the QFile, which closes it and writes out its buffer.
        // Without that, loadMaterials could open a file that is still empty.
        QFile file(QString::fromStdString(good));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("nome;lamda;colore\nEPS;0,035;bianco\nLegno;x\n");
    }
    std::ostringstream err;
    std::optional<std::vector<physics::Material>> materials = loadMaterials(good, err);
    QVERIFY(materials);
    // "Legno" stays in the list although its conductivity could not be read; only that cell is
    // left empty.
    QCOMPARE(materials->size(), std::size_t(2));
    // Both messages are warnings and the load succeeds. Lines count from 1 with the header
    // included, so the unknown column is at 1 and Legno's bad value at 3.
    QCOMPARE(QString::fromStdString(err.str()),
             QString::fromStdString("brivanto-calc: " + good +
                                    ":1: attenzione: la colonna \"colore\" non è tra "
                                    "quelle del file dei materiali (lamda, densita, "
                                    "calore, mu, fonte) e non si legge\nbrivanto-calc: " +
                                    good +
                                    ":3: attenzione: il valore di \"lamda\" non è un "
                                    "numero positivo o nullo: la cella resta vuota\n"));

    // A file that cannot be read to its end is not used: it may lack the very
    // materials the walls name.
    const std::string open = (dir.path() + "/aperta.csv").toStdString();
    {
        QFile file(QString::fromStdString(open));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("nome;lamda;fonte\nEPS;0,035;\"UNI\nLegno;0,13;x\n");
    }
    std::ostringstream unclosed;
    QVERIFY(!loadMaterials(open, unclosed));
    // The first message points to the line where the quote opens, not to the end of the file where
    // the trouble shows; the second says that the whole file is refused.
    QCOMPARE(QString::fromStdString(unclosed.str()),
             QString::fromStdString("brivanto-calc: " + open +
                                    ":2: virgolette non chiuse: la cella aperta da '\"' in questa "
                                    "riga continua fino alla fine del file\nbrivanto-calc: " +
                                    open +
                                    ": il file dei materiali non si usa: non si legge fino in "
                                    "fondo\n"));

    // A missing file, a folder and another kind of file are refused with one message.
    const std::string other = (dir.path() + "/Materiali.txt").toStdString();
    {
        QFile file(QString::fromStdString(other));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#Calcestruzzo\r\n1,5\r\n");
    }
    for (const std::string& path :
         {dir.path().toStdString() + "/nessuno.csv", dir.path().toStdString(), other}) {
        std::ostringstream refused;
        QVERIFY(!loadMaterials(path, refused));
        const std::string message = refused.str();
        // The first newline is also the last character, so there is exactly one line. An empty
        // message fails at starts_with, before size() - 1 could wrap around.
        QVERIFY2(message.starts_with("brivanto-calc: " + path + ":") &&
                     message.find('\n') == message.size() - 1,
                 message.c_str());
    }
}

// A materials file as a spreadsheet program saves it on Windows: its names match
// the walls' and its sources keep their accents, whatever the encoding.
void TestTechnician::materialsFileEncodings_data() {
    const QString text = QString::fromUtf8("nome;lamda;fonte\r\n"
                                           "Pietra à vista;1,5;Norma UNI 10351, città\r\n");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + text.toUtf8();
    QTest::newRow("Windows-1252") << text.toLatin1(); // the same bytes for these letters
    for (const auto [name, encoding] : {std::pair{"UTF-16LE", QStringConverter::Utf16LE},
                                        {"UTF-16BE", QStringConverter::Utf16BE}}) {
        // A new encoder for each row, since the mark goes out only at the start of an encoder's
        // output. The mark also tells the two byte orders apart.
        QStringEncoder encode(encoding, QStringConverter::Flag::WriteBom);
        QTest::newRow(name) << QByteArray(encode(text));
    }
}

void TestTechnician::materialsFileEncodings() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("materiali.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out the buffer; the file object is still in scope when loadMaterials opens
    // the same path.
    file.close();
    std::ostringstream err;
    const std::optional<std::vector<physics::Material>> materials =
        loadMaterials(path.toStdString(), err);
    // No warnings at all: a mark left on "nome" or a carriage return left on "fonte" would spoil a
    // header name, and an unknown column is reported.
    QCOMPARE(QString::fromStdString(err.str()), QString());
    QVERIFY(materials);
    QCOMPARE(materials->size(), std::size_t(1));
    // The name differs in the case of its plain letters, while the accented one is written the
    // same. It matches only if the file's bytes were brought to the UTF-8 of this source text.
    QVERIFY(physics::findMaterial(*materials, "PIETRA à VISTA"));
    // The source is the last cell of its line, so this also shows that the carriage return is not
    // kept in the value.
    QCOMPARE(QString::fromStdString(materials->front().source),
             QString::fromUtf8("Norma UNI 10351, città"));
}

// The tests need no event loop, so main creates no application object. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestTechnician)
#include "tst_technician.moc"
