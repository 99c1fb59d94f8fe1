#include "TextBox.h"

#include <QKeyEvent>

namespace brivanto {

bool TextBox::isTyping(const QKeyEvent& key) {
    // As QLineEdit decides once no standard key sequence matched: a key of a
    // character, or Backspace, with no modifier but Shift or the keypad's.
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier &&
        modifiers != Qt::KeypadModifier)
        return false;
    return key.key() < Qt::Key_Escape || key.key() == Qt::Key_Backspace;
}

bool TextBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && isTyping(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

} // namespace brivanto
