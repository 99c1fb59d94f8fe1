// The heat-loss computation, from the texts of the boxes to the caption.

#include "calc/HeatLoss.h"
#include "calc/Single.h"

#include <QTest>

#include <limits>

using namespace brivanto;

namespace {

// "10/0.1; 30/0,8" gives the layers and sets the count to their number.
WallTexts wall(const QString& layers, const QString& t1 = "20", const QString& t2 = "5",
               const QString& area = "27") {
    WallTexts w;
    const QStringList pairs = layers.split(';', Qt::SkipEmptyParts);
    for (int i = 0; i < pairs.size(); ++i) {
        const QStringList tl = pairs[i].split('/');
        w.thickness[std::size_t(i)] = tl[0].trimmed().toStdString();
        w.lambda[std::size_t(i)] = tl[1].trimmed().toStdString();
    }
    w.count = std::to_string(pairs.size());
    w.t1 = t1.toStdString();
    w.t2 = t2.toStdString();
    w.area = area.toStdString();
    return w;
}

QString caption(const WallTexts& w) { return QString::fromStdString(lossCaption(computeHeatLoss(w))); }

} // namespace

class TestHeatLoss : public QObject {
    Q_OBJECT

private slots:
    void captions_data() {
        QTest::addColumn<QString>("layers");
        QTest::addColumn<QString>("t1");
        QTest::addColumn<QString>("t2");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("caption");
        QTest::newRow("defaults") << "10/0.1" << "20" << "5" << "27" << "405 W";
        QTest::newRow("comma") << "10/0,1" << "20" << "5" << "27" << "405 W";
        QTest::newRow("two layers") << "10/0.1;10/0.1" << "20" << "5" << "27" << "202,5 W";
        QTest::newRow("three layers") << "10/0.1;10/0.1;10/0.1" << "20" << "5" << "27" << "135 W";
        QTest::newRow("four layers") << "10/0.1;10/0.1;10/0.1;10/0.1" << "20" << "5" << "27"
                                     << "101,25 W";
        QTest::newRow("five layers") << "10/0.1;10/0.1;10/0.1;10/0.1;10/0.1" << "20" << "5" << "27"
                                     << "81 W";
        QTest::newRow("six layers") << "10/0.1;10/0.1;10/0.1;10/0.1;10/0.1;10/0.1" << "20" << "5"
                                    << "27" << "67,5 W";
        QTest::newRow("insulated wall") << "2/0,7;25/0.5;6/0.04" << "20" << "-5" << "12,5"
                                        << "154,0493 W";
        QTest::newRow("block and insulation") << "30/0.8;8/0,035" << "18" << "2" << "10"
                                              << "60,13423 W";
        QTest::newRow("six real layers")
            << "1.5/0.7;12/0,36;8/0.035;8/0,36;1,5/0.7;2/0.9" << "20" << "0" << "15" << "103,2223 W";
        QTest::newRow("heat flowing in") << "10/0.1" << "5" << "20" << "27" << "-405 W";
        QTest::newRow("negative conductivity") << "10/-0.1" << "20" << "5" << "27" << "-405 W";
        QTest::newRow("1.000 is one") << "10/1.000" << "20" << "5" << "27" << "4050 W";
        QTest::newRow("same temperatures") << "10/0.1" << "20" << "20" << "27" << "0 W";
        QTest::newRow("no area") << "10/0.1" << "20" << "5" << "0" << "0 W";
        // Single precision shows in the last digit.
        QTest::newRow("T2 19.9") << "10/0.1" << "20" << "19.9" << "27" << "2,70001 W";
        QTest::newRow("rounded per layer") << "15/0.9;30/0.15;1.5/0.9" << "20" << "7" << "12.5"
                                           << "74,42749 W";
        QTest::newRow("layers do not cancel") << "10/0.1;-10/0.1" << "20" << "5" << "27"
                                              << "2,717909E+10 W";
        // Failures blank the caption.
        QTest::newRow("conductivity 0") << "10/0" << "20" << "5" << "27" << "";
        QTest::newRow("0 over 0") << "0/0" << "20" << "5" << "27" << "";
        QTest::newRow("thickness 0") << "0/0.1" << "20" << "5" << "27" << "";
        QTest::newRow("R overflows") << "1000000/0,00000000000000000000000000000000001" << "20"
                                     << "5" << "27" << "";
        QTest::newRow("thickness empty") << "/0.1" << "20" << "5" << "27" << "";
        QTest::newRow("conductivity abc") << "10/abc" << "20" << "5" << "27" << "";
        QTest::newRow("second layer bad") << "10/0.1;x/0.1" << "20" << "5" << "27" << "";
        QTest::newRow("T1 abc") << "10/0.1" << "abc" << "5" << "27" << "";
        QTest::newRow("T2 empty") << "10/0.1" << "20" << "" << "27" << "";
        QTest::newRow("area empty") << "10/0.1" << "20" << "5" << "" << "";
        QTest::newRow("area beyond single") << "10/0.1" << "20" << "5" << "1E39" << "";
        QTest::newRow("result beyond single")
            << "0.000001/1000000" << "1000000" << "0" << "1E24" << "";
    }
    void captions() {
        QFETCH(QString, layers);
        QFETCH(QString, t1);
        QFETCH(QString, t2);
        QFETCH(QString, area);
        QFETCH(QString, caption);
        QCOMPARE(::caption(wall(layers, t1, t2, area)), caption);
    }

