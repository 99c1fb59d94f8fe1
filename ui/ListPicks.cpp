// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ListPicks.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace brivanto {

ListPicks::ListPicks(QComboBox* combo)
    : QObject(combo), combo_(combo), list_(combo->view()), listArea_(list_->viewport()) {
    // Installed after the list's own filters, these see each event first:
    // the pick that the list makes of it comes after.
    list_->installEventFilter(this);
    listArea_->installEventFilter(this);
    combo->installEventFilter(this);
    if (QLineEdit* edit = combo->lineEdit())
        edit->installEventFilter(this);
    connect(combo, &QComboBox::activated, this, &ListPicks::activated);
}

bool ListPicks::eventFilter(QObject* watched, QEvent* event) {
    // Only compared, never called: while the combo box is destroyed, its
    // parts still send events through here.
    const bool inList = watched == list_ || watched == listArea_;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // A release over the open list picks the item under it; a press
        // before it starts afresh.
        picking_ = inList;
        break;
    case QEvent::MouseButtonPress:
        picking_ = false;
        break;
    case QEvent::ShortcutOverride: // where the list takes Return and Enter
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        picking_ =
            inList && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select);
        break;
    }
    default:
        return false;
    }
    if (picking_)
        textBefore_ = combo_->currentText();
    return false; // only watched, never taken
}

void ListPicks::activated() {
    if (!picking_)
        return; // editing ended on a typed text, or the arrow keys moved
    picking_ = false;
    if (combo_->currentText() == textBefore_)
        emit pickedWithoutChange();
}

} // namespace brivanto
