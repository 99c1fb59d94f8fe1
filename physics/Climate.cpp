// SPDX-License-Identifier: GPL-3.0-or-later
#include "physics/Climate.h"

#include "calc/Numbers.h"
#include "physics/LimitsData.h"
#include "text/Characters.h"
#include "text/Lines.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace brivanto::physics {

std::optional<Zone> zoneFromLetter(std::string_view text) {
    const std::string letter = text::lowerAscii(text::trimBlanks(text));
    if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'f')
        return std::nullopt;
    return static_cast<Zone>(letter[0] - 'a');
}

std::optional<Zone> zoneFromDegreeDays(double degreeDays) {
    if (!std::isfinite(degreeDays) || degreeDays < 0)
        return std::nullopt;
    if (degreeDays <= 600)
        return Zone::A;
    if (degreeDays <= 900)
        return Zone::B;
    if (degreeDays <= 1400)
        return Zone::C;
    if (degreeDays <= 2100)
        return Zone::D;
    if (degreeDays <= 3000)
        return Zone::E;
    return Zone::F;
}

char zoneLetter(Zone zone) {
    return static_cast<char>('A' + static_cast<int>(zone));
}

std::optional<Intervention> interventionFromText(std::string_view text) {
    const std::string_view word = text::trimBlanks(text);
    if (text::equalIgnoringCase(word, "nuova"))
        return Intervention::New;
    if (text::equalIgnoringCase(word, "riqualificazione"))
        return Intervention::Renovation;
    return std::nullopt;
}

namespace {

// The cells of a line of the limits file, which quotes nothing.
std::vector<std::string_view> splitCells(std::string_view line, char separator) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = line.find(separator, start);
        if (end == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

std::optional<TransmittanceLimits> parseLimits(std::string_view text) {
    TransmittanceLimits limits{};
    bool seenNew = false;
    bool seenRenovation = false;
    for (std::string_view line : text::lines(text)) {
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = text::trimBlanks(line);
        if (line.empty())
            continue;
        std::vector<std::string_view> cells = splitCells(line, ';');
        if (cells.size() != 7)
            return std::nullopt;
        std::optional<Intervention> which = interventionFromText(cells[0]);
        if (!which)
            return std::nullopt;
        bool& seen = *which == Intervention::New ? seenNew : seenRenovation;
        if (seen)
            return std::nullopt;
        seen = true;
        ZoneLimits& row = *which == Intervention::New ? limits.newBuilding : limits.renovation;
        for (std::size_t zone = 0; zone < row.size(); ++zone) {
            std::optional<double> value = decimalDouble(cells[zone + 1]);
            if (!value || !(*value > 0))
                return std::nullopt;
            row[zone] = *value;
        }
    }
    if (!seenNew || !seenRenovation)
        return std::nullopt;
    return limits;
}

std::optional<TransmittanceLimits> decreeLimits() {
    // The table is built into the program: read once, not for every wall.
    static const std::optional<TransmittanceLimits> limits = parseLimits(kLimitsData);
    return limits;
}

double transmittanceLimit(const TransmittanceLimits& limits, Zone zone, Intervention intervention) {
    const ZoneLimits& row =
        intervention == Intervention::New ? limits.newBuilding : limits.renovation;
    return row[static_cast<std::size_t>(zone)];
}

} // namespace brivanto::physics