    void resistanceIsRoundedAtEveryStore() {
        WallTexts w = wall("10/0.1;-10/0.1");
        std::optional<HeatLoss> loss = computeHeatLoss(w);
        QVERIFY(loss);
        QCOMPARE(loss->resistance, 0x1p-26f);
        QCOMPARE(loss->flow, 405.0f * 0x1p26f);
        QCOMPARE(computeHeatLoss(wall("15/0.9;30/0.15;1.5/0.9"))->resistance, 2.1833332f);
    }

    // The layer count selects the boxes that are read.
    void layerCount_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("t2");
        QTest::addColumn<QString>("caption");
        QTest::newRow("0") << "0" << "5" << "";
        QTest::newRow("0, same temperatures") << "0" << "20" << "";
        QTest::newRow("-1") << "-1" << "5" << "";
        QTest::newRow("7") << "7" << "5" << "";
        QTest::newRow("100") << "100" << "5" << "";
        QTest::newRow("empty") << "" << "5" << "";
        QTest::newRow("abc") << "abc" << "5" << "";
        QTest::newRow("2,5 counts 2") << "2,5" << "5" << "202,5 W";
        QTest::newRow("7.5 is no number") << "7.5" << "5" << "";
        QTest::newRow("6") << "6" << "5" << "67,5 W";
    }
    void layerCount() {
        QFETCH(QString, count);
        QFETCH(QString, t2);
        QFETCH(QString, caption);
        WallTexts w;
        w.count = count.toStdString();
        w.t2 = t2.toStdString();
        QCOMPARE(::caption(w), caption);
    }

    void boxesAboveTheCountAreNotRead() {
        WallTexts w;
        w.thickness[1] = "abc";
        w.lambda[5] = "0";
        QCOMPARE(caption(w), QString("405 W"));
    }

    // Stores into a single round to nearest; only a result that would be infinite overflows.
    void storeIntoSingle() {
        const float max = std::numeric_limits<float>::max();
        QCOMPARE(*toSingle(double(max) + 0x1p102), max);
        QVERIFY(!toSingle(0x1.ffffffp127));
        QVERIFY(!toSingle(-0x1p200));
        QVERIFY(!toSingle(std::numeric_limits<double>::quiet_NaN()));
        QCOMPARE(*toSingle(1e-50), 0.0f);
        QCOMPARE(*toSingle(0.99999998509884), 1.0f);
    }

    void transmittance() {
        QCOMPARE(*brivanto::transmittance(1.0f), 1.0f);
        QCOMPARE(*brivanto::transmittance(2.1833332f), static_cast<float>(1.0 / 2.1833332f));
        QVERIFY(!brivanto::transmittance(0.0f));
        QVERIFY(!brivanto::transmittance(0x1p-149f));
    }
};

QTEST_APPLESS_MAIN(TestHeatLoss)
#include "tst_heatloss.moc"
