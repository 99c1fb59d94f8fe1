#pragma once
// Steady-state conduction through a wall of layers in series, in single precision.

#include "calc/WallTexts.h"

#include <optional>
#include <string>

namespace brivanto {

struct HeatLoss {
    float resistance; // R, m2 K/W, as summed layer by layer in singles
    float flow;       // Q, W
};

// Nothing when any input cannot be computed: a text that is not a number, a
// layer count that is not a number or above six, a division by zero, an
// invalid operation or an overflow.
std::optional<HeatLoss> computeHeatLoss(const WallTexts& texts);

// The caption of the result label: the flow followed by " W", or empty.
std::string lossCaption(const std::optional<HeatLoss>& loss);

// U = 1 / R in W/(m2 K), as a single; nothing when it is not finite.
std::optional<float> transmittance(float resistance);

} // namespace brivanto
