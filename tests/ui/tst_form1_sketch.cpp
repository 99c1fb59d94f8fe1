// SPDX-License-Identifier: GPL-3.0-or-later
// The layer panels and the painted cross-section of the real main window, as
// typing leaves them, and the result caption that the sketch must never touch.

#include "calc/HeatLoss.h"
#include "tests/ui/Pixels.h"
#include "tests/ui/Typing.h"
#include "ui/Form1.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSet>
#include <QTest>

#include <cmath>
#include <memory>

using namespace brivanto;
using testing::retype;

namespace {

// A row free of controls and of the static drawing across the whole window,
// crossed only by the bars' upright edges.
constexpr int kProbeRow = 230;

} // namespace

class TestForm1Sketch : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;

    const Form1Controls& c() const { return form->controls(); }

    QList<bool> panelsShown() const { return testing::panelsShown(*form); }

    // "n=3" types into the layer count, "2=8" into TSp(2), "l1=0,5" into
    // TLamda(1), "t1=", "t2=" and "a=" into the temperatures and the area.
    void type(const QString& step) {
        const qsizetype eq = step.indexOf('=');
        QVERIFY2(eq > 0, qPrintable(step));
        const QString box = step.left(eq);
        const QString text = step.mid(eq + 1);
        QLineEdit* target = nullptr;
        if (box == "n")
            target = c().Combo1->lineEdit();
        else if (box == "t1")
            target = c().TT1;
        else if (box == "t2")
            target = c().TT2;
        else if (box == "a")
            target = c().TMqP;
        else if (box.startsWith('l'))
            target = c().TLamda[std::size_t(box.mid(1).toInt())];
        else
            target = c().TSp[std::size_t(box.toInt())];
        retype(target, text);
    }

    // The first and last pixel column of bar i's outline, as the model places it.
    QPair<int, int> modelColumns(std::size_t i) const {
        const Bar& bar = form->sketch().bars[i];
        const int first = int(std::lround(double(bar.left)));
        const int end = int(std::lround(double(bar.left) + double(bar.width)));
        return {first, std::max(first, end - 1)};
    }

    QImage painted() const { return form->canvas()->grab().toImage(); }
    QRgb ink() const { return form->canvas()->palette().color(QPalette::WindowText).rgb(); }
    bool inked(const QImage& image, int x) const {
        return (image.pixel(x, kProbeRow) & 0xffffff) == (ink() & 0xffffff);
    }

    // The window as the screen shows it, after the repaints so far, against
    // the window painted afresh; the first pixel that differs, if any.
    QString screenAgainstFreshPaint() const {
        QApplication::processEvents();
        const QImage shown = form->screen()->grabWindow(form->winId()).toImage();
        return testing::firstDifference(shown, form->grab().toImage());
    }

