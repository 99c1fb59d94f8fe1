// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the standards make of one wall row, as numbers: the batch tool computes
// it once, writes its row's cells from it and hands it to the printable sheet,
// which paints it without computing anything again.

#include "physics/Climate.h"
#include "physics/Layers.h"
#include "physics/Moisture.h"
#include "physics/Monthly.h"
#include "physics/Outcome.h"
#include "physics/Periodic.h"
#include "physics/Wall.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace brivanto::physics {

// EN ISO 13788 and 13786 and the summer requirement, at the row's conditions.
// Each figure is empty where it was not attempted (its inputs absent), or says
// what it lacked.
struct CheckFigures {
    std::optional<double> thetaI; // T1 and T2 as read, degC
    std::optional<double> thetaE;
    std::optional<double> humidityI; // fractions; humidityI is 0,65 when the row gives none
    std::optional<double> humidityE;
    // At every plane, inner surface first, with the wall's own Rsi and Rse.
    std::optional<std::vector<double>> temperatures;
    std::optional<Outcome<SurfaceCheck>> surface;
    std::optional<Outcome<Glaser>> glaser; // only with ur_esterna
    // With a climate file: each month's conditions, January first, and the balance.
    std::optional<std::array<Conditions, 12>> months;
    std::optional<Outcome<MonthlyCheck>> monthly;
    std::optional<Outcome<PeriodicFigures>> periodic;
    bool summerApplies = false;
    std::optional<bool> summer; // the verdict where the requirement applies and is decided
};

// EN ISO 6946 and the decree's limit; the checks above go on from its wall.
struct Assessment {
    WallInput input; // the layers as written, with what the materials file filled in
    std::vector<std::string> sources;    // each layer's source in the materials file, or empty
    bool readable = true;                // false when a cell is not what its column holds
    std::vector<WallProblem> problems;   // why there is no wall
    std::optional<ThermalWall> wall;     // the wall that the standards compute with
    std::optional<double> resistance;    // Rsi + the layers + Rse, m2 K/W
    std::optional<double> transmittance; // U, W/(m2 K)
    std::optional<double> loss;          // U x area x (T1 - T2), W
    std::optional<double> thickness;     // every layer, m
    std::optional<double> surfaceMass;   // kg/m2
    std::optional<Zone> zone;
    std::optional<double> limit; // the limit applied, W/(m2 K)
    bool ownLimit = false;       // the row's u_limite, not the decree's
    Intervention intervention = Intervention::New;
    std::optional<bool> meetsLimit; // the unrounded U at most the limit
};

} // namespace brivanto::physics
