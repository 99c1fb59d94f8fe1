// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Picks from a combo box's list, told apart from the other activations.

#include <QObject>
#include <QString>

class QAbstractItemView;
class QComboBox;
class QWidget;

namespace brivanto {

// Watches the list of an editable combo box and tells of every item the user
// picks from it, by mouse or keyboard. QComboBox::activated alone does not
// tell this: it also comes when editing ends on a typed text that names an
// item (Tab, Return, opening the list), and a pick raises it whether or not
// the text changes.
class ListPicks : public QObject {
    Q_OBJECT

public:
    explicit ListPicks(QComboBox* combo);

signals:
    // An item was picked that left the text as it was, so that no change of
    // the text came with the pick.
    void pickedWithoutChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activated();

    QComboBox* combo_;
    QAbstractItemView* list_;
    QWidget* listArea_;
    // Between a click or a key in the list that may pick an item and the
    // activation it brings: the text before the pick.
    bool picking_ = false;
    QString textBefore_;
};

} // namespace brivanto
