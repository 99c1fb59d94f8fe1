// SPDX-License-Identifier: GPL-3.0-or-later
// The printable wall sheet, written and read back as a viewer would: its text
// with pdftotext, its pages rendered with pdftoppm.

#include "calc/HeatLoss.h"
#include "calc/Numbers.h"
#include "drawings/SectionLayout.h"
#include "physics/Evaluation.h"
#include "sheet/SheetPage.h"
#include "sheet/SheetTexts.h"
#include "sheet/SheetWriter.h"
#include "tests/cli/Unprivileged.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace brivanto;
using namespace brivanto::sheet;
using namespace brivanto::drawings;

namespace {

// A wall as a spreadsheet's row gives it: its cells by column name
// ("nome", "sp1", "materiale1", "ur_esterna", ...).
struct WallRow {
    std::size_t line = 0;
    std::map<std::string, std::string> cells;
};

// "10/0.1; 30/0,8" gives the layers and sets the count to their number.
WallRow wall(std::size_t line, const char* name, const QString& layers, const char* t1 = "20",
             const char* t2 = "5", const char* area = "27") {
    WallRow row;
    row.line = line;
    row.cells["nome"] = name;
    const QStringList pairs = layers.split(';', Qt::SkipEmptyParts);
    for (int i = 0; i < pairs.size(); ++i) {
        const QStringList tl = pairs[i].split('/');
        row.cells["sp" + std::to_string(i + 1)] = tl[0].trimmed().toStdString();
        row.cells["lamda" + std::to_string(i + 1)] = tl[1].trimmed().toStdString();
    }
    row.cells["strati"] = std::to_string(pairs.size());
    row.cells["T1"] = t1;
    row.cells["T2"] = t2;
    row.cells["m2"] = area;
    return row;
}

// The standard output of a poppler tool, empty when it failed.
QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The text of each page; pdftotext ends every page with a form feed.
QStringList pageTexts(const QString& pdf) {
    QStringList pages = QString::fromUtf8(run("pdftotext", {"-layout", pdf, "-"})).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The document's title as pdfinfo reads it.
QString pdfTitle(const QString& pdf) {
    for (const QString& line : QString::fromUtf8(run("pdfinfo", {pdf})).split('\n'))
        if (line.startsWith("Title:"))
            return line.mid(6).trimmed();
    return {};
}

// One page in colour at `dpi`.
QImage renderPage(const QString& pdf, int page, int dpi, const QString& folder) {
    const QString prefix = folder + "/page";
    run("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l",
                     QString::number(page), "-png", "-singlefile", pdf, prefix});
    return QImage(prefix + ".png");
}

// What the batch tool computes once for a row, with the standards' one entry
// point; its texts as the row holds them.
struct Computed {
    std::array<std::string, physics::kFields> texts;
    physics::WallEntry entry;
    physics::Evaluation evaluation;
    WallPage page;
};

std::unique_ptr<Computed> compute(const WallRow& row,
                                  const physics::MaterialsFile* materials = nullptr) {
    auto out = std::make_unique<Computed>();
    for (const auto& [column, text] : row.cells) {
        const std::size_t f = physics::fieldNamed(column).value();
        out->texts[f] = text;
        out->entry.texts[f] = out->texts[f];
        out->entry.present[f] = true;
    }
    physics::evaluate(out->entry, {materials, nullptr}, out->evaluation);
    out->page = WallPage{row.line, &out->entry, &out->evaluation};
    return out;
}

// The row's page, with the results that the batch tool computes once for it.
void addPage(SheetWriter& writer, const WallRow& row) {
    writer.addPage(compute(row)->page);
}

const SheetHeader kHeader{"pareti.csv", "Casa Rossi",   "Mario Rossi",
                          "Parma",      "Ing. Bianchi", "24/12/2026"};

bool writeSheet(const QString& path, const std::vector<WallRow>& rows,
                const SheetHeader& header = kHeader) {
    SheetWriter writer(path, header);
    for (const WallRow& row : rows)
        addPage(writer, row);
    const bool done = writer.commit();
    return done;
}

// The layers' thicknesses as the computation read them.
std::vector<float> thicknesses(const WallRow& row) {
    const std::unique_ptr<Computed> computed = compute(row);
    const HeatLossDetails& details = computed->evaluation.window.details;
    std::vector<float> read;
    for (std::size_t k = 0; k < details.layerCount; ++k)
        read.push_back(details.layers[k].thickness);
    return read;
}

// The room the page gives the section, and where it centres it (mm).
constexpr double kRoom = 110;
constexpr double kPageMiddle = 105;

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Dark enough to be ink: the drawing is black on white, antialiased.
bool isInk(const QImage& image, int x, int y) {
    return x >= 0 && x < image.width() && qGray(image.pixel(x, y)) < 160;
}

const QString kProgram = QStringLiteral(BRIVANTO_CALC_PROGRAM);
const QString kCases = QStringLiteral(BRIVANTO_SHEET_CASES);
const QString kMaterials = QStringLiteral(BRIVANTO_MATERIALS_FILE);

struct Run {
    QByteArray out;
    QByteArray err;
    int status = -1;
};

// brivanto-calc in `folder`, with the environment given.
Run runProgram(const QStringList& arguments, const QString& folder,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
               const std::function<void()>& modifier = {}) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    if (modifier)
        process.setChildProcessModifier(modifier);
    process.start(kProgram, arguments);
    process.closeWriteChannel();
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    run.status = process.exitCode();
    return run;
}

