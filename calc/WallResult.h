// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One wall of the batch tool computed once, for everything that shows it: the
// cells added to its spreadsheet row and its page of the printable sheet.

#include "calc/HeatLoss.h"
#include "calc/WallTexts.h"

#include <optional>
#include <string>
#include <string_view>

namespace brivanto {

struct WallResult {
    // What the window's computation read, its loss, or where it stopped.
    HeatLossDetails details;
    // U = 1 / R, when the loss is there and U is a finite single.
    std::optional<float> transmittance;

    // The same as the batch tool writes them, each empty when its value is
    // missing; all empty when the window's caption is blank.
    std::string perdite;      // the caption without " W"
    std::string resistenza;   // R, m2 K/W
    std::string trasmittanza; // U
};

// The totals with the surface resistances are the standards' (physics/), not
// the window's.
WallResult computeWall(const WallTextViews& texts);

} // namespace brivanto
