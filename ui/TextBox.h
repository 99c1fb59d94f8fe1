#pragma once

#include <QLineEdit>

namespace brivanto {

// A text box of the main window: a QLineEdit that knows the keys of plain
// typing without asking. For every key, a QLineEdit first matches it against
// some twenty standard key sequences, each looked up anew, both when the
// window's shortcuts ask whether it claims the key and when it takes the key:
// a cost paid on every keystroke. A text box looks up once the keys bound to
// those sequences and, for a key of plain typing bound to none of them, claims
// it and types it as a QLineEdit would.
class TextBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // What a key is to the box, as QLineEdit decides once no standard key
    // sequence matched it.
    enum class Typing {
        None,      // anything else: QLineEdit's own handling decides
        Character, // a character typed with no modifier but Shift or the keypad's
        Backspace, // Backspace with no Control
    };
    Typing typingOf(const QKeyEvent& key) const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace brivanto
