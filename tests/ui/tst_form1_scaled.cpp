// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a screen of twice the density (run with QT_SCALE_FACTOR=2):
// the same picture, every border and line whole and twice as thick.

#include "ui/Form1.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace brivanto;

class TestForm1Scaled : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;

    QImage grabbed() const { return form->canvas()->grab().toImage(); }

private slots:
    void initTestCase() { QVERIFY(QApplication::setStyle(QStringLiteral("Windows"))); }
    void init() {
        form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    void ratioIsTwo() {
        const QImage image = grabbed();
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QCOMPARE(image.size(), QSize(1048, 1090));
    }

    // The result's box: each side of its border is a line of two device pixels
    // along the whole side, unlike the window around it and the box's inside.
    void resultBorderHasFourSides() {
        const QImage image = grabbed();
        QLabel* result = form->controls().LPerdite;
        const QRect box(result->geometry().topLeft() * 2, result->size() * 2);
        QCOMPARE(box, QRect(668, 488, 186, 50));
        const QColor around = form->canvas()->palette().color(QPalette::Window);
        const QColor inside = result->palette().color(QPalette::Window);
        const auto border = [&](QPoint p) {
            const QColor c = image.pixelColor(p);
            return c != around &&
                   (c != inside || p.x() >= box.right() - 1 || p.y() >= box.bottom() - 1);
        };
        // A sunken border: dark at the top and left, light at the bottom and
        // right, where the light may be the box's own white, but never the
        // window's face around it.
        for (int x = box.left(); x <= box.right(); ++x)
            for (int y : {box.top(), box.top() + 1, box.bottom() - 1, box.bottom()})
                QVERIFY2(border({x, y}), qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x : {box.left(), box.left() + 1, box.right() - 1, box.right()})
                QVERIFY2(border({x, y}), qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
        // The dark sides are truly dark: not the white inside.
        QVERIFY(image.pixelColor(box.left(), box.center().y()) != inside);
        QVERIFY(image.pixelColor(box.center().x(), box.top()) != inside);
    }

    // Bar 0 spans pixels 178 to 182 from row 62 to 276: at ratio 2 its sides
    // are the device columns 356-357 and 364-365, and between them the ground.
    void barEdgesAreTwoWholeColumns() {
        const QImage image = grabbed();
        const QColor ink = form->canvas()->palette().color(QPalette::WindowText);
        const QColor ground = form->canvas()->palette().color(QPalette::Window);
        for (int y = 2 * 101; y < 2 * 276; ++y) { // below the arrow, above Line1
            const QString at = QStringLiteral("row %1").arg(y);
            QVERIFY2(image.pixelColor(355, y) == ground, qPrintable(at));
            QVERIFY2(image.pixelColor(356, y) == ink, qPrintable(at));
            QVERIFY2(image.pixelColor(357, y) == ink, qPrintable(at));
            for (int x = 358; x <= 363; ++x)
                QVERIFY2(image.pixelColor(x, y) == ground, qPrintable(at));
            QVERIFY2(image.pixelColor(364, y) == ink, qPrintable(at));
            QVERIFY2(image.pixelColor(365, y) == ink, qPrintable(at));
            QVERIFY2(image.pixelColor(366, y) == ground, qPrintable(at));
        }
        // Its top and foot are two whole device rows too.
        for (int x = 356; x <= 365; ++x)
            for (int y : {124, 125, 552, 553})
                QVERIFY2(image.pixelColor(x, y) == ink,
                         qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
    }
};

QTEST_MAIN(TestForm1Scaled)
#include "tst_form1_scaled.moc"
