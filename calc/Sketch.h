// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wall cross-section: which layer panels and bars are shown, and where the
// six bars stand, in single-precision pixels.

#include "calc/WallTexts.h"

#include <array>

namespace brivanto {

struct Bar {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

struct Sketch {
    std::array<Bar, kMaxLayers> bars{};
    // Panel i and bar i are always shown or hidden together.
    std::array<bool, kMaxLayers> visible{true, true, true, true, true, true};
};

// Shows the panels and bars of the chosen layers, lays the six bars side by
// side at half a pixel per centimetre of thickness, and hides the others.
// The bars keep any finite width of zero or more and any finite left as
// singles; a negative width or a value past the single range is refused.
// A failure, a refused value included, stops the remaining steps and leaves
// what was already done; the step reached tells where a cycle stopped.
enum class SketchStep { Done, ShowBound, ShowLoop, Geometry, HideLoop };
SketchStep layOutSketch(Sketch& sketch, const WallTexts& texts);

// Gives bars 1 to 5 the top of bar 0; run once, when the window loads.
void alignTops(Sketch& sketch);

} // namespace brivanto
