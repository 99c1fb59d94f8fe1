// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The role a screen reader announces for a widget, where Qt's own says
// nothing of what it is.

#include <QAccessible>

class QWidget;

namespace brivanto {

// Gives `widget` the role, its name and description being its accessible
// name and description: a plain panel is otherwise announced as a window's
// frame, and a plain widget as a filler. Set before anything asks for the
// widget's accessible object, which is made once.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

} // namespace brivanto
