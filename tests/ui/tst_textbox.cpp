// A text box claims from the window's shortcuts exactly the keys a QLineEdit
// claims, takes every key as a QLineEdit takes it, and shows its cursor again
// at a key as a QLineEdit does.

#include "ui/TextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMetaEnum>
#include <QSet>
#include <QStyleHints>
#include <QTest>

using brivanto::TextBox;

namespace {

struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

bool claims(QLineEdit& box, const Key& key) {
    QKeyEvent event(QEvent::ShortcutOverride, key.key, key.modifiers, key.text);
    event.ignore();
    QApplication::sendEvent(&box, &event);
    return event.isAccepted();
}

// How a box starts before a key: the same for both boxes compared.
enum class Start { Cursor, Selection, ReadOnly };

void prepare(QLineEdit& box, Start start) {
    box.setReadOnly(start == Start::ReadOnly);
    box.setText(QStringLiteral("12,5 m"));
    // One edit, so that undo has something to take back.
    box.setCursorPosition(4);
    box.insert(QStringLiteral("7"));
    if (start == Start::Selection)
        box.setSelection(1, 3);
    else
        box.setCursorPosition(2);
}

// What a box holds after a key press, and whether it took the key.
QString pressed(QLineEdit& box, const Key& key) {
    QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, key.text);
    QApplication::sendEvent(&box, &event);
    return QStringLiteral("text '%1', cursor %2, selection %3+%4, undo %5, redo %6, %7")
        .arg(box.text())
        .arg(box.cursorPosition())
        .arg(box.selectionStart())
        .arg(box.selectedText().size())
        .arg(box.isUndoAvailable())
        .arg(box.isRedoAvailable())
        .arg(event.isAccepted() ? QStringLiteral("taken") : QStringLiteral("passed on"));
}

// Pixels of ink inside the box's frame: with no text, only the cursor's.
int inkInside(QLineEdit& box) {
    const QImage image = box.grab().toImage();
    int ink = 0;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

} // namespace

class TestTextBox : public QObject {
    Q_OBJECT

private slots:
    void takesKeysAsALineEdit_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        const int control = Qt::ControlModifier;
        QTest::newRow("digit") << int(Qt::Key_5) << none << "5";
        QTest::newRow("comma") << int(Qt::Key_Comma) << none << ",";
        QTest::newRow("point") << int(Qt::Key_Period) << none << ".";
        QTest::newRow("letter") << int(Qt::Key_A) << none << "a";
        QTest::newRow("shift letter") << int(Qt::Key_A) << shift << "A";
        QTest::newRow("keypad digit") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "7";
        QTest::newRow("shift keypad digit")
            << int(Qt::Key_7) << int(Qt::ShiftModifier | Qt::KeypadModifier) << "7";
        QTest::newRow("space") << int(Qt::Key_Space) << none << " ";
        QTest::newRow("digit without text") << int(Qt::Key_5) << none << "";
        QTest::newRow("accented letter") << int(Qt::Key_Agrave) << none << "à";
        QTest::newRow("two characters") << int(Qt::Key_unknown) << none << "ab";
        QTest::newRow("control character") << int(Qt::Key_unknown) << none << "\x07";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "\b";
        QTest::newRow("shift backspace") << int(Qt::Key_Backspace) << shift << "";
        QTest::newRow("keypad backspace")
            << int(Qt::Key_Backspace) << int(Qt::KeypadModifier) << "";
        QTest::newRow("control backspace") << int(Qt::Key_Backspace) << control << "";
        QTest::newRow("alt backspace") << int(Qt::Key_Backspace) << int(Qt::AltModifier) << "";
        QTest::newRow("meta backspace") << int(Qt::Key_Backspace) << int(Qt::MetaModifier) << "";
        QTest::newRow("return") << int(Qt::Key_Return) << none << "\r";
        QTest::newRow("escape") << int(Qt::Key_Escape) << none << "\x1b";
        QTest::newRow("F2") << int(Qt::Key_F2) << none << "";
        QTest::newRow("control A") << int(Qt::Key_A) << control << "\x01";
        QTest::newRow("control shift 5") << int(Qt::Key_5) << (control | shift) << "5";
        QTest::newRow("alt X") << int(Qt::Key_X) << int(Qt::AltModifier) << "x";
        QTest::newRow("alt gr") << int(Qt::Key_At) << (control | int(Qt::AltModifier)) << "@";
        // Every key this platform binds to a standard key sequence.
        const QMetaEnum names = QMetaEnum::fromType<QKeySequence::StandardKey>();
        QSet<int> seen;
        for (int standard = QKeySequence::HelpContents; standard <= QKeySequence::Cancel;
             ++standard) {
            const auto bindings = QKeySequence::keyBindings(QKeySequence::StandardKey(standard));
            for (const QKeySequence& binding : bindings) {
                const QKeyCombination combination = binding[0];
                if (binding.count() != 1 || seen.contains(combination.toCombined()))
                    continue;
                seen.insert(combination.toCombined());
                const int key = int(combination.key());
                const auto modifiers = combination.keyboardModifiers();
                const QString text = key < Qt::Key_Escape && !(modifiers & Qt::ControlModifier)
                                         ? QString(QChar(key)).toLower()
                                         : QString();
                QTest::addRow("%s, %s", names.valueToKey(standard), qPrintable(binding.toString()))
                    << key << int(modifiers.toInt()) << text;
            }
        }
    }
    void takesKeysAsALineEdit() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        const Key pressedKey{key, Qt::KeyboardModifiers(modifiers), text};
        for (const Start start : {Start::Cursor, Start::Selection, Start::ReadOnly}) {
            QLineEdit plain;
            TextBox box;
            prepare(plain, start);
            prepare(box, start);
            QCOMPARE(claims(box, pressedKey), claims(plain, pressedKey));
            QCOMPARE(pressed(box, pressedKey), pressed(plain, pressedKey));
        }
    }

    // The cursor blinks; a key shows it again at once, before the key is
    // released. Backspace in an empty box changes no text, so that the only ink
    // is the cursor's.
    void showsTheCursorAtAKey() {
        QGuiApplication::styleHints()->setCursorFlashTime(100);
        QLineEdit plain;
        TextBox box;
        QList<int> shown;
        for (QLineEdit* edit : {&plain, static_cast<QLineEdit*>(&box)}) {
            edit->show();
            edit->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(edit));
            edit->setFocus();
            QTRY_VERIFY(inkInside(*edit) > 0);
            QTRY_COMPARE(inkInside(*edit), 0);
            QTest::keyPress(edit, Qt::Key_Backspace);
            shown.append(inkInside(*edit));
            QTest::keyRelease(edit, Qt::Key_Backspace);
            edit->hide();
        }
        QVERIFY(shown[0] > 0);
        QCOMPARE(shown[1], shown[0]);
    }
};

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
