// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printable sheet, brought in only when a run asks for one: a module loaded
// from beside the program where the sheet is a module of its own (Qt is then
// loaded with it and never otherwise), or the sheet linked in.

#include "sheet/Sheet.h"

#include <memory>
#include <string>

namespace brivanto::cli {

// The sheet at `path`, as sheet::openSheet starts it; nothing, and `problem`
// saying why, when the sheet cannot be brought in.
std::unique_ptr<sheet::Sheet> loadSheet(const std::string& path, const sheet::SheetHeader& header,
                                        std::string& problem);

} // namespace brivanto::cli
