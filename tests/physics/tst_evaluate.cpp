// SPDX-License-Identifier: GPL-3.0-or-later
// The standards' one entry point: a wall's texts as a front end holds them in,
// every figure and every reason out. Each case is a row of the batch tool's
// spreadsheet, header and cells, as a technician writes it.

#include "calc/Numbers.h"
#include "physics/Evaluation.h"
#include "physics/Outputs.h"
#include "physics/Reasons.h"

#include <QTest>

#include <cmath>
#include <sstream>

using namespace brivanto;
using namespace brivanto::physics;

namespace {

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ';'))
        cells.push_back(cell);
    if (!line.empty() && line.back() == ';')
        cells.emplace_back();
    return cells;
}

// One row under its header, evaluated; its texts live as long as it does.
struct Row {
    std::vector<std::string> header, cells;
    WallEntry entry;
    Evaluation e;

    Row(const std::string& head, const std::string& row, const EvaluationContext& context = {})
        : header(split(head)), cells(split(row)) {
        for (std::size_t c = 0; c < header.size(); ++c) {
            const std::optional<std::size_t> f = fieldNamed(header[c]);
            if (!f)
                qFatal("no field %s", header[c].c_str());
            entry.present[*f] = true;
            entry.texts[*f] = c < cells.size() ? std::string_view(cells[c]) : std::string_view();
        }
        evaluate(entry, context, e);
    }
    Row(const Row&) = delete;

    // The cell the batch tool writes for an output column.
    QString out(std::string_view column) const {
        for (const OutputColumn& output : outputColumns())
            if (output.name == column) {
                std::string cell;
                output.write(e, cell);
                return QString::fromStdString(cell);
            }
        qFatal("no output column %s", std::string(column).c_str());
    }
    double number(std::string_view column) const {
        const std::optional<double> value = decimalDouble(out(column).toStdString());
        if (!value)
            qFatal("%s is empty", std::string(column).c_str());
        return *value;
    }
    // Every note, as standard error and the sheet give them.
    QStringList notes() const {
        QStringList texts;
        for (const Note& note : e.notes)
            texts << QString::fromStdString(noteText(note));
        return texts;
    }
};

const QString kYes = QString::fromUtf8("s\xC3\xAC");

// Every cell the batch tool writes from an evaluation, every reason there is
// no wall and why each figure of the checks is missing.
QStringList everything(const Evaluation& e) {
    QStringList texts;
    for (const OutputColumn& output : outputColumns()) {
        std::string cell;
        output.write(e, cell);
        texts << QString::fromStdString(cell);
    }
    for (const Note& note : e.notes)
        texts << "nota: " + QString::fromStdString(noteText(note));
    for (const WallProblem& problem : e.problems)
        texts << "problema: " + QString::fromStdString(problemText(problem));
    const CheckFigures& c = e.checks;
    for (const Shortfall* why :
         {shortfallOf(c.surface), shortfallOf(c.glaser), shortfallOf(c.monthly),
          shortfallOf(c.monthlyMould), shortfallOf(c.periodic), shortfallOf(e.surfaceMass)})
        texts << (why ? "manca: " + QString::fromStdString(shortfallText(*why)) : QString());
    texts << QString::number(c.temperatures ? int(c.temperatures->size()) : -1)
          << QString::number(e.wall ? int(e.wall->layers.size()) : -1)
          << QString::number(int(e.input.layers.size())) << QString::number(int(e.layers.size()));
    return texts;
}

MaterialsFile materials(const std::string& text) {
    std::optional<MaterialsFile> file = parseMaterials(text);
    if (!file)
        qFatal("not a materials file");
    return std::move(*file);
}

} // namespace

class TestEvaluate : public QObject {
    Q_OBJECT

private slots:
    // The uninsulated concrete wall of the technician's report: 20 cm, 12 m2,
    // 20 degrees inside and -5 outside; the standard's loss is 1 006 W.
    void concreteWallOfTheReport() {
        const Row row("strati;sp1;lamda1;T1;T2;m2", "1;20;1,5595;20;-5;12");
        QCOMPARE(std::lround(row.number("perdite_totali")), 1006L);
        QVERIFY(std::abs(row.number("resistenza_totale") - (0.17 + 0.2 / 1.5595)) < 1e-6);
        QCOMPARE(row.out("spessore_totale"), QString("20"));
        QCOMPARE(row.out("massa_superficiale"), QString()); // no density
        const Shortfall* mass = shortfallOf(row.e.surfaceMass);
        QVERIFY(mass);
        QCOMPARE(mass->lack, Lack::Density);
        QVERIFY(row.e.wall);
        QVERIFY(row.notes().isEmpty());
    }

