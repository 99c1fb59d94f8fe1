#include "ui/TextBox.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>
#include <vector>

namespace brivanto {
namespace {

// The standard key sequences a QLineEdit matches a key against, when the
// shortcuts ask whether it claims the key and when it takes the key.
constexpr QKeySequence::StandardKey kLineEditKeys[] = {
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::SelectAll,
    QKeySequence::Copy,
    QKeySequence::Paste,
    QKeySequence::Cut,
    QKeySequence::DeleteEndOfLine,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToStartOfBlock,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToEndOfBlock,
    QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfLine,
    QKeySequence::SelectEndOfBlock,
    QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,
    QKeySequence::MoveToNextChar,
    QKeySequence::SelectNextChar,
    QKeySequence::MoveToPreviousChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::Delete,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteCompleteLine,
};

// Every key, with its modifiers, bound on this platform to one of those
// sequences, sorted. The bindings are the platform theme's, which outlasts the
// application's start.
const std::vector<int>& standardKeys() {
    static const std::vector<int> keys = [] {
        std::vector<int> all;
        for (const QKeySequence::StandardKey standard : kLineEditKeys) {
            const auto bindings = QKeySequence::keyBindings(standard);
            for (const QKeySequence& binding : bindings)
                if (binding.count() == 1)
                    all.push_back(binding[0].toCombined());
        }
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return keys;
}

// Whether the key matches one of those sequences, as QKeyEvent::matches
// compares: the keypad and group-switch modifiers do not count.
bool isStandardKey(const QKeyEvent& key) {
    const int combined = int(key.modifiers().toInt() | unsigned(key.key())) &
                         ~int(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return std::binary_search(standardKeys().begin(), standardKeys().end(), combined);
}

} // namespace

TextBox::Typing TextBox::typingOf(const QKeyEvent& key) const {
    if (isReadOnly() || echoMode() != Normal || completer() != nullptr || isStandardKey(key))
        return Typing::None;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (key.key() == Qt::Key_Backspace)
        return modifiers & Qt::ControlModifier ? Typing::None : Typing::Backspace;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier &&
        modifiers != Qt::KeypadModifier)
        return Typing::None;
    // A QLineEdit inserts a key's whole text when its first character prints.
    const QString text = key.text();
    if (key.key() >= Qt::Key_Escape || text.isEmpty() || !text.at(0).isPrint())
        return Typing::None;
    return Typing::Character;
}

bool TextBox::event(QEvent* event) {
    // A QLineEdit claims from the shortcuts every key it would type with no
    // modifier but Shift or the keypad's.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        if ((modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier ||
             modifiers == Qt::KeypadModifier) &&
            typingOf(*key) != Typing::None) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    switch (typingOf(*event)) {
    case Typing::Character:
        insert(event->text());
        break;
    case Typing::Backspace:
        backspace();
        break;
    case Typing::None:
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    // A QLineEdit shows its cursor again and starts its blinking afresh at
    // every key it takes, as it does at every key released: its handling of a
    // release does exactly that here.
    QKeyEvent release(QEvent::KeyRelease, event->key(), event->modifiers(), event->text());
    QLineEdit::keyReleaseEvent(&release);
}

} // namespace brivanto
