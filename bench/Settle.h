// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Until the screen is steady: runs the event loop pass after pass until a pass
// delivers no event at all, so that work Qt defers (a list's delayed layout,
// the paint it then asks for) is counted where it belongs.

namespace brivanto::bench {

void settle();

} // namespace brivanto::bench
