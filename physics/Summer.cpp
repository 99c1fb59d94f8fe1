// SPDX-License-Identifier: GPL-3.0-or-later
#include "physics/Summer.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace brivanto::physics {

std::optional<Orientation> parseOrientation(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    std::string upper;
    for (char ch : text)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    static constexpr std::array<std::pair<std::string_view, Orientation>, 8> names{{
        {"N", Orientation::N},
        {"NE", Orientation::NE},
        {"E", Orientation::E},
        {"SE", Orientation::SE},
        {"S", Orientation::S},
        {"SO", Orientation::SO},
        {"O", Orientation::O},
        {"NO", Orientation::NO},
    }};
    for (const auto& [name, orientation] : names)
        if (upper == name)
            return orientation;
    return std::nullopt;
}

bool summerRequirementApplies(const SummerSite& site) {
    if (site.zone == Zone::F)
        return false;
    if (site.orientation &&
        (*site.orientation == Orientation::NO || *site.orientation == Orientation::N ||
         *site.orientation == Orientation::NE))
        return false;
    return site.irradiance && std::isfinite(*site.irradiance) &&
           *site.irradiance >= kSummerIrradiance;
}

std::optional<bool> summerRequirement(const SummerSite& site, std::optional<double> surfaceMass,
                                      std::optional<double> periodicTransmittance) {
    if (!summerRequirementApplies(site))
        return std::nullopt;
    const bool massKnown = surfaceMass && std::isfinite(*surfaceMass);
    const bool periodicKnown = periodicTransmittance && std::isfinite(*periodicTransmittance);
    if ((massKnown && *surfaceMass > kSummerSurfaceMass) ||
        (periodicKnown && *periodicTransmittance < kSummerPeriodic))
        return true;
    if (massKnown && periodicKnown)
        return false;
    return std::nullopt;
}

} // namespace brivanto::physics
