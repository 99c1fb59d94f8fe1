// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/Section.h"

#include <algorithm>

namespace brivanto::sheet {
namespace {

// The drawing's width at 1 : scale, with its thin layers widened.
double widthAt(std::span<const float> thicknesses, double scale) {
    double width = 0;
    for (const float thickness : thicknesses)
        width += std::max(double(thickness) * 10 / scale, kThinnestLayer);
    return width;
}

} // namespace

std::optional<Section> layOutSection(std::span<const float> thicknesses, double room) {
    if (thicknesses.empty() || double(thicknesses.size()) * kThinnestLayer > room ||
        std::any_of(thicknesses.begin(), thicknesses.end(), [](float t) { return !(t >= 0); }))
        return std::nullopt;
    // The thickest single, 3.4E38 cm, fits at 1:1E40: the search ends there.
    Section section;
    for (double decade = 1;; decade *= 10) {
        const double steps[] = {1, 2, 5};
        const double* fit = std::find_if(std::begin(steps), std::end(steps), [&](double step) {
            return widthAt(thicknesses, step * decade) <= room;
        });
        if (fit != std::end(steps)) {
            section.scale = *fit * decade;
            break;
        }
    }
    double left = 0;
    for (const float thickness : thicknesses) {
        SectionLayer layer;
        layer.left = left;
        layer.width = double(thickness) * 10 / section.scale;
        if (layer.width < kThinnestLayer) {
            layer.width = kThinnestLayer;
            layer.widened = true;
            section.widened = true;
        }
        left += layer.width;
        section.layers.push_back(layer);
    }
    section.width = left;
    return section;
}

} // namespace brivanto::sheet
