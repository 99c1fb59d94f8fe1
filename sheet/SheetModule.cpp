// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet as a module that the batch tool loads only for --scheda, so that a
// run without a sheet loads no Qt at all.

#include "sheet/Sheet.h"

extern "C" [[gnu::visibility("default")]] brivanto::sheet::Sheet*
brivanto_open_sheet(const std::string& path, const brivanto::sheet::SheetHeader& header) {
    return brivanto::sheet::openSheet(path, header).release();
}
