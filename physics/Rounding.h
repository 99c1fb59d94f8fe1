// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Final values as EN ISO 6946 asks them printed, in the Italian way (decimal
// comma): U to two significant figures, resistances to three decimals, each
// rounded from the exact double to the nearest.

#include <string>

namespace brivanto::physics {

// "0,83", "3,4", "12"; empty for a value that is not finite and positive.
std::string printedTransmittance(double transmittance);

// "0,180", "1,250"; empty for a value that is not finite or is negative.
std::string printedResistance(double resistance);

} // namespace brivanto::physics
