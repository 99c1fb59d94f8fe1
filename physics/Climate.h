// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Italian climate zones (DPR 412/93, art. 2) and the limits of thermal
// transmittance for vertical opaque walls towards the outside (DM 26/06/2015).

#include <array>
#include <optional>
#include <string_view>

namespace brivanto::physics {

enum class Zone { A, B, C, D, E, F };

// "A" to "F", case and surrounding blanks ignored.
std::optional<Zone> zoneFromLetter(std::string_view text);

// A up to 600 degree days, B up to 900, C up to 1 400, D up to 2 100, E up to
// 3 000, F above; nothing for a negative or non-finite count.
std::optional<Zone> zoneFromDegreeDays(double degreeDays);

char zoneLetter(Zone zone);

// Which table of the decree applies.
enum class Intervention {
    New,        // App. A, the reference building, values from 2019/2021
    Renovation, // App. B, energy renovation, values from 2021
};

// "nuova" or "riqualificazione", case and surrounding blanks ignored.
std::optional<Intervention> interventionFromText(std::string_view text);

// The limits of one table, W/(m2 K), zone A first.
using ZoneLimits = std::array<double, 6>;
struct TransmittanceLimits {
    ZoneLimits newBuilding;
    ZoneLimits renovation;
};

// The limits as the data file writes them: '#' starts a comment; each other
// non-blank line is "nuova" or "riqualificazione" followed by six values
// separated by ';', decimal comma. Nothing unless both lines are there, once,
// with six positive numbers each.
std::optional<TransmittanceLimits> parseLimits(std::string_view text);

// The decree's limits, from the data file built into the program (its test
// reads it, so nothing here means a broken build).
std::optional<TransmittanceLimits> decreeLimits();

double transmittanceLimit(const TransmittanceLimits& limits, Zone zone, Intervention intervention);

// The verdict compares the unrounded U: a U equal to the limit meets it.
inline bool meetsLimit(double transmittance, double limit) {
    return transmittance <= limit;
}

} // namespace brivanto::physics
