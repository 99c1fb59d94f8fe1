// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BoxLength.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QObject>

namespace brivanto {
namespace {

// Texts up to this length keep their undo history: no number is longer.
constexpr int kShortText = 4096;

class LengthBound : public QObject {
public:
    LengthBound(QLineEdit* box, QWidget* keysFrom)
        : QObject(box), box_(box), length_(box->text().size()) {
        box->setMaxLength(kMaxBoxLength);
        box->installEventFilter(this);
        if (keysFrom)
            keysFrom->installEventFilter(this);
        // An edit tells of the new text before its change does: the length
        // here is still the one before the edit.
        connect(box, &QLineEdit::textEdited, this, &LengthBound::edited);
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString& text) { length_ = text.size(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->matches(QKeySequence::Paste))
                return false;
            // As QLineEdit reads it: Ctrl+Shift+Insert pastes the selection on X.
            const bool selection = key->key() == Qt::Key_Insert &&
                                   key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                                   QGuiApplication::clipboard()->supportsSelection();
            return !fits(clipboardText(selection ? QClipboard::Selection : QClipboard::Clipboard));
        }
        case QEvent::MouseButtonRelease:
            // The middle button pastes the selection where the system has one.
            return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                   QGuiApplication::clipboard()->supportsSelection() &&
                   !fits(clipboardText(QClipboard::Selection));
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (fits(drop->mimeData()->text()))
                return false;
            drop->ignore();
            return true;
        }
        case QEvent::ContextMenu:
            return contextMenu(static_cast<QContextMenuEvent*>(event));
        default:
            return false;
        }
    }

private:
    static QString clipboardText(QClipboard::Mode mode) {
        return QGuiApplication::clipboard()->text(mode);
    }

    // Whether the box holds its text with `added` in place of its selection.
    bool fits(const QString& added) const {
        return box_->text().size() - box_->selectedText().size() + added.size() <=
               box_->maxLength();
    }

    // The box's own menu, with "Paste" disabled where the paste would not fit.
    bool contextMenu(const QContextMenuEvent* event) {
        if (fits(clipboardText(QClipboard::Clipboard)))
            return false;
        QMenu* menu = box_->createStandardContextMenu();
        if (!menu)
            return false;
        // Named as the line edit names it, in its own translation.
        const QString paste = QLineEdit::tr("&Paste");
        for (QAction* action : menu->actions())
            if (action->text().section(QLatin1Char('\t'), 0, 0) == paste)
                action->setEnabled(false);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        return true;
    }

    void edited(const QString& text) {
        if ((text.size() <= kShortText && length_ <= kShortText) || forgetting_)
            return;
        // Setting the text anew clears the history; not while the line edit
        // is still in the middle of the edit that told of it.
        forgetting_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                forgetting_ = false;
                const int cursor = box_->cursorPosition();
                box_->setText(box_->text()); // the same text: no change, no cycle
                box_->setCursorPosition(cursor);
            },
            Qt::QueuedConnection);
    }

    QLineEdit* box_;
    qsizetype length_;
    bool forgetting_ = false;
};

} // namespace

void boundLength(QLineEdit* box, QWidget* keysFrom) {
    new LengthBound(box, keysFrom);
}

} // namespace brivanto
