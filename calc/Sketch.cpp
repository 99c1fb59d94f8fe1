#include "Sketch.h"

#include "Numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace brivanto {
namespace {

// Panels and bars are addressed by a 16-bit index; only 0 to 5 exist.
std::optional<std::size_t> barIndex(double i) {
    if (i < std::numeric_limits<std::int16_t>::min() || i > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    const auto index = static_cast<std::int16_t>(std::lround(i));
    if (index < 0 || index >= kMaxLayers)
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

// What the drawing surface keeps: any finite single; a width must not be negative.
std::optional<float> acceptLeft(double value) {
    const auto f = static_cast<float>(value);
    if (!std::isfinite(value) || !std::isfinite(f))
        return std::nullopt;
    return f;
}

std::optional<float> acceptWidth(double value) {
    std::optional<float> f = acceptLeft(value);
    if (!f || *f < 0.0f)
        return std::nullopt;
    return f;
}

bool layBars(Sketch& sketch, const WallTexts& texts) {
    for (std::size_t k = 0; k < kMaxLayers; ++k) {
        if (k > 0) {
            const Bar& previous = sketch.bars[k - 1];
            std::optional<float> left =
                acceptLeft(static_cast<double>(previous.width) + static_cast<double>(previous.left));
            if (!left)
                return false;
            sketch.bars[k].left = *left;
        }
        std::optional<double> thickness = plainDouble(texts.thickness[k]);
        if (!thickness)
            return false;
        std::optional<float> width = acceptWidth(*thickness / 2.0);
        if (!width)
            return false;
        sketch.bars[k].width = *width;
    }
    return true;
}

} // namespace

SketchStep SettaFrame(Sketch& sketch, const WallTexts& texts) {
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
