// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A wall as the standards' computations take it: its layers from the inside
// out, each with the thermal resistance it adds and the properties that the
// moisture and summer computations need, and the surface resistances. In SI
// units and double precision throughout.

#include <optional>
#include <string>
#include <vector>

namespace brivanto::physics {

// How a layer of air is ventilated (EN ISO 6946); None for a solid layer.
enum class AirLayer { None, Unventilated, SlightlyVentilated, WellVentilated };

// The direction of the heat flow through the wall, which sets the surface
// resistances and the resistance of the air layers.
enum class HeatFlow { Horizontal, Upward, Downward };

// A layer as the technician describes it; what is not given is empty.
struct LayerInput {
    std::string name;
    std::optional<double> thickness;  // m
    std::optional<double> lambda;     // W/(m K)
    std::optional<double> resistance; // a given R, m2 K/W, used in place of thickness / lambda
    AirLayer air = AirLayer::None;
    std::optional<double> density;      // kg/m3
    std::optional<double> specificHeat; // J/(kg K)
    std::optional<double> mu;           // water vapour resistance factor
};

struct WallInput {
    std::vector<LayerInput> layers; // from the inside out
    HeatFlow flow = HeatFlow::Horizontal;
    std::optional<double> rsi; // m2 K/W; empty for the standard's value for `flow`
    std::optional<double> rse;
};

// A layer ready for the computations: its resistance is known.
struct ThermalLayer {
    std::string name;
    double thickness = 0;  // m
    double resistance = 0; // m2 K/W
    bool air = false;
    std::optional<double> lambda; // empty for a given-R or air layer
    std::optional<double> density;
    std::optional<double> specificHeat;
    std::optional<double> mu; // 1 for an air layer without one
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
};

} // namespace brivanto::physics