const QByteArray kWalls = "nome;strati;sp1;lamda1;sp2;lamda2;T1;T2;m2;rsi\r\n"
                          "Muro nord;2;30;0,8;8;0,035;20;-5;12,5;\r\n"
                          ";1;10;0.1;;;20;5;27;0,1\r\n"
                          "Rotto;1;10;0;;;20;5;27;\r\n";

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestSheet : public QObject {
    Q_OBJECT

private slots:
    void titles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("title");
        QTest::newRow("name") << "Muro nord" << 2 << "Muro nord";
        QTest::newRow("blanks around") << " \tMuro nord  " << 2 << "Muro nord";
        QTest::newRow("no name") << "" << 7 << "Parete 7";
        QTest::newRow("blanks only") << "   " << 12 << "Parete 12";
        QTest::newRow("beyond ASCII") << "Parete à sud" << 3 << "Parete à sud";
        QTest::newRow("line end in the cell") << "due\nrighe" << 4 << "due?righe";
        QTest::newRow("direction overridden")
            << QString::fromUtf8("Muro U=\u202E62,0") << 4 << "Muro U=?62,0";
        QTest::newRow("marks and isolates")
            << QString::fromUtf8("a\u200Eb\u200Fc\u061Cd\u2066e\u2069f\u2029g") << 4
            << "a?b?c?d?e?f?g";
        QTest::newRow("long") << QString(250, 'x') << 4 << QString(200, 'x') + "…";
    }
    void titles() {
        QFETCH(QString, name);
        QFETCH(int, line);
        QFETCH(QString, title);
        QCOMPARE(QString::fromStdString(sheetTitle(name.toStdString(), std::size_t(line))), title);
    }

    // The sentence comes from where the one computation stopped.
    void failureTexts_data() {
        QTest::addColumn<QString>("layers");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("t1");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("count abc") << "10/0.1"
                                   << "abc"
                                   << "20"
                                   << "27"
                                   << "il numero di strati \"abc\" non si legge come numero a "
                                      "precisione singola";
        QTest::newRow("count 7") << "10/0.1"
                                 << "7"
                                 << "20"
                                 << "27"
                                 << "il numero di strati \"7\" supera i 6 strati della parete";
        QTest::newRow("count 0") << "10/0.1"
                                 << "0"
                                 << "20"
                                 << "27"
                                 << "il numero di strati \"0\" non dà alcuno strato: la resistenza "
                                    "R è zero e non si può dividere per R";
        QTest::newRow("second thickness empty")
            << "10/0.1;/0.1"
            << ""
            << "20"
            << "27"
            << "lo spessore dello strato 2 manca: la cella è vuota";
        QTest::newRow("third conductivity 0") << "10/0.1;10/0.1;10/0"
                                              << ""
                                              << "20"
                                              << "27"
                                              << "la conduttività dello strato 3 è zero: "
                                                 "divisione per zero";
        QTest::newRow("sum overflows")
            << "10/0.1;1000000/0,00000000000000000000000000000000001"
            << ""
            << "20"
            << "27"
            << "la resistenza sommata fino allo strato 2 esce dal campo dei numeri a precisione "
               "singola";
        QTest::newRow("thickness 0") << "0/0.1"
                                     << ""
                                     << "20"
                                     << "27"
                                     << "la resistenza R degli strati è zero: non si può dividere "
                                        "per R";
        QTest::newRow("T1 1.234,5") << "10/0.1"
                                    << ""
                                    << "1.234,5"
                                    << "27"
                                    << "la temperatura interna T1 \"1.234,5\" non si legge come "
                                       "numero a precisione singola";
        QTest::newRow("area empty") << "10/0.1"
                                    << ""
                                    << "20"
                                    << ""
                                    << "la superficie (m2) manca: la cella è vuota";
    }
    void failureTexts() {
        QFETCH(QString, layers);
        QFETCH(QString, count);
        QFETCH(QString, t1);
        QFETCH(QString, area);
        QFETCH(QString, sentence);
        WallRow row = wall(1, "", layers, qPrintable(t1), "5", qPrintable(area));
        if (!count.isEmpty())
            row.cells["strati"] = count.toStdString();
        const std::unique_ptr<Computed> computed = compute(row);
        const physics::Evaluation& e = computed->evaluation;
        QVERIFY(!e.window.details.loss);
        QCOMPARE(QString::fromStdString(failureText(e.window.details.failure, e.windowTexts)),
                 sentence);
    }

    // A layer thicker than any single on the sheet of the batch tool: the run
    // ends, the wall is drawn without scale and its page says so.
    void thickLayerSheet() {
        QTemporaryDir folder;
        writeFile(folder.filePath("spesso.csv"), "nome;strati;sp1;lamda1;sp2;lamda2;T1;T2;m2\r\n"
                                                 "Spesso;1;1e39;0,8;;;20;5;10\r\n"
                                                 "Due;2;1e39;0,8;3e38;0,1;20;5;10\r\n"
                                                 "Sottile;1;30;0,8;;;20;5;10\r\n");
        const Run run = runProgram({"--scheda", "scheda.pdf", "spesso.csv"}, folder.path());
        QCOMPARE(run.status, 0);
        const QStringList pages = pageTexts(folder.filePath("scheda.pdf"));
        QCOMPARE(pages.size(), 4);
        const QString unscaled =
            QStringLiteral("Disegno fuori scala: uno spessore è troppo grande per una scala");
        QVERIFY(pages[1].simplified().contains(unscaled));
        QVERIFY(pages[2].simplified().contains(unscaled));
        QVERIFY(!pages[3].contains(unscaled));
        QVERIFY(pages[3].simplified().contains("Scala 1:5 degli spessori"));
    }

    // One page per wall, each with its own title and numbers.
    // The list of the walls first, then a page for each wall, each page
    // telling its number of all: the standard's figures rounded for print
    // beside the window's.
    void pages() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("scheda.pdf");
        WallRow given = wall(5, "", "10/0,5;30/0,8;8/0,04");
        given.cells["rsi"] = "0,1";
        given.cells["rse"] = "0.05";
        WallRow failing = wall(4, "Parete con errore", "10/0.1;10/0");
        QVERIFY(writeSheet(pdf, {wall(2, "Parete di prova", "10/0.1"),
                                 wall(3, "", "15/0.9;30/0.15;1,5/0.9", "20", "7", "12.5"), failing,
                                 given}));
        QCOMPARE(contents(pdf).left(5), QByteArray("%PDF-"));
        const QStringList pages = pageTexts(pdf);
        QCOMPARE(pages.size(), 5);

        const auto has = [&](int page, const QString& text) {
            if (!pages[page].simplified().contains(text))
                qWarning().noquote() << "page" << page + 1 << "lacks" << text << "in\n"
                                     << pages[page];
            return pages[page].simplified().contains(text);
        };
        for (int page = 0; page < 5; ++page) {
            for (const QString& text :
                 {QStringLiteral("Pagina %1 di 5").arg(page + 1), QStringLiteral("Brivanto 1.00"),
                  QStringLiteral("24/12/2026"), QStringLiteral("Progetto: Casa Rossi"),
                  QStringLiteral("Committente: Mario Rossi"), QStringLiteral("Località: Parma"),
                  QStringLiteral("Tecnico: Ing. Bianchi")})
                QVERIFY(has(page, text));
        }
        // The list: every wall with its U, the failing one as such, and the
        // technician's signature.
        for (const char* text :
             {"Elenco degli elementi", "4 elementi da pareti.csv", "1 Parete di prova parete 0,855",
              "2 Parete 3 parete 0,425", "3 Parete con errore parete — — —",
              "4 Parete 5 parete 0,367", "Il tecnico — timbro e firma"})
            QVERIFY(has(0, text));
        // U 1 / 1,17 with the surface resistances, 0,8547 x 27 x 15; R 1 by the
        // rule without them, 405 W, in small print.
        for (const char* text :
             {"Parete di prova", "Parete, flusso orizzontale · riga 2 di pareti.csv", "T1 = 20 °C",
              "T2 = 5 °C", "U = 0,855 W/(m² K)", "non valutata: nessun limite, manca zona",
              "Q = U × A × (T1 − T2) = 0,855 × 27 m² × 15 K = 346 W",
              "R totale = Rsi + strati + Rse = 1,170 m² K/W", "0,130", "0,040", "Q 405 W",
              "non è la verifica delle norme", "Scala 1:1 degli spessori",
              "Il tecnico — timbro e firma"})
            QVERIFY(has(1, text));
        // 2,1833 and 2,3533 m2 K/W: 74,4 W by the rule without surfaces, 69,1 W.
        for (const char* text : {"Parete 3", "= 69 W", "Q 74 W", "R 2,183 m² K/W", "2,353 m² K/W",
                                 "0,425 W/(m² K)", "1,5 cm", "0,167", "Scala 1:5"})
            QVERIFY(has(2, text));
        for (const char* text : {"Parete con errore", "U non calcolata",
                                 "lo strato 2 ha una conduttività che non è positiva",
                                 "la conduttività dello strato 2 è zero: divisione per zero"})
            QVERIFY(has(3, text));
        QVERIFY(!pages[3].contains("Q = U"));
        // Given surface resistances count in the standard's figures.
        for (const char* text : {"Parete 5", "0,100", "0,050", "2,725 m² K/W", "0,367 W/(m² K)"})
            QVERIFY(has(4, text));
        // The sheet never calls the program's rule the window's: in building
        // documents a "finestra" is a window frame.
        for (const QString& page : pages)
            QVERIFY(!page.contains("finestra"));
    }

    // The layers' outlines at the columns that the section's scale predicts,
    // each layer tinted by its kind between them, and the wall to scale: 49,2
    // cm at 1:5, with its 0,2 cm layer widened to 1 mm, is 99 mm of paper.
    void layerEdges() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("scheda.pdf");
        const WallRow row = wall(2, "Muro", "10/0,5;30/0,8;8/0,04;1/0,7;0,2/0,2");
        QVERIFY(writeSheet(pdf, {row}));
        constexpr int dpi = 300;
        const QImage page = renderPage(pdf, 2, dpi, folder.path());
        QVERIFY(!page.isNull());
        QCOMPARE(page.width(), qRound(210 * dpi / 25.4)); // A4, 210 mm across

        const std::optional<Section> section = layOutSection(thicknesses(row), kRoom);
        QVERIFY(section && section->scale);
        QCOMPARE(*section->scale, 5.0);
        QCOMPARE(section->width, 99.0);
        const double perMm = dpi / 25.4;
        const double left = kPageMiddle - section->width / 2;
        // Across the band below the temperature line, which keeps 3 mm from
        // the band's bottom at 90 mm.
        const int y = qRound(88.5 * perMm);
        std::vector<double> edges{left};
        for (const SectionLayer& layer : section->layers)
            edges.push_back(left + layer.left + layer.width);
        QCOMPARE(edges.back(), kPageMiddle + section->width / 2);
        for (const double edge : edges)
            QVERIFY2(isInk(page, qRound(edge * perMm), y),
                     qPrintable(QString("no outline at %1 mm").arg(edge)));
        // Between the outlines a layer is tinted, not ink and not paper; the
        // insulant (the third) apart from the other materials.
        std::vector<QRgb> tints;
        for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
            QVERIFY(edges[k + 1] - edges[k] >= 1.0);
            const int middle = qRound((edges[k] + edges[k + 1]) / 2 * perMm);
            tints.push_back(page.pixel(middle, y));
            if (edges[k + 1] - edges[k] < 1.5) // an outline fills most of a 1 mm layer
                continue;
            const int grey = qGray(tints.back());
            QVERIFY2(grey > 160 && grey < 250,
                     qPrintable(QString("layer %1 is %2 at its middle").arg(k + 1).arg(grey)));
        }
        QCOMPARE(tints[0], tints[1]);
        QVERIFY(tints[2] != tints[1]);
        QCOMPARE(tints[3], tints[1]);
        // The ink from the inner face to the outer one, whatever the layout says.
        int from = qRound(edges.front() * perMm), to = qRound(edges.back() * perMm);
        while (isInk(page, from - 1, y))
            --from;
        while (isInk(page, to + 1, y))
            ++to;
        const double outline = 0.3 * perMm; // centred on the faces
        QVERIFY2(std::abs((to + 1 - from) - (section->width * perMm + outline)) <= 2,
                 qPrintable(QString("%1 pixels for %2").arg(to + 1 - from).arg(section->width)));
        QVERIFY(!isInk(page, qRound((edges.front() - 1) * perMm), y));
        QVERIFY(!isInk(page, qRound((edges.back() + 1) * perMm), y));
        const QString text = pageTexts(pdf).value(1).simplified();
        QVERIFY(text.contains("Scala 1:5 degli spessori, altezza fuori scala; strati sotto 1 mm "
                              "larghi 1 mm"));
    }

    // The uninsulated concrete wall of the report, 20 cm at 1,5595 W/(m K),
    // 12 m2 at 20 and -5 degC: the standard's loss of 1 006 W as the headline
    // with U, the window's 2 339 W on a line of its own, the zone's verdict.
    void concreteWall() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("scheda.pdf");
        WallRow concrete = wall(2, "Calcestruzzo 20 cm", "20/1,5595", "20", "-5", "12");
        concrete.cells.insert({{"materiale1", "Calcestruzzo armato"},
                               {"densita1", "2400"},
                               {"calore1", "1000"},
                               {"mu1", "100"},
                               {"zona", "E"},
                               {"ur_interna", "50"},
                               {"ur_esterna", "80"}});
        QVERIFY(writeSheet(pdf, {concrete}));
        const QStringList pages = pageTexts(pdf);
        QCOMPARE(pages.size(), 3); // the list, the wall, its Glaser diagram
        const QString page = pages[1].simplified();
        for (const char* text :
             {"U = 3,353 W/(m² K)", "non verificata: U 3,353 > U limite 0,260",
              "DM 26/06/2015, Allegato 1, Appendice A, Tabella 1 (parete), zona E, valori "
              "2019/2021",
              "i limiti del decreto comprendono i ponti termici",
              "Q = U × A × (T1 − T2) = 3,353 × 12 m² × 25 K = 1 006 W", "Q 2 339 W",
              "1 Calcestruzzo armato calcestruzzo 20 1,5595 0,128 2400 1000 100 20,000",
              "Massa superficiale Ms = 480 kg/m²", "Totale 20,0 0,298",
              "fRsi 0,402 < fRsi,min 0,705 (θsi 5,1 °C con Rsi 0,25 m² K/W",
              "non verificata, rischio di muffa",
              "θsi 5,1 °C < rugiada dell'aria interna 9,3 °C: condensa sulla superficie",
              "sfasamento 5 h 58 min", "non valutato: manca irradianza", "Pagina 2 di 3"})
            QVERIFY2(page.contains(QString::fromUtf8(text)), text);
        QVERIFY(pages[0].simplified().contains("1 Calcestruzzo 20 cm parete 3,353 0,260 no no no "
                                               "nessuna n.v."));
        const QString glaser = pages[2].simplified();
        for (const char* text :
             {"Diagramma di Glaser", "pressione di saturazione", "pressione del vapore",
              "1. Calcestruzzo armato", "Nessuna condensa interstiziale", "Pagina 3 di 3"})
            QVERIFY2(glaser.contains(QString::fromUtf8(text)), text);
    }

    // A wall that condenses between its insulant and its dense layer (the
    // four layers of the Glaser case in tst_wall_checks): its second page has
    // the diagram, saturation drawn in ink and the vapour line in blue in the
    // plot, the plane ringed in red and named in the table.
    void glaserDiagram() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("scheda.pdf");
        WallRow row = wall(3, "Parete di Glaser", "10/1,25;10/0,05;10/1;10/0,5", "22", "-8", "10");
        row.cells.insert({{"materiale1", "Strato A"},
                          {"mu1", "7"},
                          {"materiale2", "Isolante B"},
                          {"mu2", "1,2"},
                          {"mu3", "70"},
                          {"materiale3", "Strato C"},
                          {"materiale4", "Strato D"},
                          {"mu4", "1"},
                          {"ur_interna", "40"},
                          {"ur_esterna", "50"}});
        QVERIFY(writeSheet(pdf, {row}));
        const QStringList pages = pageTexts(pdf);
        QCOMPARE(pages.size(), 3);
        const QString text = pages[2].simplified();
        for (const char* words : {"Diagramma di Glaser", "tra gli strati 2 e 3 (condensa)",
                                  "g/m² al giorno alle condizioni della riga", "1. Strato A",
                                  "2. Isolante B", "Sd cumulato dalla superficie interna (m)"})
            QVERIFY2(text.contains(QString::fromUtf8(words)), words);
        QVERIFY(pages[1].simplified().contains(
            "g/m² al giorno tra gli strati 2 e 3, alle condizioni della riga (interno 22,0 °C e "
            "40 %, esterno -8,0 °C e 50 %); diagramma di Glaser nella pagina della condensa."));

        constexpr int dpi = 100;
        const QImage page = renderPage(pdf, 3, dpi, folder.path());
        QVERIFY(!page.isNull());
        const double perMm = dpi / 25.4;
        int ink = 0, blue = 0, red = 0;
        for (int y = qRound(61 * perMm); y < qRound(139 * perMm); ++y)
            for (int x = qRound(37 * perMm); x < qRound(187 * perMm); ++x) {
                const QColor c = page.pixelColor(x, y);
                ink += c.red() < 90 && c.green() < 90 && c.blue() < 90;
                blue += c.blue() > 150 && c.red() < 120 && c.green() < 150;
                red += c.red() > 150 && c.green() < 110 && c.blue() < 110;
            }
        QVERIFY2(ink > 100, qPrintable(QString::number(ink)));
        QVERIFY2(blue > 60, qPrintable(QString::number(blue)));
        QVERIFY2(red > 10, qPrintable(QString::number(red)));
    }

    // The walls are kept to the end, so a sheet has a bound: beyond it
    // nothing is written and the reason says so.
    void tooManyWalls() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("scheda.pdf");
        SheetWriter writer(pdf, kHeader);
        const std::unique_ptr<Computed> computed = compute(wall(2, "", "10/0.1"));
        for (std::size_t k = 0; k <= kMaxSheetWalls; ++k)
            writer.addPage(computed->page);
        QVERIFY(!writer.commit());
        QVERIFY2(writer.errorString().contains("più di 5000 pareti"),
                 qPrintable(writer.errorString()));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    }

    // Nothing at the path until the sheet is complete.
    void fileAppearsOnlyWhenComplete() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("scheda.pdf");
        {
            SheetWriter writer(pdf, kHeader);
            QVERIFY(writer.ok());
            addPage(writer, wall(2, "", "10/0.1"));
            QVERIFY(!QFile::exists(pdf));
            QVERIFY(writer.commit());
        }
        QCOMPARE(pageTexts(pdf).size(), 2);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"scheda.pdf"});
    }

    // A sheet given up keeps the old file and leaves no other.
    void abandonedSheetKeepsOldFile() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("scheda.pdf");
        {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("vecchia scheda");
        }
        {
            SheetWriter writer(pdf, kHeader);
            addPage(writer, wall(2, "", "10/0.1"));
        }
        QCOMPARE(contents(pdf), QByteArray("vecchia scheda"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"scheda.pdf"});
    }

    void folderMissing() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("manca/scheda.pdf");
        SheetWriter writer(pdf, kHeader);
        QVERIFY(!writer.ok());
        addPage(writer, wall(2, "", "10/0.1"));
        QVERIFY(!writer.commit());
        QVERIFY(!writer.errorString().isEmpty());
        QVERIFY(!QFile::exists(pdf));
    }

    void noWall() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("scheda.pdf");
        QVERIFY(writeSheet(pdf, {}));
        const QStringList pages = pageTexts(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains("Nessun elemento"));
    }

    // Vector text in embedded fonts.
    void fontsEmbedded() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("scheda.pdf");
        QVERIFY(writeSheet(pdf, {wall(2, "", "10/0.1"), wall(3, "", "10/0")}));
        const QStringList lines =
            QString::fromUtf8(run("pdffonts", {pdf})).split('\n', Qt::SkipEmptyParts);
        QVERIFY(lines.size() > 2); // two heading lines, then a font a line
        for (const QString& line : lines.mid(2)) {
            const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
            QVERIFY2(fields.size() >= 7, qPrintable(line));
            QCOMPARE(fields[fields.size() - 5], QString("yes")); // emb
        }
        QVERIFY(run("pdfimages", {"-list", pdf}).count('\n') <= 2); // no pictures, only headings
    }
};

