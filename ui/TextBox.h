#pragma once

#include <QLineEdit>

namespace brivanto {

// A text box of the main window: a QLineEdit that claims the keys of plain
// typing from the window's shortcuts at once. A QLineEdit claims them too, but
// only after matching each key against some twenty standard key sequences,
// each looked up anew: a cost paid on every keystroke.
class TextBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // Whether a key is one the box takes as typing, whatever the shortcuts.
    static bool isTyping(const QKeyEvent& key);

protected:
    bool event(QEvent* event) override;
};

} // namespace brivanto
