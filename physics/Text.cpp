// SPDX-License-Identifier: GPL-3.0-or-later
#include "physics/Text.h"

namespace brivanto::physics {

std::vector<std::string_view> splitCells(std::string_view line, char separator) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = line.find(separator, start);
        if (end == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string> splitQuotedCells(std::string_view line, char separator) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    bool atCellStart = true;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if (quoted) {
            if (c != '"') {
                cells.back().push_back(c);
            } else if (at + 1 < line.size() && line[at + 1] == '"') {
                cells.back().push_back('"');
                ++at;
            } else {
                quoted = false;
            }
        } else if (c == separator) {
            cells.emplace_back();
            atCellStart = true;
            continue;
        } else if (c == '"' && atCellStart) {
            quoted = true;
        } else {
            cells.back().push_back(c);
        }
        atCellStart = false;
    }
    return cells;
}

} // namespace brivanto::physics
