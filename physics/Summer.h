// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The summer requirement of the Italian minimum requirements decree for opaque
// vertical walls (DM 26/06/2015, Allegato 1, par. 3.3, punto 4, lettera b).

#include "physics/Climate.h"

#include <optional>
#include <string_view>

namespace brivanto::physics {

// The decree's thresholds: the requirement holds where the mean monthly
// irradiance on the horizontal in the month of most summer sun, Im,s, is at
// least 290 W/m2, in every climate zone but F, for opaque vertical walls outside
// the north-west / north / north-east quadrant; a wall meets it with a surface
// mass Ms above 230 kg/m2 or a periodic transmittance |Yie| below 0,10 W/(m2 K)
// (DM 26/06/2015 "Requisiti minimi", Allegato 1, par. 3.3, punto 4, lettera b;
// the paragraph and both thresholds as the support forum of a certified Italian
// program quotes them, forum.acca.it, topic 77163).
inline constexpr double kSummerIrradiance = 290.0;  // W/m2
inline constexpr double kSummerSurfaceMass = 230.0; // kg/m2
inline constexpr double kSummerPeriodic = 0.10;     // W/(m2 K)

enum class Orientation { N, NE, E, SE, S, SO, O, NO };

// "N", "NE", ... "NO" (case and blanks around ignored); empty otherwise.
std::optional<Orientation> parseOrientation(std::string_view text);

struct SummerSite {
    std::optional<Zone> zone;
    std::optional<double> irradiance;       // W/m2
    std::optional<Orientation> orientation; // unknown: the requirement is not waived
};

// Whether the requirement applies: zone not F, not facing NO, N or NE, and an
// irradiance given and at least 290 W/m2.
bool summerRequirementApplies(const SummerSite& site);

// The verdict where the requirement applies: met when either figure known meets
// its threshold, not met when both are known and neither does; empty where it
// does not apply or the figures cannot decide it.
std::optional<bool> summerRequirement(const SummerSite& site, std::optional<double> surfaceMass,
                                      std::optional<double> periodicTransmittance);

} // namespace brivanto::physics