// brivanto-calc --scheda, run as a user would.
class TestSheetOption : public QObject {
    Q_OBJECT

private slots:
    // The same table on standard output, and a page per row beside it.
    void sheetBesideTheTable() {
        QTemporaryDir folder;
        writeFile(folder.filePath("pareti.csv"), kWalls);
        const Run plain = runProgram({"pareti.csv"}, folder.path());
        QCOMPARE(plain.status, 0);
        const Run run = runProgram({"--scheda", "scheda.pdf", "pareti.csv"}, folder.path());
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, plain.out);
        const QStringList pages = pageTexts(folder.filePath("scheda.pdf"));
        QCOMPARE(pages.size(), 4);
        QVERIFY(pages[0].contains("Elenco degli elementi"));
        QVERIFY(pages[0].contains("Muro nord"));
        QVERIFY(pages[0].contains("Pagina 1 di 4"));
        QVERIFY(pages[1].contains("Muro nord"));
        QVERIFY(pages[1].contains("riga 2 di pareti.csv"));
        QVERIFY(pages[2].contains("Parete 3"));
        QVERIFY(pages[3].contains("Rotto"));
        QVERIFY(pages[3].simplified().contains("la conduttività dello strato 1 è zero"));

        // --scheda=PDF and standard input, a sheet replacing the one before.
        QFile input(folder.filePath("pareti.csv"));
        QVERIFY(input.open(QIODevice::ReadOnly));
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.setStandardInputFile(input.fileName());
        process.start(kProgram, {"--scheda=scheda.pdf"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(process.readAllStandardOutput(), plain.out);
        QVERIFY(pageTexts(folder.filePath("scheda.pdf"))[0].contains("(standard input)"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 (QStringList{"pareti.csv", "scheda.pdf"}));
    }

    // No display, and a platform asked for that would need one: the sheet is
    // drawn offscreen all the same; the table alone never starts Qt at all.
    void noDisplayNeeded() {
        QTemporaryDir folder;
        writeFile(folder.filePath("pareti.csv"), kWalls);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        const Run sheet =
            runProgram({"--scheda", "scheda.pdf", "pareti.csv"}, folder.path(), environment);
        QCOMPARE(sheet.err, QByteArray());
        QCOMPARE(sheet.status, 0);
        QCOMPARE(pageTexts(folder.filePath("scheda.pdf")).size(), 4);
        environment.insert("QT_QPA_PLATFORM", "nessuna");
        const Run table = runProgram({"pareti.csv"}, folder.path(), environment);
        QCOMPARE(table.err, QByteArray());
        QCOMPARE(table.status, 0);
        QCOMPARE(table.out, sheet.out);
    }

    // A sheet is all a run writes: no runtime folder of Qt's in the temporary
    // folder where the session names none, nothing in the home folder.
    void nothingWrittenBeyondTheSheet() {
        QTemporaryDir folder, home, temporary;
        writeFile(folder.filePath("pareti.csv"), kWalls);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("XDG_RUNTIME_DIR");
        for (const char* name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            environment.remove(name);
        environment.insert("HOME", home.path());
        environment.insert("TMPDIR", temporary.path());
        const Run run =
            runProgram({"--scheda", "scheda.pdf", "pareti.csv"}, folder.path(), environment);
        QCOMPARE(run.status, 0);
        QCOMPARE(pageTexts(folder.filePath("scheda.pdf")).size(), 4);
        const QDir::Filters everything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden;
        QCOMPARE(QDir(temporary.path()).entryList(everything), QStringList());
        QCOMPARE(QDir(home.path()).entryList(everything), QStringList());
        QCOMPARE(QDir(folder.path()).entryList(everything),
                 (QStringList{"pareti.csv", "scheda.pdf"}));
    }

    // Qt comes in with the sheet's module, for --scheda alone: a table by
    // itself maps no Qt library. The dynamic linker names every object it
    // loads, at the start and later.
    void qtOnlyForTheSheet() {
        QTemporaryDir folder;
        writeFile(folder.filePath("pareti.csv"), kWalls);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_DEBUG", "files");
        const Run table = runProgram({"pareti.csv"}, folder.path(), environment);
        QCOMPARE(table.status, 0);
        QVERIFY(table.err.contains("libc.so"));
        QVERIFY2(!table.err.contains("libQt6"), table.err.constData());
        const Run sheet =
            runProgram({"--scheda", "scheda.pdf", "pareti.csv"}, folder.path(), environment);
        QCOMPARE(sheet.status, 0);
        QVERIFY(sheet.err.contains("brivanto-calc-sheet"));
        QVERIFY(sheet.err.contains("libQt6Gui"));
        QCOMPARE(sheet.out, table.out);
    }

    // A sheet never replaces what is not a regular file, nor a file the run
    // reads or writes, whatever the route to it: refused at once with exit 2,
    // no table, nothing written, the target as it was. Standard input and
    // output are the files named in `input` and `output` when given.
    void targetRefused_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("problem");
        const QString notRegular = " non è un file regolare (è %1): scegli un altro nome";
        const QString same = " è il file stesso %1: scegli un altro nome";
        QTest::newRow("null device") << "nullo" << QStringList{"pareti.csv"} << ""
                                     << "" << notRegular.arg("un dispositivo");
        QTest::newRow("full device") << "pieno" << QStringList{"pareti.csv"} << ""
                                     << "" << notRegular.arg("un dispositivo");
        QTest::newRow("named pipe") << "pipe" << QStringList{"pareti.csv"} << ""
                                    << "" << notRegular.arg("una pipe");
        QTest::newRow("socket") << "socket" << QStringList{"pareti.csv"} << ""
                                << "" << notRegular.arg("un socket");
        QTest::newRow("folder") << "cartella" << QStringList{"pareti.csv"} << ""
                                << "" << notRegular.arg("una cartella");
        QTest::newRow("walls as FILE through a link")
            << "collegamento" << QStringList{"pareti.csv"} << ""
            << "" << same.arg("delle pareti");
        QTest::newRow("walls on standard input") << "pareti.csv" << QStringList{} << "pareti.csv"
                                                 << "" << same.arg("delle pareti");
        QTest::newRow("/dev/stdin") << "/dev/stdin" << QStringList{"-"} << "pareti.csv"
                                    << "" << same.arg("delle pareti");
        QTest::newRow("/proc/self/fd/0") << "/proc/self/fd/0" << QStringList{} << "pareti.csv"
                                         << "" << same.arg("delle pareti");
        // Descriptor 3 is the spreadsheet's once it is open.
        QTest::newRow("/proc/self/fd/3") << "/proc/self/fd/3" << QStringList{"pareti.csv"} << ""
                                         << "" << same.arg("delle pareti");
        QTest::newRow("materials file")
            << "materiali.csv" << QStringList{"--materiali", "materiali.csv", "pareti.csv"} << ""
            << "" << same.arg("dei materiali");
        QTest::newRow("standard output") << "tabella.csv" << QStringList{"pareti.csv"} << ""
                                         << "tabella.csv" << same.arg("dello standard output");
        QTest::newRow("/dev/stdout") << "/dev/stdout" << QStringList{"pareti.csv"} << ""
                                     << "tabella.csv" << same.arg("dello standard output");
    }
    void targetRefused() {
        QFETCH(QString, target);
        QFETCH(QStringList, arguments);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QString, problem);
        QTemporaryDir folder;
        const QDir dir(folder.path());
        writeFile(dir.filePath("pareti.csv"), kWalls);
        writeFile(dir.filePath("materiali.csv"), "nome;lamda\r\nlegno;0,13\r\n");
        writeFile(dir.filePath("tabella.csv"), "vecchia tabella");
        QVERIFY(dir.mkdir("cartella"));
        QVERIFY(QFile::link("pareti.csv", dir.filePath("collegamento")));
        if (target == "nullo" || target == "pieno") {
            if (::geteuid() != 0)
                QSKIP("making a device node needs root");
            const dev_t device = target == "nullo" ? makedev(1, 3) : makedev(1, 7);
            QCOMPARE(::mknod(qPrintable(dir.filePath(target)), S_IFCHR | 0666, device), 0);
        }
        if (target == "pipe")
            QCOMPARE(::mkfifo(qPrintable(dir.filePath(target)), 0666), 0);
        std::optional<int> socketHeld;
        if (target == "socket") {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray name = dir.filePath(target).toLocal8Bit();
            QVERIFY(std::size_t(name.size()) < sizeof address.sun_path);
            std::copy(name.begin(), name.end(), address.sun_path);
            socketHeld = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(*socketHeld >= 0);
            QCOMPARE(
                ::bind(*socketHeld, reinterpret_cast<const sockaddr*>(&address), sizeof address),
                0);
        }
        const auto describe = [&](const QString& name) {
            struct stat info {};
            if (::lstat(qPrintable(dir.filePath(name)), &info) != 0)
                return QByteArray("missing");
            return QByteArray::number(info.st_mode) + " " + QByteArray::number(info.st_rdev) + " " +
                   (S_ISREG(info.st_mode) ? contents(dir.filePath(name)) : QByteArray());
        };
        const QStringList names =
            dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
        QList<QByteArray> before;
        for (const QString& name : names)
            before << describe(name);

        QProcess process;
        process.setWorkingDirectory(dir.path());
        if (!input.isEmpty())
            process.setStandardInputFile(dir.filePath(input));
        if (!output.isEmpty())
            process.setStandardOutputFile(dir.filePath(output), QIODevice::Append);
        // With no descriptor 3 inherited, whatever the test runner leaves open.
        process.start("/bin/sh", QStringList{"-c", "exec 3<&-; exec \"$0\" \"$@\"", kProgram,
                                             "--scheda", target} +
                                     arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
                 "brivanto-calc: la scheda \"" + target + "\"" + problem +
                     "\nPer l'aiuto: brivanto-calc --help\n");
        QCOMPARE(process.exitCode(), 2);
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
        QCOMPARE(
            dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
            names);
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(describe(names[i]), before[i]);
        QVERIFY(QDir(dir.filePath("cartella")).isEmpty());
        if (socketHeld)
            ::close(*socketHeld);
    }

    // A sheet that cannot be written: exit 2 with the system's reason in
    // Italian, the table whole, no file left and an old one kept. Where root
    // would write all the same, the program runs as nobody; a full disk is a
    // small file system of its own, which only root can make.
    void sheetNotWritten_data() {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("old");
        QTest::addColumn<QString>("fault");
        QTest::newRow("missing folder") << "manca/scheda.pdf"
                                        << "la cartella \"manca\" non esiste" << false << "";
        const QString tooLarge =
            "il file supererebbe la dimensione massima concessa al programma (ulimit -f)";
        QTest::newRow("file size limit, old sheet kept")
            << "scheda.pdf" << tooLarge << true << "size limit";
        QTest::newRow("file size limit, its signal left as it is")
            << "scheda.pdf" << tooLarge << true << "size limit, signal";
        QTest::newRow("unwritable folder")
            << "chiusa/scheda.pdf"
            << "manca il permesso di scrivere nella cartella \"chiusa\"" << false << "unprivileged";
        QTest::newRow("read-only file")
            << "scheda.pdf"
            << "il file c'è già ed è in sola lettura" << true << "read-only";
        QTest::newRow("full disk") << "pieno/scheda.pdf"
                                   << "il disco è pieno" << false << "full disk";
    }
    void sheetNotWritten() {
        QFETCH(QString, sheet);
        QFETCH(QString, reason);
        QFETCH(bool, old);
        QFETCH(QString, fault);
        const bool root = ::geteuid() == 0;
        QTemporaryDir folder;
        const QDir dir(folder.path());
        writeFile(dir.filePath("pareti.csv"), kWalls);
        QVERIFY(dir.mkdir("cartella"));
        QVERIFY(dir.mkdir("chiusa"));
        QVERIFY(dir.mkdir("pieno"));
        QFile::setPermissions(dir.filePath("chiusa"), QFile::ReadOwner | QFile::ExeOwner |
                                                          QFile::ReadUser | QFile::ExeUser);
        // Open to nobody, who may read the walls and nothing more.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
        const bool dropRoot = root && (fault == "unprivileged" || fault == "read-only");
        if (dropRoot && !tests::unprivilegedCanRun(kProgram))
            QSKIP(tests::kUnprivilegedCannotRun);
        // The mount goes away however the row ends.
        struct Mount {
            QString at;
            ~Mount() {
                if (!at.isEmpty())
                    QProcess::execute("umount", {at});
            }
        } mount;
        if (fault == "full disk") {
            if (!root || QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=200k", "tmpfs",
                                                     dir.filePath("pieno")}) != 0)
                QSKIP("a small file system of its own needs root");
            mount.at = dir.filePath("pieno");
            // Room for less than the sheet.
            writeFile(dir.filePath("pieno/pieno"), QByteArray(180 * 1024, 'x'));
        }
        if (old)
            writeFile(dir.filePath(sheet), "vecchia scheda");
        if (fault == "read-only")
            QFile::setPermissions(dir.filePath(sheet), QFile::ReadOwner | QFile::ReadUser |
                                                           QFile::ReadGroup | QFile::ReadOther);
        const QStringList before = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        // A limit on file sizes lets the table through a pipe but fails the
        // sheet part way; the signal that would end the program is ignored by
        // the test, or left for the program to set aside.
        const auto child = [fault, dropRoot] {
            if (fault.startsWith("size limit")) {
                if (fault == "size limit")
                    std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{4096, 4096};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (dropRoot &&
                (::setgid(tests::kUnprivileged) != 0 || ::setuid(tests::kUnprivileged) != 0))
                ::_exit(99);
        };
        const Run plain = runProgram({"pareti.csv"}, dir.path());
        const Run run = runProgram({"--scheda", sheet, "pareti.csv"}, dir.path(),
                                   QProcessEnvironment::systemEnvironment(), child);
        QCOMPARE(run.out, plain.out);
        QCOMPARE(QString::fromUtf8(run.err), "brivanto-calc: la scheda \"" + sheet +
                                                 "\" non si può scrivere: " + reason + "\n");
        QCOMPARE(run.status, 2);
        QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QVERIFY(QDir(dir.filePath("cartella")).isEmpty());
        QVERIFY(QDir(dir.filePath("chiusa")).isEmpty());
        if (fault == "full disk")
            QCOMPARE(QDir(dir.filePath("pieno")).entryList(QDir::Files), QStringList{"pieno"});
        if (old)
            QCOMPARE(contents(dir.filePath(sheet)), QByteArray("vecchia scheda"));
        QFile::setPermissions(dir.filePath("chiusa"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A sheet's name as long as the system allows: its temporary name beside
    // it is cut short to fit.
    void longSheetName_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("248 bytes") << 248;
        QTest::newRow("249 bytes") << 249;
        QTest::newRow("255 bytes") << 255;
    }
    void longSheetName() {
        QFETCH(int, length);
        QTemporaryDir folder;
        writeFile(folder.filePath("pareti.csv"), kWalls);
        const QString name = QString(length - 4, 'k') + ".pdf";
        const Run run = runProgram({"--scheda", name, "pareti.csv"}, folder.path());
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QCOMPARE(pageTexts(folder.filePath(name)).size(), 4);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), (QStringList{name, "pareti.csv"}));
    }

