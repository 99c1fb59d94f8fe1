// SPDX-License-Identifier: GPL-3.0-or-later
// The layer panels and the wall cross-section: which layers are shown, where
// the six bars stand, and what a cycle leaves behind when it stops part-way.

#include "calc/HeatLoss.h"
#include "calc/Numbers.h"
#include "calc/Sketch.h"

#include <QTest>

using namespace brivanto;

Q_DECLARE_METATYPE(brivanto::SketchStep)

namespace {

using Thicknesses = std::array<std::string, kMaxLayers>;

// The bars as the window is designed, in pixels at 15 twips per pixel.
Sketch designed() {
    Sketch s;
    s.bars = {{{178, 62, 7, 215},
               {184, 60, 7, 215},
               {192, 64, 5, 215},
               {194, 60, 7, 215},
               {200, 60, 7, 215},
               {206, 60, 7, 215}}};
    return s;
}

// The sketch as the window's load step leaves it.
Sketch loaded() {
    Sketch s = designed();
    layOutSketch(s, WallTexts{});
    alignTops(s);
    return s;
}

WallTexts wall(const QString& count, const QStringList& thicknesses = {}) {
    WallTexts w;
    w.count = count.toStdString();
    for (qsizetype i = 0; i < thicknesses.size(); ++i)
        w.thickness[std::size_t(i)] = thicknesses[i].toStdString();
    return w;
}

// Nine significant digits tell every single apart, so these lists compare
// exactly and still read well when a check fails.
QStringList exact(const QList<float>& values) {
    QStringList out;
    for (float v : values)
        out << QString::number(double(v), 'g', 9);
    return out;
}

QStringList widths(const Sketch& s) {
    QList<float> v;
    for (const Bar& b : s.bars)
        v << b.width;
    return exact(v);
}

QStringList lefts(const Sketch& s) {
    QList<float> v;
    for (const Bar& b : s.bars)
        v << b.left;
    return exact(v);
}

QList<bool> shown(const Sketch& s) {
    return QList<bool>(s.visible.begin(), s.visible.end());
}

const QList<bool> kNone{false, false, false, false, false, false};
const QList<bool> kAll{true, true, true, true, true, true};
QList<bool> firstShown(int n) {
    QList<bool> v = kNone;
    for (int i = 0; i < n; ++i)
        v[i] = true;
    return v;
}

// Distinct thicknesses, so that every new width and left differs from what
// the load step left (widths 5, lefts 178 to 203 in steps of 5).
const QStringList kMixed{"20", "30", "12", "40", "50", "60"};
const QList<float> kMixedWidths{10, 15, 6, 20, 25, 30};
const QList<float> kMixedLefts{178, 188, 203, 209, 229, 254};
const QList<float> kLoadWidths{5, 5, 5, 5, 5, 5};
const QList<float> kLoadLefts{178, 183, 188, 193, 198, 203};

} // namespace

class TestSketch : public QObject {
    Q_OBJECT

private slots:
    void afterLoad() {
        Sketch s = designed();
        QCOMPARE(layOutSketch(s, WallTexts{}), SketchStep::Done);
        // Only the cycle has run: the tops are still the designed ones.
        QCOMPARE(s.bars[1].top, 60.0f);
        QCOMPARE(s.bars[2].top, 64.0f);
        alignTops(s);

        QCOMPARE(shown(s), firstShown(1));
        QCOMPARE(widths(s), exact(kLoadWidths));
        QCOMPARE(lefts(s), exact(kLoadLefts));
        for (const Bar& b : s.bars) {
            QCOMPARE(b.top, 62.0f);
            QCOMPARE(b.height, 215.0f);
        }
    }

    // Each row starts from the loaded sketch, runs a cycle for each count in
    // `before` (design thicknesses), then the cycle under test.
    void cycle_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("thicknesses");
        QTest::addColumn<SketchStep>("step");
        QTest::addColumn<QList<bool>>("visible");
        QTest::addColumn<QList<float>>("widthsAfter");
        QTest::addColumn<QList<float>>("leftsAfter");

        const QStringList none;
        QTest::newRow("three layers, hidden bars laid out too")
            << none << "3" << QStringList{"10", "30", "8", "10", "10", "10"} << SketchStep::Done
            << firstShown(3) << QList<float>{5, 15, 4, 5, 5, 5}
            << QList<float>{178, 183, 198, 202, 207, 212};
        QTest::newRow("six layers")
            << none << "6" << kMixed << SketchStep::Done << kAll << kMixedWidths << kMixedLefts;
        QTest::newRow("back to one") << QStringList{"6"} << "1" << kMixed << SketchStep::Done
                                     << firstShown(1) << kMixedWidths << kMixedLefts;
        QTest::newRow("zero hides all") << QStringList{"4"} << "0" << kMixed << SketchStep::Done
                                        << kNone << kMixedWidths << kMixedLefts;

        // Shown up to index 5, then index 6 does not exist: nothing sized or hidden.
        QTest::newRow("seven") << QStringList{"2"} << "7" << kMixed << SketchStep::ShowLoop << kAll
                               << kLoadWidths << kLoadLefts;
        QTest::newRow("1e300") << QStringList{"2"} << "1e300" << kMixed << SketchStep::ShowLoop
                               << kAll << kLoadWidths << kLoadLefts;

