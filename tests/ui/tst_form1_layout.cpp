// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's look as a user meets it: where every control stands, what
// it says, its font, colours and border, the focus chain under the Tab key,
// the menu bar, the window's frame, and the drawing around the wall sketch.
// Expected values are written out here in pixels, from the window's design.

#include "ui/Form1.h"
#include "ui/Version.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using namespace brivanto;

namespace {

// How a control looks beyond its place, text and font.
enum Look : unsigned {
    Plain = 0,
    Opaque = 1 << 0, // a label that fills its rectangle
    RedText = 1 << 1,
    WhiteBack = 1 << 2, // the window-background colour of text fields
    FaceBack = 1 << 3,  // the button-face colour
    Border = 1 << 4,
    Right = 1 << 5, // text right-aligned
    Disabled = 1 << 6,
};

constexpr double kDefaultFont = 0; // the window's own font

const QString kTimes = QStringLiteral("Times New Roman");

QPalette defaults() {
    return QApplication::palette();
}

// A straight line of the drawing, end points in pixels of the client area.
struct Segment {
    int x1, y1, x2, y2;
};

// A bar's outline as painted: columns left..right, rows top..bottom.
struct Outline {
    int left, top, right, bottom;
};

} // namespace

class TestForm1Layout : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;

    QWidget* canvas() const { return form->canvas(); }
    QWidget* find(const QString& name) const { return form->findChild<QWidget*>(name); }

    QString focusName() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    }

    // Sets the layer count as a user does: into the box, select all, type.
    void typeLayerCount(const QString& count) {
        QLineEdit* box = form->controls().Combo1->lineEdit();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, count);
        QCOMPARE(form->controls().Combo1->currentText(), count);
    }

    // The font checks shared by the window's controls and the panels' ones.
    void checkFont(QWidget* widget, double points, bool bold) {
        const QFont font = widget->font();
        if (points == kDefaultFont) {
            QCOMPARE(font, canvas()->font());
        } else {
            QCOMPARE(font.family(), kTimes);
            QCOMPARE(font.pointSizeF(), points);
            QCOMPARE(font.bold(), bold);
            QVERIFY(!font.italic());
            QVERIFY(!font.underline());
            QVERIFY(!font.strikeOut());
            // Each design size is a whole number of pixels at 96 dots per
            // inch, and the face found must be Times New Roman's metrics.
            const QFontInfo found(font);
            QCOMPARE(found.pointSizeF(), points);
            QVERIFY2(found.family() == kTimes || found.family() == "Liberation Serif",
                     qPrintable(found.family()));
        }
    }

    void checkLook(QWidget* widget, unsigned look) {
        const QPalette& p = widget->palette();
        QCOMPARE(widget->isEnabled(), (look & Disabled) == 0);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->palette().color(label->foregroundRole()),
                     (look & RedText) ? QColor(Qt::red) : defaults().color(QPalette::WindowText));
            QCOMPARE(label->autoFillBackground(), (look & Opaque) != 0);
            if (look & Opaque)
                QCOMPARE(p.color(label->backgroundRole()),
                         (look & WhiteBack) ? defaults().color(QPalette::Base)
                                            : defaults().color(QPalette::Window));
            QCOMPARE(label->frameShape() != QFrame::NoFrame, (look & Border) != 0);
            if (look & Border) {
                // The border is drawn in a frame colour, whatever colour the text
                // has, and stands out from the window around it.
                const QColor around = label->parentWidget()->palette().color(QPalette::Window);
                const QImage image = label->grab().toImage();
                for (QPoint edge : {QPoint(0, image.height() / 2), QPoint(image.width() / 2, 0),
                                    QPoint(image.width() - 1, image.height() / 2),
                                    QPoint(image.width() / 2, image.height() - 1)}) {
                    const QColor c = image.pixelColor(edge);
                    QVERIFY2(c != around, "no border drawn");
                    QVERIFY2(!(c.red() > 200 && c.green() < 80 && c.blue() < 80), "a red border");
                }
            }
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
                     (look & Right) ? Qt::AlignRight : Qt::AlignLeft);
            QCOMPARE(label->alignment() & Qt::AlignVertical_Mask, Qt::AlignTop);
            QVERIFY(!label->wordWrap());
        } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(p.color(QPalette::Text),
                     (look & RedText) ? QColor(Qt::red) : defaults().color(QPalette::Text));
            QCOMPARE(p.color(QPalette::Base), (look & FaceBack) ? defaults().color(QPalette::Button)
                                                                : defaults().color(QPalette::Base));
            QCOMPARE(box->hasFrame(), (look & Border) != 0);
            QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask,
                     (look & Right) ? Qt::AlignRight : Qt::AlignLeft);
            QVERIFY(!box->isReadOnly());
        }
    }

    // How many separate bands of rows inside a button hold its caption. The
    // face may shade from top to bottom, so each row is measured against its
    // own start, just inside the bevel.
    static int captionLines(QPushButton* button) {
        const QImage image = button->grab().toImage();
        constexpr int inset = 5;
        int lines = 0;
        bool inLine = false;
        for (int y = inset; y < image.height() - inset; ++y) {
            const int face = qGray(image.pixel(inset, y));
            bool ink = false;
            for (int x = inset; x < image.width() - inset && !ink; ++x)
                ink = std::abs(qGray(image.pixel(x, y)) - face) > 40;
            if (ink && !inLine)
                ++lines;
            inLine = ink;
        }
        return lines;
    }