    // A run interrupted as the finished sheet goes to the disk, or in the two
    // system calls between its name and its place (held there by strace):
    // the run ends as the signal says, no temporary file is left, and the old
    // sheet stays. Only SIGKILL can leave a temporary file, and only between
    // those two calls.
    void interruptedWhileFinishing_data() {
        QTest::addColumn<QString>("held"); // the system call strace delays
        QTest::addColumn<int>("signal");
        QTest::newRow("syncing, SIGTERM") << "fsync:delay_enter" << int(SIGTERM);
        QTest::newRow("syncing, Ctrl-C") << "fsync:delay_enter" << int(SIGINT);
        QTest::newRow("syncing, SIGKILL") << "fsync:delay_enter" << int(SIGKILL);
        QTest::newRow("named, SIGTERM") << "linkat:delay_exit" << int(SIGTERM);
        QTest::newRow("named, Ctrl-C") << "linkat:delay_exit" << int(SIGINT);
        QTest::newRow("named, terminal closed") << "linkat:delay_exit" << int(SIGHUP);
    }
    void interruptedWhileFinishing() {
        QFETCH(QString, held);
        QFETCH(int, signal);
        if (QStandardPaths::findExecutable("strace").isEmpty())
            QSKIP("holding a system call needs strace");
        QTemporaryDir folder;
        const QDir dir(folder.path());
        writeFile(dir.filePath("pareti.csv"), kWalls);
        writeFile(dir.filePath("scheda.pdf"), "vecchia scheda");
        const QString log = dir.filePath("strace.log");
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.setStandardOutputFile(QProcess::nullDevice());
        const QString call = held.section(':', 0, 0);
        process.start("strace", {"-f", "-qq", "-o", log, "-e", "trace=fsync,linkat,rename", "-e",
                                 "inject=" + held + "=2000000", kProgram, "--scheda", "scheda.pdf",
                                 "pareti.csv"});
        QVERIFY(process.waitForStarted());
        // The program's id and its held call, as strace writes them down.
        qint64 program = 0;
        while (program == 0 && process.state() == QProcess::Running) {
            process.waitForFinished(20);
            for (const QString& line : QString::fromUtf8(contents(log)).split('\n'))
                if (line.contains(" " + call + "(") &&
                    (call != "linkat" || line.contains("(DELAYED)")))
                    program = line.section(' ', 0, 0).toLongLong();
        }
        QVERIFY2(program > 0, contents(log).constData());
        QVERIFY(dir.entryList(QDir::Files).size() == (call == "linkat" ? 4 : 3));
        QCOMPARE(::kill(pid_t(program), signal), 0);
        QVERIFY(process.waitForFinished(60000));
        const QByteArray trace = contents(log);
        QVERIFY2(trace.contains(QByteArray("+++ killed by SIG") + sigabbrev_np(signal)),
                 trace.constData());
        QVERIFY2(!trace.contains("rename("), trace.constData());
        QCOMPARE(dir.entryList(QDir::Files),
                 (QStringList{"pareti.csv", "scheda.pdf", "strace.log"}));
        QCOMPARE(contents(dir.filePath("scheda.pdf")), QByteArray("vecchia scheda"));
    }

