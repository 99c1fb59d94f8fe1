// What a cycle repaints: exactly where bar outlines appeared, went or moved.

#include "WallDrawing.h"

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
        const QRegion changed = sketchChange(before, after, kSurface);
        // Old and new edges of both bars, nothing of the unchanged ones or inside a bar.
        for (QPoint p : {QPoint(182, 100), QPoint(227, 100), QPoint(183, 100), QPoint(228, 62),
                         QPoint(232, 276), QPoint(187, 100)})
            QVERIFY2(changed.contains(p), qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
        for (QPoint p : {QPoint(190, 100), QPoint(200, 150), QPoint(193, 100)})
            QVERIFY2(!changed.contains(p), qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    }

    void shownOrHiddenBarPaintsItsOutline() {
        const Sketch before = sixBars();
        Sketch after = before;
        after.visible[3] = false;
        const QRegion changed = sketchChange(before, after, kSurface);
        QVERIFY(changed.contains(QPoint(193, 150)));
        QVERIFY(changed.contains(QPoint(197, 62)));
        QVERIFY(!changed.contains(QPoint(188, 150)));
        QCOMPARE(sketchChange(after, before, kSurface), changed);
    }
};

QTEST_APPLESS_MAIN(TestWallDrawing)
#include "tst_walldrawing.moc"
