// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One wall of a spreadsheet, as the batch tool read it from a row: views into
// the row's cells, valid until the next row is read.

#include "calc/WallTexts.h"

#include <cstddef>
#include <string_view>

namespace brivanto::cli {

struct WallRow {
    std::size_t line = 0;  // of the file, from 1
    std::string_view name; // the row's "nome" cell; empty when there is none
    WallTextViews texts;   // the design texts for the columns the header lacks
    std::string_view rsi;  // surface resistances as typed; empty for the standard values
    std::string_view rse;
};

} // namespace brivanto::cli
