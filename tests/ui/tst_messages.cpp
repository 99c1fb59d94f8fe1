// SPDX-License-Identifier: GPL-3.0-or-later
// The program's two message boxes as the user sees them: the about box of the
// main window's "Info" and the catalogue's "ERRORE". What counts is what the
// box lays out on the screen: the number of lines its label shows at the
// label's width, the room the title bar has for the title, the one OK button.
// ctest runs this program at several screen sizes and scale factors.

#include "ui/Form1.h"
#include "ui/Version.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <functional>
#include <memory>

using namespace brivanto;

namespace {

// What a shown box held, read while it was open.
struct Seen {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    int lines = 0;         // lines the label lays out at its width
    bool linesFit = false; // the label is tall enough to show them all
    int boxWidth = 0;      // the box's client width
    int titleNeeds = 0;    // the title, bold, beside an icon and three buttons
    bool onScreen = false;
};

// The lines a label lays out for its text at its own width.
int laidOutLines(const QLabel& label) {
    const int m = label.margin();
    const int width = label.contentsRect().marginsRemoved(QMargins(m, m, m, m)).width();
    QTextOption option;
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    int lines = 0;
    for (const QString& paragraph : label.text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, label.font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
    }
    return lines;
}

Seen look(QMessageBox& box) {
    Seen seen;
    seen.shown = box.isVisible();
    seen.title = box.windowTitle();
    seen.text = box.text();
    seen.icon = box.icon();
    for (QAbstractButton* button : box.buttons())
        seen.buttons << box.standardButton(button);
    if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        seen.lines = laidOutLines(*label);
        const QRect room = label->contentsRect();
        seen.linesFit =
            room.height() >=
            label->fontMetrics().boundingRect(room, Qt::TextWordWrap, label->text()).height();
    }
    seen.boxWidth = box.width();
    QFont bold = box.font();
    bold.setBold(true);
    const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    // A centred title, with an icon and three buttons on one side.
    seen.titleNeeds = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 2 * 4 * bar;
    seen.onScreen = box.screen()->availableGeometry().contains(box.frameGeometry());
    return seen;
}

// Runs `act`, which is to open a modal box; reads the box as soon as it is
// up and closes it with a click on its OK button.
Seen whileOpen(const std::function<void()>& act) {
    Seen seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // On a real display the box lays itself out again once it is up.
        QCoreApplication::postEvent(box, new QEvent(QEvent::LayoutRequest));
        QCoreApplication::sendPostedEvents(box, QEvent::LayoutRequest);
        seen = look(*box);
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box->reject();
    });
    act();
    return seen;
}

} // namespace

class TestMessages : public QObject {
    Q_OBJECT

    QTemporaryDir workDir;
    QString startDir;

private slots:
    void initTestCase() {
        QApplication::setApplicationName(QStringLiteral("Brivanto"));
        QVERIFY(workDir.isValid());
        // A catalogue with one malformed line: its opening shows one "ERRORE".
        QFile file(workDir.filePath(QStringLiteral("Materiali.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#Mattoni\r\n0,72\r\n malformed\r\n");
        file.close();
        startDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(workDir.path()));
    }
    void cleanupTestCase() { QDir::setCurrent(startDir); }

    void boxes_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("lines");
        for (const int size : {9, 12}) {
            QTest::addRow("about, %d pt", size) << "about" << size << "BRIVANTO" << 2;
            // The catalogue sets no title: the box shows the application's.
            QTest::addRow("ERRORE, %d pt", size) << "ERRORE" << size << "Brivanto" << 1;
        }
    }
    void boxes() {
        QFETCH(QString, which);
        QFETCH(int, pointSize);
        QFETCH(QString, title);
        QFETCH(int, lines);

        const QFont before = QApplication::font();
        QFont font = before;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
        auto form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        const Form1Controls& c = form->controls();
        const Seen seen = whileOpen([&] {
            if (which == QLatin1String("about")) {
                QMenuBar* bar = form->menuBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(c.Info).center());
            } else {
                QTest::mouseClick(c.Command3, Qt::LeftButton);
            }
        });
        form.reset();
        QApplication::setFont(before);

        QVERIFY(seen.shown);
        QCOMPARE(seen.title, title);
        if (which == QLatin1String("ERRORE"))
            QCOMPARE(seen.text, QStringLiteral("ERRORE"));
        else
            QVERIFY(seen.text.endsWith(QStringLiteral(" altre info su ") +
                                       QString::fromUtf8(kAddress)));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QCOMPARE(seen.lines, lines);
        QVERIFY(seen.linesFit);
        QVERIFY2(seen.boxWidth >= seen.titleNeeds,
                 qPrintable(QStringLiteral("%1 < %2").arg(seen.boxWidth).arg(seen.titleNeeds)));
        QVERIFY(seen.onScreen);
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
