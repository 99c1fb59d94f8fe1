// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The moisture and summer columns of a wall row: the inner surface checks and
// the Glaser rate of EN ISO 13788, the periodic figures of EN ISO 13786, the
// summer requirement of DM 26/06/2015 and, with a climate file, the yearly
// moisture balance.

#include "physics/Assessment.h"
#include "physics/Climate.h"
#include "physics/Layers.h"
#include "physics/MonthlyClimate.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace brivanto::cli {

inline constexpr std::array<std::string_view, 9> kCheckColumns{"theta_si",
                                                               "frsi",
                                                               "verifica_muffa",
                                                               "condensa_superficiale",
                                                               "condensa_interstiziale",
                                                               "trasmittanza_periodica",
                                                               "attenuazione",
                                                               "sfasamento",
                                                               "verifica_estiva"};
inline constexpr std::array<std::string_view, 2> kMonthlyColumns{"condensa_mensile_max",
                                                                 "verifica_condensa_mensile"};

// A row's conditions as its cells give them; every text as typed (a view into
// the row's cells, which outlive the checks), empty when the column is absent
// or the cell empty.
struct CheckInputs {
    std::optional<double> thetaI; // T1, degC; empty when it is not a number
    std::optional<double> thetaE; // T2
    std::string_view humidityI;   // ur_interna, %, 65 when empty
    std::string_view humidityE;   // ur_esterna, %; without it no Glaser rate
    std::string_view irradiance;  // irradianza, W/m2
    std::string_view orientation; // orientamento
    std::optional<physics::Zone> zone;
    std::optional<double> surfaceMass; // kg/m2, as the massa_superficiale column has it
};

struct CheckCells {
    std::array<std::string, 9> cells;   // in the order of kCheckColumns
    std::array<std::string, 2> monthly; // in the order of kMonthlyColumns, with a climate file
    physics::CheckFigures figures;      // what the cells are written from
};

// The cells for `wall` (empty when the wall has no resistances); a cell stays
// empty where its inputs are missing or out of range.
CheckCells wallChecks(const std::optional<physics::ThermalWall>& wall, const CheckInputs& inputs,
                      const std::optional<std::array<physics::MonthClimate, 12>>& climate = {});

// The part of --help about the conditions, the moisture and summer columns and
// --clima.
std::string checksHelp();

} // namespace brivanto::cli
