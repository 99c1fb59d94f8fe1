// The printable wall sheet, written and read back as a viewer would: its text
// with pdftotext, its pages rendered with pdftoppm.

#include "calc/HeatLoss.h"
#include "cli/Sheet.h"
#include "cli/SheetTexts.h"
#include "ui/WallDrawing.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace brivanto;
using namespace brivanto::cli;

namespace {

// "10/0.1; 30/0,8" gives the layers and sets the count to their number.
WallRow wall(std::size_t line, const char* name, const QString& layers, const char* t1 = "20",
             const char* t2 = "5", const char* area = "27") {
    // Layers beyond those listed keep the texts of a new WallRow. They stay out of the computation
    // because the count set below stops before them.
    WallRow row;
    row.line = line;
    row.name = name;
    // Each piece needs a slash, as tl[1] is read unchecked, and there may be at most kMaxLayers
    // pieces. A piece such as "/0.1" is not empty, so it survives the split and gives a layer with
    // an empty thickness.
    const QStringList pairs = layers.split(';', Qt::SkipEmptyParts);
    for (int i = 0; i < pairs.size(); ++i) {
        const QStringList tl = pairs[i].split('/');
        row.texts.thickness[std::size_t(i)] = tl[0].trimmed().toStdString();
        row.texts.lambda[std::size_t(i)] = tl[1].trimmed().toStdString();
    }
    // Tests that want a count at odds with the layers overwrite this text afterwards.
    row.texts.count = std::to_string(pairs.size());
    row.texts.t1 = t1;
    row.texts.t2 = t2;
    row.texts.area = area;
    return row;
}

// The standard output of a poppler tool, empty when it failed.
QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A tool that is missing, crashes, takes over a minute or exits with an error gives the same
    // empty bytes, so a caller notices through the text or image it lacks.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The text of each page; pdftotext ends every page with a form feed.
QStringList pageTexts(const QString& pdf) {
    // The "-" sends the text to standard output and -layout keeps labels and values on their
    // lines. Two pages split into three pieces, the last one empty and dropped; a failed run gives
    // one empty piece and so no pages.
    QStringList pages = QString::fromUtf8(run("pdftotext", {"-layout", pdf, "-"})).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// One page in shades of grey at `dpi`.
QImage renderPage(const QString& pdf, int page, int dpi, const QString& folder) {
    // With -singlefile the tool adds no page number to the name and with -gray it writes a PGM, so
    // the file is known to be page.pgm. If rendering fails the image is null, which the caller has
    // to check.
    const QString prefix = folder + "/page";
    run("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l",
                     QString::number(page), "-gray", "-singlefile", pdf, prefix});
    return QImage(prefix + ".pgm");
}

// Returns what commit() says, and accepts an empty list of rows, which noWall() relies on.
bool writeSheet(const QString& path, const std::vector<WallRow>& rows) {
    SheetWriter writer(path, "pareti.csv");
    for (const WallRow& row : rows)
        writer.addPage(row);
    return writer.commit();
}

// A file that cannot be opened reads as empty bytes, so comparisons with expected contents fail on
// it too.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Dark enough to be ink: the drawing is black on white, antialiased.
bool isInk(const QImage& image, int x, int y) {
    // A column off the page counts as blank, which stops the outward walks in barEdges() at the
    // paper's edge. The row y is not checked and must lie inside the image.
    return x >= 0 && x < image.width() && qGray(image.pixel(x, y)) < 160;
}

// BRIVANTO_CALC_PROGRAM has to be defined by the build as a string literal, because QStringLiteral
// accepts nothing else.
const QString kProgram = QStringLiteral(BRIVANTO_CALC_PROGRAM);

// A status still at -1 means that the program did not start, crashed or ran out of time; a normal
// exit here gives 0 or more.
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
    // Lets the tests pass bare names such as "pareti.csv", which then appear in the messages and
    // on the pages without the temporary path.
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    // The modifier runs in the child process before the program is loaded, so what it changes
    // leaves the test process alone.
    if (modifier)
        process.setChildProcessModifier(modifier);
    process.start(kProgram, arguments);
    // Ends standard input at once, so a program that reads it sees an empty input instead of
    // waiting for the minute to pass.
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

// A failed QVERIFY here records the failure but leaves just this helper, so the calling test goes
// on. The file is closed on return, and its bytes are on disk before a program is started on it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Calls the sheet's code inside this process. The first tests compare titles, sentences and
// drawing geometry as values; the later ones write whole PDFs through SheetWriter and read them
// back with the poppler tools, which must be on the path. The pages need fonts, hence the
// QGuiApplication in main().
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
        // The first 200 characters stay and one ellipsis stands for the other 50.
        QTest::newRow("long") << QString(250, 'x') << 4 << QString(200, 'x') + "…";
    }
    void titles() {
        QFETCH(QString, name);
        QFETCH(int, line);
        QFETCH(QString, title);
        WallRow row;
        row.name = name.toStdString();
        row.line = std::size_t(line);
        QCOMPARE(QString::fromStdString(sheetTitle(row)), title);
    }

    // quoteForPage puts a cell's text between quotation marks, turns each control character into a
    // question mark and cuts after 40 characters. The limit does not count the quotation marks or
    // the ellipsis.
    void quoting_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("plain") << QByteArray("abc") << QByteArray("\"abc\"");
        QTest::newRow("empty") << QByteArray() << QByteArray("\"\"");
        // The literal is split after \x7f because a hex escape takes in every hex digit that
        // follows, and c is one. The same goes for the b and the C in the rows below.
        QTest::newRow("C0 and DEL") << QByteArray("a\tb\x7f"
                                                  "c\n")
                                    << QByteArray("\"a?b?c?\"");
        // The two bytes c2 85 are the one character U+0085 and give a single question mark, so
        // control characters are recognised after decoding and not byte by byte.
        QTest::newRow("C1") << QByteArray("a\xc2\x85"
                                          "b")
                            << QByteArray("\"a?b\"");
        QTest::newRow("beyond ASCII kept") << QByteArray("0,5 \xc2\xb0"
                                                         "C")
                                           << QByteArray("\"0,5 \xc2\xb0"
                                                         "C\"");
        QTest::newRow("long") << QByteArray(45, 'x') << "\"" + QByteArray(40, 'x') + "…\"";
        // Forty-one letters of two bytes each are 82 bytes. Forty letters remain, so the cut
        // counts characters and does not split one in the middle.
        QTest::newRow("long beyond ASCII")
            << QByteArray("à").repeated(41) << "\"" + QByteArray("à").repeated(40) + "…\"";
        // Exactly at the limit nothing is cut and no ellipsis is added.
        QTest::newRow("forty") << QByteArray(40, 'x') << "\"" + QByteArray(40, 'x') + "\"";
    }
    void quoting() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, shown);
        QCOMPARE(QByteArray::fromStdString(quoteForPage(text.toStdString())), shown);
    }

    // The sentence comes from where the one computation stopped.
    void failureTexts_data() {
        // An empty count here means the number of layers that wall() sets, not an empty cell; the
        // other columns reach the row as they stand.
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
        // The text reads well as a number but is above kMaxLayers, so the sentence names the limit
        // instead of calling it unreadable.
        QTest::newRow("count 7") << "10/0.1"
                                 << "7"
                                 << "20"
                                 << "27"
                                 << "il numero di strati \"7\" supera i 6 strati della parete";
        // With no layer to sum, R stays zero. The sentence blames the count, while a real layer of
        // thickness 0 further down reaches the same division and blames R.
        QTest::newRow("count 0") << "10/0.1"
                                 << "0"
                                 << "20"
                                 << "27"
                                 << "il numero di strati \"0\" non dà alcuno strato: la resistenza "
                                    "R è zero e non si può dividere per R";
        // The second piece has nothing before its slash. An empty cell is reported as missing,
        // without a quotation, and the sentence counts layers from 1.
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
        // Both texts are valid single-precision numbers, but their quotient exceeds the largest
        // one, about 3.4e38. The failure is therefore placed at the sum up to layer 2 and not at
        // either cell.
        QTest::newRow("sum overflows")
            << "10/0.1;1000000/0,00000000000000000000000000000000001"
            << ""
            << "20"
            << "27"
            << "la resistenza sommata fino allo strato 2 esce dal campo dei numeri a precisione "
               "singola";
        // The layer itself is valid and adds 0 / 0.1 = 0 to R, so the computation gets past the
        // layers and stops where it would divide by R.
        QTest::newRow("thickness 0") << "0/0.1"
                                     << ""
                                     << "20"
                                     << "27"
                                     << "la resistenza R degli strati è zero: non si può dividere "
                                        "per R";
        // A point and a comma together are refused, not taken as a thousands sign and a decimal
        // one, and the cell is quoted as it was written.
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
                                    << "la superficie della parete (m2) manca: la cella è vuota";
    }
    void failureTexts() {
        QFETCH(QString, layers);
        QFETCH(QString, count);
        QFETCH(QString, t1);
        QFETCH(QString, area);
        QFETCH(QString, sentence);
        // The pointers from qPrintable last until the end of this statement, which is enough
        // because wall() copies the texts into the row's strings.
        WallRow row = wall(1, "", layers, qPrintable(t1), "5", qPrintable(area));
        if (!count.isEmpty())
            row.texts.count = count.toStdString();
        const HeatLossDetails details = computeHeatLossDetails(row.texts);
        // Checked first because the failure describes the wall just when there is no loss.
        QVERIFY(!details.loss);
        QCOMPARE(QString::fromStdString(failureText(details.failure, row.texts)), sentence);
    }

    // The window's bars, only when they are as wide as the computed layers.
    void sketchOnlyToScale_data() {
        // Every row here can be computed, as the test verifies, so a false in `drawn` concerns the
        // drawing alone: the window's bars would not match the thicknesses used in the
        // computation.
        QTest::addColumn<QString>("layers");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("whole numbers") << "10/0.1;30/0,8;8/0.04" << true;
        QTest::newRow("decimal comma") << "1,5/0.7;12/0,36" << true;
        // The computation accepts a point as decimal sign, yet no sketch comes back, whereas the
        // decimal comma in the row above is drawn.
        QTest::newRow("point in a thickness") << "7.5/0.1" << false;
        QTest::newRow("thousands point") << "10/0.1;1.000/0.1" << false;
        QTest::newRow("negative thickness") << "-5/0.1" << false;
        // A layer without thickness does not spoil the sketch: its bar has width 0 and the next
        // bar starts at the same left edge.
        QTest::newRow("thickness 0 beside others") << "0/0.1;10/0.1" << true;
    }
    void sketchOnlyToScale() {
        QFETCH(QString, layers);
        QFETCH(bool, drawn);
        const WallRow row = wall(1, "", layers);
        const HeatLossDetails details = computeHeatLossDetails(row.texts);
        // Without this check a wall that failed to compute could pass for one that was merely not
        // drawn.
        QVERIFY(details.loss);
        const std::optional<Sketch> sketch = sheetSketch(row.texts, details);
        QCOMPARE(sketch.has_value(), drawn);
        if (!sketch)
            return;
        float left = 178; // bar 0 at its design left, each next one where the previous ends
        for (std::size_t k = 0; k < kMaxLayers; ++k) {
            QCOMPARE(sketch->visible[k], k < details.layerCount);
            // Bars from the count on must be hidden, but where they lie does not matter.
            if (k >= details.layerCount)
                continue;
            QCOMPARE(sketch->bars[k].left, left);
            // One pixel stands for 2 cm. Layers of 10, 30 and 8 cm are 5, 15 and 4 pixels wide, so
            // their left edges are 178, 183 and 198.
            QCOMPARE(sketch->bars[k].width, details.layers[k].thickness / 2);
            QCOMPARE(sketch->bars[k].top, 62.0f);
            left += sketch->bars[k].width;
        }
    }

    // An empty box above the count stops the window's cycle before it hides the
    // bars above the count; the page shows the computed layer alone.
    void emptyBoxAboveTheCount() {
        // The count is 1, so the box emptied on the next line lies just above it and has no part
        // in the heat loss.
        WallRow row = wall(1, "", "10/0.1");
        row.texts.thickness[1] = "";
        const HeatLossDetails details = computeHeatLossDetails(row.texts);
        QVERIFY(details.loss);
        Sketch window;
        // The result is the step at which the layout stopped. It stopped before the hiding, so bar
        // 1 is still visible in the window's version.
        QCOMPARE(layOutSketch(window, row.texts), SketchStep::Geometry);
        QVERIFY(window.visible[1]);
        const std::optional<Sketch> sketch = sheetSketch(row.texts, details);
        QVERIFY(sketch);
        QCOMPARE(sketch->visible,
                 (std::array<bool, kMaxLayers>{true, false, false, false, false, false}));
        QCOMPARE(sketch->bars[0].width, 5.0f);

        // Above the count the bars need not match, but within it they must.
        row.texts.count = "2";
        // Bar 1 now falls within the count and needs a readable thickness; its conductivity is the
        // row's initial text. The "x" goes into the third layer, above the count of 2, and must
        // not cost the page its drawing.
        row.texts.thickness[1] = "10";
        row.texts.thickness[2] = "x";
        QVERIFY(sheetSketch(row.texts, computeHeatLossDetails(row.texts)));
    }

    // The thicknesses at the scale of technical drawings that fits the page.
    void scales_data() {
        // The sums are 10, 41, 300, 600 and 692 cm. At 1:50, 300 cm take 60 mm of paper, while 600
        // cm would take 120 mm, the whole width between the limits of 45 and 165 mm, so that wall
        // goes to 1:100.
        QTest::addColumn<QString>("layers");
        QTest::addColumn<double>("scale");
        QTest::newRow("one layer") << "10/0.1" << 50.0;
        QTest::newRow("ordinary wall") << "1,5/0.7;30/0,8;8/0,035;1,5/0,7" << 50.0;
        QTest::newRow("three metres") << "300/1" << 50.0;
        QTest::newRow("six metres") << "100/1;100/1;100/1;100/1;100/1;100/1" << 100.0;
        // 692 cm are 346 pixels, and from the design left of 178 they end at 524, the surface's
        // right edge: the thickest wall that can still be placed.
        QTest::newRow("as wide as the window") << "200/1;200/1;292/1" << 100.0;
    }
    void scales() {
        QFETCH(QString, layers);
        QFETCH(double, scale);
        const WallRow row = wall(1, "", layers);
        const HeatLossDetails details = computeHeatLossDetails(row.texts);
        const std::optional<Sketch> sketch = sheetSketch(row.texts, details);
        QVERIFY(sketch);
        const std::optional<SketchPlacement> placement = placeSketch(*sketch);
        QVERIFY(placement);
        QCOMPARE(placement->scale, scale);
        // Across the wall 1 cm of wall is 10 / scale mm of paper.
        const Bar& first = sketch->bars[0];
        const Bar& last = sketch->bars[details.layerCount - 1];
        // Measures from the left face of the first bar to the right face of the last computed one.
        // Taking the difference of two mapped points removes the drawing's offset on the page and
        // leaves its scale.
        const double paper = placement->toPage.map(QPointF(last.left + last.width, 0)).x() -
                             placement->toPage.map(QPointF(first.left, 0)).x();
        double thickness = 0;
        for (std::size_t k = 0; k < details.layerCount; ++k)
            thickness += details.layers[k].thickness;
        // For the ordinary wall of 41 cm this is 41 * 10 / 50 = 8.2 mm.
        QCOMPARE(paper, thickness * 10 / scale);
        // Within the page's margins, with room for T1 and T2.
        const QRectF shown = placement->toPage.mapRect(placement->window);
        QVERIFY(shown.left() >= 45);
        QVERIFY(shown.right() <= 165);
        QVERIFY(shown.top() >= 40 && shown.bottom() <= 120);
    }

    // The window's drawing ends at its surface, 524 pixels from its left.
    void tooThickToDraw() {
        // Two centimetres more than the thickest wall in scales_data(): 694 cm are 347 pixels and
        // end at 525, one past the surface. The sketch itself still exists, and it is placeSketch
        // that refuses it.
        const WallRow row = wall(1, "", "200/1;200/1;294/1");
        const HeatLossDetails details = computeHeatLossDetails(row.texts);
        const std::optional<Sketch> sketch = sheetSketch(row.texts, details);
        QVERIFY(sketch);
        QVERIFY(!placeSketch(*sketch));
    }

    // One page per wall, each with its own title and numbers.
    void pages() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("scheda.pdf");
        // Its surface resistances are set apart from the texts, one with a comma and one with a
        // point, and the page has to show both with a comma.
        WallRow given = wall(5, "", "10/0,5;30/0,8;8/0,04");
        given.rsi = "0,1";
        given.rse = "0.05";
        WallRow failing = wall(4, "Parete con errore", "10/0.1;10/0");
        QVERIFY(writeSheet(pdf, {wall(2, "Parete di prova", "10/0.1"),
                                 wall(3, "", "15/0.9;30/0.15;1,5/0.9", "20", "7", "12.5"), failing,
                                 given}));
        QCOMPARE(contents(pdf).left(5), QByteArray("%PDF-"));
        const QStringList pages = pageTexts(pdf);
        QCOMPARE(pages.size(), 4);

        // Simplifying turns each run of blanks and line ends into one blank, so the column spacing
        // of -layout does not matter. The warning prints the page, as the QVERIFY around the call
        // would report just a false.
        const auto has = [&](int page, const QString& text) {
            if (!pages[page].simplified().contains(text))
                qWarning().noquote() << "page" << page + 1 << "lacks" << text << "in\n"
                                     << pages[page];
            return pages[page].simplified().contains(text);
        };
        // The window's defaults: R 1, U 1, the standard surface resistances.
        for (const char* text :
             {"Parete di prova", "Riga 2 di pareti.csv", "T1 = 20 °C", "T2 = 5 °C", "0,13 m² K/W",
              "0,04 m² K/W", "1,17 m² K/W", "0,8547009 W/(m² K)", "405 W", "27 m²", "Pagina 1",
              "Spessori in scala 1:50"})
            QVERIFY(has(0, text));
        // Single precision in the last digit, as the window shows it.
        for (const char* text :
             {"Parete 3", "74,42749 W", "2,183333 m² K/W", "1,5 cm", "2,353333 m² K/W",
              "0,4249292 W/(m² K)", "12,5 m²", "T2 = 7 °C", "0,1666667", "Pagina 2"})
            QVERIFY(has(1, text));
        QVERIFY(has(2, "Parete con errore"));
        QVERIFY(has(2, "Questa parete non si può calcolare"));
        QVERIFY(has(2, "la conduttività dello strato 2 è zero: divisione per zero"));
        // A wall that fails must not show a loss, not even a stray figure. The raw page is
        // searched because simplifying would remove the line end that marks a value in watts.
        QVERIFY(!pages[2].contains("perdita di calore"));
        QVERIFY(!pages[2].contains(" W\n"));
        // Given surface resistances, with the loss the window would show.
        const QString caption = QString::fromStdString(lossCaption(computeHeatLoss(given.texts)));
        // An empty caption would be found on any page, and the search below would prove nothing.
        QVERIFY(!caption.isEmpty());
        for (const QString& text : {QStringLiteral("Parete 5"), caption,
                                    QStringLiteral("0,1 m² K/W"), QStringLiteral("0,05 m² K/W")})
            QVERIFY(has(3, text));
    }

    // The bars' outlines where the page's transform puts the window's pixels,
    // and the wall to scale: 48 cm at 1:50 is 9,6 mm of paper.
    void barEdges() {
        // Renders the PDF and compares its pixels with positions computed again through
        // sheetSketch and placeSketch, the same functions the other tests check as numbers.
        QTemporaryDir folder;
        const QString pdf = folder.filePath("scheda.pdf");
        const WallRow row = wall(2, "Muro", "10/0,5;30/0,8;8/0,04");
        QVERIFY(writeSheet(pdf, {row}));
        constexpr int dpi = 300;
        const QImage page = renderPage(pdf, 1, dpi, folder.path());
        QVERIFY(!page.isNull());
        // 210 mm at 300 dots per inch are 2480 pixels. A page of another size would shift every
        // position computed below.
        QCOMPARE(page.width(), qRound(210 * dpi / 25.4)); // A4, 210 mm across

        const HeatLossDetails details = computeHeatLossDetails(row.texts);
        const std::optional<Sketch> sketch = sheetSketch(row.texts, details);
        QVERIFY(sketch);
        const std::optional<SketchPlacement> placement = placeSketch(*sketch);
        QVERIFY(placement);
        QCOMPARE(placement->scale, 50.0);
        const double perMm = dpi / 25.4;
        // Two steps: toPage takes window pixels to millimetres of paper, and perMm, about 11.8,
        // takes those to pixels of the image. At 1:50 a window pixel is 0.4 mm, or about 4.7 image
        // pixels.
        const auto column = [&](double windowX) {
            return placement->toPage.map(QPointF(windowX, 0)).x() * perMm;
        };
        const Bar& first = sketch->bars[0];
        // Halfway down the bars, so the scan crosses their upright sides and stays clear of the
        // top and bottom outlines.
        const int y =
            qRound(placement->toPage.map(QPointF(0, first.top + first.height / 2)).y() * perMm);

        // A scaled drawing strokes the outline of a bar's pixels through the
        // middles of its first and last columns.
        std::vector<double> lines;
        for (std::size_t k = 0; k < details.layerCount; ++k) {
            // QRect's right() is the last column inside the rectangle, not the one after it. The
            // first bar runs from 178 to 183 and covers columns 178 to 182, so its lines are at
            // 178.5 and 182.5.
            const QRect r = barPixels(sketch->bars[k], drawingSurface());
            lines.push_back(r.left() + 0.5);
            lines.push_back(r.right() + 0.5);
        }
        QCOMPARE(lines, (std::vector<double>{178.5, 182.5, 183.5, 197.5, 198.5, 201.5}));
        for (const double line : lines)
            QVERIFY2(isInk(page, qRound(column(line)), y),
                     qPrintable(QString("no outline at window column %1").arg(line)));
        // Nothing inside a bar, between the outlines of its two faces.
        for (std::size_t k = 0; k + 1 < lines.size(); k += 2) {
            // The lines come in pairs, two to a bar, so a step of 2 skips the place where
            // neighbours meet. Starting and ending one window pixel from each line keeps the
            // stroke and its soft edge out of the scan.
            for (int c = qRound(column(lines[k] + 1)); c <= qRound(column(lines[k + 1] - 1)); ++c)
                QVERIFY2(!isInk(page, c, y), qPrintable(QString("ink at column %1").arg(c)));
        }
        // The ink from the inner face to the outer one, whatever the transform says.
        int from = qRound(column(lines.front())), to = qRound(column(lines.back()));
        // The start is known to be ink from the check above, so this walk finds the outer edge of
        // the stroke; the one below does the same on the right.
        while (isInk(page, from - 1, y))
            --from;
        while (isInk(page, to + 1, y))
            ++to;
        // The outermost line centres are 23 window pixels apart, 9.2 mm, and the outer halves of
        // the two strokes make it 9.6. That is about 113 image pixels, with 2 allowed for rounding
        // and soft edges.
        const double paper = 48 * 10 / 50.0; // mm
        QVERIFY2(std::abs((to + 1 - from) - paper * perMm) <= 2,
                 qPrintable(QString("%1 pixels for %2").arg(to + 1 - from).arg(paper * perMm)));
    }

    // Nothing at the path until the sheet is complete.
    void fileAppearsOnlyWhenComplete() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("scheda.pdf");
        {
            SheetWriter writer(pdf, "pareti.csv");
            QVERIFY(writer.ok());
            writer.addPage(wall(2, "", "10/0.1"));
            // The page is already drawn here, so this shows that it is commit() that puts the
            // sheet at its path.
            QVERIFY(!QFile::exists(pdf));
            QVERIFY(writer.commit());
        }
        QCOMPARE(pageTexts(pdf).size(), 1);
        // Listed after the writer is destroyed, when no working file may be left beside the sheet.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"scheda.pdf"});
    }

    // A sheet given up keeps the old file and leaves no other.
    void abandonedSheetKeepsOldFile() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("scheda.pdf");
        {
            // The block closes the file, so the old text is on disk before a writer is opened on
            // the same path.
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("vecchia scheda");
        }
        {
            SheetWriter writer(pdf, "pareti.csv");
            // No commit() follows. The end of the block destroys the writer, and that alone has to
            // discard the page.
            writer.addPage(wall(2, "", "10/0.1"));
        }
        QCOMPARE(contents(pdf), QByteArray("vecchia scheda"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"scheda.pdf"});
    }

    void folderMissing() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("manca/scheda.pdf");
        // The failure shows at construction through ok(), but the writer can still be used:
        // addPage() must do no harm, and commit() returns false with a reason to report.
        SheetWriter writer(pdf, "pareti.csv");
        QVERIFY(!writer.ok());
        writer.addPage(wall(2, "", "10/0.1"));
        QVERIFY(!writer.commit());
        QVERIFY(!writer.errorString().isEmpty());
        QVERIFY(!QFile::exists(pdf));
    }

    void noWall() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("scheda.pdf");
        // Without rows the sheet still has one page, which says that there is no wall, and the
        // commit counts as a success.
        QVERIFY(writeSheet(pdf, {}));
        const QStringList pages = pageTexts(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains("Nessuna parete"));
    }

    // Vector text in embedded fonts.
    void fontsEmbedded() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("scheda.pdf");
        // The second wall fails to compute, so the fonts of the page with the error sentence are
        // checked as well.
        QVERIFY(writeSheet(pdf, {wall(2, "", "10/0.1"), wall(3, "", "10/0")}));
        const QStringList lines =
            QString::fromUtf8(run("pdffonts", {pdf})).split('\n', Qt::SkipEmptyParts);
        QVERIFY(lines.size() > 2); // two heading lines, then a font a line
        for (const QString& line : lines.mid(2)) {
            // Counted from the end because the font type may itself contain a blank. The last five
            // fields are emb, sub, uni and the two numbers of the object ID.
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
        // The run without a sheet gives the reference: asking for one may not change a byte of the
        // table. The wall that fails leaves the status at 0 in both runs.
        const Run plain = runProgram({"pareti.csv"}, folder.path());
        QCOMPARE(plain.status, 0);
        const Run run = runProgram({"--scheda", "scheda.pdf", "pareti.csv"}, folder.path());
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, plain.out);
        const QStringList pages = pageTexts(folder.filePath("scheda.pdf"));
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages[0].contains("Muro nord"));
        QVERIFY(pages[0].contains("Riga 2 di pareti.csv"));
        QVERIFY(pages[1].contains("Parete 3"));
        // The second row gives its own rsi, so this is the value of the spreadsheet and not the
        // default of 0,13.
        QVERIFY(pages[1].contains("0,1 m² K/W"));
        QVERIFY(pages[2].contains("Rotto"));
        QVERIFY(pages[2].contains("la conduttività dello strato 1 è zero"));

        // --scheda=PDF and standard input, a sheet replacing the one before.
        QFile input(folder.filePath("pareti.csv"));
        QVERIFY(input.open(QIODevice::ReadOnly));
        QProcess process;
        process.setWorkingDirectory(folder.path());
        // With no file named, the walls come from standard input, and the page has to say so where
        // it would give the file name. The sheet of the run above already exists and is replaced.
        process.setStandardInputFile(input.fileName());
        process.start(kProgram, {"--scheda=scheda.pdf"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(process.readAllStandardOutput(), plain.out);
        QVERIFY(pageTexts(folder.filePath("scheda.pdf"))[0].contains("(standard input)"));
        // The listing is sorted by name, which is why the order can be compared. A third name
        // would be a leftover of the replacement.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 (QStringList{"pareti.csv", "scheda.pdf"}));
    }

    // No display, and a platform asked for that would need one: the sheet is
    // drawn offscreen all the same; the table alone never starts Qt at all.
    void noDisplayNeeded() {
        QTemporaryDir folder;
        writeFile(folder.filePath("pareti.csv"), kWalls);
        // Starts from the full environment so that the program still finds its libraries, then
        // takes the display away.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        // The xcb platform needs an X server. Had the program obeyed this variable, it would have
        // ended with an error instead of a sheet.
        environment.insert("QT_QPA_PLATFORM", "xcb");
        const Run sheet =
            runProgram({"--scheda", "scheda.pdf", "pareti.csv"}, folder.path(), environment);
        QCOMPARE(sheet.err, QByteArray());
        QCOMPARE(sheet.status, 0);
        QCOMPARE(pageTexts(folder.filePath("scheda.pdf")).size(), 3);
        // No platform has this name, so a graphical application would fail at its start. A correct
        // table and no errors show that none is created without --scheda.
        environment.insert("QT_QPA_PLATFORM", "nessuna");
        const Run table = runProgram({"pareti.csv"}, folder.path(), environment);
        QCOMPARE(table.err, QByteArray());
        QCOMPARE(table.status, 0);
        QCOMPARE(table.out, sheet.out);
    }

    // A sheet that cannot be written: exit 2 with the system's reason, the
    // table whole, no file left and an old one kept.
    void sheetNotWritten_data() {
        // `old` puts a sheet at the path before the run, and `tiny` limits the size of the files
        // the program may write. The reason is the system's or Qt's own wording, compared letter
        // by letter.
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("old");
        QTest::addColumn<bool>("tiny");
        QTest::newRow("missing folder") << "manca/scheda.pdf"
                                        << "No such file or directory" << false << false;
        QTest::newRow("a folder") << "cartella"
                                  << "Filename refers to a directory" << false << false;
        QTest::newRow("file size limit, old sheet kept") << "scheda.pdf"
                                                         << "File too large" << true << true;
        QTest::newRow("unwritable folder") << "chiusa/scheda.pdf"
                                           << "Permission denied" << false << false;
    }
    void sheetNotWritten() {
        QFETCH(QString, sheet);
        QFETCH(QString, reason);
        QFETCH(bool, old);
        QFETCH(bool, tiny);
        QTemporaryDir folder;
        writeFile(folder.filePath("pareti.csv"), kWalls);
        QVERIFY(QDir(folder.path()).mkdir("cartella"));
        QVERIFY(QDir(folder.path()).mkdir("chiusa"));
        // Read and execute permission stay, so the folder can still be entered and listed, but no
        // file can be created in it.
        QFile::setPermissions(folder.filePath("chiusa"), QFile::ReadOwner | QFile::ExeOwner |
                                                             QFile::ReadUser | QFile::ExeUser);
        // Permissions do not hold back root, so the sheet would be written and the expected
        // failure would not come.
        if (sheet.startsWith("chiusa") && ::geteuid() == 0)
            QSKIP("root writes in a folder without write permission");
        if (old)
            writeFile(folder.filePath(sheet), "vecchia scheda");
        // Taken after the folders and the old sheet are in place, so any difference after the runs
        // is the program's doing.
        const QStringList before =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        // A limit on file sizes lets the table through a pipe but fails the
        // sheet part way, with the signal that would end the program ignored.
        const auto limitFiles = [] {
            // An ignored signal and a resource limit both outlast the loading of a new program, so
            // setting them in the child is enough. A write past 4096 bytes then fails with the
            // error "File too large" instead of killing the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        };
        const Run plain = runProgram({"pareti.csv"}, folder.path());
        const Run run = runProgram({"--scheda", sheet, "pareti.csv"}, folder.path(),
                                   QProcessEnvironment::systemEnvironment(),
                                   tiny ? std::function<void()>(limitFiles) : nullptr);
        // The table must be whole although the sheet failed, so a caller may use it even with
        // status 2.
        QCOMPARE(run.out, plain.out);
        QCOMPARE(QString::fromUtf8(run.err), "brivanto-calc: la scheda \"" + sheet +
                                                 "\" non si può scrivere: " + reason + "\n");
        QCOMPARE(run.status, 2);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        // The listing above covers the top folder alone; a leftover inside one of these two would
        // not show there.
        QVERIFY(QDir(folder.filePath("cartella")).isEmpty());
        QVERIFY(QDir(folder.filePath("chiusa")).isEmpty());
        if (old)
            QCOMPARE(contents(folder.filePath(sheet)), QByteArray("vecchia scheda"));
        QFile::setPermissions(folder.filePath("chiusa"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
        // Checks the start of the message, which must name the line where the quotation opens; the
        // wording after it is left free.
        QVERIFY(lines[0].startsWith("pareti.csv:5: virgolette non chiuse"));
        QCOMPARE(lines[1], QString("brivanto-calc: la scheda \"scheda.pdf\" non è stata scritta: "
                                   "il file delle pareti non si legge fino in fondo"));
        // The sheet of an earlier run must survive, so nothing may be put at the path before the
        // spreadsheet has been read to its end.
        QCOMPARE(contents(folder.filePath("scheda.pdf")), QByteArray("vecchia scheda"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 (QStringList{"pareti.csv", "scheda.pdf"}));
    }

    // Each row is a command line refused before any work. The test expects one line with the
    // problem, one that points to the help, no table and no new file.
    void usage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no file name") << QStringList{"pareti.csv", "--scheda"}
                                      << "--scheda vuole il nome del file PDF da scrivere";
        // An empty name after the equals sign is treated like "-" below: both get the sentence
        // that reserves standard output for the table.
        QTest::newRow("empty name") << QStringList{"--scheda=", "pareti.csv"}
                                    << "--scheda vuole il nome di un file: lo standard output è "
                                       "per il CSV";
        QTest::newRow("standard output") << QStringList{"--scheda", "-", "pareti.csv"}
                                         << "--scheda vuole il nome di un file: lo standard "
                                            "output è per il CSV";
        // The two ways of writing the option count as the same one, and the message quotes the
        // name given first.
        QTest::newRow("twice") << QStringList{"--scheda", "a.pdf", "--scheda=b.pdf", "pareti.csv"}
                               << "una scheda sola per volta (c'è già \"a.pdf\")";
        QTest::newRow("with --catalogo")
            << QStringList{"--scheda", "a.pdf", "--catalogo", "pareti.csv"}
            << "--scheda vale per un file di pareti, non con --catalogo";
        // The two names are spelled differently but lead to one file, so comparing the texts would
        // not be enough. Writing the sheet would replace the user's walls, hence the comparison of
        // the contents at the end of the test.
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
        // The whole error output is compared, so a second message or a missing final line end
        // would also fail.
        QCOMPARE(QString::fromUtf8(run.err),
                 "brivanto-calc: " + problem + "\nPer l'aiuto: brivanto-calc --help\n");
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.status, 2);
        QCOMPARE(contents(folder.filePath("pareti.csv")), kWalls);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"pareti.csv"});
    }

    // The help names the new columns, their defaults and the option.
    void help() {
        // No spreadsheet is needed, and any existing folder will do to run in.
        const Run run = runProgram({"--help"}, QDir::tempPath());
        QCOMPARE(run.status, 0);
        // The expected texts include runs of blanks and one line break, so they fix the alignment
        // of the help as well as its words.
        const QString help = QString::fromUtf8(run.out);
        for (const char* text :
             {"rsi, rse", "0,13 e 0,04", "EN ISO 6946", "resistenza_totale    rsi + R + rse",
              "trasmittanza_totale  1 / resistenza_totale", "quando rsi o rse non è un numero",
              "--scheda PDF", "una pagina\n                   A4 per parete", "\"nome\""})
            QVERIFY2(help.contains(QString::fromUtf8(text)), text);
    }
};

int main(int argc, char** argv) {
    // Has to exist before TestSheet paints its pages, since Qt needs it for fonts. TestSheetOption
    // starts separate programs and does not depend on it.
    QGuiApplication application(argc, argv);
    TestSheet sheet;
    TestSheetOption option;
    // A single bar evaluates both sides, so both classes run even when one fails; a double bar
    // would skip the second after a failure. The result is 0 when neither has failures.
    return QTest::qExec(&sheet, argc, argv) | QTest::qExec(&option, argc, argv);
}
#include "tst_sheet.moc"