private slots:
    void initTestCase() { QVERIFY(QApplication::setStyle(QStringLiteral("Windows"))); }
    void init() {
        form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void controlsOnTheWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<unsigned>("look");

        auto row = [](const char* name, const char* kind, QRect geometry, const QString& text,
                      double points, unsigned look, bool bold = false) {
            QTest::newRow(name) << QString(name) << QString(kind) << geometry << text << points
                                << bold << look;
        };
        row("Label5", "QLabel", {30, 90, 129, 15}, "Temperatura Abitazione", kDefaultFont, Opaque);
        row("Label1", "QLabel", {64, 120, 25, 23}, "T1=", 12, Plain);
        row("TT1", "QLineEdit", {102, 120, 39, 23}, "20", 12, Border | Right);
        row("Label2", "QLabel", {236, 122, 25, 23}, "T2=", 12, Plain);
        row("TT2", "QLineEdit", {270, 122, 39, 23}, "5", 12, Border | Right);
        row("Label6", "QLabel", {312, 124, 113, 15}, "Temperatura Esterna", kDefaultFont, Opaque);
        row("TMqP", "QLineEdit", {266, 162, 43, 23}, "27", 12, Border | Right);
        row("Label8", "QLabel", {234, 164, 29, 23}, "m2=", 12, Plain);
        row("Label9", "QLabel", {314, 168, 111, 17}, "Metri quadrati parete", kDefaultFont, Opaque);
        row("Combo1", "QComboBox", {336, 192, 59, 21}, "1", kDefaultFont, Plain);
        row("Label13", "QLabel", {232, 194, 101, 23}, "n. Strati Parete=", 12, Plain);
        // The load step has already replaced the design caption "0 W".
        row("LPerdite", "QLabel", {334, 244, 93, 25}, "405 W", 12,
            Opaque | RedText | WhiteBack | Border | Right);
        row("Label15", "QLabel", {234, 246, 101, 19}, "PERDITE = ", 14.25, Opaque | RedText);
        row("Label11_0", "QLabel", {12, 288, 293, 17}, "Sp (cm)= Spessore  parete", kDefaultFont,
            Opaque);
        row("Label10_0", "QLabel", {10, 308, 291, 17},
            QString::fromUtf16(u"Lamba (W/m K)= Conduttivit\u00e0 termica materiale della parete"),
            kDefaultFont, Opaque);
        row("Command3", "QPushButton", {440, 342, 81, 67}, "Consulta Lamba Materiali", 12, Plain);
        row("Command1", "QPushButton", {440, 412, 81, 63}, "Salva Dati", 12, Disabled);
        row("Command2", "QPushButton", {440, 478, 81, 63}, "CHIUDI", 12, Plain);
        row("Label3", "QLabel", {258, 78, 15, 23}, "Q", 12, Plain, true);
    }
    void controlsOnTheWindow() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(unsigned, look);

        QWidget* widget = find(name);
        QVERIFY2(widget, qPrintable(name));
        QVERIFY(widget->inherits(qPrintable(kind)));
        QCOMPARE(widget->parentWidget(), canvas());
        QCOMPARE(widget->geometry(), geometry);
        QVERIFY(widget->isVisible());

        if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->textFormat() == Qt::RichText, false);
        } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(box->text(), text);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QCOMPARE(combo->currentText(), text);
            QVERIFY(combo->isEditable());
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // A caption that wraps is a word-wrapped label on the button.
            const auto* wrapped = button->findChild<QLabel*>();
            QCOMPARE(wrapped ? wrapped->text() : button->text(), text);
            QCOMPARE(wrapped != nullptr, name == QLatin1String("Command3"));
            if (wrapped) {
                QVERIFY(wrapped->wordWrap());
                QCOMPARE(button->accessibleName(), text);
            }
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
        checkFont(widget, points, bold);
        checkLook(widget, look);

        // The small captions show whole: their ink stays inside the label.
        if (auto* label = qobject_cast<QLabel*>(widget); label && points == kDefaultFont) {
            const QFontMetrics metrics(label->font());
            const QRect ink = metrics.tightBoundingRect(text);
            QVERIFY2(ink.right() < label->contentsRect().width(),
                     qPrintable(QString("%1 wide in %2").arg(ink.right() + 1).arg(label->width())));
            QVERIFY2(metrics.height() <= label->height(), qPrintable(name));
        }
    }

    // The window's own font is a small dialog font: the small labels' heights
    // are made for it.
    void windowFontIsSmall() {
        const QFont font = canvas()->font();
        QCOMPARE(font.family(), QString("Arial"));
        QCOMPARE(font.pointSizeF(), 8.0);
        QCOMPARE(font.hintingPreference(), QFont::PreferFullHinting);
        QVERIFY(QFontMetrics(font).height() <= 15);
        // The menu bar keeps the platform's menu font.
        QVERIFY(form->menuBar()->font() != font);
    }

    void captionsWrapOnlyWhereTheyMust_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lines");
        QTest::newRow("Consulta Lamba Materiali") << "Command3" << 3;
        QTest::newRow("Salva Dati") << "Command1" << 1;
        QTest::newRow("CHIUDI") << "Command2" << 1;
    }
    void captionsWrapOnlyWhereTheyMust() {
        QFETCH(QString, name);
        QFETCH(int, lines);
        auto* button = qobject_cast<QPushButton*>(find(name));
        QVERIFY(button);
        QCOMPARE(captionLines(button), lines);
    }

    void panels_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("layer 1, left, first row") << 0 << QRect(4, 336, 215, 69);
        QTest::newRow("layer 2, right, first row") << 1 << QRect(220, 336, 215, 69);
        QTest::newRow("layer 3, left, second row") << 2 << QRect(4, 406, 215, 69);
        QTest::newRow("layer 4, right, second row, 2 pixels lower")
            << 3 << QRect(220, 408, 215, 69);
        QTest::newRow("layer 5, left, third row") << 4 << QRect(4, 474, 215, 69);
        QTest::newRow("layer 6, right, third row") << 5 << QRect(220, 474, 215, 69);
    }
    void panels() {
        QFETCH(int, index);
        QFETCH(QRect, geometry);
        QFrame* frame = form->controls().Frame1[std::size_t(index)];
        QCOMPARE(frame->objectName(), QString("Frame1_%1").arg(index));
        QCOMPARE(frame->parentWidget(), canvas());
        QCOMPARE(frame->geometry(), geometry);
        QVERIFY(frame->frameShape() != QFrame::NoFrame); // a border, and no caption
        QCOMPARE(QString(frame->metaObject()->className()), QString("QFrame"));
        QCOMPARE(frame->isVisible(), index == 0); // the load step showed one layer
    }

    void panelControls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points");
        QTest::addColumn<unsigned>("look");
        QTest::addColumn<QString>("accessibleName");

        // Per panel: top of Label12, top of TSp, left and width of TMateriale.
        const int label12Top[] = {36, 36, 36, 34, 36, 34};
        const int tspTop[] = {36, 34, 34, 34, 34, 34};
        const int materialeLeft[] = {8, 2, 6, 2, 2, 2};
        const int materialeWidth[] = {139, 149, 93, 151, 143, 149};
        for (int i = 0; i < 6; ++i) {
            const int layer = i + 1;
            auto row = [i](const char* control, const char* kind, QRect geometry,
                           const QString& text, double points, unsigned look,
                           const QString& accessible = QString()) {
                const QString name = QString("%1_%2").arg(control).arg(i);
                QTest::newRow(qPrintable(name)) << name << i << QString(kind) << geometry << text
                                                << points << look << accessible;
            };
            row("Label14", "QLabel", {6, 24, 67, 23},
                QString::number(layer) + QString::fromUtf16(u"\u00b0 STRATO"), 9.75, Plain);
            row("Label7", "QLabel", {82, 14, 63, 23}, "Lamda=", 12, Plain);
            row("TLamda", "QLineEdit", {154, 10, 55, 23}, "0.1", 12, Border | Right,
                QString::fromUtf16(u"Conduttivit\u00e0 strato %1 (W/m K)").arg(layer));
            row("Label12", "QLabel", {82, label12Top[i], 71, 23}, "Sp=", 12, Plain);
            row("TSp", "QLineEdit", {154, tspTop[i], 55, 23}, "10", 12, Border | Right,
                QString("Spessore strato %1 (cm)").arg(layer));
            row("TMateriale", "QLineEdit", {materialeLeft[i], 54, materialeWidth[i], 11},
                "Materiale", 8.25, FaceBack, QString("Materiale strato %1").arg(layer));
        }
    }
    void panelControls() {
        QFETCH(QString, name);
        QFETCH(int, panel);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(double, points);
        QFETCH(unsigned, look);
        QFETCH(QString, accessibleName);

        QWidget* widget = find(name);
        QVERIFY2(widget, qPrintable(name));
        QVERIFY(widget->inherits(qPrintable(kind)));
        QCOMPARE(widget->parentWidget(), form->controls().Frame1[std::size_t(panel)]);
        QCOMPARE(widget->geometry(), geometry);
        QVERIFY(widget->isVisibleTo(widget->parentWidget()));
        if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), text);
        else
            QCOMPARE(qobject_cast<QLineEdit*>(widget)->text(), text);
        checkFont(widget, points, false);
        checkLook(widget, look);
        if (!accessibleName.isEmpty())
            QCOMPARE(widget->accessibleName(), accessibleName);
        // The degree sign and the a-grave are in the face, not drawn as boxes.
        QVERIFY(QFontMetrics(widget->font()).inFont(QChar(0x00b0)));
    }

    void inputsHaveAccessibleNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::newRow("TT1") << "TT1"
                             << "Temperatura interna T1";
        QTest::newRow("TT2") << "TT2"
                             << "Temperatura esterna T2";
        QTest::newRow("TMqP") << "TMqP"
                              << "Superficie parete (m2)";
        QTest::newRow("Combo1") << "Combo1"
                                << "Numero di strati";
    }
    void inputsHaveAccessibleNames() {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        QWidget* widget = find(name);
        QVERIFY(widget);
        QCOMPARE(widget->accessibleName(), accessibleName);
    }

    // Tab from TT2, where the focus starts, through the visible and enabled
    // controls in tab-index order, and round to TT2 again; Shift+Tab goes back.
    void focusChain_data() {
        QTest::addColumn<QString>("layers");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QStringList>("chain");
        const QStringList head{"TT2", "TT1", "TMqP", "Combo1"};
        const QStringList tail{"Command2", "Command3"};
        QTest::newRow("one layer")
            << "1" << false
            << head + QStringList{"TSp_0", "TLamda_0"} + tail + QStringList{"TMateriale_0", "TT2"};
        QTest::newRow("three layers")
            << "3" << false
            << head + QStringList{"TSp_0", "TLamda_0", "TLamda_1", "TSp_1", "TSp_2", "TLamda_2"} +
                   tail + QStringList{"TMateriale_0", "TMateriale_1", "TMateriale_2", "TT2"};
        const QStringList six =
            head +
            QStringList{"TSp_0",    "TLamda_0", "TLamda_1", "TSp_1",    "TSp_2",    "TLamda_2",
                        "TLamda_3", "TSp_3",    "TSp_4",    "TLamda_4", "TLamda_5", "TSp_5"} +
            tail + QStringList{"TMateriale_0", "TMateriale_1", "TMateriale_2", "TMateriale_3",
                               "TMateriale_4", "TMateriale_5", "TT2"};
        QTest::newRow("six layers") << "6" << false << six;
        QStringList back(six.rbegin(), six.rend());
        QTest::newRow("six layers, Shift+Tab") << "6" << true << back;
    }
    void focusChain() {
        QFETCH(QString, layers);
        QFETCH(bool, backwards);
        QFETCH(QStringList, chain);

        QCOMPARE(focusName(), QString("TT2")); // where the window opens
        if (layers != "1") {
            typeLayerCount(layers);
            form->controls().TT2->setFocus(Qt::MouseFocusReason);
        }
        QCOMPARE(focusName(), QString("TT2"));
        QStringList visited{focusName()};
        for (qsizetype k = 1; k < chain.size(); ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            backwards ? Qt::ShiftModifier : Qt::NoModifier);
            visited << focusName();
        }
        QCOMPARE(visited, chain);
    }

    // Enter and Escape press no button: none is the default or the cancel one.
    void enterAndEscapePressNoButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void enterAndEscapePressNoButton() {
        QFETCH(int, key);
        QSignalSpy ended(form.get(), &Form1::endRequested);
        QSignalSpy catalogue(form->controls().Command3, &QPushButton::clicked);
        QTest::keyClick(form->controls().TT2, Qt::Key(key));
        QCOMPARE(ended.count(), 0);
        QCOMPARE(catalogue.count(), 0);
        QVERIFY(form->isVisible());
        QVERIFY(form->isEnabled());
    }

    void menuBar() {
        const QList<QAction*> items = form->menuBar()->actions();
        QStringList captions;
        for (QAction* item : items) {
            captions << item->text();
            QVERIFY(!item->menu()); // no sub-items
            QVERIFY(item->isEnabled());
            QVERIFY(item->isVisible());
            QVERIFY(item->shortcut().isEmpty());
            QVERIFY(!item->text().contains('&')); // no access key
        }
        QCOMPARE(captions, QStringList({"Esci", "Info"}));
        QVERIFY(form->menuBar()->isVisible());
    }

    void windowFrame() {
        QCOMPARE(form->windowTitle(), QString("Brivanto (Pivra)- ") + QString::fromUtf8(kAddress));
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::CustomizeWindowHint); // only the buttons asked for
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::MSWindowsFixedSizeDialogHint);
        QCOMPARE(form->windowType(), Qt::Window);

        // The client area lies below the menu bar, 524 by 545 pixels.
        QCOMPARE(canvas()->size(), QSize(524, 545));
        const QPoint clientTop = canvas()->mapTo(form.get(), QPoint(0, 0));
        QCOMPARE(clientTop, QPoint(0, form->menuBar()->height()));
        QVERIFY(form->menuBar()->height() > 0);
        QCOMPARE(form->size(), QSize(524, 545 + form->menuBar()->height()));
    }

    void cannotBeResized() {
        const QSize size = form->size();
        QCOMPARE(form->minimumSize(), size);
        QCOMPARE(form->maximumSize(), size);
        form->resize(800, 700);
        QCOMPARE(form->size(), size);
        form->resize(300, 200);
        QCOMPARE(form->size(), size);
        QCOMPARE(canvas()->size(), QSize(524, 545));
    }

    // The static drawing and the bars, found in the painted client area. The
    // drawing never moves: a different wall leaves it where it was.
    void drawing_data() {
        QTest::addColumn<QString>("layers");
        QTest::addColumn<QString>("firstThickness");
        QTest::addColumn<QList<int>>("bars"); // left, width of each visible bar
        QTest::newRow("at start") << "1"
                                  << "10" << QList<int>{178, 5};
        QTest::newRow("six layers, the first 40 cm")
            << "6"
            << "40" << QList<int>{178, 20, 198, 5, 203, 5, 208, 5, 213, 5, 218, 5};
    }
    void drawing() {
        QFETCH(QString, layers);
        QFETCH(QString, firstThickness);
        QFETCH(QList<int>, bars);

        if (layers != "1")
            typeLayerCount(layers);
        QLineEdit* first = form->controls().TSp[0];
        first->setFocus();
        QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(first, firstThickness);

        const QImage image = canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(524, 545));
        const QRgb inkColour = defaults().color(QPalette::WindowText).rgb();
        const QRgb ground = defaults().color(QPalette::Window).rgb();
        auto ink = [&](int x, int y) { return image.pixel(x, y) == inkColour; };
        auto inkNear = [&](int x, int y, bool alongX) {
            for (int d = -1; d <= 1; ++d)
                if (alongX ? ink(x, y + d) : ink(x + d, y))
                    return true;
            return false;
        };

        QList<Outline> outlines;
        QSet<int> barColumns;
        for (qsizetype k = 0; k + 1 < bars.size(); k += 2) {
            const Outline o{bars[k], 62, bars[k] + bars[k + 1] - 1, 276};
            outlines << o;
            barColumns << o.left << o.right;
        }

        // Line1: across the whole client area at the bars' feet, and nothing
        // just below it.
        for (int x = 0; x < 524; ++x) {
            QVERIFY2(ink(x, 276), qPrintable(QString("Line1 at x=%1").arg(x)));
            QVERIFY2(image.pixel(x, 277) == ground,
                     qPrintable(QString("below Line1, x=%1").arg(x)));
        }

        // The arrow: the shaft Shape2, outline only, and the head.
        for (int x = 172; x <= 214; ++x) {
            QVERIFY(ink(x, 82));
            QVERIFY(ink(x, 94));
        }
        for (int y = 82; y <= 94; ++y)
            QVERIFY(ink(172, y));
        for (int y = 83; y <= 93; ++y)
            for (int x = 173; x <= 213; ++x)
                if (!barColumns.contains(x))
                    QVERIFY2(image.pixel(x, y) == ground,
                             qPrintable(QString("inside the shaft at %1,%2").arg(x).arg(y)));
        for (int y = 78; y <= 100; ++y)
            QVERIFY2(ink(214, y), qPrintable(QString("Line5 at y=%1").arg(y)));

        // The slanted lines: ink on (or next to) the ideal line at every step.
        const QList<Segment> slanted{
            {214, 76, 250, 86},  // Line3, upper side of the head
            {214, 100, 250, 88}, // Line4, lower side
            {0, 6, 242, 76},     // Line2, the band's lower edge
            {2, 0, 242, 68},     // Line6, its upper edge
            {242, 76, 240, 66},  // Line7, closing the band
        };
        for (const Segment& s : slanted) {
            const bool alongX = std::abs(s.x2 - s.x1) >= std::abs(s.y2 - s.y1);
            if (alongX) {
                for (int x = std::min(s.x1, s.x2) + 1; x < std::max(s.x1, s.x2); ++x) {
                    const double y = s.y1 + double(s.y2 - s.y1) * (x - s.x1) / (s.x2 - s.x1);
                    QVERIFY2(
                        inkNear(x, int(std::lround(y)), true),
                        qPrintable(QString("line to %1,%2 at x=%3").arg(s.x2).arg(s.y2).arg(x)));
                }
            } else {
                for (int y = std::min(s.y1, s.y2) + 1; y < std::max(s.y1, s.y2); ++y) {
                    const double x = s.x1 + double(s.x2 - s.x1) * (y - s.y1) / (s.y2 - s.y1);
                    QVERIFY2(
                        inkNear(int(std::lround(x)), y, false),
                        qPrintable(QString("line to %1,%2 at y=%3").arg(s.x2).arg(s.y2).arg(y)));
                }
            }
        }
        // The two sides of the head end apart at the tip, and the band is open
        // between its edges.
        QVERIFY(!ink(250, 87));
        for (int y = 35; y <= 39; ++y) // Line6 passes x=120 near y=33, Line2 near y=41
            QVERIFY(image.pixel(120, y) == ground);

        // The bars: each outline whole, and nothing where a hidden bar would be.
        for (const Outline& o : outlines) {
            for (int y = o.top; y <= o.bottom; ++y) {
                QVERIFY2(ink(o.left, y), qPrintable(QString("bar at %1, y=%2").arg(o.left).arg(y)));
                QVERIFY2(ink(o.right, y),
                         qPrintable(QString("bar to %1, y=%2").arg(o.right).arg(y)));
            }
            for (int x = o.left; x <= o.right; ++x) {
                QVERIFY(ink(x, o.top));
                QVERIFY(ink(x, o.bottom));
            }
        }
        const int pastLastBar = outlines.last().right + 1;
        for (int x = pastLastBar; x < pastLastBar + 5; ++x) // a hidden bar's width
            QVERIFY2(image.pixel(x, 200) == ground, qPrintable(QString("x=%1").arg(x)));
        QVERIFY(image.pixel(178, 61) == ground); // no bar reaches above its top
    }

    void windowIcon() {
        const QIcon icon = form->windowIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        for (int size : {16, 32, 48, 128})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        // The picture, not a blank: its middle is opaque, its corner clear.
        const QImage image = icon.pixmap(QSize(48, 48)).toImage();
        QCOMPARE(image.size(), QSize(48, 48));
        QCOMPARE(qAlpha(image.pixel(24, 24)), 255);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }
};

QTEST_MAIN(TestForm1Layout)
#include "tst_form1_layout.moc"