    // Memory that runs out, wherever it strikes (loading Qt, starting it,
    // keeping the walls, painting, embedding the fonts, finishing the file),
    // gives up the sheet: exit 2 with "memoria esaurita" for it, the table
    // whole, the old sheet kept and no other file left; never an abort or a
    // crash. Where each limit strikes depends on the system's libraries; the
    // sheet of these walls needs about 110 MiB in all.
    void sheetOutOfMemory_data() {
        QTest::addColumn<int>("mebibytes");
        for (const int limit : {40, 56, 64, 68, 70, 72, 76, 80, 88, 96, 100, 104})
            QTest::addRow("%d MiB", limit) << limit;
        QTest::addRow("enough, 256 MiB") << 256;
    }
    void sheetOutOfMemory() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer cannot run under a limit of the address space");
#else
        QFETCH(int, mebibytes);
        QTemporaryDir folder;
        QByteArray walls = "nome;strati;sp1;lamda1;sp2;lamda2;T1;T2;m2\r\n";
        for (int i = 0; i < 100; ++i)
            walls += "parete " + QByteArray::number(i) + ";2;" + QByteArray::number(1 + i % 40) +
                     ";0,7;" + QByteArray::number(i % 13) + ".5;0.04;20;" +
                     QByteArray::number(i % 9) + ";12,5\r\n";
        writeFile(folder.filePath("pareti.csv"), walls);
        writeFile(folder.filePath("scheda.pdf"), "vecchia scheda");
        const Run plain = runProgram({"pareti.csv"}, folder.path());
        QCOMPARE(plain.status, 0);
        // Fontconfig that runs out of memory while it reads its cache may write
        // an empty one in its place, which for root is the system's: the
        // limited runs keep a cache of their own.
        QTemporaryDir fonts;
        writeFile(fonts.filePath("fonts.conf"),
                  "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                  "  <dir>/usr/share/fonts</dir>\n  <dir>/usr/local/share/fonts</dir>\n"
                  "  <cachedir>" +
                      fonts.filePath("cache").toUtf8() +
                      "</cachedir>\n"
                      "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                      "</fontconfig>\n");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("FONTCONFIG_FILE", fonts.filePath("fonts.conf"));
        const rlim_t limit = rlim_t(mebibytes) << 20;
        const Run run = runProgram({"--scheda", "scheda.pdf", "pareti.csv"}, folder.path(),
                                   environment, [limit] {
                                       const rlimit bound{limit, limit};
                                       ::setrlimit(RLIMIT_AS, &bound);
                                   });
        QCOMPARE(run.out, plain.out);
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{"pareti.csv", "scheda.pdf"}));
        if (mebibytes == 256) {
            QCOMPARE(run.err, QByteArray());
            QCOMPARE(run.status, 0);
            QVERIFY(pageTexts(folder.filePath("scheda.pdf")).size() > 100); // a page a wall
            return;
        }
        // Fontconfig says where its own reading ran short before the program
        // gives up; nothing else may come before the program's message.
        QList<QByteArray> lines = run.err.split('\n');
        QCOMPARE(lines.takeLast(), QByteArray());
        QCOMPARE(lines.takeLast(), QByteArray("brivanto-calc: la scheda \"scheda.pdf\" non si può "
                                              "scrivere: memoria esaurita"));
        for (const QByteArray& line : lines)
            QVERIFY2(line.startsWith("Fontconfig error: "), line.constData());
        QCOMPARE(run.status, 2);
        QCOMPARE(contents(folder.filePath("scheda.pdf")), QByteArray("vecchia scheda"));
