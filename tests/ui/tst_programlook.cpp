// The program's style paints its panels pixel for pixel as the Windows style
// it stands on.

#include "tests/ui/Pixels.h"
#include "ui/ProgramLook.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <functional>
#include <memory>

class TestProgramLook : public QObject {
    Q_OBJECT

    std::unique_ptr<QStyle> windows;

    using Make = std::function<QWidget*()>;

    static QImage painted(QWidget* widget) {
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase() {
        QVERIFY(brivanto::useProgramLook());
        windows.reset(QStyleFactory::create(QStringLiteral("Windows")));
        QVERIFY(windows);
    }

    void panelsAsTheWindowsStyle_data() {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("enabled");
        const Make box = [] { return new QLineEdit(QStringLiteral("10,5")); };
        const Make sunkenLabel = [] {
            auto* label = new QLabel(QStringLiteral("405 W"));
            label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            return label;
        };
        const Make resultLabel = [] {
            auto* label = new QLabel(QStringLiteral("405 W"));
            label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, palette.color(QPalette::Base));
            palette.setColor(QPalette::WindowText, Qt::red);
            label->setPalette(palette);
            label->setAutoFillBackground(true);
            return label;
        };
        const Make raisedFrame = [] {
            auto* frame = new QFrame;
            frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
            return frame;
        };
        const Make panelFrame = [] {
            auto* frame = new QFrame;
            frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
            return frame;
        };
        QTest::newRow("text box") << box << QSize(55, 23) << true;
        QTest::newRow("text box, disabled") << box << QSize(55, 23) << false;
        QTest::newRow("text box, 5 by 5") << box << QSize(5, 5) << true;
        QTest::newRow("text box, 4 by 9") << box << QSize(4, 9) << true;
        QTest::newRow("text box, 2 by 2") << box << QSize(2, 2) << true;
        QTest::newRow("sunken label") << sunkenLabel << QSize(93, 25) << true;
        QTest::newRow("result label") << resultLabel << QSize(93, 25) << true;
        QTest::newRow("result label, disabled") << resultLabel << QSize(93, 25) << false;
        QTest::newRow("raised frame") << raisedFrame << QSize(40, 30) << true;
        QTest::newRow("win panel") << panelFrame << QSize(40, 30) << true;
    }
    void panelsAsTheWindowsStyle() {
        QFETCH(Make, make);
        QFETCH(QSize, size);
        QFETCH(bool, enabled);
        std::unique_ptr<QWidget> ours(make());
        std::unique_ptr<QWidget> theirs(make());
        theirs->setStyle(windows.get());
        for (QWidget* widget : {ours.get(), theirs.get()}) {
            widget->setFixedSize(size);
            widget->setEnabled(enabled);
        }
        const QImage expected = painted(theirs.get());
        const QImage image = painted(ours.get());
        QCOMPARE(brivanto::testing::firstDifference(image, expected), QString());
    }
};

QTEST_MAIN(TestProgramLook)
#include "tst_programlook.moc"
