// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/WallResult.h"

#include "calc/Numbers.h"

namespace brivanto {

WallResult computeWall(const WallTextViews& texts) {
    WallResult result;
    result.details = computeHeatLossDetails(texts);
    if (!result.details.loss)
        return result;
    const HeatLoss& loss = *result.details.loss;
    // The caption itself, so that a change in how the window shows the result
    // shows here too.
    constexpr std::string_view unit = " W";
    result.perdite = lossCaption(loss);
    if (result.perdite.ends_with(unit))
        result.perdite.resize(result.perdite.size() - unit.size());
    result.resistenza = formatSingle(loss.resistance);
    result.transmittance = transmittance(loss.resistance);
    if (result.transmittance)
        result.trasmittanza = formatSingle(*result.transmittance);
    return result;
}

} // namespace brivanto