    void layersAsWritten_data() {
        QTest::addColumn<QString>("aria");
        QTest::addColumn<QString>("flusso");
        QTest::addColumn<QString>("r2");
        QTest::addColumn<double>("resistance");
        // 12 cm of brick (0,24) each side of a 5 cm gap.
        QTest::newRow("unventilated") << "non ventilata"
                                      << ""
                                      << "" << 0.13 + 0.24 + 0.18 + 0.24 + 0.04;
        QTest::newRow("masculine") << "non ventilato"
                                   << ""
                                   << "" << 0.13 + 0.24 + 0.18 + 0.24 + 0.04;
        QTest::newRow("upward") << " Non Ventilata "
                                << "ascendente"
                                << "" << 0.10 + 0.24 + 0.16 + 0.24 + 0.04;
        QTest::newRow("downward") << "non ventilata"
                                  << "discendente"
                                  << "" << 0.17 + 0.24 + 0.21 + 0.24 + 0.04;
        QTest::newRow("slightly ventilated")
            << "debolmente ventilato"
            << "orizzontale"
            << "" << ((0.13 + 0.24 + 0.18 + 0.24 + 0.04) + (0.13 + 0.24 + 0.13)) / 2;
        QTest::newRow("well ventilated") << "Ventilata"
                                         << ""
                                         << "" << 0.13 + 0.24 + 0.13;
        QTest::newRow("given R of the gap") << "non ventilata"
                                            << ""
                                            << "0,5" << 0.13 + 0.24 + 0.5 + 0.24 + 0.04;
        QTest::newRow("given R, no air") << ""
                                         << ""
                                         << "0,5" << 0.13 + 0.24 + 0.5 + 0.24 + 0.04;
    }
    void layersAsWritten() {
        QFETCH(QString, aria);
        QFETCH(QString, flusso);
        QFETCH(QString, r2);
        QFETCH(double, resistance);
        const Row row("strati;sp1;lamda1;sp2;lamda2;aria2;r2;sp3;lamda3;flusso;T1;T2;m2",
                      "3;12;0,5;5;;" + aria.toStdString() + ";" + r2.toStdString() + ";12;0.5;" +
                          flusso.toStdString() + ";20;0;10");
        QVERIFY2(std::abs(row.number("resistenza_totale") - resistance) < 5e-7,
                 qPrintable(row.out("resistenza_totale")));
        QVERIFY(std::abs(row.number("perdite_totali") - 200 / resistance) < 5e-4);
        QVERIFY(row.notes().isEmpty());
    }

    // A layer with a declared R is a homogeneous slab of the equivalent
    // conductivity for EN ISO 13786: the same block as R 2,5 or as lambda 0,12
    // has the same U and the same periodic figures; without its density and
    // specific heat it has none.
    void givenResistanceIsASlab() {
        const std::string head = "strati;sp1;lamda1;densita1;calore1;sp2;lamda2;r2;densita2;"
                                 "calore2;sp3;lamda3;densita3;calore3;zona;irradianza;"
                                 "orientamento;T1;T2;m2";
        const Row declared(head, "3;1,5;0,7;1400;1000;30;;2,5;600;1000;1,5;0,9;1800;1000;D;300;S;"
                                 "20;0;10");
        const Row lambda(head, "3;1,5;0,7;1400;1000;30;0,12;;600;1000;1,5;0,9;1800;1000;D;300;S;"
                               "20;0;10");
        QVERIFY(std::abs(declared.number("trasmittanza_totale") -
                         lambda.number("trasmittanza_totale")) < 1e-12);
        const PeriodicFigures* a = figureOf(declared.e.checks.periodic);
        const PeriodicFigures* b = figureOf(lambda.e.checks.periodic);
        QVERIFY(a && b);
        QVERIFY(std::abs(a->transmittance - b->transmittance) < 1e-12);
        QVERIFY(std::abs(a->timeShift - b->timeShift) < 1e-9);
        QVERIFY(a->transmittance < 0.06);
        QCOMPARE(declared.out("verifica_estiva"), kYes);

        const Row massless(head, "3;1,5;0,7;1400;1000;30;;2,5;;;1,5;0,9;1800;1000;D;300;S;20;0;10");
        const Shortfall* why = shortfallOf(massless.e.checks.periodic);
        QVERIFY(why);
        QCOMPARE(why->lack, Lack::Density);
        QCOMPARE(why->layer, std::size_t(1));
        QCOMPARE(massless.out("trasmittanza_periodica"), QString());
        QCOMPARE(massless.out("verifica_estiva"), QString());
        QCOMPARE(massless.e.summer.state, SummerCheck::State::NotEvaluated);
    }

