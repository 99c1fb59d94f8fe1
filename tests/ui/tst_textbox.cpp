// A text box claims from the window's shortcuts exactly the keys a QLineEdit
// claims, and types as a QLineEdit types.

#include "TextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using brivanto::TextBox;

class TestTextBox : public QObject {
    Q_OBJECT

    static bool claims(QLineEdit& box, int key, Qt::KeyboardModifiers modifiers,
                       const QString& text) {
        QKeyEvent event(QEvent::ShortcutOverride, key, modifiers, text);
        event.ignore();
        QApplication::sendEvent(&box, &event);
        return event.isAccepted();
    }

private slots:
    void claimsWhatALineEditClaims_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        const int none = Qt::NoModifier;
        QTest::newRow("digit") << int(Qt::Key_5) << none << "5";
        QTest::newRow("comma") << int(Qt::Key_Comma) << none << ",";
        QTest::newRow("point") << int(Qt::Key_Period) << none << ".";
        QTest::newRow("letter") << int(Qt::Key_A) << none << "a";
        QTest::newRow("shift letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A";
        QTest::newRow("keypad digit") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "7";
        QTest::newRow("space") << int(Qt::Key_Space) << none << " ";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "";
        QTest::newRow("shift backspace") << int(Qt::Key_Backspace) << int(Qt::ShiftModifier) << "";
        QTest::newRow("control backspace")
            << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << "";
        QTest::newRow("delete") << int(Qt::Key_Delete) << none << "";
        QTest::newRow("home") << int(Qt::Key_Home) << none << "";
        QTest::newRow("left") << int(Qt::Key_Left) << none << "";
        QTest::newRow("escape") << int(Qt::Key_Escape) << none << "";
        QTest::newRow("F2") << int(Qt::Key_F2) << none << "";
        QTest::newRow("control A") << int(Qt::Key_A) << int(Qt::ControlModifier) << "\x01";
        QTest::newRow("control C") << int(Qt::Key_C) << int(Qt::ControlModifier) << "\x03";
        QTest::newRow("control Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << "\x1a";
        QTest::newRow("alt X") << int(Qt::Key_X) << int(Qt::AltModifier) << "x";
        QTest::newRow("control shift 5")
            << int(Qt::Key_5) << int(Qt::ControlModifier | Qt::ShiftModifier) << "5";
    }
    void claimsWhatALineEditClaims() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QLineEdit plain(QStringLiteral("10"));
        TextBox box(QStringLiteral("10"));
        const auto mods = Qt::KeyboardModifiers(modifiers);
        QCOMPARE(claims(box, key, mods, text), claims(plain, key, mods, text));
    }

    void typesAsALineEdit() {
        QLineEdit plain(QStringLiteral("10"));
        TextBox box(QStringLiteral("10"));
        for (QLineEdit* edit : {&plain, static_cast<QLineEdit*>(&box)}) {
            edit->show();
            QVERIFY(QTest::qWaitForWindowExposed(edit));
            edit->end(false);
            QTest::keyClicks(edit, QStringLiteral("5,2"));
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Home);
            QTest::keyClicks(edit, QStringLiteral("-"));
        }
        QCOMPARE(box.text(), plain.text());
        QCOMPARE(box.cursorPosition(), plain.cursorPosition());
    }
};

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
