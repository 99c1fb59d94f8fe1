// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Storing a wider intermediate result as a single.

#include <cmath>
#include <optional>

namespace brivanto {

// The single nearest to `x`, or nothing when that would be infinite (an
// overflow) or `x` is not a number. Checked before narrowing, since converting
// a double beyond the single range is undefined.
inline std::optional<float> toSingle(double x) {
    // From 2^128 - 2^103 on, round-to-nearest gives infinity.
    constexpr double overflowsAt = 0x1.ffffffp127;
    if (!(std::fabs(x) < overflowsAt))
        return std::nullopt;
    return static_cast<float>(x);
}

} // namespace brivanto
