// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/WallResult.h"

namespace brivanto {
namespace {

void setTransmittance(WallResult& result) {
    if (result.details.loss)
        result.transmittance = transmittance(result.details.loss->resistance);
}

} // namespace

// The details are made where the result keeps them: a copy of what the rule has
// just written would wait for each of its stores.
WallResult computeWall(const WallTextViews& texts) {
    WallResult result{computeHeatLossDetails(texts), std::nullopt};
    setTransmittance(result);
    return result;
}

WallResult computeWall(const WindowReadings& read) {
    WallResult result{computeHeatLossDetails(read), std::nullopt};
    setTransmittance(result);
    return result;
}

} // namespace brivanto
