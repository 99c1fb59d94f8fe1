// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Technician.h"

#include "calc/Numbers.h"
#include "physics/Climate.h"
#include "physics/Wall.h"
#include "text/Characters.h"

#include <algorithm>
#include <cmath>

namespace brivanto::cli {
namespace {

constexpr std::array<std::string_view, kLayerColumnKinds> kLayerNames{"materiale", "r",      "aria",
                                                                      "densita",   "calore", "mu"};
constexpr std::array<std::string_view, kSiteColumns> kSiteNames{
    "flusso",     "zona",       "gradi_giorno", "intervento",  "u_limite",
    "ur_interna", "ur_esterna", "irradianza",   "orientamento"};

// What a row's cells make of the standards' inputs; `readable` is false once
// a cell is not what its column holds.
struct Reading {
    bool readable = true;

    // A number cell of a layer or a surface: nothing when empty, and
    // unreadable when not a number or below zero (no thickness, resistance,
    // density, heat or vapour factor is).
    std::optional<double> number(std::string_view cell) {
        if (text::trimBlanks(cell).empty())
            return std::nullopt;
        std::optional<double> value = decimalDouble(cell);
        if (!value || *value < 0) {
            readable = false;
            return std::nullopt;
        }
        return value;
    }
};

std::optional<physics::AirLayer> airLayer(std::string_view cell) {
    const std::string_view word = text::trimBlanks(cell);
    if (word.empty())
        return physics::AirLayer::None;
    if (text::equalIgnoringCase(word, "non ventilata"))
        return physics::AirLayer::Unventilated;
    if (text::equalIgnoringCase(word, "debolmente ventilata"))
        return physics::AirLayer::SlightlyVentilated;
    if (text::equalIgnoringCase(word, "ventilata"))
        return physics::AirLayer::WellVentilated;
    return std::nullopt;
}

std::optional<physics::HeatFlow> heatFlow(std::string_view cell) {
    const std::string_view word = text::trimBlanks(cell);
    if (word.empty() || text::equalIgnoringCase(word, "orizzontale"))
        return physics::HeatFlow::Horizontal;
    if (text::equalIgnoringCase(word, "ascendente"))
        return physics::HeatFlow::Upward;
    if (text::equalIgnoringCase(word, "discendente"))
        return physics::HeatFlow::Downward;
    return std::nullopt;
}

// The zone of the row: its letter, else its degree days.
std::optional<physics::Zone> zoneOf(const TechnicianCells& cells) {
    const std::string_view letter = cells.site(SiteColumn::Zona);
    if (!text::trimBlanks(letter).empty())
        return physics::zoneFromLetter(letter);
    const std::string_view days = cells.site(SiteColumn::GradiGiorno);
    if (text::trimBlanks(days).empty())
        return std::nullopt;
    std::optional<double> value = decimalDouble(days);
    return value ? physics::zoneFromDegreeDays(*value) : std::nullopt;
}

// The limit that applies: the row's own, else the decree's for its zone and
// intervention. A limit or an intervention that cannot be read gives none,
// rather than another than the one the technician meant.
std::optional<double> limitOf(const TechnicianCells& cells, std::optional<physics::Zone> zone,
                              physics::Assessment& figures) {
    const std::string_view own = cells.site(SiteColumn::ULimite);
    if (!text::trimBlanks(own).empty()) {
        figures.ownLimit = true;
        std::optional<double> value = decimalDouble(own);
        if (!value || !(*value > 0))
            return std::nullopt;
        return value;
    }
    const std::string_view kind = cells.site(SiteColumn::Intervento);
    std::optional<physics::Intervention> intervention = text::trimBlanks(kind).empty()
                                                            ? physics::Intervention::New
                                                            : physics::interventionFromText(kind);
    std::optional<physics::TransmittanceLimits> limits = physics::decreeLimits();
    if (intervention)
        figures.intervention = *intervention;
    if (!zone || !intervention || !limits)
        return std::nullopt;
    return physics::transmittanceLimit(*limits, *zone, *intervention);
}

std::size_t resultIndex(std::string_view column) {
    return static_cast<std::size_t>(
        std::find(kStandardResultColumns.begin(), kStandardResultColumns.end(), column) -
        kStandardResultColumns.begin());
}

} // namespace

std::string technicianColumnName(std::size_t column) {
    if (column < kLayerColumnKinds * kMaxLayers)
        return std::string(kLayerNames[column / kMaxLayers]) +
               std::to_string(column % kMaxLayers + 1);
    return std::string(kSiteNames[column - kLayerColumnKinds * kMaxLayers]);
}

std::optional<std::size_t> technicianColumnOf(std::string_view headerCell) {
    const std::string_view name = text::trimBlanks(headerCell);
    for (std::size_t column = 0; column < kTechnicianColumns; ++column)
        if (text::equalIgnoringCase(technicianColumnName(column), name))
            return column;
    return std::nullopt;
}

bool isNumberColumn(std::size_t column) {
    if (column < kLayerColumnKinds * kMaxLayers) {
        const auto kind = static_cast<LayerColumn>(column / kMaxLayers);
        return kind != LayerColumn::Materiale && kind != LayerColumn::Aria;
    }
    const auto site = static_cast<SiteColumn>(column - kLayerColumnKinds * kMaxLayers);
    return site != SiteColumn::Flusso && site != SiteColumn::Zona &&
           site != SiteColumn::Intervento && site != SiteColumn::Orientamento;
}

TechnicianMap mapTechnicianColumns(const std::vector<std::string>& header) {
    TechnicianMap map{};
    for (std::size_t cell = 0; cell < header.size(); ++cell)
        if (std::optional<std::size_t> column = technicianColumnOf(header[cell]);
            column && !map[*column])
            map[*column] = cell;
    return map;
}

void readTechnicianCells(const TechnicianMap& map, const std::vector<std::string>& row,
                         TechnicianCells& cells) {
    for (std::size_t column = 0; column < kTechnicianColumns; ++column)
        cells.cells[column] = map[column] && *map[column] < row.size()
                                  ? std::string_view(row[*map[column]])
                                  : std::string_view();
}

StandardResults standardResults(const TechnicianCells& cells, const WallTextViews& texts,
                                const std::vector<physics::Material>* materials) {
    StandardResults out;
    auto set = [&out](std::string_view column, std::string text) {
        out.cells[resultIndex(column)] = std::move(text);
    };

    // The site: independent of the wall.
    physics::Assessment& figures = out.figures;
    const std::optional<physics::Zone> zone = zoneOf(cells);
    figures.zone = zone;
    if (zone)
        set("zona_climatica", std::string(1, physics::zoneLetter(*zone)));
    const std::optional<double> limit = limitOf(cells, zone, figures);
    figures.limit = limit;
    if (limit)
        set("u_limite_applicato", formatDouble(*limit));

    // The layers, as many as the window counts.
    const std::optional<double> count = loopLimit(texts.count);
    if (!count || *count < 1 || *count > kMaxLayers)
        return out;
    const auto layers = static_cast<std::size_t>(*count);

    Reading reading;
    physics::WallInput input;
    input.layers.reserve(layers);
    figures.sources.reserve(layers);
    if (std::optional<physics::HeatFlow> flow = heatFlow(cells.site(SiteColumn::Flusso)))
        input.flow = *flow;
    else
        reading.readable = false;
    input.rsi = reading.number(cells.rsi);
    input.rse = reading.number(cells.rse);
    double thicknessCm = 0;
    bool everyThickness = true;
    for (std::size_t i = 0; i < layers; ++i) {
        physics::LayerInput layer;
        layer.name = std::string(text::trimBlanks(cells.layer(LayerColumn::Materiale, i)));
        if (std::optional<double> cm = reading.number(cells.thickness[i])) {
            layer.thickness = *cm / 100;
            thicknessCm += *cm;
        } else {
            everyThickness = false;
        }
        if (!cells.lambdaIsDesign[i])
            layer.lambda = reading.number(cells.lambda[i]);
        layer.resistance = reading.number(cells.layer(LayerColumn::R, i));
        layer.density = reading.number(cells.layer(LayerColumn::Densita, i));
        layer.specificHeat = reading.number(cells.layer(LayerColumn::Calore, i));
        layer.mu = reading.number(cells.layer(LayerColumn::Mu, i));
        if (std::optional<physics::AirLayer> air = airLayer(cells.layer(LayerColumn::Aria, i)))
            layer.air = *air;
        else
            reading.readable = false;
        std::string source;
        if (!layer.name.empty() && materials) {
            if (const physics::Material* material = physics::findMaterial(*materials, layer.name)) {
                physics::fillLayer(layer, *material);
                source = material->source;
            } else {
                out.unknownMaterials.push_back(i);
            }
        }
        if (cells.lambdaIsDesign[i] && !layer.lambda)
            layer.lambda = reading.number(cells.lambda[i]);
        input.layers.push_back(std::move(layer));
        figures.sources.push_back(std::move(source));
    }
    figures.input = std::move(input);
    figures.readable = reading.readable;
    if (!reading.readable)
        return out;

    if (everyThickness) {
        set("spessore_totale", formatDouble(thicknessCm));
        figures.thickness = thicknessCm / 100;
    }
    figures.surfaceMass = physics::surfaceMass(figures.input);
    if (figures.surfaceMass)
        set("massa_superficiale", formatDouble(*figures.surfaceMass));

    physics::ThermalWallResult result = physics::thermalWall(figures.input);
    figures.problems = std::move(result.problems);
    if (!result.wall)
        return out;
    const double resistance = physics::totalResistance(*result.wall);
    const std::optional<double> u = physics::transmittance(*result.wall);
    if (!u || !std::isfinite(resistance))
        return out;
    figures.wall = std::move(result.wall);
    figures.resistance = resistance;
    figures.transmittance = u;
    out.resistenzaTotale = formatDouble(resistance);
    out.trasmittanzaTotale = formatDouble(*u);
    if (limit) {
        figures.meetsLimit = physics::meetsLimit(*u, *limit);
        set("verifica_u", *figures.meetsLimit ? "s\xC3\xAC" : "no");
    }

    const std::optional<double> t1 = decimalDouble(texts.t1);
    const std::optional<double> t2 = decimalDouble(texts.t2);
    const std::optional<double> area = decimalDouble(texts.area);
    if (t1 && t2 && area) {
        const double loss = physics::heatLoss(*u, *area, *t1, *t2);
        if (std::isfinite(loss)) {
            figures.loss = loss;
            set("perdite_totali", formatDouble(loss));
        }
    }
    return out;
}

std::string technicianHelp() {
    return "Colonne del tecnico, per i calcoli delle norme (tutte facoltative; N = 1 ... 6,\n"
           "lo strato 1 è quello interno):\n"
           "  materialeN         nome dello strato\n"
           "  rN                 resistenza termica data dello strato in m2 K/W (per es.\n"
           "                     quella dichiarata di un blocco): le totali la usano al\n"
           "                     posto di spN / 100 / lamdaN\n"
           "  ariaN              lo strato è d'aria: \"non ventilata\" (resistenza dal\n"
           "                     prospetto della EN ISO 6946 per spessore e flusso,\n"
           "                     interpolata), \"debolmente ventilata\" (la media della\n"
           "                     parete con lo strato non ventilato e ventilato, come vuole\n"
           "                     la norma per 1 000 mm2 di aperture al metro) o \"ventilata\"\n"
           "                     (lo strato e quelli esterni non contano e rse vale rsi)\n"
           "  densitaN           massa volumica in kg/m3\n"
           "  caloreN            calore specifico in J/(kg K)\n"
           "  muN                fattore di resistenza al vapore (1 per l'aria se vuoto)\n"
           "  flusso             \"orizzontale\" (se vuoto), \"ascendente\" o\n"
           "                     \"discendente\": rsi vale 0,13, 0,10 o 0,17, rse 0,04\n"
           "  zona               zona climatica da A a F (DPR 412/93)\n"
           "  gradi_giorno       gradi giorno, per la zona quando zona è vuota\n"
           "                     (A fino a 600, B 601-900, C 901-1400, D 1401-2100,\n"
           "                     E 2101-3000, F oltre)\n"
           "  intervento         \"nuova\" (se vuoto: DM 26/06/2015, App. A, edificio di\n"
           "                     riferimento, valori dal 2019/2021) o \"riqualificazione\"\n"
           "                     (App. B, valori dal 2021)\n"
           "  u_limite           un limite di trasmittanza in W/(m2 K) al posto di quello\n"
           "                     del decreto\n"
           "  ur_interna, ur_esterna, irradianza, orientamento\n"
           "                     condizioni per le verifiche di condensa ed estive (sotto)\n"
           "I numeri si leggono come nella finestra (virgola decimale; anche il punto vale\n"
           "virgola): una cella come \"1.250\" si legge 1,25 e se ne avvisa sullo standard\n"
           "error con riga e colonna, perché un foglio di calcolo scrive così 1250: per la\n"
           "prima cella di ogni colonna, e alla fine quante altre della colonna sono così.\n"
           "Se manca la colonna spN o lamdaN, anche le norme prendono il testo della\n"
           "finestra; una lamdaN che manca cede però al valore del file dei materiali.\n"
           "\n"
           "  --materiali FILE   un CSV \"nome;lamda;densita;calore;mu;fonte\" (bastano\n"
           "                     \"nome\" e alcune delle altre): uno strato il cui\n"
           "                     materialeN è un nome del file (maiuscole e spazi attorno\n"
           "                     non contano) ne prende i valori che la sua riga lascia\n"
           "                     vuoti; un nome sconosciuto è segnalato e non riempie\n"
           "                     nulla. Con il programma c'è materiali.csv, con la fonte\n"
           "                     di ogni valore.\n"
           "\n"
           "Colonne calcolate con le norme, dopo le cinque della finestra:\n"
           "  perdite_totali       U x m2 x (T1 - T2) in W, con U = trasmittanza_totale\n"
           "  spessore_totale      in cm, tutti gli strati\n"
           "  massa_superficiale   in kg/m2, somma di densita x spessore di tutti gli\n"
           "                       strati; vuota se uno strato non d'aria non ha densita\n"
           "  zona_climatica       la zona usata\n"
           "  u_limite_applicato   il limite usato, in W/(m2 K)\n"
           "  verifica_u           \"sì\" se la trasmittanza, non arrotondata, non supera il\n"
           "                       limite; \"no\" altrimenti (i limiti del decreto\n"
           "                       comprendono i ponti termici, questa U no)\n";
}

bool looksLikeThousandsGroup(std::string_view cell) {
    std::string_view s = text::trimBlanks(cell);
    if (!s.empty() && (s.front() == '+' || s.front() == '-'))
        s.remove_prefix(1);
    // A group of one to three digits that does not start with 0 ("0.035" is a
    // decimal), the point, and three digits.
    const std::size_t point = s.find('.');
    if (point == std::string_view::npos || point == 0 || point > 3 || s.front() == '0' ||
        s.size() - point - 1 != 3)
        return false;
    auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(s.substr(0, point)) && digits(s.substr(point + 1));
}

} // namespace brivanto::cli
