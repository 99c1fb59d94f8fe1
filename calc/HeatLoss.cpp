#include "calc/HeatLoss.h"

#include "calc/Numbers.h"
#include "calc/Single.h"

#include <cmath>

namespace brivanto {
namespace {

// The failure checks look at the operations themselves: x / y raises an
// invalid operation or a division by zero exactly when y is 0, since every
// operand here is finite; a store overflows exactly when the single it gives
// would be infinite.
std::optional<double> divide(double x, double y) {
    if (y == 0.0)
        return std::nullopt;
    return x / y;
}

} // namespace

std::optional<HeatLoss> computeHeatLoss(const WallTexts& texts) {
    std::optional<double> last = loopLimit(texts.count);
    if (!last)
        return std::nullopt;

    float R = 0.0f;
    for (double i = 1; i <= *last; ++i) {
        if (i > kMaxLayers)
            return std::nullopt; // there is no box for a seventh layer
        const auto k = static_cast<std::size_t>(i) - 1;
        std::optional<float> t = DammiFloat(texts.thickness[k]);
        if (!t)
            return std::nullopt;
        std::optional<float> lambda = DammiFloat(texts.lambda[k]);
        if (!lambda)
            return std::nullopt;
        // The term is carried in double and R is rounded to single once per layer.
        std::optional<double> term = divide(static_cast<double>(*t) / 100.0, *lambda);
        if (!term)
            return std::nullopt;
        std::optional<float> sum = toSingle(*term + static_cast<double>(R));
        if (!sum)
            return std::nullopt;
        R = *sum;
    }

    std::optional<float> t1 = DammiFloat(texts.t1);
    if (!t1)
        return std::nullopt;
    std::optional<float> t2 = DammiFloat(texts.t2);
    if (!t2)
        return std::nullopt;
    std::optional<float> area = DammiFloat(texts.area);
    if (!area)
        return std::nullopt;

    std::optional<double> flux = divide(static_cast<double>(*t1) - static_cast<double>(*t2), R);
    if (!flux)
        return std::nullopt;
    // Finite singles keep this product finite in double; a result that rounds to
    // an infinite single cannot be shown and counts as an overflow.
    std::optional<float> Q = toSingle(*flux * static_cast<double>(*area));
    if (!Q)
        return std::nullopt;
    return HeatLoss{R, *Q};
}

std::string lossCaption(const std::optional<HeatLoss>& loss) {
    if (!loss)
        return {};
    return formatSingle(loss->flow) + " W";
}

std::optional<float> transmittance(float resistance) {
    std::optional<double> u = divide(1.0, resistance);
    if (!u)
        return std::nullopt;
    return toSingle(*u);
}

} // namespace brivanto
