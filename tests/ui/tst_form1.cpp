// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven as a user drives it: keystrokes, list picks, clicks.

#include "calc/HeatLoss.h"
#include "tests/ui/Typing.h"
#include "ui/Form1.h"
#include "ui/MessageSeam.h"
#include "ui/Version.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace brivanto;
using testing::retype;

class TestForm1 : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;
    std::unique_ptr<QSignalSpy> cycles; // the cycles run since the window was shown
    QList<Message> messages;
    std::unique_ptr<ScopedMessageHandler> seam;

    const Form1Controls& c() const { return form->controls(); }
    QString caption() const { return c().LPerdite->text(); }

    QList<bool> panelsShown() const { return testing::panelsShown(*form); }

private slots:
    void initTestCase() { QVERIFY(QApplication::setStyle(QStringLiteral("Windows"))); }
    void init() {
        messages.clear();
        seam = std::make_unique<ScopedMessageHandler>(
            [this](QWidget*, const Message& m) { messages << m; });
        form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        cycles = std::make_unique<QSignalSpy>(form.get(), &Form1::cycleRun);
    }
    void cleanup() {
        cycles.reset();
        form.reset();
        seam.reset();
    }

    void startState() {
        QCOMPARE(caption(), QString("405 W"));
        QCOMPARE(c().Combo1->currentText(), QString("1"));
        QStringList items;
        for (int i = 0; i < c().Combo1->count(); ++i)
            items << c().Combo1->itemText(i);
        QCOMPARE(items, QStringList({"1", "2", "3", "4", "5", "6"}));
        QCOMPARE(panelsShown(), QList<bool>({true, false, false, false, false, false}));
        QVERIFY(c().Command1->isVisible());
        QVERIFY(!c().Command1->isEnabled());
    }

    void showingRunsNoCycle() {
        // The load step's cycle ran as the window was made: the result is
        // written, and showing the window starts no cycle of its own.
        Form1 fresh;
        QSignalSpy shownCycles(&fresh, &Form1::cycleRun);
        QCOMPARE(fresh.controls().LPerdite->text(), QString("405 W"));
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        QCOMPARE(shownCycles.count(), 0);
    }

    // Each keystroke runs one cycle with the text the keystroke left.
    void typingFollowsEveryKeystroke_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("T2") << "TT2"
                            << "19.9" << QStringList{"513 W", "27 W", "27 W", "2,70001 W"};
        QTest::newRow("T1") << "TT1"
                            << "-5" << QStringList{"", "-270 W"};
        QTest::newRow("area") << "TMqP"
                              << "1,5" << QStringList{"15 W", "15 W", "22,5 W"};
        QTest::newRow("thickness") << "TSp0"
                                   << "20" << QStringList{"2025 W", "202,5 W"};
        QTest::newRow("conductivity") << "TLamda0"
                                      << "0,2" << QStringList{"", "", "810 W"};
        QTest::newRow("count") << "Combo1"
                               << "3x" << QStringList{"135 W", ""};
        // U+0130 is no digit, though its low byte is the digit 0.
        QTest::newRow("beyond ASCII")
            << "TMqP" << QString::fromUtf8("2\u0130") << QStringList{"30 W", ""};
    }
    void typingFollowsEveryKeystroke() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, captions);
        QLineEdit* edit = box == "TT1"       ? c().TT1
                          : box == "TT2"     ? c().TT2
                          : box == "TMqP"    ? c().TMqP
                          : box == "TSp0"    ? c().TSp[0]
                          : box == "TLamda0" ? c().TLamda[0]
                                             : c().Combo1->lineEdit();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(caption(), QString()); // every emptied box blanks the result
        cycles->clear();
        for (int k = 0; k < typed.size(); ++k) {
            if (typed[k].unicode() < 0x80)
                QTest::keyClicks(edit, typed.mid(k, 1));
            else // a key of its own, as a keyboard layout would give it
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, typed.mid(k, 1),
                                    Qt::NoModifier);
            QCOMPARE(cycles->count(), k + 1);
            QCOMPARE(caption(), captions[k]);
            QCOMPARE(caption(),
                     QString::fromStdString(lossCaption(computeHeatLoss(form->texts()))));
        }
    }

    void pickingFourFromTheList() {
        QComboBox* combo = c().Combo1;
        QTest::mouseClick(combo, Qt::LeftButton, {},
                          QPoint(combo->width() - 5, combo->height() / 2));
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const QRect item = list->visualRect(list->model()->index(3, 0));
        // The popup ignores a release that comes as fast as a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        cycles->clear();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(combo->currentText(), QString("4"));
        QCOMPARE(cycles->count(), 1);
        QCOMPARE(caption(), QString("101,25 W"));
        QCOMPARE(panelsShown(), QList<bool>({true, true, true, true, false, false}));
    }

    void arrowKeysInTheListRunACycleEach() {
        c().Combo1->setFocus();
        cycles->clear();
        QTest::keyClick(c().Combo1, Qt::Key_Down);
        QCOMPARE(c().Combo1->currentText(), QString("2"));
        QCOMPARE(cycles->count(), 1);
        QCOMPARE(caption(), QString("202,5 W"));
    }

    // Ending the edit of a typed count that names an item is no new edit.
    void endingTheCountsEditRunsNoCycle_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }
    void endingTheCountsEditRunsNoCycle() {
        QFETCH(int, key);
        retype(c().Combo1->lineEdit(), "3");
        QCOMPARE(caption(), QString("135 W"));
        cycles->clear();
        QTest::keyClick(c().Combo1, Qt::Key(key));
        QCOMPARE(cycles->count(), 0);
        QCOMPARE(c().Combo1->currentText(), QString("3"));
        QCOMPARE(caption(), QString("135 W"));
    }

    void boxesAboveTheCountDoNotMatter() {
        retype(c().TSp[1], "abc");
        retype(c().TLamda[3], "0");
        QCOMPARE(caption(), QString("405 W"));
        retype(c().Combo1->lineEdit(), "2");
        QCOMPARE(caption(), QString(""));
        retype(c().TSp[1], "10");
        QCOMPARE(caption(), QString("202,5 W"));
    }

    void materialNotesChangeNothing() {
        retype(c().TT2, "7");
        const QString before = caption();
        const QList<bool> shown = panelsShown();
        cycles->clear();
        retype(c().TMateriale[0], "Mattone pieno 0.5");
        QCOMPARE(c().TMateriale[0]->text(), QString("Mattone pieno 0.5"));
        QCOMPARE(cycles->count(), 0);
        QCOMPARE(caption(), before);
        QCOMPARE(panelsShown(), shown);
    }

    void saveButtonIsInert() {
        QSignalSpy ended(form.get(), &Form1::endRequested);
        QSignalSpy clicked(c().Command1, &QPushButton::clicked);
        QTest::mouseClick(c().Command1, Qt::LeftButton);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(cycles->count(), 0);
        QCOMPARE(ended.count(), 0);
        QCOMPARE(caption(), QString("405 W"));
    }

    void aboutBox() {
        QMenuBar* bar = form->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(c().Info).center());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].title, QString("BRIVANTO"));
        const QStringList lines = messages[0].text.split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].contains("Brivanto"));
        QVERIFY(lines[0].contains(QString::fromUtf8(kVersionText)));
        QVERIFY(lines[1].endsWith(" altre info su " + QString::fromUtf8(kAddress)));
        QCOMPARE(cycles->count(), 0);
    }

    // Alt with a character key types nothing and runs no cycle: the window
    // has no access keys. AltGr, which Windows sends as Ctrl+Alt, types.
    void altKeysNeverType_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("after");
        const int alt = int(Qt::AltModifier);
        QTest::newRow("Sp1, Alt+I") << "TSp0"
                                    << "2" << int(Qt::Key_I) << "i" << alt << "2";
        QTest::newRow("T2, Alt+Shift+E")
            << "TT2"
            << "2" << int(Qt::Key_E) << "E" << int(Qt::AltModifier | Qt::ShiftModifier) << "2";
        QTest::newRow("T1, Alt+5") << "TT1"
                                   << "2" << int(Qt::Key_5) << "5" << alt << "2";
        QTest::newRow("area, Alt+,") << "TMqP"
                                     << "2" << int(Qt::Key_Comma) << "," << alt << "2";
        QTest::newRow("count, Alt+I") << "Combo1"
                                      << "2" << int(Qt::Key_I) << "i" << alt << "2";
        QTest::newRow("material, Alt+M") << "TMateriale0"
                                         << "2" << int(Qt::Key_M) << "m" << alt << "2";
        QTest::newRow("material, AltGr+@")
            << "TMateriale0"
            << "2" << int(Qt::Key_At) << "@" << int(Qt::ControlModifier | Qt::AltModifier) << "2@";
    }
    void altKeysNeverType() {
        QFETCH(QString, box);
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        QLineEdit* edit = box == "TT1"           ? c().TT1
                          : box == "TT2"         ? c().TT2
                          : box == "TMqP"        ? c().TMqP
                          : box == "TSp0"        ? c().TSp[0]
                          : box == "TMateriale0" ? c().TMateriale[0]
                                                 : c().Combo1->lineEdit();
        // The keys go where the focus is: the combo box for its line edit.
        QWidget* target = box == "Combo1" ? static_cast<QWidget*>(c().Combo1) : edit;
        retype(edit, start);
        const QString result = caption();
        cycles->clear();
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        QCOMPARE(edit->text(), after);
        QCOMPARE(cycles->count(), 0);
        QCOMPARE(caption(), result);
        // Keys without Alt type as before.
        QTest::keyClick(target, Qt::Key_0);
        QCOMPARE(edit->text(), after + "0");
    }

    // The about box, opened by the mouse or from the keyboard (Alt, Right to
    // "Info", Return) and closed with Escape, hands the focus back to the box
    // that had it, where the next digits go.
    void aboutBoxGivesTheFocusBack_data() {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("mouse") << false;
        QTest::newRow("keyboard") << true;
    }
    void aboutBoxGivesTheFocusBack() {
        QFETCH(bool, byKeys);
        seam.reset(); // the real box
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::mouseClick(c().TT1, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), c().TT1);

        bool shown = false;
        QTimer::singleShot(0, [&shown] {
            QWidget* box = QApplication::activeModalWidget();
            shown = qobject_cast<QMessageBox*>(box) != nullptr;
            if (box)
                QTest::keyClick(box, Qt::Key_Escape);
        });
        QMenuBar* bar = form->menuBar();
        if (byKeys) {
            QTest::keyPress(c().TT1, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(c().TT1, Qt::Key_Alt, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), bar); // on "Esci"
            QTest::keyClick(bar, Qt::Key_Right);
            QTest::keyClick(bar, Qt::Key_Return);
        } else {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(c().Info).center());
        }
        QVERIFY(shown);
        QTRY_COMPARE(QApplication::focusWidget(), c().TT1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), "5");
        QCOMPARE(c().TT1->text(), QString("205"));
    }

    void threeWaysToEnd_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("CHIUDI") << "CHIUDI";
        QTest::newRow("Esci") << "Esci";
        QTest::newRow("close box") << "close";
    }
    void threeWaysToEnd() {
        QFETCH(QString, way);
        QSignalSpy ended(form.get(), &Form1::endRequested);
        if (way == "CHIUDI") {
            QTest::mouseClick(c().Command2, Qt::LeftButton);
        } else if (way == "Esci") {
            QMenuBar* bar = form->menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(c().Esci).center());
        } else {
            QVERIFY(form->close());
        }
        QCOMPARE(ended.count(), 1);
        QVERIFY(messages.isEmpty()); // no question asked
    }
};

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
