// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window's tests do again and again: type as a user types, and
// read which layer panels show.

#include "ui/Form1.h"

#include <QFrame>
#include <QLineEdit>
#include <QList>
#include <QTest>

namespace brivanto::testing {

// Replaces a box's text the way a user does: select all, delete, type.
inline void retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

inline QList<bool> panelsShown(const Form1& form) {
    QList<bool> shown;
    for (QFrame* frame : form.controls().Frame1)
        shown << frame->isVisibleTo(&form);
    return shown;
}

} // namespace brivanto::testing