        // The count cannot be read: nothing changes at all.
        QTest::newRow("empty count") << QStringList{"3"} << "" << kMixed << SketchStep::ShowBound
                                     << firstShown(3) << kLoadWidths << kLoadLefts;
        QTest::newRow("abc") << QStringList{"3"} << "abc" << kMixed << SketchStep::ShowBound
                             << firstShown(3) << kLoadWidths << kLoadLefts;
        QTest::newRow("point in count")
            << QStringList{"3"} << "2.5" << kMixed << SketchStep::ShowBound << firstShown(3)
            << kLoadWidths << kLoadLefts;

        // Nothing shown, all sized, then the hide loop starts at an index that
        // does not exist: every panel keeps what it had.
        QTest::newRow("minus one") << QStringList{"3"} << "-1" << kMixed << SketchStep::HideLoop
                                   << firstShown(3) << kMixedWidths << kMixedLefts;
        QTest::newRow("beyond 16 bits")
            << QStringList{"3"} << "-40000" << kMixed << SketchStep::HideLoop << firstShown(3)
            << kMixedWidths << kMixedLefts;
        QTest::newRow("-1e300") << QStringList{"3"} << "-1e300" << kMixed << SketchStep::HideLoop
                                << firstShown(3) << kMixedWidths << kMixedLefts;

        // A fractional count: shown while i <= count - 1, hidden from the
        // count made whole downwards.
        QTest::newRow("2,5") << QStringList{"4"} << "2,5" << kMixed << SketchStep::Done
                             << firstShown(2) << kMixedWidths << kMixedLefts;
        QTest::newRow("5,5") << none << "5,5" << kMixed << SketchStep::Done << firstShown(5)
                             << kMixedWidths << kMixedLefts;
        QTest::newRow("0,5") << QStringList{"3"} << "0,5" << kMixed << SketchStep::Done << kNone
                             << kMixedWidths << kMixedLefts;
        QTest::newRow("-0,5") << QStringList{"3"} << "-0,5" << kMixed << SketchStep::HideLoop
                              << firstShown(3) << kMixedWidths << kMixedLefts;

        // A thickness that fails stops the cycle at its width: bars 0 and 1
        // resized, bars 1 and 2 moved, the rest as before, nothing hidden.
        const QList<float> stopAt2Widths{10, 15, 5, 5, 5, 5};
        const QList<float> stopAt2Lefts{178, 188, 203, 193, 198, 203};
        QTest::newRow("empty TSp(2), 5 to 2")
            << QStringList{"5"} << "2" << QStringList{"20", "30", "", "40", "50", "60"}
            << SketchStep::Geometry << firstShown(5) << stopAt2Widths << stopAt2Lefts;
        QTest::newRow("abc in TSp(2), 5 to 2")
            << QStringList{"5"} << "2" << QStringList{"20", "30", "abc", "40", "50", "60"}
            << SketchStep::Geometry << firstShown(5) << stopAt2Widths << stopAt2Lefts;
        QTest::newRow("7.5 in TSp(2), 5 to 2")
            << QStringList{"5"} << "2" << QStringList{"20", "30", "7.5", "40", "50", "60"}
            << SketchStep::Geometry << firstShown(5) << stopAt2Widths << stopAt2Lefts;

        // What the drawing surface refuses.
        QTest::newRow("negative thickness")
            << QStringList{"5"} << "2" << QStringList{"20", "30", "12", "-4", "50", "60"}
            << SketchStep::Geometry << firstShown(5) << QList<float>{10, 15, 6, 5, 5, 5}
            << QList<float>{178, 188, 203, 209, 198, 203};
        QTest::newRow("half thickness past the single range")
            << none << "3" << QStringList{"20", "1e39", "12", "40", "50", "60"}
            << SketchStep::Geometry << firstShown(3) << QList<float>{10, 5, 5, 5, 5, 5}
            << QList<float>{178, 188, 188, 193, 198, 203};
        QTest::newRow("thickness past the double range")
            << none << "3" << QStringList{"20", "30", "1e400", "40", "50", "60"}
            << SketchStep::Geometry << firstShown(3) << QList<float>{10, 15, 5, 5, 5, 5}
            << QList<float>{178, 188, 203, 193, 198, 203};
        // Each half thickness is a single, but their sum is not.
        QTest::newRow("left past the single range")
            << none << "1" << QStringList{"6e38", "6e38", "12", "40", "50", "60"}
            << SketchStep::Geometry << firstShown(1) << QList<float>{3e38f, 3e38f, 5, 5, 5, 5}
            << QList<float>{178, 3e38f, 188, 193, 198, 203};

