// A design caption paints what a QLabel with the same caption, font, colours
// and background paints, over whatever lies beneath it.

#include "ui/DesignLabel.h"
#include "tests/ui/Pixels.h"
#include "ui/ProgramLook.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

using namespace brivanto;

namespace {

// Stripes beneath the caption, so that a background that is or is not
// painted shows.
class Striped : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int x = 0; x < width(); x += 2)
            painter.fillRect(QRect(x, 0, 1, height()), Qt::darkCyan);
    }
};

} // namespace

class TestDesignLabel : public QObject {
    Q_OBJECT

    // Both labels on a striped surface of their own, painted afresh.
    template <typename MakeLabel> QImage paintedOn(MakeLabel make, bool enabled) {
        Striped surface;
        surface.setFixedSize(140, 40);
        QLabel* label = make(&surface);
        label->setGeometry(10, 8, 110, 23);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        surface.setEnabled(enabled);
        return surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase() { QVERIFY(useProgramLook()); }

    void paintsLikeALabel_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("opaque");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("T1=") << "T1="
                             << "Times New Roman" << 12.0 << false << false << false << true;
        QTest::newRow("bold Q") << "Q"
                                << "Times New Roman" << 12.0 << true << false << false << true;
        QTest::newRow("red, opaque") << "PERDITE = "
                                     << "Times New Roman" << 14.25 << false << true << true << true;
        QTest::newRow("dialog font, opaque")
            << "Lamba (W/m K)= Conduttività termica materiale della parete"
            << "Arial" << 8.0 << false << false << true << true;
        QTest::newRow("degree sign")
            << "3° STRATO"
            << "Times New Roman" << 9.75 << false << false << false << true;
        QTest::newRow("disabled") << "Sp="
                                  << "Times New Roman" << 12.0 << false << false << false << false;
        QTest::newRow("disabled, red, opaque")
            << "PERDITE = "
            << "Times New Roman" << 14.25 << false << true << true << false;
    }
    void paintsLikeALabel() {
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, red);
        QFETCH(bool, opaque);
        QFETCH(bool, enabled);
        const auto dress = [&](QLabel* label) {
            QFont font(family);
            font.setPointSizeF(points);
            font.setBold(bold);
            label->setFont(font);
            if (red) {
                QPalette palette = label->palette();
                palette.setColor(QPalette::WindowText, Qt::red);
                label->setPalette(palette);
            }
            return label;
        };
        const QImage expected = paintedOn(
            [&](QWidget* parent) {
                auto* label = dress(new QLabel(text, parent));
                label->setAutoFillBackground(opaque);
                return label;
            },
            enabled);
        const QImage painted = paintedOn(
            [&](QWidget* parent) { return dress(new DesignLabel(text, opaque, parent)); }, enabled);
        // Blended through an image, a coloured glyph's edge may round one
        // level off the one drawn directly; nothing more.
        QCOMPARE(brivanto::testing::firstDifference(painted, expected, 1), QString());
    }

    // A caption given a new text paints the new one.
    void newTextIsPainted() {
        Striped surface;
        surface.setFixedSize(140, 40);
        auto* label = new DesignLabel(QStringLiteral("T1="), false, &surface);
        label->setGeometry(10, 8, 110, 23);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const QImage before = surface.grab().toImage();
        label->setText(QStringLiteral("T2="));
        QVERIFY(surface.grab().toImage() != before);
        label->setText(QStringLiteral("T1="));
        QCOMPARE(surface.grab().toImage(), before);
    }
};

QTEST_MAIN(TestDesignLabel)
#include "tst_designlabel.moc"