    // The summer requirement: every word of orientamento read, and where a
    // datum it needs is missing or not read, "not evaluated" with the cell,
    // never "does not apply".
    void summer_data() {
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<QString>("zona");
        QTest::addColumn<QString>("irradianza");
        QTest::addColumn<QString>("orientamento");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("why"); // the reason's text, or the waiver's
        using S = SummerCheck::State;
        const QString unevaluated;
        QTest::newRow("south") << ""
                               << "E"
                               << "300"
                               << "S" << int(S::NotMet) << "";
        QTest::newRow("Sud") << ""
                             << "E"
                             << "300"
                             << "Sud" << int(S::NotMet) << "";
        QTest::newRow("W") << ""
                           << "E"
                           << "300"
                           << "W" << int(S::NotMet) << "";
        QTest::newRow("Ovest") << ""
                               << "E"
                               << "300"
                               << "Ovest" << int(S::NotMet) << "";
        QTest::newRow("SW") << ""
                            << "E"
                            << "300"
                            << "SW" << int(S::NotMet) << "";
        QTest::newRow("Sud-Ovest") << ""
                                   << "E"
                                   << "300"
                                   << "Sud-Ovest" << int(S::NotMet) << "";
        QTest::newRow("Nord Est") << ""
                                  << "E"
                                  << "300"
                                  << "Nord Est" << int(S::NotApplicable)
                                  << "le pareti a NO, N e NE ne sono escluse";
        QTest::newRow("NW") << ""
                            << "E"
                            << "300"
                            << "NW" << int(S::NotApplicable)
                            << "le pareti a NO, N e NE ne sono escluse";
        QTest::newRow("no irradiance") << ""
                                       << "E"
                                       << ""
                                       << "S" << int(S::NotEvaluated) << "manca irradianza";
        QTest::newRow("irradiance not read")
            << ""
            << "E"
            << "molta"
            << "S" << int(S::NotEvaluated) << "la cella irradianza non si legge";
        QTest::newRow("negative irradiance")
            << ""
            << "E"
            << "-5"
            << "S" << int(S::NotEvaluated) << "la cella irradianza non si legge";
        QTest::newRow("low irradiance")
            << ""
            << "E"
            << "289,9"
            << "S" << int(S::NotApplicable) << "l'irradianza è sotto 290 W/m²";
        QTest::newRow("no orientation") << ""
                                        << "E"
                                        << "300"
                                        << "" << int(S::NotEvaluated) << "manca orientamento";
        QTest::newRow("orientation not read")
            << ""
            << "E"
            << "300"
            << "sud-sud" << int(S::NotEvaluated) << "la cella orientamento non si legge";
        QTest::newRow("no zone") << ""
                                 << ""
                                 << "300"
                                 << "S" << int(S::NotEvaluated) << "manca zona";
        QTest::newRow("zone F") << ""
                                << "F"
                                << ""
                                << "" << int(S::NotApplicable)
                                << "in zona F non c'è requisito estivo";
        QTest::newRow("roof: |Yie| against 0,18, facing anywhere") << "copertura"
                                                                   << "E"
                                                                   << "300"
                                                                   << "" << int(S::NotMet) << "";
        QTest::newRow("floor") << "pavimento"
                               << "E"
                               << "300"
                               << "S" << int(S::NotApplicable)
                               << "i pavimenti non hanno requisito estivo";
    }
    void summer() {
        QFETCH(QString, elemento);
        QFETCH(QString, zona);
        QFETCH(QString, irradianza);
        QFETCH(QString, orientamento);
        QFETCH(int, state);
        QFETCH(QString, why);
        // 20 cm of light masonry: Ms 160 kg/m2, |Yie| about 0,99 and 0,30 for a roof.
        const Row row("strati;sp1;lamda1;densita1;calore1;elemento;zona;irradianza;orientamento;"
                      "T1;T2;m2",
                      "1;20;0,9;800;1000;" + elemento.toStdString() + ";" + zona.toStdString() +
                          ";" + irradianza.toStdString() + ";" + orientamento.toStdString() +
                          ";20;0;10");
        QCOMPARE(int(row.e.summer.state), state);
        const auto s = static_cast<SummerCheck::State>(state);
        if (s == SummerCheck::State::NotApplicable)
            QCOMPARE(QString::fromStdString(waiverText(row.e.summer.waiver)), why);
        if (s == SummerCheck::State::NotEvaluated) {
            QCOMPARE(QString::fromStdString(shortfallText(row.e.summer.missing)), why);
            QCOMPARE(row.out("verifica_estiva"), QString());
        }
        if (s == SummerCheck::State::NotMet)
            QCOMPARE(row.out("verifica_estiva"), QString("no"));
    }

