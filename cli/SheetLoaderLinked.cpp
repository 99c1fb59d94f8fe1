// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SheetLoader.h"

namespace brivanto::cli {

std::unique_ptr<sheet::Sheet> loadSheet(const std::string& path, const sheet::SheetHeader& header,
                                        std::string&) {
    return sheet::openSheet(path, header);
}

} // namespace brivanto::cli
