// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long a text the main window's boxes hold, and what becomes of a paste
// that would make it longer.

class QLineEdit;
class QWidget;

namespace brivanto {

// Far beyond any number, far below what stalls a line edit.
inline constexpr int kMaxBoxLength = 1 << 20; // 1 048 576 characters

// Gives `box` its bound. A paste that would make the text longer (by the keys,
// the middle button, the context menu or a drop) is refused whole and leaves
// the box as it was: the box's own maximum, which bounds every other way in,
// would cut the pasted number silently. Keys that an editable combo box hands
// to its line edit come to `keysFrom`.
//
// The box also forgets its undo history after every edit of a long text:
// QLineEdit records each character inserted or removed, and a megabyte pasted
// and cleared again and again would keep tens of megabytes more at each turn.
// What one such edit recorded stays reserved; it does not grow.
void boundLength(QLineEdit* box, QWidget* keysFrom = nullptr);

} // namespace brivanto
