// SPDX-License-Identifier: GPL-3.0-or-later
// The technician's window typed as a user types: every field and layer cell
// with real key events, layers added with the keyboard, the wall saved with
// Ctrl+S; then the built brivanto-calc computes the saved row, and every
// result the window shows is its cell, every one it leaves empty is empty
// there too and says why. The sheet the window prints reads as brivanto-calc
// --scheda's for the saved row.

#include "physics/Outputs.h"
#include "text/Csv.h"
#include "verifiche/Window.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <sstream>

using namespace brivanto;
using physics::Column;

namespace {

// A wall as typed: "column=text" for the form, and for each layer
// "column=text" cells, "|" apart.
struct Typed {
    QStringList fields;
    QList<QStringList> layers;
};

QByteArray run(const QString& program, const QStringList& arguments, int* status = nullptr) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(120000);
    if (status)
        *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput();
}

// brivanto-calc's header and the row's cells.
QHash<QString, QString> calcCells(const QByteArray& output) {
    std::istringstream in(output.toStdString());
    text::CsvReader reader(in);
    text::CsvRow row;
    QHash<QString, QString> cells;
    if (!reader.next(row))
        return cells;
    QStringList header;
    for (const std::string_view cell : row.cells)
        header << QString::fromUtf8(cell.data(), qsizetype(cell.size()));
    if (!reader.next(row))
        return cells;
    for (qsizetype c = 0; c < header.size(); ++c)
        cells[header[c]] = c < qsizetype(row.cells.size())
                               ? QString::fromUtf8(row.cells[std::size_t(c)].data(),
                                                   qsizetype(row.cells[std::size_t(c)].size()))
                               : QString();
    return cells;
}

Column columnNamed(const QString& name) {
    return physics::columnOf(physics::fieldNamed(name.toStdString()).value());
}

// A timber frame that condenses, its layers from the materials file.
const QStringList kFrame{"nome=Telaio",
                         "zona=E",
                         "T1=20",
                         "T2=-5",
                         "m2=12",
                         "ur_interna=65",
                         "ur_esterna=80",
                         "strati=3",
                         "materiale1=Lastra in gesso rivestito tipo DF",
                         "sp1=1,25",
                         "materiale2=Lana minerale 035 densità 20",
                         "sp2=16",
                         "materiale3=Pannello OSB",
                         "sp3=1,5"};

void setTexts(verifiche::Window& window, const QStringList& texts) {
    for (const QString& typed : texts)
        window.setText(physics::fieldNamed(typed.section(u'=', 0, 0).toStdString()).value(),
                       typed.section(u'=', 1));
}

// What the window shows in the checks' box and on screen in each drawing,
// once every update asked for is painted.
struct Shown {
    QString checks;
    QList<QImage> drawings;
};

Shown shownBy(verifiche::Window& window) {
    // What is waiting to be repainted, and that only, as the next frame paints it.
    QCoreApplication::processEvents();
    QEvent frame(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window.windowHandle(), &frame);
    Shown shown;
    shown.checks = window.findChild<QTextEdit*>()->toPlainText();
    for (const QString& name :
         {QStringLiteral("Sezione dell'elemento"), QStringLiteral("Diagramma di Glaser")})
        for (QWidget* drawing : window.findChildren<QWidget*>())
            if (drawing->accessibleName() == name) {
                const QPoint at = drawing->mapTo(&window, QPoint(0, 0));
                shown.drawings << window.screen()
                                      ->grabWindow(window.winId(), at.x(), at.y(), drawing->width(),
                                                   drawing->height())
                                      .toImage();
            }
    return shown;
}

} // namespace

class TestVerificheWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Replaces what a box holds with `text`, key by key.
    static void typeInto(QWidget* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        // A letter with no key of its own ("à") comes as a key event with its text,
        // as an input method gives it.
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(box, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // A layer's cell: F2 opens its editor, the text replaces what it held,
    // Return puts it in the cell.
    static void typeIntoCell(QTableWidget* table, int row, int column, const QString& text) {
        table->setFocus();
        table->setCurrentCell(row, column);
        QTest::keyClick(table, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != table);
        typeInto(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    static int tableColumn(QTableWidget* table, const QString& name) {
        for (int c = 0; c < table->columnCount(); ++c)
            if (table->horizontalHeaderItem(c)->text() == name)
                return c;
        return -1;
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Edits one after the other leave on screen what a window opened on the
    // wall they make shows: the lines of the checks that changed set again,
    // those that went removed, and each drawing repainted where it changed.
    void editsShowWhatTheWallShowsAfresh_data() {
        QTest::addColumn<QStringList>("edits");
        QTest::newRow("T1 typed") << QStringList{"T1=2", "T1=21", "T1=18"};
        QTest::newRow("T2 key by key") << QStringList{"T2=-5,5", "T2=-55", "T2=-", "T2=3"};
        QTest::newRow("checks go and come back")
            << QStringList{"sp2=x", "ur_esterna=", "sp2=16", "ur_esterna=90"};
        QTest::newRow("a note comes and goes") << QStringList{"m2=1.250", "m2=12"};
        QTest::newRow("layers taken away and added")
            << QStringList{"strati=1", "strati=2", "T2=-10", "strati=3"};
        QTest::newRow("the condensing layer moved inside")
            << QStringList{"materiale1=Pannello OSB", "sp1=1,5",
                           "materiale3=Lastra in gesso rivestito tipo DF", "sp3=1,25"};
    }

    void editsShowWhatTheWallShowsAfresh() {
        QFETCH(QStringList, edits);
        verifiche::Window edited;
        edited.resize(1360, 860);
        QVERIFY(edited.useMaterials(QStringLiteral(BRIVANTO_MATERIALS_FILE)));
        setTexts(edited, kFrame);
        edited.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edited));
        const QString before = shownBy(edited).checks;
        bool changed = false;
        for (const QString& edit : edits) {
            const QString name = edit.section(u'=', 0, 0);
            if (QLineEdit* box = edited.fieldEdit(columnNamed(name))) {
                // Typed at a person's pace: each key's repaint before the next.
                box->setFocus();
                box->clear();
                for (const QChar c : edit.section(u'=', 1)) {
                    QTest::keyClick(box, char(c.unicode()));
                    changed = shownBy(edited).checks != before || changed;
                }
            } else {
                setTexts(edited, {edit});
            }
            changed = shownBy(edited).checks != before || changed;
        }
        const Shown after = shownBy(edited);

        verifiche::Window afresh;
        afresh.resize(1360, 860);
        QVERIFY(afresh.useMaterials(QStringLiteral(BRIVANTO_MATERIALS_FILE)));
        for (std::size_t f = 0; f < physics::kFields; ++f)
            afresh.setText(f, QString::fromStdString(edited.texts()[f]));
        afresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&afresh));
        const Shown expected = shownBy(afresh);

        QVERIFY2(changed, "the edits change no check: the row is wrong");
        QCOMPARE(after.checks, expected.checks);
        QCOMPARE(after.drawings.size(), 2);
        QCOMPARE(expected.drawings.size(), 2);
        for (int d = 0; d < 2; ++d)
            QVERIFY2(after.drawings[d] == expected.drawings[d], d ? "Glaser" : "section");
    }

    void typedWallIsWhatBrivantoCalcComputes_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QList<QStringList>>("layers");
        QTest::addColumn<bool>("climate");
        QTest::addColumn<QString>("condenses"); // the fixture's own check: condensa_interstiziale
        // An external thermal insulation composite system on a hollow brick wall,
        // with layers from the materials file and others typed whole.
        QTest::newRow("ETICS")
            << QStringList{"nome=Parete ETICS su laterizio",
                           "elemento=parete",
                           "zona=E",
                           "intervento=nuova",
                           "T1=20",
                           "T2=-5",
                           "m2=30,5",
                           "ur_esterna=80",
                           "irradianza=300",
                           "orientamento=Sud"}
            << QList<QStringList>{{"materiale=Intonaco minerale per esterni", "sp=1,5"},
                                  {"materiale=Laterizio forato", "sp=25", "lamda=0,36",
                                   "densita=800", "calore=840", "mu=7"},
                                  {"materiale=EPS 100", "sp=12", "lamda=0,035", "densita=20",
                                   "calore=1450", "mu=60"},
                                  {"materiale=Intonaco minerale per esterni", "sp=1"}}
            << false << QString();
        QTest::newRow("copertura")
            << QStringList{"nome=Copertura in X-lam",
                           "elemento=copertura",
                           "gradi_giorno=2404",
                           "intervento=riqualificazione",
                           "T1=20",
                           "T2=-8",
                           "m2=64",
                           "ur_interna=55",
                           "ur_esterna=85",
                           "irradianza=290"}
            << QList<QStringList>{{"materiale=Pannello X-lam in legno a strati incrociati",
                                   "sp=14"},
                                  {"materiale=fibra di cellulosa insufflata 50", "sp=20"},
                                  {"materiale=Pannello rigido in fibra di legno 250", "sp=6"},
                                  {"aria=ventilata", "sp=4"}}
            << false << QString();
        // A timber frame with its vapour-tight board outside: it condenses, and
        // the monthly balance of a climate year judges it.
        QTest::newRow("condensa")
            << QStringList{"nome=Telaio con OSB all'esterno",
                           "zona=E",
                           "T1=20",
                           "T2=-5",
                           "m2=12",
                           "ur_interna=65",
                           "ur_esterna=80",
                           "condensa_ammissibile=500",
                           "orientamento=N"}
            << QList<QStringList>{{"materiale=Lastra in gesso rivestito tipo DF", "sp=1,25"},
                                  {"materiale=Lana minerale 035 densità 20", "sp=16"},
                                  {"materiale=Pannello OSB", "sp=1,5"}}
            << true << QStringLiteral("yes");
    }

    void typedWallIsWhatBrivantoCalcComputes() {
        QFETCH(QStringList, fields);
        QFETCH(QList<QStringList>, layers);
        QFETCH(bool, climate);
        QFETCH(QString, condenses);
        verifiche::Window window;
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(window.useMaterials(QStringLiteral(BRIVANTO_MATERIALS_FILE)));
        if (climate)
            QVERIFY(window.useClimate(QStringLiteral(BRIVANTO_CLIMATE_FILE)));

        for (const QString& typed : fields) {
            const QString name = typed.section(u'=', 0, 0);
            QLineEdit* box = window.fieldEdit(columnNamed(name));
            QVERIFY2(box, qPrintable(name));
            typeInto(box, typed.section(u'=', 1));
            QCOMPARE(box->text(), typed.section(u'=', 1));
        }
        // One layer at start; the others added with Alt+Insert.
        QTableWidget* table = window.layersTable();
        while (window.layerCount() < int(layers.size()))
            QTest::keyClick(&window, Qt::Key_Insert, Qt::AltModifier);
        QCOMPARE(window.layerCount(), int(layers.size()));
        for (int k = 0; k < int(layers.size()); ++k) {
            // The first layer starts with the window's own thickness and
            // conductivity; emptied, the conductivity comes from the file.
            if (k == 0)
                typeIntoCell(table, 0, tableColumn(table, QStringLiteral("lamdaN")), QString());
            for (const QString& cell : layers[k]) {
                const int column = tableColumn(table, cell.section(u'=', 0, 0) + u'N');
                QVERIFY2(column >= 0, qPrintable(cell));
                typeIntoCell(table, k, column, cell.section(u'=', 1));
                QCOMPARE(table->item(k, column)->text(), cell.section(u'=', 1));
            }
        }

        // Saved as a new sheet, then once more with Ctrl+S after one more edit.
        const QString saved = dir.filePath(QStringLiteral("%1.csv").arg(QTest::currentDataTag()));
        QVERIFY2(window.saveAs(saved), qPrintable(window.lastProblem()));
        typeInto(window.fieldEdit(Column::M2), QStringLiteral("31"));
        QVERIFY(window.windowTitle().endsWith(u'*'));
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(!window.windowTitle().endsWith(u'*'), qPrintable(window.lastProblem()));

        QStringList arguments{QStringLiteral("--materiali"),
                              QStringLiteral(BRIVANTO_MATERIALS_FILE)};
        if (climate)
            arguments << QStringLiteral("--clima") << QStringLiteral(BRIVANTO_CLIMATE_FILE);
        int status = 0;
        arguments << saved;
        const QHash<QString, QString> calc =
            calcCells(run(QStringLiteral(BRIVANTO_CALC_PROGRAM), arguments, &status));
        QCOMPARE(status, 0);

        QTableWidget* results = window.resultsTable();
        int shown = 0, missing = 0;
        for (int r = 0; r < results->rowCount(); ++r) {
            const QString name = results->item(r, 0)->text();
            const QString value = results->item(r, 1)->text();
            QVERIFY2(calc.contains(name), qPrintable(name));
            if (value.startsWith(QStringLiteral("— "))) {
                QVERIFY2(calc[name].isEmpty(), qPrintable(name + ": " + calc[name]));
                QVERIFY2(value.size() > 2, qPrintable(name));
                ++missing;
            } else {
                QCOMPARE(value, calc[name]);
                ++shown;
            }
        }
        // Every result column of the run is in the window.
        int columns = 0;
        for (const physics::OutputColumn& column : physics::outputColumns())
            columns += climate || !column.monthly;
        QCOMPARE(results->rowCount(), columns);
        QVERIFY(shown > missing);
        QVERIFY(!calc[QStringLiteral("verifica_u")].isEmpty());
        if (!condenses.isEmpty())
            QVERIFY2(calc[QStringLiteral("condensa_interstiziale")] != QStringLiteral("0"),
                     "the condensing wall does not condense: the fixture is wrong");
        // The checks speak of the window: its Glaser diagram is beside them,
        // not on a page.
        const QString checks = window.findChild<QTextEdit*>()->toPlainText();
        QVERIFY2(!checks.contains(QStringLiteral("pagina")), qPrintable(checks));
        if (!condenses.isEmpty())
            QVERIFY2(checks.contains(QStringLiteral("g/m² al giorno tra gli strati")),
                     qPrintable(checks));

        // The sheet: the same text as brivanto-calc --scheda for the saved row.
        sheet::SheetHeader header;
        header.project = "Casa Rossi";
        header.client = "Maria Rossi";
        header.place = "Forlì";
        header.technician = "ing. Niccolò Bianchi";
        header.date = "4 gennaio 2027";
        const QString own = dir.filePath(QStringLiteral("finestra.pdf"));
        const QString theirs = dir.filePath(QStringLiteral("calc.pdf"));
        QVERIFY2(window.printSheet(own, header), qPrintable(window.lastProblem()));
        run(QStringLiteral(BRIVANTO_CALC_PROGRAM),
            QStringList{QStringLiteral("--scheda"), theirs, QStringLiteral("--progetto"),
                        QStringLiteral("Casa Rossi"), QStringLiteral("--committente"),
                        QStringLiteral("Maria Rossi"), QStringLiteral("--localita"),
                        QStringLiteral("Forlì"), QStringLiteral("--tecnico"),
                        QStringLiteral("ing. Niccolò Bianchi"), QStringLiteral("--data"),
                        QStringLiteral("4 gennaio 2027")}
                << arguments,
            &status);
        QCOMPARE(status, 0);
        const QByteArray ownText = run(QStringLiteral("pdftotext"), {own, QStringLiteral("-")});
        const QByteArray theirText =
            run(QStringLiteral("pdftotext"), {theirs, QStringLiteral("-")});
        QVERIFY(ownText.contains("Casa Rossi"));
        QCOMPARE(ownText, theirText);
    }
};

QTEST_MAIN(TestVerificheWindow)
#include "tst_verifiche_window.moc"
