// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wall's cross-section on paper, laid out from the computed layers: the
// scale of technical drawings that fits the room, each layer as wide as its
// thickness at that scale and never thinner than a line can be seen apart.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace brivanto::sheet {

// Paper sizes in millimetres.
inline constexpr double kThinnestLayer = 1.0;

struct SectionLayer {
    double left = 0;      // from the inner face
    double width = 0;     // on paper
    bool widened = false; // thinner than kThinnestLayer at the scale, drawn that wide
};

struct Section {
    double scale = 1;                 // the drawing is 1 : scale of the wall
    std::vector<SectionLayer> layers; // from the inside out
    double width = 0;                 // of the whole drawing
    bool widened = false;             // any layer is
};

// The section of layers `thicknesses` (cm, from the inside out) in at most
// `room` millimetres across, at the largest scale of 1, 2 or 5 times a power of
// ten that fits; nothing when a thickness is negative or there is no layer.
std::optional<Section> layOutSection(std::span<const float> thicknesses, double room);

} // namespace brivanto::sheet
