// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a page of the printable sheet shows of one wall: where it comes from,
// its texts and its results, computed once by the batch tool. Standard library
// only, so that the batch tool hands it over without seeing Qt.

#include "calc/WallResult.h"
#include "calc/WallTexts.h"
#include "physics/Assessment.h"

#include <cstddef>
#include <string_view>

namespace brivanto::sheet {

struct WallPage {
    std::size_t line = 0;  // of the spreadsheet, from 1
    std::string_view name; // the row's "nome" cell; empty when there is none
    WallTextViews texts;   // as the computation read them
    std::string_view rsi;  // surface resistances as typed; empty for the standard values
    std::string_view rse;
    const WallResult* result = nullptr; // never null on a page
    // The standards' figures of the row, when the batch tool computed them.
    const physics::Assessment* standards = nullptr;
    const physics::CheckFigures* checks = nullptr;
};

} // namespace brivanto::sheet
