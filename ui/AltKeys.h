// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Alt held with a character key never types into a box.

#include <QObject>

namespace brivanto {

// On Windows a key pressed with Alt goes to the menu's access keys, never into
// the box with the focus; the windows have no access keys, so such a key does
// nothing. Qt types it into a line edit all the same. Installed on the
// application, this filter drops those key presses before any box sees them.
// Ctrl+Alt is AltGr on Windows and types as usual; Alt alone still opens the
// menu bar, and Alt with the arrow keys still opens a combo box's list.
class AltKeys : public QObject {
    Q_OBJECT

public:
    // Filters the application's events for as long as `owner` lives.
    explicit AltKeys(QObject* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace brivanto
