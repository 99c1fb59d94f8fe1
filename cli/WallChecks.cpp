#include "cli/WallChecks.h"

#include "calc/Numbers.h"
#include "physics/Moisture.h"
#include "physics/Monthly.h"
#include "physics/Periodic.h"
#include "physics/Summer.h"

#include <cmath>

namespace brivanto::cli {
namespace {

constexpr std::string_view kYes = "s\xC3\xAC";
constexpr std::string_view kNo = "no";

// As the other result columns write numbers: seven significant digits, decimal
// comma; empty for a value that is not finite.
std::string number(double value) {
    return formatDouble(value);
}

std::string verdict(bool yes) {
    return std::string(yes ? kYes : kNo);
}

bool blank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// A percentage in (0, 100] as a fraction; `fallback` for an empty cell.
std::optional<double> humidity(std::string_view text, std::optional<double> fallback) {
    if (blank(text))
        return fallback;
    const std::optional<double> value = decimalDouble(text);
    if (!value || !(*value > 0) || !(*value <= 100))
        return std::nullopt;
    return *value / 100;
}

} // namespace

CheckCells wallChecks(const std::optional<physics::ThermalWall>& wall, const CheckInputs& inputs,
                      const std::optional<std::array<physics::MonthClimate, 12>>& climate) {
    using namespace physics;
    CheckCells out;
    auto& cells = out.cells;
    if (!wall)
        return out;

    const std::optional<double> humidityI = humidity(inputs.humidityI, kDefaultInsideHumidity);
    if (inputs.thetaI && inputs.thetaE && humidityI) {
        const auto surface = surfaceCheck(*wall, *inputs.thetaI, *humidityI, *inputs.thetaE);
        if (const SurfaceCheck* check = std::get_if<SurfaceCheck>(&surface)) {
            cells[0] = number(check->thetaSi);
            cells[1] = number(check->fRsi);
            cells[2] = verdict(check->mouldFree);
            cells[3] = verdict(check->condensation);
        }
        if (!blank(inputs.humidityE)) {
            if (const std::optional<double> humidityE = humidity(inputs.humidityE, {})) {
                const auto g = glaser(
                    *wall, Conditions{*inputs.thetaI, *humidityI, *inputs.thetaE, *humidityE});
                if (const Glaser* result = std::get_if<Glaser>(&g))
                    cells[4] = number(gramsPerDay(result->rate));
            }
        }
        if (climate) {
            const auto balance =
                monthlyCheck(*wall, monthlyConditions(*climate, *inputs.thetaI, *humidityI));
            if (const MonthlyCheck* check = std::get_if<MonthlyCheck>(&balance)) {
                out.monthly[0] = number(check->largest * 1000.0);
                switch (check->verdict) {
                case MonthlyVerdict::None:
                    out.monthly[1] = "nessuna";
                    break;
                case MonthlyVerdict::Evaporates:
                    out.monthly[1] = "evapora";
                    break;
                case MonthlyVerdict::Accumulates:
                    out.monthly[1] = "accumula";
                    break;
                }
            }
        }
    }

    const auto periodic = periodicFigures(*wall);
    const PeriodicFigures* figures = std::get_if<PeriodicFigures>(&periodic);
    if (figures) {
        cells[5] = number(figures->transmittance);
        cells[6] = number(figures->decrement);
        cells[7] = number(figures->timeShift);
    }

    SummerSite site;
    site.zone = inputs.zone;
    bool siteKnown = true;
    if (!blank(inputs.irradiance)) {
        site.irradiance = decimalDouble(inputs.irradiance);
        siteKnown = site.irradiance.has_value();
    }
    if (!blank(inputs.orientation)) {
        site.orientation = parseOrientation(inputs.orientation);
        siteKnown = siteKnown && site.orientation.has_value();
    }
    if (siteKnown) {
        const std::optional<bool> summer =
            summerRequirement(site, inputs.surfaceMass,
                              figures ? std::optional(figures->transmittance) : std::nullopt);
        if (summer)
            cells[8] = verdict(*summer);
    }
    return out;
}

} // namespace brivanto::cli
