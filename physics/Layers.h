// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A wall as the standards' computations take it: its layers from the inside
// out, each with the thermal resistance it adds and the properties that the
// moisture and summer computations need, and the surface resistances. In SI
// units and double precision throughout.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace brivanto::physics {

// How a layer of air is ventilated (EN ISO 6946); None for a solid layer.
enum class AirLayer { None, Unventilated, SlightlyVentilated, WellVentilated };

// The direction of the heat flow through the wall, which sets the surface
// resistances and the resistance of the air layers.
enum class HeatFlow { Horizontal, Upward, Downward };

// What the element is, which sets the decree's table and its summer rule: a
// vertical wall, a roof (or a ceiling under an unheated loft), a floor over
// outside air or an unheated space.
enum class Element { Wall, Roof, Floor };

// A second material in a layer (studs, joists, mortar joints), over the part
// `fraction` of the element's area.
struct BridgeInput {
    std::string_view name;              // seen where the front end keeps it
    std::optional<double> lambda;       // W/(m K)
    double fraction = 0;                // 0 < f < 1
    std::optional<double> density;      // kg/m3
    std::optional<double> specificHeat; // J/(kg K)
    std::optional<double> mu;
};

// A layer as the technician describes it; what is not given is empty.
struct LayerInput {
    // Its own constructor, though every member has its initial value: a new
    // layer is then made from those values alone, where value-initialising it
    // would first zero all of its 256 bytes.
    LayerInput() {}

    std::string_view name;            // seen where the front end keeps it
    std::optional<double> thickness;  // m
    std::optional<double> lambda;     // W/(m K)
    std::optional<double> resistance; // a given R, m2 K/W, used in place of thickness / lambda
    AirLayer air = AirLayer::None;
    std::optional<double> density;      // kg/m3
    std::optional<double> specificHeat; // J/(kg K)
    std::optional<double> mu;           // water vapour resistance factor
    bool plaster = false; // left out of the surface mass, as the decree's definition wants
    // For an air layer: the lower emissivity of its faces (EN ISO 6946 Annex D
    // in place of the table), and its ventilation openings in mm2 per metre,
    // which alone make the layer one of air.
    std::optional<double> emissivity;
    std::optional<double> openings;
    std::optional<BridgeInput> bridge;
};

struct WallInput {
    std::vector<LayerInput> layers; // from the inside out
    HeatFlow flow = HeatFlow::Horizontal;
    std::optional<double> rsi; // m2 K/W; empty for the standard's value for `flow`
    std::optional<double> rse;
};

// A layer ready for the computations: its resistance is known.
struct ThermalLayer {
    std::string_view name; // seen where the front end keeps it
    double thickness = 0;  // m
    double resistance = 0; // m2 K/W
    bool air = false;
    // The conductivity of a solid layer; for a layer with a given R and a
    // thickness, the equivalent one, thickness / R, with which EN ISO 13786
    // takes it as a homogeneous slab. Empty for an air layer and for a given R
    // without thickness, which are pure resistances.
    std::optional<double> lambda;
    std::optional<double> density;
    std::optional<double> specificHeat;
    std::optional<double> mu; // 1 for an air layer without one
    // A layer of two materials: `resistance` is then that of the layer with the
    // area-weighted conductivity (the lower limit's, with which the surface,
    // Glaser and periodic figures take it), the properties above the layer's
    // homogenised ones; these are the resistances of each material's path.
    struct Paths {
        double main = 0;   // m2 K/W, the first material's
        double bridge = 0; // m2 K/W, the second's
        double fraction = 0;
    };
    std::optional<Paths> paths;
};

// EN ISO 6946's combined method for an element with layers of two materials:
// the upper limit R'T (the parallel paths through it) and the lower R''T (each
// layer with its area-weighted conductivity), m2 K/W.
struct CombinedLimits {
    double upper = 0;
    double lower = 0;
    double mean() const { return (upper + lower) / 2; }
    // The largest relative error of the mean, e = (R'T - R''T) / (2 RT).
    double error() const { return (upper - lower) / (upper + lower); }
};

// The wall the computations see: the layers that count (a well-ventilated air
// layer and everything outside it are left out) and the surface resistances
// that apply (Rse taken as Rsi behind a well-ventilated layer). From a slightly
// ventilated layer outward each resistance, Rse included, is the mean of the
// wall with the layer unventilated and with it well ventilated (physics/Wall.h).
struct ThermalWall {
    std::vector<ThermalLayer> layers; // from the inside out
    double rsi = 0.13;
    double rse = 0.04;
    // The slightly ventilated air layer from which outward each resistance is
    // such a mean, if there is one, and the share of the well-ventilated wall
    // in it: (Av - 500) / 1000 for openings Av, 0,5 without.
    std::optional<std::size_t> averagedFrom;
    double ventilatedShare = 0;
    // For layers of two materials.
    std::optional<CombinedLimits> combined;
};

} // namespace brivanto::physics
