// SPDX-License-Identifier: GPL-3.0-or-later
// What a cycle repaints, and how the wall drawing is painted at every scale.

#include "tests/ui/Pixels.h"
#include "ui/Form1Layout.h"
#include "ui/WallDrawing.h"

#include <QImage>
#include <QPainter>

#include <QTest>

using namespace brivanto;

namespace {

const QSize kSurface(524, 545);
const QColor kGround(236, 233, 216);
const QColor kInk(Qt::black);

Sketch sixBars() {
    Sketch s;
    for (std::size_t i = 0; i < s.bars.size(); ++i)
        s.bars[i] = Bar{178.0f + 5.0f * float(i), 62.0f, 5.0f, 215.0f};
    return s;
}

Sketch sketchOf(const QList<float>& lefts, const QList<float>& widths, const QList<bool>& visible) {
    Sketch sketch;
    for (std::size_t i = 0; i < sketch.bars.size(); ++i) {
        sketch.bars[i] = Bar{lefts[qsizetype(i)], 62.0f, widths[qsizetype(i)], 215.0f};
        sketch.visible[i] = visible[qsizetype(i)];
    }
    return sketch;
}

// The drawing made by hand at ratio 1: the lines as a cosmetic pen strokes
// them, the outlines as rows and columns of whole pixels.
QImage expectedDrawing(const Sketch& sketch) {
    QImage expected(kSurface, QImage::Format_RGB32);
    expected.fill(kGround);
    QPainter painter(&expected);
    QPen pen(kInk);
    pen.setWidth(0);
    painter.setPen(pen);
    for (const layout::Line& line : layout::kLines)
        painter.drawLine(px(line.x1), px(line.y1), px(line.x2), px(line.y2));
    const auto outline = [&](const QRect& r) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), kInk);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), kInk);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), kInk);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), kInk);
    };
    outline(pxRect(layout::kShape2.left, layout::kShape2.top, layout::kShape2.width,
                   layout::kShape2.height));
    for (std::size_t i = 0; i < sketch.bars.size(); ++i)
        if (sketch.visible[i])
            outline(brivanto::barPixels(sketch.bars[i], kSurface));
    return expected;
}

QImage drawn(const Sketch& sketch, qreal ratio) {
    QImage image(kSurface * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kGround);
    QPainter painter(&image);
    draw(painter, sketch, kInk);
    return image;
}

} // namespace

class TestWallDrawing : public QObject {
    Q_OBJECT

private slots:
    void surfaceIsTheClientArea() { QCOMPARE(drawingSurface(), kSurface); }

    void barPixels_data() {
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("width");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("whole") << 178.0f << 5.0f << QRect(178, 62, 5, 215);
        QTest::newRow("half pixels round") << 183.5f << 4.0f << QRect(184, 62, 4, 215);
        QTest::newRow("zero width is a column") << 200.0f << 0.0f << QRect(200, 62, 1, 215);
        QTest::newRow("far right held outside") << 1e30f << 5.0f << QRect(525, 62, 1, 215);
    }
    void barPixels() {
        QFETCH(float, left);
        QFETCH(float, width);
        QFETCH(QRect, pixels);
        QCOMPARE(brivanto::barPixels(Bar{left, 62.0f, width, 215.0f}, kSurface), pixels);
    }

    void nothingMovedPaintsNothing() {
        const Sketch s = sixBars();
        QVERIFY(sketchChange(s, s, kSurface).isEmpty());
        Sketch hiddenMoved = s;
        hiddenMoved.visible[5] = false;
        Sketch after = hiddenMoved;
        after.bars[5].left = 300.0f; // a hidden bar is laid out but not seen
        QVERIFY(sketchChange(hiddenMoved, after, kSurface).isEmpty());
    }

    void movedBarPaintsOldAndNewOutline() {
        const Sketch before = sixBars();
        Sketch after = before;
        after.bars[0].width = 50.0f;
        after.bars[1].left = 228.0f;
        // Old and new outlines of both bars, whose left edges stay put.
        QCOMPARE(sketchChange(before, after, kSurface), QRect(178, 62, 55, 215));
        QCOMPARE(sketchChange(after, before, kSurface), QRect(178, 62, 55, 215));
    }

