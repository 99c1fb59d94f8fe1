#pragma once
// One wall of a spreadsheet, as the batch tool read it from a row.

#include "calc/WallTexts.h"

#include <cstddef>
#include <string>

namespace brivanto::cli {

struct WallRow {
    std::size_t line = 0; // of the file, from 1
    std::string name;     // the row's "nome" cell; empty when there is none
    WallTexts texts;
    std::string rsi; // surface resistances as typed; empty for the standard values
    std::string rse;
};

} // namespace brivanto::cli