    // Roofs and floors are judged by their own tables; the element follows the
    // heat flow and the flow the element.
    void elements_data() {
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<QString>("flusso");
        QTest::addColumn<QString>("intervento");
        QTest::addColumn<int>("element");
        QTest::addColumn<double>("rsi");
        QTest::addColumn<double>("limit"); // zone E
        QTest::newRow("wall") << ""
                              << ""
                              << "" << int(Element::Wall) << 0.13 << 0.26;
        QTest::newRow("roof by the flow") << ""
                                          << "ascendente"
                                          << "nuova" << int(Element::Roof) << 0.10 << 0.22;
        QTest::newRow("roof, renovation")
            << "Copertura"
            << ""
            << "riqualificazione" << int(Element::Roof) << 0.10 << 0.24;
        QTest::newRow("floor by the flow") << ""
                                           << "discendente"
                                           << "" << int(Element::Floor) << 0.17 << 0.26;
        QTest::newRow("floor, renovation")
            << "pavimento"
            << ""
            << "riqualificazione" << int(Element::Floor) << 0.17 << 0.29;
        QTest::newRow("wall, renovation")
            << "parete"
            << ""
            << "riqualificazione" << int(Element::Wall) << 0.13 << 0.28;
    }
    void elements() {
        QFETCH(QString, elemento);
        QFETCH(QString, flusso);
        QFETCH(QString, intervento);
        QFETCH(int, element);
        QFETCH(double, rsi);
        QFETCH(double, limit);
        const Row row("strati;sp1;lamda1;sp2;lamda2;elemento;flusso;zona;intervento;T1;T2;m2",
                      "2;20;0,9;13;0,033;" + elemento.toStdString() + ";" + flusso.toStdString() +
                          ";E;" + intervento.toStdString() + ";20;-5;10");
        QCOMPARE(int(row.e.element), element);
        QVERIFY(row.e.wall);
        QCOMPARE(row.e.wall->rsi, rsi);
        QCOMPARE(row.number("u_limite_applicato"), limit);
        QVERIFY(row.e.basis.table);
        QCOMPARE(row.e.basis.table->table, element + 1);
    }

    // The roof of the report: 0,23 W/(m2 K) meets the wall's 0,26 but not the
    // roof's 0,22.
    void roofOfTheReport() {
        const Row roof("nome;strati;sp1;lamda1;sp2;lamda2;flusso;zona;intervento;T1;T2;m2",
                       "Copertura;2;20;0,9;13;0,033;ascendente;E;nuova;20;-5;10");
        QCOMPARE(roof.out("verifica_u"), QString("no"));
        QCOMPARE(roof.out("u_limite_applicato"), QString("0,22"));
    }

    // The materials file fills what a layer leaves empty, the window's
    // conductivity too; names match whatever the case of every letter.
    void materialsFill() {
        const MaterialsFile file =
            materials("nome;lamda;densita;calore;mu;tipo;fonte\n"
                      "Malta più leggera;0,7;1400;1000;10;;UNI EN ISO 10456\n"
                      "Laterizio;0,4;800;1000;10;;prova\n"
                      "Rasante;0,9;1500;1000;20;intonaco;\n");
        const EvaluationContext context{&file, nullptr};
        const Row row("strati;materiale1;sp1;lamda1;materiale2;sp2;lamda2;densita2;materiale3;"
                      "sp3;T1;T2;m2",
                      "3; MALTA PIÙ LEGGERA ;1,5;;Laterizio;25;0,25;600;Rasante;2;20;0;10",
                      context);
        QVERIFY(row.notes().isEmpty());
        // The window's rule reads the file's conductivity, as the standards do:
        // R = 0,015 / 0,7 + 0,25 / 0,25 + 0,02 / 0,9.
        QVERIFY(std::abs(row.e.window.details.loss->resistance -
                         float(0.015 / 0.7 + 1 + 0.02 / 0.9)) < 1e-6);
        QVERIFY(std::abs(row.number("resistenza_totale") -
                         (0.13 + 0.015 / 0.7 + 1 + 0.02 / 0.9 + 0.04)) < 5e-7);
        // The row's own density stays; the plaster of the file is out of Ms.
        QVERIFY(std::abs(row.number("massa_superficiale") - (1400 * 0.015 + 600 * 0.25)) < 1e-4);
        QCOMPARE(row.e.layers[0].source, std::string_view("UNI EN ISO 10456"));
        QVERIFY(row.e.input.layers[2].plaster);

        // An unknown name warns, but not for air and given-R layers.
        const Row unknown("strati;materiale1;sp1;lamda1;materiale2;sp2;aria2;materiale3;sp3;r3;"
                          "T1;T2;m2",
                          "3;Pietra;30;1,5;Camera;4;non ventilata;Blocco;25;2;20;0;10", context);
        QCOMPARE(unknown.notes(),
                 QStringList{"il materiale \"Pietra\" di materiale1 non è nel file dei materiali e "
                             "non riempie nulla"});
    }