        // What it keeps: zero, minus zero, an underflow, fractions as singles.
        QTest::newRow("zero widths")
            << none << "3" << QStringList{"0", "-0", "5", "10", "10", "10"} << SketchStep::Done
            << firstShown(3) << QList<float>{0, -0.0f, 2.5f, 5, 5, 5}
            << QList<float>{178, 178, 178, 180.5f, 185.5f, 190.5f};
        QTest::newRow("negative underflow is zero")
            << none << "1" << QStringList{"-1e-50", "10", "10", "10", "10", "10"}
            << SketchStep::Done << firstShown(1) << QList<float>{-0.0f, 5, 5, 5, 5, 5}
            << QList<float>{178, 178, 183, 188, 193, 198};
        // Each left adds the width and left the bars hold as singles: from bar 2
        // on, a sum carried in doubles would end on other singles.
        const QStringList fifths{"0,2", "0,2", "0,2", "0,2", "0,2", "0,2"};
        QTest::newRow("fractions as stored")
            << none << "6" << fifths << SketchStep::Done << kAll << QList<float>(6, 0x1.99999ap-4f)
            << QList<float>{0x1.64p+7f,     0x1.643334p+7f, 0x1.646668p+7f,
                            0x1.64999cp+7f, 0x1.64ccd0p+7f, 0x1.650004p+7f};
    }

    void cycle() {
        QFETCH(QStringList, before);
        QFETCH(QString, count);
        QFETCH(QStringList, thicknesses);
        QFETCH(SketchStep, step);
        QFETCH(QList<bool>, visible);
        QFETCH(QList<float>, widthsAfter);
        QFETCH(QList<float>, leftsAfter);

        Sketch s = loaded();
        for (const QString& earlier : before)
            QCOMPARE(layOutSketch(s, wall(earlier)), SketchStep::Done);
        QCOMPARE(layOutSketch(s, wall(count, thicknesses)), step);

        QCOMPARE(shown(s), visible);
        QCOMPARE(widths(s), exact(widthsAfter));
        QCOMPARE(lefts(s), exact(leftsAfter));
        for (const Bar& b : s.bars) {
            QCOMPARE(b.top, 62.0f);
            QCOMPARE(b.height, 215.0f);
        }
    }

    void mendedThicknessHidesAgain() {
        Sketch s = loaded();
        QCOMPARE(layOutSketch(s, wall("5")), SketchStep::Done);
        QCOMPARE(layOutSketch(s, wall("2", {"20", "30", "", "40", "50", "60"})),
                 SketchStep::Geometry);
        QCOMPARE(shown(s), firstShown(5));

        QCOMPARE(layOutSketch(s, wall("2", kMixed)), SketchStep::Done);
        QCOMPARE(shown(s), firstShown(2));
        QCOMPARE(widths(s), exact(kMixedWidths));
        QCOMPARE(lefts(s), exact(kMixedLefts));
    }

    // No cycle writes a top or a height, whatever it meets.
    void cyclesNeverTouchTopsOrHeights() {
        Sketch s = loaded();
        for (std::size_t i = 0; i < kMaxLayers; ++i) {
            s.bars[i].top = float(i) + 1;
            s.bars[i].height = float(i) + 100;
        }
        const QStringList counts{"1", "6", "0", "7", "", "abc", "-1", "2,5", "1e300", "-1e300"};
        for (const QString& count : counts) {
            layOutSketch(s, wall(count, kMixed));
            layOutSketch(s, wall(count, {"20", "-4", "", "1e39", "0", "7.5"}));
            for (std::size_t i = 0; i < kMaxLayers; ++i) {
                QCOMPARE(s.bars[i].top, float(i) + 1);
                QCOMPARE(s.bars[i].height, float(i) + 100);
            }
        }
    }

    // The computation turns every point into a decimal comma; the sketch
    // reads the point as a thousands separator.
    void pointReadDifferently_data() {
        QTest::addColumn<QString>("thickness");
        QTest::addColumn<SketchStep>("step");
        QTest::addColumn<float>("barWidth");
        QTest::newRow("7,5") << "7,5" << SketchStep::Done << 3.75f;
        QTest::newRow("7.5 is no number to the sketch") << "7.5" << SketchStep::Geometry << 5.0f;
        QTest::newRow("7.500 is seven thousand five hundred to the sketch")
            << "7.500" << SketchStep::Done << 3750.0f;
    }
    void pointReadDifferently() {
        QFETCH(QString, thickness);
        QFETCH(SketchStep, step);
        QFETCH(float, barWidth);

        const WallTexts texts = wall("2", {"10", thickness});
        Sketch s = loaded();
        QCOMPARE(layOutSketch(s, texts), step);
        QCOMPARE(exact({s.bars[1].width}), exact({barWidth}));

        // Whatever the sketch made of it, the computation reads seven and a half.
        QCOMPARE(DammiFloat(texts.thickness[1]), std::optional<float>(7.5f));
        const std::optional<HeatLoss> loss = computeHeatLoss(texts);
        const std::optional<HeatLoss> sevenAndAHalf = computeHeatLoss(wall("2", {"10", "7,5"}));
        QVERIFY(loss && sevenAndAHalf);
        QCOMPARE(exact({loss->resistance}), exact({sevenAndAHalf->resistance}));
        QCOMPARE(exact({loss->flow}), exact({sevenAndAHalf->flow}));
    }
};

QTEST_APPLESS_MAIN(TestSketch)
#include "tst_sketch.moc"
