// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AltKeys.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace brivanto {

AltKeys::AltKeys(QObject* owner) : QObject(owner) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool AltKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers held = key->modifiers();
    if (!(held & Qt::AltModifier) || (held & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const QString text = key->text();
    if (text.isEmpty() || !text.front().isPrint())
        return false;
    // An editable combo box hands its keys to its line edit itself.
    const auto* combo = qobject_cast<const QComboBox*>(watched);
    return qobject_cast<const QLineEdit*>(watched) || (combo && combo->isEditable());
}

} // namespace brivanto
