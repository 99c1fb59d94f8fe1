// SPDX-License-Identifier: GPL-3.0-or-later
#include "physics/Rounding.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace brivanto::physics {
namespace {

// `value` with `decimals` digits after the comma, whatever the locale.
std::string fixed(double value, int decimals) {
    char buffer[400];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return {};
    std::string out(buffer, end);
    for (char& c : out)
        if (c == '.')
            c = ',';
    return out;
}

} // namespace

std::string printedTransmittance(double transmittance) {
    if (!std::isfinite(transmittance) || !(transmittance > 0))
        return {};
    // The decimal exponent of the value once rounded to two figures: 0,9951 is
    // 1,0 and takes one decimal, not two.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, transmittance,
                                   std::chars_format::scientific, 1);
    if (ec != std::errc())
        return {};
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    int exponent = 0;
    const char* first = buffer + e + 1;
    if (*first == '+')
        ++first;
    std::from_chars(first, end, exponent);
    if (exponent <= 1)
        return fixed(transmittance, exponent >= 1 ? 0 : 1 - exponent);
    // Two figures of a value of 100 and more: the rest are zeros.
    const double scale = std::pow(10.0, exponent - 1);
    return fixed(std::round(transmittance / scale) * scale, 0);
}

std::string printedResistance(double resistance) {
    if (!std::isfinite(resistance) || resistance < 0)
        return {};
    return fixed(resistance + 0.0, 3); // no "-0,000"
}

} // namespace brivanto::physics
