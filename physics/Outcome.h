// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a computation of the standards gave no figure: a layer that lacks a
// property the computation needs, or conditions it cannot take.

#include <cstddef>
#include <variant>

namespace brivanto::physics {

enum class Lack {
    Mu,               // a solid layer without its water vapour resistance factor
    Density,          // a layer of material without its density
    SpecificHeat,     // a layer of material without its specific heat
    Conditions,       // a temperature or a humidity out of range, a wall without resistance
    VapourResistance, // no layer resists vapour: the Glaser line has no length
};

struct Shortfall {
    Lack lack = Lack::Conditions;
    std::size_t layer = 0; // from 0, inside first; meaningful for the layer's properties
};

// A figure or the reason there is none.
template <class T> using Outcome = std::variant<T, Shortfall>;

} // namespace brivanto::physics
