// SPDX-License-Identifier: GPL-3.0-or-later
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
    CheckFigures& seen = out.figures;
    seen.thetaI = inputs.thetaI;
    seen.thetaE = inputs.thetaE;
    if (!wall)
        return out;

    const std::optional<double> humidityI = humidity(inputs.humidityI, kDefaultInsideHumidity);
    seen.humidityI = humidityI;
    if (inputs.thetaI && inputs.thetaE)
        seen.temperatures = interfaceTemperatures(*wall, *inputs.thetaI, *inputs.thetaE);
    if (inputs.thetaI && inputs.thetaE && humidityI) {
        const auto& surface =
            seen.surface.emplace(surfaceCheck(*wall, *inputs.thetaI, *humidityI, *inputs.thetaE));
        if (const SurfaceCheck* check = std::get_if<SurfaceCheck>(&surface)) {
            cells[0] = number(check->thetaSi);
            cells[1] = number(check->fRsi);
            cells[2] = verdict(check->mouldFree);
            cells[3] = verdict(check->condensation);
        }
        if (!blank(inputs.humidityE)) {
            if (const std::optional<double> humidityE = humidity(inputs.humidityE, {})) {
                seen.humidityE = humidityE;
                const auto& g = seen.glaser.emplace(glaser(
                    *wall, Conditions{*inputs.thetaI, *humidityI, *inputs.thetaE, *humidityE}));
                if (const Glaser* result = std::get_if<Glaser>(&g))
                    cells[4] = number(gramsPerDay(result->rate));
            }
        }
        if (climate) {
            const auto& months =
                seen.months.emplace(monthlyConditions(*climate, *inputs.thetaI, *humidityI));
            const auto& balance = seen.monthly.emplace(monthlyCheck(*wall, months));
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

    const auto& periodic = seen.periodic.emplace(periodicFigures(*wall));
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
        seen.summerApplies = summerRequirementApplies(site);
        const std::optional<bool> summer =
            summerRequirement(site, inputs.surfaceMass,
                              figures ? std::optional(figures->transmittance) : std::nullopt);
        seen.summer = summer;
        if (summer)
            cells[8] = verdict(*summer);
    }
    return out;
}

std::string checksHelp() {
    return "Condizioni per le verifiche di condensa ed estive (T1 interna, T2 esterna):\n"
           "  ur_interna         umidità relativa interna in %, 65 se vuota\n"
           "  ur_esterna         umidità relativa esterna in %; senza, la condensa\n"
           "                     interstiziale non si calcola\n"
           "  irradianza         irradianza media sul piano orizzontale nel mese di\n"
           "                     massima insolazione estiva, in W/m2\n"
           "  orientamento       N, NE, E, SE, S, SO, O o NO\n"
           "\n"
           "Colonne di condensa (EN ISO 13788) e del comportamento estivo (EN ISO 13786),\n"
           "vuote dove mancano i dati che servono:\n"
           "  theta_si           temperatura superficiale interna in gradi C, con la\n"
           "                     resistenza superficiale interna di 0,25 m2 K/W\n"
           "  frsi               fattore di temperatura (theta_si - T2) / (T1 - T2)\n"
           "  verifica_muffa     \"sì\" se l'umidità sulla superficie resta all'80 % o\n"
           "                     meno (fRsi almeno fRsi,min)\n"
           "  condensa_superficiale\n"
           "                     \"sì\" se theta_si è sotto la temperatura di rugiada\n"
           "                     dell'aria interna\n"
           "  condensa_interstiziale\n"
           "                     condensa nella parete col metodo di Glaser alle\n"
           "                     condizioni della riga, con rsi e rse della parete, in\n"
           "                     g/m2 al giorno (0 se non ce n'è); serve muN per ogni\n"
           "                     strato non d'aria\n"
           "  trasmittanza_periodica\n"
           "                     |Yie| in W/(m2 K), periodo di 24 ore; serve densitaN e\n"
           "                     caloreN per ogni strato con lamdaN (gli strati d'aria e\n"
           "                     quelli con rN contano come resistenze)\n"
           "  attenuazione       |Yie| / U\n"
           "  sfasamento         ritardo in ore, da 0 a 24\n"
           "  verifica_estiva    DM 26/06/2015: \"sì\" se massa_superficiale supera\n"
           "                     230 kg/m2 o |Yie| è sotto 0,10 W/(m2 K); vuota dove il\n"
           "                     requisito non vale: zona F, pareti a NO, N o NE,\n"
           "                     irradianza assente o sotto 290 W/m2\n"
           "\n"
           "  --clima FILE       un CSV di dodici righe \"mese;te;ure\" e, se si vuole,\n"
           "                     \"ti;uri\" (mese da 1 a 12 o il nome; temperature in gradi\n"
           "                     C, umidità in %; ti e uri vuote valgono T1 e\n"
           "                     ur_interna): il bilancio mensile della EN ISO 13788 dal\n"
           "                     primo mese di condensa, con due colonne in fondo:\n"
           "  condensa_mensile_max\n"
           "                     in g/m2, la massima quantità accumulata nell'anno\n"
           "  verifica_condensa_mensile\n"
           "                     \"nessuna\", \"evapora\" (tutta entro l'anno) o\n"
           "                     \"accumula\"\n";
}

} // namespace brivanto::cli
