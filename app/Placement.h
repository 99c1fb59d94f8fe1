// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the main window first appears: centred on its screen with the frame
// that the window manager puts around it.

class QWidget;

namespace brivanto {

// Places a window that is not shown yet so that, once framed, the whole
// window, title bar and borders included, stands in the middle of the
// screen's available area. It is placed before it is shown, so it never
// moves after it appears.
void centreOnScreen(QWidget& window);

} // namespace brivanto