    void shownOrHiddenBarPaintsItsOutline() {
        const Sketch before = sixBars();
        Sketch after = before;
        after.visible[3] = false;
        QCOMPARE(sketchChange(before, after, kSurface), QRect(193, 62, 5, 215));
        QCOMPARE(sketchChange(after, before, kSurface), QRect(193, 62, 5, 215));
    }

    void sketches_data() {
        QTest::addColumn<QList<float>>("lefts");
        QTest::addColumn<QList<float>>("widths");
        QTest::addColumn<QList<bool>>("visible");
        const QList<float> lefts{178, 183, 188, 193, 198, 203};
        const QList<float> widths{5, 5, 5, 5, 5, 5};
        const QList<bool> all{true, true, true, true, true, true};
        QTest::newRow("six bars") << lefts << widths << all;
        QTest::newRow("hidden bars")
            << lefts << widths << QList<bool>{true, false, true, false, false, true};
        QTest::newRow("wide, thin and off the surface")
            << QList<float>{178, 478, 528.5f, -40, 300, 1e30f}
            << QList<float>{300, 0, 0.25f, 20, 0.5f, 5} << all;
    }

    // At ratio 1 the drawing is pixel for pixel the one made by hand.
    void drawingAtRatioOne_data() { sketches_data(); }
    void drawingAtRatioOne() {
        QFETCH(QList<float>, lefts);
        QFETCH(QList<float>, widths);
        QFETCH(QList<bool>, visible);
        const Sketch sketch = sketchOf(lefts, widths, visible);
        QCOMPARE(testing::firstDifference(drawn(sketch, 1), expectedDrawing(sketch)), QString());
    }

    // At ratio 2 every pixel of the straight lines and outlines becomes a
    // square of two by two: the rows below the arrow, where no line slopes,
    // are the ratio-1 drawing scaled.
    void drawingAtRatioTwo_data() { sketches_data(); }
    void drawingAtRatioTwo() {
        QFETCH(QList<float>, lefts);
        QFETCH(QList<float>, widths);
        QFETCH(QList<bool>, visible);
        const Sketch sketch = sketchOf(lefts, widths, visible);
        const QRect straight(0, 101, kSurface.width(), kSurface.height() - 101);
        const QImage wanted = expectedDrawing(sketch).copy(straight).scaled(straight.size() * 2);
        const QImage image = drawn(sketch, 2);
        const QRect device(straight.topLeft() * 2, straight.size() * 2);
        QCOMPARE(testing::firstDifference(image.copy(device), wanted), QString());
    }

    // Whatever the ratio, the shaft's outline is whole: ink all round its
    // border at the device pixels of its design rectangle, ground inside.
    void shaftWholeAtEveryRatio_data() {
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : {1.0, 1.25, 1.5, 2.0})
            QTest::addRow("%g", ratio) << ratio;
    }
    void shaftWholeAtEveryRatio() {
        QFETCH(qreal, ratio);
        const QImage image = drawn(Sketch{}, ratio);
        const QRect shaft = pxRect(layout::kShape2.left, layout::kShape2.top, layout::kShape2.width,
                                   layout::kShape2.height);
        const auto at = [&](double x, double y) {
            return image.pixelColor(int(std::floor(x * ratio)), int(std::floor(y * ratio)));
        };
        const double l = shaft.left() + 0.5, r = shaft.right() + 0.5;
        const double t = shaft.top() + 0.5, b = shaft.bottom() + 0.5;
        for (double x = l; x <= r; ++x) {
            QCOMPARE(at(x, t), kInk);
            QCOMPARE(at(x, b), kInk);
        }
        for (double y = t; y <= b; ++y) {
            QCOMPARE(at(l, y), kInk);
            QCOMPARE(at(r, y), kInk);
        }
        QCOMPARE(at(l + 1, t + 1), kGround);
        QCOMPARE(at(r - 1, b - 1), kGround);
    }
};

QTEST_APPLESS_MAIN(TestWallDrawing)
#include "tst_walldrawing.moc"
