// What a cycle repaints, and how the surface is painted there.

#include "ui/Form1Layout.h"
#include "tests/ui/Pixels.h"
#include "ui/WallDrawing.h"

#include <QImage>
#include <QPainter>

#include <QTest>

using namespace brivanto;

namespace {

const QSize kSurface(524, 545);

Sketch sixBars() {
    Sketch s;
    for (std::size_t i = 0; i < s.bars.size(); ++i)
        s.bars[i] = Bar{178.0f + 5.0f * float(i), 62.0f, 5.0f, 215.0f};
    return s;
}

} // namespace

class TestWallDrawing : public QObject {
    Q_OBJECT

private slots:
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

    // The picture against the same drawing stroked and filled through a
    // painter on the whole surface: every pixel of the area, and nothing
    // outside it.
    void pictureIsTheDrawing_data() {
        QTest::addColumn<QList<float>>("lefts");
        QTest::addColumn<QList<float>>("widths");
        QTest::addColumn<QList<bool>>("visible");
        QTest::addColumn<QRect>("area");
        const QList<float> lefts{178, 183, 188, 193, 198, 203};
        const QList<float> widths{5, 5, 5, 5, 5, 5};
        const QList<bool> all{true, true, true, true, true, true};
        const QRect surface(QPoint(0, 0), kSurface);
        QTest::newRow("whole surface") << lefts << widths << all << surface;
        QTest::newRow("a keystroke's rectangle")
            << lefts << widths << all << QRect(178, 62, 78, 215);
        QTest::newRow("an odd corner") << lefts << widths << all << QRect(3, 5, 211, 90);
        QTest::newRow("a single row of the bars' feet")
            << lefts << widths << all << QRect(0, 276, 524, 1);
        QTest::newRow("hidden bars")
            << lefts << widths << QList<bool>{true, false, true, false, false, true} << surface;
        QTest::newRow("wide, thin and off the surface")
            << QList<float>{178, 478, 528.5f, -40, 300, 1e30f}
            << QList<float>{300, 0, 0.25f, 20, 0.5f, 5} << all << surface;
        QTest::newRow("beyond the surface") << lefts << widths << all << QRect(500, 500, 60, 60);
    }
    void pictureIsTheDrawing() {
        QFETCH(QList<float>, lefts);
        QFETCH(QList<float>, widths);
        QFETCH(QList<bool>, visible);
        QFETCH(QRect, area);
        Sketch sketch;
        for (std::size_t i = 0; i < sketch.bars.size(); ++i) {
            sketch.bars[i] = Bar{lefts[qsizetype(i)], 62.0f, widths[qsizetype(i)], 215.0f};
            sketch.visible[i] = visible[qsizetype(i)];
        }
        const QColor ground(236, 233, 216);
        const QColor ink(Qt::black);
        const QColor untouched(Qt::magenta);

        QImage expected(kSurface, QImage::Format_RGB32);
        expected.fill(ground);
        {
            QPainter painter(&expected);
            QPen pen(ink);
            pen.setWidth(0);
            painter.setPen(pen);
            for (const layout::Line& line : layout::kLines)
                painter.drawLine(px(line.x1), px(line.y1), px(line.x2), px(line.y2));
            const auto outline = [&](const QRect& r) {
                painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), ink);
                painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ink);
                painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), ink);
                painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), ink);
            };
            outline(pxRect(layout::kShape2.left, layout::kShape2.top, layout::kShape2.width,
                           layout::kShape2.height));
            for (std::size_t i = 0; i < sketch.bars.size(); ++i)
                if (sketch.visible[i])
                    outline(brivanto::barPixels(sketch.bars[i], kSurface));
        }

        QImage painted(kSurface, QImage::Format_RGB32);
        painted.fill(untouched);
        {
            QPainter painter(&painted);
            WallPicture picture;
            picture.draw(painter, sketch, kSurface, ground, ink, area);
        }
        QImage wanted(kSurface, QImage::Format_RGB32);
        wanted.fill(untouched);
        QPainter(&wanted).drawImage(area.topLeft(), expected, area);
        QCOMPARE(testing::firstDifference(painted, wanted), QString());
    }
};

QTEST_APPLESS_MAIN(TestWallDrawing)
#include "tst_walldrawing.moc"
