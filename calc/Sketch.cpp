// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/Sketch.h"

#include "calc/Numbers.h"
#include "calc/Single.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace brivanto {
namespace {

// Panels and bars are looked up by a 16-bit index, and only 0 to 5 exist. The
// loop values are always whole, so the rounding only matters for the range test.
std::optional<std::size_t> barIndex(double i) {
    const double whole = std::nearbyint(i);
    if (!(whole >= std::numeric_limits<std::int16_t>::min() &&
          whole <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    const auto index = static_cast<std::int16_t>(whole);
    if (index < 0 || index >= kMaxLayers)
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

// The drawing surface keeps any finite single exactly; a value that would round
// to an infinite single is refused, and one too small for a single becomes zero,
// as an underflow is no failure.
std::optional<float> acceptLeft(double value) {
    return toSingle(value);
}

// A width must also not be negative; the stored single decides, so a negative
// value that underflows to minus zero is a width of zero.
std::optional<float> acceptWidth(double value) {
    std::optional<float> stored = acceptLeft(value);
    if (!stored || *stored < 0.0f)
        return std::nullopt;
    return stored;
}

// The eleven assignments, width 0, left 1, width 1, ..., width 5, each reading
// what the bars hold at that moment, so that a failure leaves the later bars as
// the previous cycle left them.
bool layBars(Sketch& sketch, const WallTexts& texts) {
    for (std::size_t k = 0; k < kMaxLayers; ++k) {
        Bar& bar = sketch.bars[k];
        if (k > 0) {
            const Bar& previous = sketch.bars[k - 1];
            const double width = previous.width;
            const double left = previous.left;
            std::optional<float> stored = acceptLeft(width + left);
            if (!stored)
                return false;
            bar.left = *stored;
        }
        std::optional<double> thickness = plainDouble(texts.thickness[k]);
        if (!thickness)
            return false;
        std::optional<float> stored = acceptWidth(*thickness / 2.0);
        if (!stored)
            return false;
        bar.width = *stored;
    }
    return true;
}

} // namespace

SketchStep layOutSketch(Sketch& sketch, const WallTexts& texts) {
    // The conversion only yields finite doubles, so taking one away cannot
    // overflow; the bound for 1e300 is still far above 6 and the loop below
    // stops at the first index that does not exist.
    std::optional<double> count = plainDouble(texts.count);
    if (!count)
        return SketchStep::ShowBound;
    const double showBound = *count - 1.0;

    for (double i = 0; i <= showBound; ++i) {
        std::optional<std::size_t> index = barIndex(i);
        if (!index)
            return SketchStep::ShowLoop;
        sketch.visible[*index] = true;
    }

    if (!layBars(sketch, texts))
        return SketchStep::Geometry;

    // Read afresh, as the window reads its combo box a second time. A first
    // value below 0 fails at once, so even -1e300 cannot keep the loop turning.
    std::optional<double> first = loopLimit(texts.count);
    if (!first)
        return SketchStep::HideLoop;
    for (double i = *first; i <= kMaxLayers - 1; ++i) {
        std::optional<std::size_t> index = barIndex(i);
        if (!index)
            return SketchStep::HideLoop;
        sketch.visible[*index] = false;
    }
    return SketchStep::Done;
}

void alignTops(Sketch& sketch) {
    for (std::size_t i = 1; i < kMaxLayers; ++i)
        sketch.bars[i].top = sketch.bars[0].top;
}

} // namespace brivanto