    // Every word or number that is not read names its cell and reason, and
    // empties only what needs it.
    void unread_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("wall");  // U is still computed
        QTest::addColumn<bool>("limit"); // so is the limit
        QTest::newRow("aria") << "aria1"
                              << "mezza"
                              << "la cella aria1, \"mezza\", non si legge: vale \"non ventilata\", "
                                 "\"debolmente ventilata\" o \"ventilata\""
                              << false << true;
        QTest::newRow("flusso") << "flusso"
                                << "orizz."
                                << "la cella flusso, \"orizz.\", non si legge: vale "
                                   "\"orizzontale\", \"ascendente\" o \"discendente\""
                                << false << true;
        QTest::newRow("zona") << "zona"
                              << "zona E"
                              << "la cella zona, \"zona E\", non si legge: vale una lettera da A "
                                 "a F"
                              << true << false;
        QTest::newRow("intervento") << "intervento"
                                    << "ristrutturazione importante"
                                    << "la cella intervento, \"ristrutturazione importante\", non "
                                       "si legge: vale \"nuova\" o \"riqualificazione\""
                                    << true << false;
        QTest::newRow("grouped density") << "densita1"
                                         << "1.800"
                                         << "la cella densita1, \"1.800\", non si legge: può "
                                            "essere 1800 con il punto delle migliaia o 1,800 con "
                                            "il punto decimale; scrivi 1800 o 1,800"
                                         << true << true;
        QTest::newRow("grouped degree days")
            << "gradi_giorno"
            << "2.404"
            << "la cella gradi_giorno, \"2.404\", non si legge: può essere 2404 con il punto "
               "delle migliaia o 2,404 con il punto decimale; scrivi 2404 o 2,404"
            << true << true; // the zone comes from zona
        QTest::newRow("not a number") << "densita1"
                                      << "abc"
                                      << "la cella densita1, \"abc\", non è un numero e non si "
                                         "legge"
                                      << true << true;
        QTest::newRow("given R") << "r1"
                                 << "-1"
                                 << "la cella r1, \"-1\", è negativa e non si legge" << false
                                 << true;
        QTest::newRow("humidity over 100") << "ur_interna"
                                           << "120"
                                           << "la cella ur_interna, \"120\", non si legge: "
                                              "un'umidità relativa è più di 0 e al più 100 %"
                                           << true << true;
        QTest::newRow("emissivity over 1") << "emissivita1"
                                           << "5"
                                           << "la cella emissivita1, \"5\", non si legge: "
                                              "un'emissività è più di 0 e al più 1"
                                           << false << true;
        QTest::newRow("thermal bridges") << "ponti_termici"
                                         << "tanti"
                                         << "la cella ponti_termici, \"tanti\", non è un numero "
                                            "e non si legge"
                                         << true << true;
        QTest::newRow("limit of zero") << "u_limite"
                                       << "0"
                                       << "la cella u_limite, \"0\", non si legge: un limite di "
                                          "trasmittanza è maggiore di 0"
                                       << true << false;
    }
    void unread() {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, note);
        QFETCH(bool, wall);
        QFETCH(bool, limit);
        const bool zoneCell = column == "zona";
        const Row row("strati;sp1;lamda1;densita1;T1;T2;m2;" + column.toStdString() +
                          (zoneCell ? "" : ";zona"),
                      "1;30;0,3;800;20;0;10;" + text.toStdString() + (zoneCell ? "" : ";E"));
        QCOMPARE(row.notes(), QStringList{note});
        QCOMPARE(row.e.wall.has_value(), wall);
        QCOMPARE(row.out("u_limite_applicato").isEmpty(), !limit);
        if (!wall) {
            QVERIFY(!row.e.problems.empty());
            QCOMPARE(row.e.problems.front().kind, WallProblemKind::Unread);
            QCOMPARE(QString::fromStdString(fieldName(row.e.problems.front().field)), column);
        }
    }

    // A thousands-grouped number with a comma reads whole; the window's columns
    // keep the window's rule and are only noted.
    void numbers() {
        const Row grouped("strati;sp1;lamda1;densita1;T1;T2;m2", "1;30;0,3;1.800,5;20;0;10");
        QVERIFY(grouped.notes().isEmpty());
        QCOMPARE(grouped.number("massa_superficiale"), 1800.5 * 0.3);
        const Row window("strati;sp1;lamda1;T1;T2;m2", "1;30;0,3;20;0;1.234");
        QCOMPARE(window.e.area, std::optional<double>(1.234));
        QCOMPARE(window.e.notes.size(), std::size_t(1));
        QCOMPARE(window.e.notes[0].kind, NoteKind::ThousandsGroup);
    }

    // A zone that its degree days contradict is used, and named.
    void zoneAgainstDegreeDays() {
        const Row row("strati;sp1;lamda1;zona;gradi_giorno;T1;T2;m2", "1;30;0,3;D;2404;20;0;10");
        QCOMPARE(row.out("zona_climatica"), QString("D"));
        QCOMPARE(row.notes(), QStringList{"la zona \"D\" non concorda con gradi_giorno, che dà la "
                                          "zona E: vale la zona di zona"});
    }

    // A 35 cm air layer is a space of its own, whatever its conductivity cell.
    void thickAirLayer() {
        const Row row("strati;sp1;lamda1;sp2;lamda2;aria2;T1;T2;m2",
                      "2;25;0,8;35;;non ventilato;20;0;10");
        QVERIFY(!row.e.wall);
        QCOMPARE(row.e.problems.size(), std::size_t(1));
        QCOMPARE(row.e.problems[0].kind, WallProblemKind::AirLayerTooThick);
        QVERIFY(row.notes().isEmpty());
    }

    // Surface mass without the plasters: a 22 cm block with two plasters is 220
    // kg/m2, under the summer threshold, whether tipoN or the name says so.
    void surfaceMassWithoutPlasters() {
        const std::string head = "strati;materiale1;sp1;lamda1;densita1;tipo1;materiale2;sp2;"
                                 "lamda2;densita2;materiale3;sp3;lamda3;densita3;T1;T2;m2";
        const Row row(head, "3;Intonaco interno;1,5;0,7;1400;;Blocco;22;0,3;1000;Rasatura;1;0,9;"
                            "1800;20;0;10");
        // The outer skin is not named a plaster, so it counts.
        QCOMPARE(row.number("massa_superficiale"), 1000 * 0.22 + 1800 * 0.01);
        QVERIFY(row.e.layers[0].plasterByName);
        const Row typed(head, "3;Malta;1,5;0,7;1400;intonaco;Blocco;22;0,3;1000;Rasatura;1;0,9;"
                              "1800;20;0;10");
        QCOMPARE(typed.number("massa_superficiale"), 1000 * 0.22 + 1800 * 0.01);
        const Row other(head, "3;Intonaco;1,5;0,7;1400;altro;Blocco;22;0,3;1000;Rasatura;1;0,9;"
                              "1800;20;0;10");
        QCOMPARE(other.number("massa_superficiale"), 1400 * 0.015 + 1000 * 0.22 + 1800 * 0.01);
    }

    // With the inside the colder side the mould check reads the surface's own
    // humidity; 100 % inside is a humidity too.
    void insideColder() {
        // 30 cm at 0,3: theta_si 21,9 degC, where air of 20 degC and 100 % is at 89 %.
        const Row row("strati;sp1;lamda1;T1;T2;m2;ur_interna", "1;30;0,3;20;30;10;100");
        const SurfaceCheck* s = figureOf(row.e.checks.surface);
        QVERIFY(s);
        QVERIFY(s->thetaSi > 20);
        QVERIFY(std::abs(s->surfaceHumidity - 0.8878) < 1e-4);
        QCOMPARE(row.out("verifica_muffa"), QString("no")); // above 80 % at the surface
        QVERIFY(row.notes().isEmpty());
    }

    void uEqualToTheLimitIsVerified() {
        const Row equal("strati;sp1;lamda1;r1;rsi;rse;u_limite;T1;T2;m2",
                        "1;10;;4;0;0;0,25;20;0;10");
        QCOMPARE(equal.out("verifica_u"), kYes);
        const Row below("strati;sp1;lamda1;r1;rsi;rse;u_limite;T1;T2;m2",
                        "1;10;;4;0;0;0,2499999;20;0;10");
        QCOMPARE(below.out("verifica_u"), QString("no"));
    }

    // A layer count the window refuses leaves every wall result empty and says so.
    void badCount_data() {
        QTest::addColumn<QString>("count");
        QTest::newRow("0") << "0";
        QTest::newRow("7") << "7";
        QTest::newRow("due") << "due";
    }
    void badCount() {
        QFETCH(QString, count);
        const Row row("strati;sp1;lamda1;zona;T1;T2;m2", count.toStdString() + ";30;0,3;E;20;0;10");
        QVERIFY(!row.e.wall);
        QCOMPARE(row.out("resistenza_totale"), QString());
        QCOMPARE(row.out("spessore_totale"), QString());
        QCOMPARE(row.out("zona_climatica"), QString("E"));
        QCOMPARE(row.e.problems.back().kind, WallProblemKind::NoLayers);
    }

    // The monthly balance with a climate year, judged against the admissible
    // amount when the row gives one.
    void monthly_data() {
        QTest::addColumn<double>("te");
        QTest::addColumn<double>("ure");
        QTest::addColumn<QString>("admissible");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("mild") << 18.0 << 50.0 << ""
                              << "nessuna";
        QTest::newRow("cold all year") << -5.0 << 95.0 << ""
                                       << "accumula";
    }
    void monthly() {
        QFETCH(double, te);
        QFETCH(double, ure);
        QFETCH(QString, admissible);
        QFETCH(QString, verdict);
        ClimateYear year;
        year.fill(MonthClimate{te, ure / 100, {}, {}});
        const EvaluationContext context{nullptr, &year};
        const Row row("strati;sp1;lamda1;mu1;densita1;sp2;lamda2;mu2;sp3;lamda3;mu3;ur_interna;"
                      "condensa_ammissibile;T1;T2;m2",
                      "3;10;0,04;1;40;20;1,56;100;0,1;50;100000;70;" + admissible.toStdString() +
                          ";20;-5;12",
                      context);
        QCOMPARE(row.out("verifica_condensa_mensile"), verdict);
    }

    // The thermal bridges over the element's area: the mean U is what the
    // decree's limit is compared with, and they add to the loss. 30 cm at 0,3
    // W/(m K): U = 1 / 1,17 = 0,855; with 2,4 W/K over 10 m2, 1,095.
    void thermalBridges() {
        const std::string head = "strati;sp1;lamda1;T1;T2;m2;zona;u_limite;ponti_termici";
        const Row plain(head, "1;30;0,3;20;0;10;E;0,9;");
        QCOMPARE(plain.out("trasmittanza_media"), QString());
        QCOMPARE(plain.out("verifica_u"), kYes);
        const Row bridged(head, "1;30;0,3;20;0;10;E;0,9;2,4");
        const double u = 1 / 1.17;
        QVERIFY(std::abs(bridged.number("trasmittanza_media") - (u + 0.24)) < 1e-6);
        QCOMPARE(bridged.out("verifica_u"), QString("no"));
        QVERIFY(bridged.e.basis.mean);
        QVERIFY(std::abs(bridged.number("perdite_totali") - (u * 10 + 2.4) * 20) < 1e-4);
        // Without an area there is no mean U, and so no verdict.
        const Row noArea(head, "1;30;0,3;20;0;;E;0,9;2,4");
        QCOMPARE(noArea.out("trasmittanza_media"), QString());
        QCOMPARE(noArea.out("verifica_u"), QString());
        QCOMPARE(QString::fromStdString(shortfallText(*shortfallOf(noArea.e.meanTransmittance))),
                 QString::fromStdString(shortfallText(*shortfallOf(noArea.e.loss))));
    }

    // A layer of two materials from its columns, the second one found in the
    // materials file; the limits, the error, and the reasons when a column is
    // missing or out of range.
    void twoMaterials_data() {
        QTest::addColumn<QString>("cells");   // materiale1b;lamda1b;frazione1b
        QTest::addColumn<QString>("problem"); // empty: computed
        QTest::newRow("from the file") << "Abete;;0,15" << QString();
        QTest::newRow("its own conductivity") << ";0,12;0,15" << QString();
        QTest::newRow("no fraction") << "Abete;;"
                                     << "il secondo materiale dello strato 1 non dice la sua "
                                        "frazione (frazione1b)";
        QTest::newRow("fraction of 1") << "Abete;;1"
                                       << "la cella frazione1b non si legge";
        QTest::newRow("no conductivity") << "Pino;;0,15"
                                         << "il secondo materiale dello strato 1 non ha la "
                                            "conduttività (lamda1b)";
    }
    void twoMaterials() {
        QFETCH(QString, cells);
        QFETCH(QString, problem);
        const MaterialsFile file = materials("nome;lamda;densita;calore;mu\n"
                                             "Lana minerale;0,04;30;1030;1\n"
                                             "Abete;0,12;450;1600;50\n");
        const Row row("strati;materiale1;sp1;materiale1b;lamda1b;frazione1b;T1;T2;m2",
                      "1;Lana minerale;14;" + cells.toStdString() + ";20;0;10", {&file, nullptr});
        if (!problem.isEmpty()) {
            QVERIFY(!row.e.wall);
            QCOMPARE(QString::fromStdString(problemText(row.e.problems.at(0))), problem);
            QCOMPARE(row.out("resistenza_totale"), QString());
            return;
        }
        QVERIFY(row.e.wall);
        const double upper = 1 / (0.85 / (0.17 + 0.14 / 0.04) + 0.15 / (0.17 + 0.14 / 0.12));
        const double lower = 0.17 + 0.14 / (0.85 * 0.04 + 0.15 * 0.12);
        // As written, to seven significant digits.
        const auto close = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::abs(b); };
        QVERIFY(close(row.number("resistenza_superiore"), upper));
        QVERIFY(close(row.number("resistenza_inferiore"), lower));
        QVERIFY(close(row.number("resistenza_totale"), (upper + lower) / 2));
        QVERIFY(close(row.number("errore_massimo"), (upper - lower) / (upper + lower) * 100));
        // The homogenised layer's density, for the surface mass, which the
        // second material's density lacks when it comes from no file.
        if (cells.startsWith("Abete")) {
            QVERIFY(close(row.number("massa_superficiale"), 0.14 * (0.85 * 30 + 0.15 * 450)));
        } else {
            const Shortfall* why = shortfallOf(row.e.surfaceMass);
            QVERIFY(why);
            QCOMPARE(QString::fromStdString(fieldName(why->field)), QString("densita1b"));
        }
    }

    // One evaluation used for wall after wall, as the batch tool and the
    // technician's window use it, gives for each exactly what a new one gives:
    // nothing of the wall before stays behind.
    void reusedEvaluation_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Two layers, the first of two materials, with every check the row can have.
        const QString full = "2;20;0,5;;10;1200;1000;legno;0,13;0,1;500;1600;10;0,04;50;30;"
                             "E;300;S;60;80;3;2,4;0,3;intonaco;20;-5;12";
        const QString air = "2;20;0,5;non ventilata;;;;;;;;;5;;;;;;;;;;;;;;20;-5;12";
        const QString plain = "2;20;0,5;;;;;;;;;;10;0,04;;;;;;;;;;;;;20;-5;12";
        const QString noWall = "2;20;abc;;;;;;;;;;10;0,04;;;;;;;;;;;;;20;-5;12";
        const QString oneLayer = "1;30;1,2;;;;;;;;;;;;;;;;;;;;;;;;20;0;10";
        QTest::newRow("full, then plain") << full << plain;
        QTest::newRow("plain, then full") << plain << full;
        QTest::newRow("full, then one layer") << full << oneLayer;
        QTest::newRow("air, then plain") << air << plain;
        QTest::newRow("full, then no wall") << full << noWall;
        QTest::newRow("no wall, then full") << noWall << full;
    }
    void reusedEvaluation() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const std::string head =
            "strati;sp1;lamda1;aria1;mu1;densita1;calore1;materiale1b;lamda1b;frazione1b;"
            "densita1b;calore1b;sp2;lamda2;mu2;densita2;zona;irradianza;orientamento;ur_interna;"
            "ur_esterna;classe_umidita;ponti_termici;u_limite;tipo2;T1;T2;m2";
        ClimateYear year;
        year.fill(MonthClimate{-5, 0.9, {}, {}});
        const EvaluationContext context{nullptr, &year};
        const Row first(head, before.toStdString(), context);
        const Row fresh(head, after.toStdString(), context);
        QVERIFY(everything(first.e) != everything(fresh.e));
        Evaluation reused;
        evaluate(first.entry, context, reused);
        evaluate(fresh.entry, context, reused);
        QCOMPARE(everything(reused), everything(fresh.e));
    }

    // The monthly mould check with a humidity class: class 5 in a cold year
    // defeats a bare wall that the single condition at 65 % lets pass.
    void monthlyMouldWithAClass() {
        ClimateYear year;
        year.fill(MonthClimate{-5, 0.9, {}, {}});
        const EvaluationContext context{nullptr, &year};
        const std::string head = "strati;sp1;lamda1;T1;T2;m2;classe_umidita";
        const Row plain(head, "1;30;0,3;20;-5;10;", context);
        const Row wet(head, "1;30;0,3;20;-5;10;5", context);
        QCOMPARE(plain.out("mese_critico"), QString("1"));
        QVERIFY(plain.number("frsi_max_mensile") < wet.number("frsi_max_mensile"));
        QCOMPARE(wet.out("verifica_muffa_mensile"), QString("no"));
        const Row badClass(head, "1;30;0,3;20;-5;10;6", context);
        QCOMPARE(badClass.out("verifica_muffa_mensile"), QString());
        QCOMPARE(badClass.out("verifica_condensa_mensile"), QString());
        QCOMPARE(badClass.notes(),
                 QStringList{"la cella classe_umidita, \"6\", non si legge: la classe di umidità "
                             "è un numero intero da 1 a 5"});
    }
};

QTEST_APPLESS_MAIN(TestEvaluate)
#include "tst_evaluate.moc"
