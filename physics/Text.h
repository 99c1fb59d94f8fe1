// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few text operations that the data files of the standards need.

#include <string>
#include <string_view>
#include <vector>

namespace brivanto::physics {

// The cells of a line split at `separator`, without any quoting.
std::vector<std::string_view> splitCells(std::string_view line, char separator);

// The cells of a spreadsheet line split at `separator`; a cell that starts with
// a double quote runs to the closing one, with "" standing for a quote inside.
std::vector<std::string> splitQuotedCells(std::string_view line, char separator);

} // namespace brivanto::physics