#endif
    }

    // A spreadsheet that cannot be read to its end gets no sheet.
    void malformedSpreadsheet() {
        QTemporaryDir folder;
        writeFile(folder.filePath("pareti.csv"), kWalls + "\"aperta;1\r\n");
        writeFile(folder.filePath("scheda.pdf"), "vecchia scheda");
        const Run run = runProgram({"--scheda", "scheda.pdf", "pareti.csv"}, folder.path());
        QCOMPARE(run.status, 2);
        const QStringList lines = QString::fromUtf8(run.err).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith("brivanto-calc: pareti.csv:5: virgolette non chiuse"));
        QCOMPARE(lines[1], QString("brivanto-calc: la scheda \"scheda.pdf\" non è stata scritta: "
                                   "il file delle pareti non si legge fino in fondo"));
        QCOMPARE(contents(folder.filePath("scheda.pdf")), QByteArray("vecchia scheda"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 (QStringList{"pareti.csv", "scheda.pdf"}));
    }

    void usage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no file name") << QStringList{"pareti.csv", "--scheda"}
                                      << "--scheda vuole il nome del file PDF da scrivere";
        QTest::newRow("empty name") << QStringList{"--scheda=", "pareti.csv"}
                                    << "--scheda vuole il nome di un file: lo standard output è "
                                       "per il CSV";
        QTest::newRow("standard output") << QStringList{"--scheda", "-", "pareti.csv"}
                                         << "--scheda vuole il nome di un file: lo standard "
                                            "output è per il CSV";
        QTest::newRow("twice") << QStringList{"--scheda", "a.pdf", "--scheda=b.pdf", "pareti.csv"}
                               << "una scheda sola per volta (c'è già \"a.pdf\")";
        QTest::newRow("with --catalogo")
            << QStringList{"--scheda", "a.pdf", "--catalogo", "pareti.csv"}
            << "--scheda vale per un file di pareti, non con --catalogo";
        QTest::newRow("the spreadsheet itself")
            << QStringList{"--scheda", "./pareti.csv", "pareti.csv"}
            << "la scheda \"./pareti.csv\" è il file stesso delle pareti: scegli un altro nome";
    }
    void usage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        QTemporaryDir folder;
        writeFile(folder.filePath("pareti.csv"), kWalls);
        const Run run = runProgram(arguments, folder.path());
        QCOMPARE(QString::fromUtf8(run.err),
                 "brivanto-calc: " + problem + "\nPer l'aiuto: brivanto-calc --help\n");
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.status, 2);
        QCOMPARE(contents(folder.filePath("pareti.csv")), kWalls);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"pareti.csv"});
    }

    // Five elements of a technician's report, their layers named and filled
    // from the shipped materials file, with a year of climate: the list, a
    // page per element, a Glaser page with the months for each one with
    // ur_esterna and a page of months for the one without. The U values by
    // hand from the file's conductivities: the timber frame 1 / (0,13 + 0,025 /
    // 0,25 + 0,015 / 0,13 + 0,16 / 0,035 + 0,06 / 0,045 + 0,01 / 1 + 0,04) =
    // 0,1587; the roof, Rsi 0,10 upward, 1 / (0,10 + 0,14 / 0,13 + 0,20 /
    // 0,04 + 0,06 / 0,045 + 0,04) = 0,1325; the block wall 1 / (0,17 + 0,03 +
    // 0,425 / 0,075) = 0,1705 with Ms 0,425 x 580 = 246,5 kg/m2.
    void fiveWalls() {
        QTemporaryDir folder;
        const Run run =
            runProgram({"--materiali", kMaterials, "--clima", kCases + "/clima_anno.csv",
                        "--scheda", "scheda.pdf", "--progetto", "Casa Rossi", "--data",
                        "24/12/2026", kCases + "/cinque_pareti.csv"},
                       folder.path());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        const QStringList pages = pageTexts(folder.filePath("scheda.pdf"));
        QCOMPARE(pages.size(), 13);
        const auto simple = [&](int page) { return pages[page].simplified(); };
        for (int page = 0; page < 13; ++page)
            QVERIFY(simple(page).contains(QStringLiteral("Pagina %1 di 13").arg(page + 1)));
        for (const char* text :
             {"parete 0,159 0,260 sì sì sì nessuna sì", // its name on two lines
              "2 Parete in X-lam con fibra di legno parete 0,274 0,260 no sì sì nessuna sì",
              "3 Muratura in blocchi alveolati parete 0,170 0,260 sì",
              "4 Copertura in X-lam con cellulosa copertura 0,132 0,220 sì sì sì nessuna sì",
              "5 Cassa vuota in blocchi alveolati parete 0,188 0,260 sì", "timbro e firma"})
            QVERIFY2(simple(0).contains(QString::fromUtf8(text)), text);

        // The first wall's last note and the signature go on together.
        QVERIFY(simple(1).contains("U = 0,159 W/(m² K) verificata: U 0,159 ≤ U limite 0,260"));
        QVERIFY(simple(1).contains(
            "3 Lana minerale 035 densità 20 isolante 16 0,035 4,571 20 1030 1 0,160"));
        QVERIFY(!simple(1).contains("timbro"));
        QVERIFY(simple(2).contains("(segue)"));
        QVERIFY(simple(2).contains("Note"));
        QVERIFY(simple(2).contains("timbro e firma"));
        // A Glaser page and the months for each element with ur_esterna.
        for (const int moisture : {3, 5, 7, 9}) {
            QVERIFY(simple(moisture).contains("Diagramma di Glaser"));
            QVERIFY(simple(moisture).contains("Bilancio mensile"));
        }
        // The block wall: its plasters out of Ms, one source for both.
        for (const char* text :
             {"U = 0,170 W/(m² K) verificata", "Ms = 246 kg/m², senza gli intonaci (strati 1, 3)",
              "Fonti dei valori dal file dei materiali: 1, 3. dataholz.eu",
              "2. scheda tecnica del produttore: Ziegelindustrie Schweiz"})
            QVERIFY2(simple(6).contains(QString::fromUtf8(text)), text);
        // The roof: its own table and summer rule.
        for (const char* text : {"Copertura, flusso ascendente",
                                 "Appendice A, Tabella 2 (copertura), zona E, valori 2019/2021",
                                 "U = 0,132 W/(m² K) verificata: U 0,132 ≤ U limite 0,220",
                                 "|Yie| 0,011 < 0,18 W/(m² K): verificato"})
            QVERIFY2(simple(8).contains(QString::fromUtf8(text)), text);
        // Missing inputs are named where a figure needs them.
        QVERIFY(simple(10).contains("Condensa interstiziale non calcolata: manca ur_esterna."));
        QVERIFY(simple(10).contains("Intercapedine d'aria aria non ventilata 5 — 0,180"));
        QVERIFY(simple(11).contains("(segue)"));
        QVERIFY(!simple(12).contains("Diagramma di Glaser"));
        QVERIFY(simple(12).contains("Nessuna condensa interstiziale in alcun mese: verificata."));
        QVERIFY(simple(12).contains("Muffa mese per mese (EN ISO 13788): fRsi 0,954"));
    }

    // The further standards as a technician signs them: a timber frame with
    // studs gives both limits of the combined method (worked by hand: R'T =
    // 1 / (0,85 / 4,917 + 0,15 / 1,679) = 3,813, R''T = 0,345 + 0,16 / 0,04775
    // = 3,696); thermal bridges make the list and the verdict use the mean U
    // (0,170 + 3,6 / 12 = 0,470); a foil-faced cavity takes Annex D's 0,664;
    // the month-by-month mould check names the critical month.
    void furtherStandards() {
        QTemporaryDir folder;
        const Run run =
            runProgram({"--materiali", kMaterials, "--clima", kCases + "/clima_anno.csv",
                        "--scheda", "scheda.pdf", kCases + "/ulteriori.csv"},
                       folder.path());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        const QStringList pages = pageTexts(folder.filePath("scheda.pdf"));
        QCOMPARE(pages.size(), 11);
        const auto simple = [&](int page) { return pages[page].simplified(); };
        QVERIFY(simple(0).contains("2 Muratura con ponti termici parete 0,470* 0,260 no"));
        QVERIFY(simple(0).contains(QString::fromUtf8("con l'asterisco la U media")));
        for (const char* text : {"R totale = (R'T + R''T) / 2 = (3,813 + 3,696) / 2 = 3,755 m² K/W",
                                 "con Legno di abete da costruzione per il 15,0 %",
                                 "Lo strato 2 è di due materiali", "2b. dataholz.eu"})
            QVERIFY2(simple(1).contains(QString::fromUtf8(text)), text);
        for (const char* text :
             {"non verificata: U media 0,470 > U limite 0,260",
              "U + Σψl / A = 0,170 + 3,600 W/K / 12 m² = 0,470 W/(m² K)",
              "Q = (U × A + Σψl) × (T1 − T2) = (0,170 × 12 m² + 3,600 W/K) × 25 K = 141 W"})
            QVERIFY2(simple(4).contains(QString::fromUtf8(text)), text);
        // The type wraps beside the row's figures.
        QVERIFY(simple(6).contains(QString::fromUtf8("aria non ventilata, ε 2,5 — 0,664")));
        QVERIFY(simple(6).contains(QString::fromUtf8("0,05 (EN ISO 6946,")));
        QVERIFY(simple(10).contains(QString::fromUtf8(
            "Muffa mese per mese (EN ISO 13788): fRsi 0,533 < fRsi,min 1,056 del mese critico, "
            "dicembre (classe di umidità 5): non verificata.")));
    }

    // The header of every page from the options, the PDF's title from the
    // project or the file's name; the options belong to a sheet.
    void headerOptions() {
        QTemporaryDir folder;
        writeFile(folder.filePath("pareti.csv"), kWalls);
        const Run given =
            runProgram({"--scheda", "scheda.pdf", "--progetto", "Villa Verdi",
                        "--committente=Anna Verdi", "--localita", "Cuneo", "--tecnico",
                        "Geom. Neri", "--data", "01/02/2027", "pareti.csv"},
                       folder.path());
        QCOMPARE(given.err, QByteArray());
        QCOMPARE(given.status, 0);
        const QString pdf = folder.filePath("scheda.pdf");
        const QStringList pages = pageTexts(pdf);
        QCOMPARE(pages.size(), 4);
        for (const QString& page : pages)
            for (const char* text :
                 {"Progetto: Villa Verdi", "Committente: Anna Verdi", "Località: Cuneo",
                  "Tecnico: Geom. Neri", "Data: 01/02/2027", "Brivanto 1.00 · 01/02/2027"})
                QVERIFY2(page.simplified().contains(QString::fromUtf8(text)), text);
        QCOMPARE(pdfTitle(pdf), QString("Villa Verdi"));

        // The day of the run, and the file's name as the title.
        QVERIFY(runProgram({"--scheda", "scheda.pdf", "pareti.csv"}, folder.path()).status == 0);
        const QString today = QDate::currentDate().toString("dd/MM/yyyy");
        QVERIFY(pageTexts(pdf).value(0).contains("Data: " + today));
        QCOMPARE(pdfTitle(pdf), QString("pareti.csv"));

        const Run alone = runProgram({"--progetto", "Villa Verdi", "pareti.csv"}, folder.path());
        QCOMPARE(alone.status, 2);
        QVERIFY(alone.err.contains("valgono con --scheda"));
        QCOMPARE(alone.out, QByteArray());
        const Run empty =
            runProgram({"--scheda", "scheda.pdf", "pareti.csv", "--data"}, folder.path());
        QCOMPARE(empty.status, 2);
        QVERIFY(empty.err.contains("--data vuole un testo"));
    }

    // The document's title and the header's texts are filtered as every text
    // of the page is: an escape sequence of a terminal or a mark of the writing
    // direction, from an option or the file's name, is one "?" a character.
    void headerFiltered_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown"); // on every page
        QTest::newRow("escape in the project") << "pareti.csv"
                                               << QStringList{"--progetto", "\x1B]0;preso\x07"
                                                                            "Casa"}
                                               << "?]0;preso?Casa"
                                               << "Progetto: ?]0;preso?Casa";
        QTest::newRow("override in the project")
            << "pareti.csv" << QStringList{"--progetto", QString::fromUtf8("U=\u202E62,0")}
            << "U=?62,0"
            << "Progetto: U=?62,0";
        QTest::newRow("escape in the file's name")
            << "\x1B[2Jpareti\u202E.csv" << QStringList{} << "?[2Jpareti?.csv"
            << "?[2Jpareti?.csv";
        QTest::newRow("override in the date")
            << "pareti.csv" << QStringList{"--data", QString::fromUtf8("\u202E7202/20/10")}
            << "pareti.csv"
            << "Data: ?7202/20/10";
    }
    void headerFiltered() {
        QFETCH(QString, file);
        QFETCH(QStringList, options);
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QTemporaryDir folder;
        writeFile(folder.filePath(file), kWalls);
        const Run run = runProgram(
            QStringList{"--scheda", "scheda.pdf"} + options + QStringList{file}, folder.path());
        QCOMPARE(run.status, 0);
        const QString pdf = folder.filePath("scheda.pdf");
        QCOMPARE(pdfTitle(pdf), title);
        const QStringList pages = pageTexts(pdf);
        QCOMPARE(pages.size(), 4);
        for (const QString& page : pages)
            QVERIFY2(page.contains(shown), qPrintable(page));
    }

    // The help names the new columns, their defaults and the option.
    void help() {
        const Run run = runProgram({"--help"}, QDir::tempPath());
        QCOMPARE(run.status, 0);
        const QString help = QString::fromUtf8(run.out);
        for (const char* text : {"  rsi ", "0,13 orizzontale", "EN ISO 6946",
                                 "resistenza_totale  rsi + gli strati", "U = 1 / resistenza_totale",
                                 "--scheda PDF", "l'elenco\n                   delle pareti",
                                 "al più 5000", "--progetto TESTO", "--committente TESTO",
                                 "--localita TESTO", "--tecnico TESTO", "--data TESTO", "\"nome\""})
            QVERIFY2(help.contains(QString::fromUtf8(text)), text);
    }
};

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    TestSheet sheet;
    TestSheetOption option;
    return QTest::qExec(&sheet, argc, argv) | QTest::qExec(&option, argc, argv);
}
#include "tst_sheet.moc"