private slots:
    void initTestCase() {
        QVERIFY(QApplication::setStyle(QStringLiteral("Windows")));
        // A steady cursor: a blink between the two pictures is no fault.
        QApplication::setCursorFlashTime(0);
    }
    void init() {
        form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    void panelsAndBars_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<bool>>("visible");
        // First and last column of each visible bar, in bar order.
        QTest::addColumn<QList<int>>("columns");

        const QList<bool> one{true, false, false, false, false, false};
        const QList<bool> two{true, true, false, false, false, false};
        const QList<bool> three{true, true, true, false, false, false};
        const QList<bool> all{true, true, true, true, true, true};
        QTest::newRow("as loaded") << QStringList{} << one << QList<int>{178, 182};
        QTest::newRow("three layers 10 30 8") << QStringList{"1=30", "2=8", "n=3"} << three
                                              << QList<int>{178, 182, 183, 197, 198, 201};
        QTest::newRow("six layers")
            << QStringList{"n=6"} << all
            << QList<int>{178, 182, 183, 187, 188, 192, 193, 197, 198, 202, 203, 207};
        QTest::newRow("width zero is one column")
            << QStringList{"1=0", "n=2"} << two << QList<int>{178, 182, 183, 183};
        // Bar 2 spans 183.5 to 184: both ends round to 184, still one column.
        QTest::newRow("under a pixel is one column") << QStringList{"1=1", "2=1", "n=3"} << three
                                                     << QList<int>{178, 182, 183, 183, 184, 184};
        // The box left at "7" keeps its bar: "7." and "7.5" are no number here.
        QTest::newRow("7.5 stays at the bar for 7")
            << QStringList{"n=2", "0=7.5"} << two << QList<int>{178, 181, 182, 186};
        QTest::newRow("bad TSp(2) while 5 to 2")
            << QStringList{"n=5", "0=20", "1=30", "2=", "n=2"}
            << QList<bool>{true, true, true, true, true, false}
            << QList<int>{178, 187, 188, 202, 203, 207, 208, 212, 213, 217};
        QTest::newRow("then mended") << QStringList{"n=5", "0=20", "1=30", "2=", "n=2", "2=12"}
                                     << two << QList<int>{178, 187, 188, 202};
        QTest::newRow("seven shows all, sizes none")
            << QStringList{"n=3", "n=7"} << all
            << QList<int>{178, 182, 183, 187, 188, 192, 193, 197, 198, 202, 203, 207};
        QTest::newRow("minus one hides nothing") << QStringList{"n=3", "0=20", "n=-1"} << three
                                                 << QList<int>{178, 187, 188, 192, 193, 197};
        // Bar 0 runs far past the window's edge: its right side is not drawn
        // at the border, and bar 1 lies wholly outside.
        QTest::newRow("clipped at the window's edge")
            << QStringList{"0=2000", "n=2"} << two << QList<int>{178, 1177, 1178, 1182};
    }

    void panelsAndBars() {
        QFETCH(QStringList, steps);
        QFETCH(QList<bool>, visible);
        QFETCH(QList<int>, columns);
        for (const QString& step : steps)
            type(step);

        const Sketch& sketch = form->sketch();
        QCOMPARE(panelsShown(), visible);
        QCOMPARE(QList<bool>(sketch.visible.begin(), sketch.visible.end()), visible);

        QList<int> fromModel;
        for (std::size_t i = 0; i < kMaxLayers; ++i)
            if (sketch.visible[i])
                fromModel << modelColumns(i).first << modelColumns(i).second;
        QCOMPARE(fromModel, columns);

        const QImage image = painted();
        QCOMPARE(image.size(), form->canvas()->size());
        const QSet<int> edges(columns.begin(), columns.end());
        const auto onSurface = [&](int x) { return x >= 0 && x < image.width(); };
        for (qsizetype b = 0; b < columns.size(); b += 2) {
            const int first = columns[b];
            const int last = columns[b + 1];
            for (int x : {first, last})
                if (onSurface(x))
                    QVERIFY2(inked(image, x), qPrintable(QString("no edge at column %1").arg(x)));
            for (int x = first + 1; x < last && onSurface(x); ++x)
                if (!edges.contains(x))
                    QVERIFY2(!inked(image, x), qPrintable(QString("ink inside at %1").arg(x)));
        }
        QVERIFY(!inked(image, columns.first() - 1));
        if (onSurface(columns.last() + 1))
            QVERIFY(!inked(image, columns.last() + 1));

        // Hidden bars are laid out but not painted.
        for (std::size_t i = 0; i < kMaxLayers; ++i) {
            if (sketch.visible[i])
                continue;
            for (int x : {modelColumns(i).first, modelColumns(i).second})
                if (onSurface(x) && !edges.contains(x))
                    QVERIFY2(!inked(image, x),
                             qPrintable(QString("hidden bar %1 at %2").arg(i).arg(x)));
        }
    }

    // Each cycle repaints only where something changed, and the text boxes and
    // captions repaint by themselves: what the screen shows must still be the
    // window as a whole repaint draws it, keystroke after keystroke.
    void screenShowsEveryChange_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("one layer grows and shrinks") << QStringList{"0=105", "0=1", "0=10"};
        QTest::newRow("six layers, the first 105 cm") << QStringList{"n=6", "0=105", "0=10"};
        // Under the temperatures, the area, the count, the result and its caption.
        QTest::newRow("a wall under the controls")
            << QStringList{"n=6", "0=300", "1=200", "2=150", "1=2", "0=10"};
        QTest::newRow("layers shown and hidden") << QStringList{"n=4", "n=6", "n=1", "n=3"};
        QTest::newRow("far off the window and back") << QStringList{"0=2000", "n=2", "0=10"};
        QTest::newRow("a failed sketch") << QStringList{"n=5", "2=", "n=2", "2=12"};
        QTest::newRow("while disabled") << QStringList{"n=6", "off", "0=80", "on", "0=5"};
    }
    void screenShowsEveryChange() {
        QFETCH(QStringList, steps);
        QCOMPARE(screenAgainstFreshPaint(), QString());
        for (const QString& step : steps) {
            if (step == "off" || step == "on")
                form->setEnabled(step == "on"); // as while the catalogue is open
            else
                type(step);
            QCOMPARE(screenAgainstFreshPaint(), QString());
        }
    }

    // Every keystroke in a thickness box resizes the bars.
    void keystrokeByKeystroke() {
        QLineEdit* box = c().TSp[0];
        retype(box, "");
        QTest::keyClicks(box, "3");
        QCOMPARE(form->sketch().bars[0].width, 1.5f);
        QImage image = painted();
        QVERIFY(inked(image, 178));
        QVERIFY(inked(image, 179));
        QVERIFY(!inked(image, 180));

        QTest::keyClicks(box, "0");
        QCOMPARE(form->sketch().bars[0].width, 15.0f);
        QCOMPARE(form->sketch().bars[1].left, 193.0f);
        image = painted();
        QVERIFY(inked(image, 178));
        QVERIFY(!inked(image, 179));
        QVERIFY(!inked(image, 191));
        QVERIFY(inked(image, 192));
    }

    void resultIsTheComputationAlone_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("hasResult");
        QTest::newRow("two layers, new conductivity") << QStringList{"n=2", "l1=0,5"} << true;
        QTest::newRow("count 7") << QStringList{"n=7"} << false;
        QTest::newRow("count 1e300") << QStringList{"n=1e300"} << false;
        QTest::newRow("empty count") << QStringList{"n="} << false;
        QTest::newRow("count abc") << QStringList{"n=abc"} << false;
        QTest::newRow("count -1") << QStringList{"n=-1"} << false;
        QTest::newRow("count 0") << QStringList{"n=0"} << false;
        QTest::newRow("count 2,5") << QStringList{"n=2,5"} << true;
        QTest::newRow("7.5 in a used box") << QStringList{"n=2", "0=7.5"} << true;
        QTest::newRow("negative thickness, used") << QStringList{"n=3", "1=-4"} << true;
        QTest::newRow("negative thickness, unused") << QStringList{"n=3", "3=-4"} << true;
        QTest::newRow("half thickness past singles, unused")
            << QStringList{"n=2", "4=1e39"} << true;
        QTest::newRow("left past singles") << QStringList{"1=6e38", "2=6e38"} << true;
        QTest::newRow("bad TSp(2) while 5 to 2") << QStringList{"n=5", "2=", "n=2"} << true;
        QTest::newRow("bad TSp(2) at 5") << QStringList{"n=5", "2="} << false;
        QTest::newRow("temperatures after a sketch failure")
            << QStringList{"3=-4", "t1=22", "t2=-3"} << true;
        QTest::newRow("area after a sketch failure") << QStringList{"n=7", "a=30", "n=1"} << true;
    }

    void resultIsTheComputationAlone() {
        QFETCH(QStringList, steps);
        QFETCH(bool, hasResult);
        for (const QString& step : steps) {
            type(step);
            QCOMPARE(c().LPerdite->text(),
                     QString::fromStdString(lossCaption(computeHeatLoss(form->texts()))));
        }
        QCOMPARE(!c().LPerdite->text().isEmpty(), hasResult);
    }
};

QTEST_MAIN(TestForm1Sketch)
#include "tst_form1_sketch.moc"
