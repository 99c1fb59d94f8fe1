// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a wall and its conditions for the moisture and summer
// figures, and as a twelve-month climate file. The first 8-byte words are the
// conditions and up to six layers (each thickness, conductivity, density,
// specific heat, mu; a NaN leaves the value out, a zero conductivity makes an
// air layer); whatever follows is the climate file's text.

#include "physics/Monthly.h"
#include "physics/MonthlyClimate.h"
#include "physics/Periodic.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

using namespace brivanto::physics;

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    bool next(double& value) {
        if (size < sizeof value)
            return false;
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
        return true;
    }
};

std::optional<double> maybe(double v) {
    return std::isnan(v) ? std::nullopt : std::optional(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in{data, size};
    Conditions conditions;
    double count = 0;
    if (!in.next(conditions.thetaI) || !in.next(conditions.humidityI) ||
        !in.next(conditions.thetaE) || !in.next(conditions.humidityE) || !in.next(count))
        return 0;
    ThermalWall wall;
    const int layers = std::isfinite(count) ? int(std::fmod(std::abs(count), 7.0)) : 0;
    for (int i = 0; i < layers; ++i) {
        double d = 0, lambda = 0, rho = 0, c = 0, mu = 0;
        if (!in.next(d) || !in.next(lambda) || !in.next(rho) || !in.next(c) || !in.next(mu))
            break;
        ThermalLayer layer;
        layer.thickness = std::abs(d);
        layer.air = lambda == 0;
        if (!layer.air && !std::isnan(lambda))
            layer.lambda = std::abs(lambda);
        layer.resistance = layer.lambda ? layer.thickness / *layer.lambda : 0.18;
        layer.density = maybe(rho);
        layer.specificHeat = maybe(c);
        layer.mu = maybe(mu);
        wall.layers.push_back(layer);
    }

    surfaceCheck(wall, conditions.thetaI, conditions.humidityI, conditions.thetaE);
    const auto g = glaser(wall, conditions);
    if (const Glaser* result = std::get_if<Glaser>(&g)) {
        if (result->pressure.size() != wall.layers.size() + 1)
            fail("a vapour pressure for each plane");
        for (std::size_t k = 0; k < result->pressure.size(); ++k)
            if (!(result->pressure[k] <= result->saturation[k] * (1 + 1e-9)))
                fail("the vapour line above saturation");
        if (!std::isfinite(result->rate) || result->rate < 0)
            fail("a steady rate that is not finite and at least 0");
    }
    const auto periodic = periodicFigures(wall);
    if (const PeriodicFigures* f = std::get_if<PeriodicFigures>(&periodic))
        if (!(f->timeShift >= 0 && f->timeShift < 24) || !std::isfinite(f->transmittance))
            fail("periodic figures out of range");

    const ClimateFile file =
        parseMonthlyClimate(std::string_view(reinterpret_cast<const char*>(in.data), in.size));
    if (file.months) {
        const auto year = monthlyCheck(wall, monthlyConditions(*file.months, 20, 0.65));
        if (const MonthlyCheck* check = std::get_if<MonthlyCheck>(&year))
            if (!(check->largest >= 0) ||
                (check->verdict != MonthlyVerdict::None && check->months.size() != 12))
                fail("a yearly balance out of shape");
    } else if (file.problems.empty()) {
        fail("an unusable climate file without a reason");
    }
    return 0;
}
