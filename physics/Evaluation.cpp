// SPDX-License-Identifier: GPL-3.0-or-later
#include "physics/Evaluation.h"

#include "calc/Numbers.h"
#include "text/Characters.h"

#include <cmath>
#include <cstdint>

namespace brivanto::physics {
namespace {

const WallTexts kDesign;

bool blank(std::string_view text) {
    return text::trimBlanks(text).empty();
}

// Reads the texts of one wall once, noting every one that is not read.
struct Reader {
    const WallEntry& entry;
    Evaluation& out;

    std::string_view text(std::size_t f) const { return entry.texts[f]; }

    void unread(std::size_t f, Unread why) {
        out.notes.push_back(Note{NoteKind::Unread, f, text(f), why});
    }

    // What a figure lacks when the field gave no value.
    Shortfall lacking(std::size_t f) const {
        return {blank(text(f)) ? Lack::Input : Lack::Unread, 0, f};
    }

    template <class T> Read<T> take(std::size_t f, Read<T> read) {
        if (read.unread())
            unread(f, read.problem);
        return read;
    }
    // A field's text read by `reading` (physics/Reading.h), noted when not read;
    // most fields of most rows are empty, and an empty text reads as nothing.
    template <class Reading> auto read(std::size_t f, Reading reading) {
        using Result = decltype(reading(std::string_view()));
        // Copied whole from one made once, rather than built field by field.
        static constexpr Result kNothing{};
        if (text(f).empty())
            return kNothing;
        return take(f, reading(text(f)));
    }
    Read<double> technician(std::size_t f) { return read(f, technicianNumber); }
    Read<double> nonNegative(std::size_t f) { return read(f, nonNegativeNumber); }

    // A window column, in double precision, with the design text when the
    // entry lacks the column; a thousands group is noted as read.
    std::string_view windowText(std::size_t f, std::string_view design) const {
        return entry.present[f] ? text(f) : design;
    }
    // A window column's text read once in both precisions: the single for the
    // window's rule, the double for the standards; a text that is not read, or
    // that looks like a thousands group, is noted when `noted`.
    // (Made in place where it is returned, never copied: a copy of what
    // readBoth has just written would wait for each of its stores.)
    BothReadings window(std::size_t f, std::string_view s, bool noted = true) {
        const bool empty = text::trimBlanks(s).empty();
        BothReadings read = empty ? BothReadings{} : readBoth(s);
        if (empty || !noted) {
        } else if (!read.value) {
            unread(f, Unread::NotANumber);
        } else if (read.thousandsGroup && entry.present[f]) {
            out.notes.push_back(
                Note{NoteKind::ThousandsGroup, f, s, Unread::None, Zone::A, *read.value});
        }
        return read;
    }

    // A technician's number within (low, high], or [low, high) and so on as
    // `inside` says; out of it, the text is noted as out of range.
    template <class Inside> std::optional<double> ranged(std::size_t f, Inside inside) {
        const Read<double> read = technician(f);
        if (!read.value)
            return std::nullopt;
        if (!inside(*read.value)) {
            unread(f, Unread::OutOfRange);
            return std::nullopt;
        }
        return read.value;
    }
    // A percentage in (0, 100] as a fraction; `fallback` for an empty cell.
    std::optional<double> humidity(std::size_t f, std::optional<double> fallback) {
        const Read<double> read = technician(f);
        if (read.empty())
            return fallback;
        if (!read.value)
            return std::nullopt;
        if (!(*read.value > 0) || !(*read.value <= 100)) {
            unread(f, Unread::OutOfRange);
            return std::nullopt;
        }
        return *read.value / 100;
    }
};

// A shortfall of a layer's property named by the cell, when that cell was
// written but not read, or when the layer's second material is what lacks it.
Shortfall named(const Shortfall& why, const WallEntry& entry, const WallInput& input) {
    Column column;
    Column second;
    const LayerInput* layer = why.layer < input.layers.size() ? &input.layers[why.layer] : nullptr;
    const BridgeInput* bridge = layer && layer->bridge ? &*layer->bridge : nullptr;
    bool secondLacks = false;
    switch (why.lack) {
    case Lack::Mu:
        column = Column::Mu;
        second = Column::MuB;
        secondLacks = bridge && layer->mu && !bridge->mu;
        break;
    case Lack::Density:
        column = Column::Densita;
        second = Column::DensitaB;
        secondLacks = bridge && layer->density && !bridge->density;
        break;
    case Lack::SpecificHeat:
        column = Column::Calore;
        second = Column::CaloreB;
        secondLacks = bridge && layer->specificHeat && !bridge->specificHeat;
        break;
    default:
        return why;
    }
    const std::size_t f = field(secondLacks ? second : column, why.layer);
    if (!blank(entry.texts[f]))
        return {Lack::Unread, why.layer, f};
    if (secondLacks)
        return {Lack::Input, why.layer, f};
    return why;
}

template <class T>
Outcome<T> named(Outcome<T> outcome, const WallEntry& entry, const WallInput& input) {
    if (const Shortfall* why = std::get_if<Shortfall>(&outcome))
        return named(*why, entry, input);
    return outcome;
}

// Each figure emptied where it is: a whole new CheckFigures, made and moved
// in, would be a kilobyte written twice for every wall.
void clear(CheckFigures& checks) {
    checks.thetaI.reset();
    checks.thetaE.reset();
    checks.humidityI.reset();
    checks.humidityE.reset();
    checks.temperatures.reset();
    checks.surface.reset();
    checks.glaser.reset();
    checks.months.reset();
    checks.monthly.reset();
    checks.admissible.reset();
    checks.humidityClass.reset();
    checks.monthlyMould.reset();
    checks.periodic.reset();
}

void clear(Evaluation& out) {
    out.notes.clear();
    out.input.layers.clear();
    out.layers.clear();
    out.problems.clear();
    out.wall.reset();
    out.resistance.reset();
    out.transmittance.reset();
    out.loss.reset();
    out.area.reset();
    out.thickness.reset();
    out.surfaceMass.reset();
    out.zone.reset();
    out.limit.reset();
    out.basis = {};
    out.meetsLimit.reset();
    clear(out.checks);
    out.summer = {};
    out.element = Element::Wall;
    out.flow = HeatFlow::Horizontal;
    out.elementKnown = true;
    out.combined.reset();
    out.thermalBridges.reset();
    out.meanTransmittance.reset();
}

// The element and the heat flow, each following the other when empty. False
// when the flow cannot be known.
bool readElementAndFlow(Reader& reader, Evaluation& out) {
    const Read<HeatFlow> flow = reader.read(field(Column::Flusso), readHeatFlow);
    const Read<Element> element = reader.read(field(Column::Elemento), readElement);
    out.elementKnown = !element.unread();
    if (element.value)
        out.element = *element.value;
    else if (flow.value)
        out.element = *flow.value == HeatFlow::Upward     ? Element::Roof
                      : *flow.value == HeatFlow::Downward ? Element::Floor
                                                          : Element::Wall;
    if (flow.value)
        out.flow = *flow.value;
    else
        out.flow = out.element == Element::Roof    ? HeatFlow::Upward
                   : out.element == Element::Floor ? HeatFlow::Downward
                                                   : HeatFlow::Horizontal;
    // An element not read decides no flow that flusso leaves to it.
    return !flow.unread() && (flow.value || out.elementKnown);
}

// A layer's second material, when any of its columns is written: its name,
// looked up in the materials file, its conductivity and its fraction, and the
// properties the other figures need, from its cells or the file.
void readBridge(Reader& reader, const EvaluationContext& context, std::size_t k, bool& readable,
                LayerInput& layer, LayerFacts& facts, Evaluation& out) {
    const WallEntry& entry = reader.entry;
    const auto at = [k](Column column) { return field(column, k); };
    const std::string_view name = text::trimBlanks(entry.text(Column::MaterialeB, k));
    if (name.empty() && blank(entry.text(Column::LamdaB, k)) &&
        blank(entry.text(Column::FrazioneB, k)))
        return;
    const Material* material =
        context.materials && !name.empty() ? findMaterial(*context.materials, name) : nullptr;
    BridgeInput bridge;
    bridge.name = name;
    const auto take = [&](Column column, std::optional<double> fromFile) {
        const Read<double> read = reader.nonNegative(at(column));
        if (read.unread()) {
            readable = false;
            out.problems.push_back({k, WallProblemKind::Unread, at(column)});
        }
        return read.empty() ? fromFile : read.value;
    };
    bridge.lambda = take(Column::LamdaB, material ? material->lambda : std::nullopt);
    bridge.density = take(Column::DensitaB, material ? material->density : std::nullopt);
    bridge.specificHeat = take(Column::CaloreB, material ? material->specificHeat : std::nullopt);
    bridge.mu = take(Column::MuB, material ? material->mu : std::nullopt);
    if (material)
        facts.bridgeSource = material->source;
    else if (!name.empty() && context.materials)
        out.notes.push_back(Note{NoteKind::UnknownMaterial, at(Column::MaterialeB), name});
    const std::size_t fraction = at(Column::FrazioneB);
    if (blank(entry.texts[fraction])) {
        readable = false;
        out.problems.push_back({k, WallProblemKind::MissingBridgeFraction, fraction});
        return;
    }
    const std::optional<double> f =
        reader.ranged(fraction, [](double v) { return v > 0 && v < 1; });
    if (!f) {
        readable = false;
        out.problems.push_back({k, WallProblemKind::Unread, fraction});
        return;
    }
    bridge.fraction = *f;
    layer.bridge = bridge;
}

// Whether any of layer k's cells but its thickness and conductivity has a text.
bool othersWritten(const WallEntry& entry, std::size_t k) {
    for (std::size_t c = static_cast<std::size_t>(Column::Materiale); c < kColumns; ++c)
        if (!entry.texts[field(static_cast<Column>(c), k)].empty())
            return true;
    return false;
}

// The layers as written, filled from the materials file, and the window's
// readings of the texts they share: `windowLayers` of them for the window's
// rule, which reads as many as the count gives up to six, the first `counted`
// of them for the standards, which read only a count they take.
void readLayers(Reader& reader, const EvaluationContext& context, std::size_t windowLayers,
                std::size_t counted, bool& readable, WindowReadings& readings, Evaluation& out) {
    const WallEntry& entry = reader.entry;
    WallInput& input = out.input;
    for (std::size_t k = 0; k < windowLayers; ++k) {
        const bool standards = k < counted;
        const auto at = [k](Column column) { return field(column, k); };
        const std::string_view name = text::trimBlanks(entry.text(Column::Materiale, k));
        const Material* material =
            context.materials && !name.empty() ? findMaterial(*context.materials, name) : nullptr;

        // The conductivity: the row's, else the materials file's, else the
        // window's design text where the column is absent; the window's rule
        // reads the very same text.
        std::string_view lambdaText = entry.text(Column::Lamda, k);
        const bool lambdaGiven = entry.has(Column::Lamda, k) && !blank(lambdaText);
        if (!lambdaGiven) {
            if (material && material->lambda)
                lambdaText = material->lambdaText;
            else if (!entry.has(Column::Lamda, k))
                lambdaText = kDesign.lambda[k];
        }
        const std::string_view thicknessText =
            reader.windowText(at(Column::Sp), kDesign.thickness[k]);
        out.windowTexts.lambda[k] = lambdaText;
        out.windowTexts.thickness[k] = thicknessText;
        const BothReadings lambda =
            reader.window(at(Column::Lamda), lambdaText, standards && lambdaGiven);
        const BothReadings cm = reader.window(at(Column::Sp), thicknessText, standards);
        readings.lambda[k] = lambda.single;
        readings.thickness[k] = cm.single;
        if (!standards)
            continue;

        // Made in place: the storage of the last wall's layers is reused.
        LayerInput& layer = input.layers.emplace_back();
        LayerFacts& facts = out.layers.emplace_back();
        // The window's two columns, with what the layer's other cells make of it.
        const auto thicknessAndLambda = [&](bool airLayer) {
            layer.lambda = lambda.value;
            const bool lambdaNeeded = !airLayer && !layer.resistance;
            if (!lambda.value && !blank(lambdaText) && lambdaNeeded) {
                readable = false;
                out.problems.push_back({k, WallProblemKind::Unread, at(Column::Lamda)});
            }
            facts.centimetres = cm.value;
            if (cm.value) {
                layer.thickness = *cm.value / 100;
            } else if (!blank(thicknessText)) {
                readable = false;
                out.problems.push_back({k, WallProblemKind::Unread, at(Column::Sp)});
            }
        };
        // A layer with none of its other cells written (most rows of a sheet
        // with the window's columns only) is a solid layer of no material:
        // every reading below would give nothing.
        if (!othersWritten(entry, k)) {
            thicknessAndLambda(false);
            continue;
        }
        layer.name = name;
        const Read<AirLayer> air = reader.read(at(Column::Aria), readAirLayer);
        if (air.value)
            layer.air = *air.value;
        const Read<double> resistance = reader.nonNegative(at(Column::R));
        layer.resistance = resistance.value;
        const Read<bool> plaster = reader.read(at(Column::Tipo), readPlaster);
        const Read<double> density = reader.nonNegative(at(Column::Densita));
        const Read<double> heat = reader.nonNegative(at(Column::Calore));
        const Read<double> mu = reader.nonNegative(at(Column::Mu));
        layer.density = density.value;
        layer.specificHeat = heat.value;
        layer.mu = mu.value;
        for (const auto& [read, f] : {std::pair{air.unread(), at(Column::Aria)},
                                      std::pair{resistance.unread(), at(Column::R)}})
            if (read) {
                readable = false;
                out.problems.push_back({k, WallProblemKind::Unread, f});
            }

        // The air layer's own columns.
        if (!blank(entry.text(Column::Emissivita, k))) {
            layer.emissivity =
                reader.ranged(at(Column::Emissivita), [](double e) { return e > 0 && e <= 1; });
            if (!layer.emissivity) {
                readable = false;
                out.problems.push_back({k, WallProblemKind::Unread, at(Column::Emissivita)});
            }
        }
        const Read<double> openings = reader.nonNegative(at(Column::Apertura));
        layer.openings = openings.value;
        if (openings.unread()) {
            readable = false;
            out.problems.push_back({k, WallProblemKind::Unread, at(Column::Apertura)});
        }
        const bool airLayer =
            layer.air != AirLayer::None || layer.openings || air.unread() || openings.unread();
        thicknessAndLambda(airLayer);

        if (material) {
            facts.matched = true;
            facts.source = material->source;
            if (!layer.density && density.empty())
                layer.density = material->density;
            if (!layer.specificHeat && heat.empty())
                layer.specificHeat = material->specificHeat;
            if (!layer.mu && mu.empty())
                layer.mu = material->mu;
        } else if (!layer.name.empty() && context.materials && !airLayer && !layer.resistance &&
                   !resistance.unread()) {
            // Air and given-R layers need nothing from the file.
            out.notes.push_back(Note{NoteKind::UnknownMaterial, at(Column::Materiale), layer.name});
        }
        if (plaster.value)
            layer.plaster = *plaster.value;
        else if (!plaster.unread() && material && material->plaster)
            layer.plaster = *material->plaster;
        else if (!plaster.unread()) {
            layer.plaster = namedAsPlaster(layer.name);
            facts.plasterByName = layer.plaster;
        }
        readBridge(reader, context, k, readable, layer, facts, out);
    }
}

// Sum of the layers' thicknesses in cm as written, or the first layer
// without one.
Outcome<double> totalThickness(const std::vector<LayerFacts>& layers, const WallEntry& entry) {
    double sum = 0;
    for (std::size_t k = 0; k < layers.size(); ++k) {
        const std::size_t f = field(Column::Sp, k);
        if (!layers[k].centimetres)
            return Shortfall{blank(entry.texts[f]) ? Lack::Input : Lack::Unread, k, f};
        // A negative thickness is no part of a wall's.
        if (!(*layers[k].centimetres >= 0))
            return Shortfall{Lack::Conditions, k, f};
        sum += *layers[k].centimetres;
    }
    return sum;
}

Outcome<double> surfaceMassOf(const Evaluation& out, const WallEntry& entry) {
    for (std::size_t k = 0; k < out.input.layers.size(); ++k) {
        const LayerInput& layer = out.input.layers[k];
        if (layer.plaster)
            continue;
        if (!layer.thickness) {
            const std::size_t f = field(Column::Sp, k);
            return Shortfall{blank(entry.texts[f]) ? Lack::Input : Lack::Unread, k, f};
        }
        const bool air = layer.air != AirLayer::None || layer.openings;
        if ((!layer.density && !air) || (layer.bridge && !layer.bridge->density))
            return named(Shortfall{Lack::Density, k}, entry, out.input);
    }
    return *surfaceMass(out.input);
}

// The zone: zona's letter, else its degree days; the two compared when both
// are there.
Outcome<Zone> zoneOf(Reader& reader, Evaluation& out) {
    const std::size_t zona = field(Column::Zona);
    const std::size_t days = field(Column::GradiGiorno);
    const Read<Zone> letter = reader.read(zona, readZone);
    const Read<double> degreeDays = reader.nonNegative(days);
    const std::optional<Zone> byDays =
        degreeDays.value ? zoneFromDegreeDays(*degreeDays.value) : std::nullopt;
    if (letter.value) {
        if (byDays && *byDays != *letter.value)
            out.notes.push_back(
                Note{NoteKind::ZoneDisagrees, zona, reader.text(zona), Unread::None, *byDays});
        return *letter.value;
    }
    if (letter.unread())
        return Shortfall{Lack::Unread, 0, zona};
    if (byDays)
        return *byDays;
    return blank(reader.text(days)) ? Shortfall{Lack::Input, 0, zona}
                                    : Shortfall{Lack::Unread, 0, days};
}

// The limit that applies: the row's own, else the decree's for its element,
// zone and intervention. A limit or an intervention that is not read gives
// none, rather than another than the one the technician meant.
Outcome<double> limitOf(Reader& reader, Evaluation& out) {
    const std::size_t own = field(Column::ULimite);
    if (!blank(reader.text(own))) {
        out.basis.own = true;
        const Read<double> value = reader.technician(own);
        if (!value.value)
            return Shortfall{Lack::Unread, 0, own};
        if (!(*value.value > 0)) {
            reader.unread(own, Unread::OutOfRange);
            return Shortfall{Lack::Unread, 0, own};
        }
        return *value.value;
    }
    const std::size_t kind = field(Column::Intervento);
    const Read<Intervention> intervention = reader.read(kind, readIntervention);
    if (intervention.unread())
        return Shortfall{Lack::Unread, 0, kind};
    out.basis.intervention = intervention.value.value_or(Intervention::New);
    if (!out.elementKnown)
        return Shortfall{Lack::Unread, 0, field(Column::Elemento)};
    const std::optional<TransmittanceLimits>& limits = decreeLimits();
    if (!limits)
        return Shortfall{Lack::Conditions};
    out.basis.table = &limits->table(out.element, out.basis.intervention);
    if (const Shortfall* why = std::get_if<Shortfall>(&*out.zone))
        return *why;
    return out.basis.table->values[static_cast<std::size_t>(std::get<Zone>(*out.zone))];
}

void moistureChecks(Reader& reader, const EvaluationContext& context, Evaluation& out) {
    const ThermalWall& wall = *out.wall;
    CheckFigures& seen = out.checks;
    const std::optional<double> humidityI =
        reader.humidity(field(Column::UrInterna), kDefaultInsideHumidity);
    seen.humidityI = humidityI;
    const std::size_t ure = field(Column::UrEsterna);
    const std::optional<double> humidityE = reader.humidity(ure, std::nullopt);
    seen.humidityE = humidityE;
    if (const std::optional<double> classe =
            reader.ranged(field(Column::ClasseUmidita),
                          [](double c) { return c >= 1 && c <= 5 && c == std::floor(c); }))
        seen.humidityClass = static_cast<int>(*classe);
    const Read<double> admissible = reader.nonNegative(field(Column::CondensaAmmissibile));
    if (admissible.value)
        seen.admissible = *admissible.value / 1000;

    const auto missingTemperature = [&]() -> std::optional<Shortfall> {
        if (!seen.thetaI)
            return reader.lacking(field(Column::T1));
        if (!seen.thetaE)
            return reader.lacking(field(Column::T2));
        return std::nullopt;
    };
    if (const std::optional<Shortfall> why = missingTemperature()) {
        seen.surface = *why;
        seen.glaser = *why;
        if (context.climate) {
            seen.monthly = *why;
            seen.monthlyMould = *why;
        }
    } else {
        seen.temperatures = interfaceTemperatures(wall, *seen.thetaI, *seen.thetaE);
        if (!humidityI) {
            seen.surface = reader.lacking(field(Column::UrInterna));
        } else {
            seen.surface = surfaceCheck(wall, *seen.thetaI, *humidityI, *seen.thetaE);
        }
        if (!humidityI)
            seen.glaser = reader.lacking(field(Column::UrInterna));
        else if (!humidityE)
            seen.glaser = reader.lacking(ure);
        else
            seen.glaser =
                named(glaser(wall, Conditions{*seen.thetaI, *humidityI, *seen.thetaE, *humidityE}),
                      reader.entry, reader.out.input);
        if (context.climate) {
            const std::size_t classe = field(Column::ClasseUmidita);
            if (!humidityI) {
                const Shortfall lacking = reader.lacking(field(Column::UrInterna));
                seen.monthly = lacking;
                seen.monthlyMould = lacking;
            } else if (!blank(reader.text(classe)) && !seen.humidityClass) {
                const Shortfall unread{Lack::Unread, 0, classe};
                seen.monthly = unread;
                seen.monthlyMould = unread;
            } else {
                const auto& months = seen.months.emplace(monthlyConditions(
                    *context.climate, *seen.thetaI, *humidityI, seen.humidityClass));
                seen.monthly = named(monthlyCheck(wall, months), reader.entry, reader.out.input);
                seen.monthlyMould = monthlyMould(wall, months);
            }
        }
    }
    seen.periodic = named(periodicFigures(wall), reader.entry, reader.out.input);
}

void summerCheck(Reader& reader, Evaluation& out) {
    SummerCheck& summer = out.summer;
    const std::size_t irradianza = field(Column::Irradianza);
    const std::size_t orientamento = field(Column::Orientamento);
    const Read<double> irradiance = reader.nonNegative(irradianza);
    const Read<Orientation> orientation = reader.read(orientamento, readOrientation);

    SummerSite site;
    site.element = out.element;
    if (const Zone* zone = std::get_if<Zone>(&*out.zone))
        site.zone = *zone;
    site.irradiance = irradiance.value;
    site.orientation = orientation.value;
    summer.waiver = out.elementKnown ? summerWaiver(site) : SummerWaiver::None;
    if (summer.waiver == SummerWaiver::None && site.zone == Zone::F)
        summer.waiver = SummerWaiver::ZoneF; // every element in zone F
    if (summer.waiver != SummerWaiver::None) {
        summer.state = SummerCheck::State::NotApplicable;
        return;
    }
    summer.state = SummerCheck::State::NotEvaluated;
    if (!out.elementKnown) {
        summer.missing = {Lack::Unread, 0, field(Column::Elemento)};
        return;
    }
    if (const Shortfall* why = std::get_if<Shortfall>(&*out.zone)) {
        summer.missing = *why;
        return;
    }
    if (!irradiance.value) {
        summer.missing = reader.lacking(irradianza);
        return;
    }
    if (out.element == Element::Wall && !orientation.value) {
        summer.missing = reader.lacking(orientamento);
        return;
    }
    if (!out.wall) {
        summer.missing = {Lack::Wall};
        return;
    }
    const double* mass = out.surfaceMass ? std::get_if<double>(&*out.surfaceMass) : nullptr;
    const PeriodicFigures* periodic = figureOf(out.checks.periodic);
    const std::optional<bool> verdict =
        summerVerdict(out.element, mass ? std::optional(*mass) : std::nullopt,
                      periodic ? std::optional(periodic->transmittance) : std::nullopt);
    if (!verdict) {
        // What keeps the figures the element's rule reads.
        if (const Shortfall* why = shortfallOf(out.checks.periodic))
            summer.missing = *why;
        else if (out.surfaceMass && std::holds_alternative<Shortfall>(*out.surfaceMass))
            summer.missing = std::get<Shortfall>(*out.surfaceMass);
        return;
    }
    summer.state = *verdict ? SummerCheck::State::Met : SummerCheck::State::NotMet;
    summer.byMass = *verdict && out.element == Element::Wall && mass &&
                    *mass > kSummerSurfaceMass &&
                    !(periodic && periodic->transmittance < kSummerPeriodic);
}

} // namespace

void evaluate(const WallEntry& entry, const EvaluationContext& context, Evaluation& out) {
    clear(out);
    Reader reader{entry, out};

    // The window's texts, with the design text for each column the entry lacks.
    WallTextViews& window = out.windowTexts;
    window = kDesign;
    window.count = reader.windowText(field(Column::Strati), kDesign.count);
    window.t1 = reader.windowText(field(Column::T1), kDesign.t1);
    window.t2 = reader.windowText(field(Column::T2), kDesign.t2);
    window.area = reader.windowText(field(Column::M2), kDesign.area);

    // The site, independent of the wall.
    const bool flowKnown = readElementAndFlow(reader, out);
    out.zone = zoneOf(reader, out);
    out.limit = limitOf(reader, out);

    // The layers, as many as the window counts.
    WindowReadings readings;
    readings.count = loopLimit(window.count);
    const std::optional<double>& count = readings.count;
    if (!count && entry.has(Column::Strati) && !blank(window.count))
        reader.unread(field(Column::Strati), Unread::NotANumber);
    const bool counted = count && *count >= 1 && *count <= kMaxLayers;
    const std::size_t layers = counted ? static_cast<std::size_t>(*count) : 0;
    const std::size_t windowLayers =
        count && *count >= 1 ? static_cast<std::size_t>(std::min(*count, double(kMaxLayers))) : 0;
    bool readable = flowKnown;
    if (!flowKnown)
        out.problems.push_back(
            {std::nullopt, WallProblemKind::Unread,
             blank(entry.text(Column::Flusso)) ? field(Column::Elemento) : field(Column::Flusso)});
    out.input.flow = out.flow;
    for (const Column surface : {Column::Rsi, Column::Rse}) {
        const Read<double> r = reader.technician(field(surface));
        if (r.unread()) {
            readable = false;
            out.problems.push_back({std::nullopt, WallProblemKind::Unread, field(surface)});
        }
        (surface == Column::Rsi ? out.input.rsi : out.input.rse) = r.value;
    }
    readLayers(reader, context, windowLayers, layers, readable, readings, out);
    if (!counted) {
        readable = false;
        out.problems.push_back({std::nullopt, WallProblemKind::NoLayers, field(Column::Strati)});
    }

    const BothReadings t1 = reader.window(field(Column::T1), window.t1);
    const BothReadings t2 = reader.window(field(Column::T2), window.t2);
    const BothReadings area = reader.window(field(Column::M2), window.area);
    readings.t1 = t1.single;
    readings.t2 = t2.single;
    readings.area = area.single;
    out.checks.thetaI = t1.value;
    out.checks.thetaE = t2.value;
    out.area = area.value;
    out.window = computeWall(readings);

    if (counted) {
        out.thickness = totalThickness(out.layers, entry);
        out.surfaceMass = surfaceMassOf(out, entry);
    }

    if (readable) {
        ThermalWallResult thermal = thermalWall(out.input);
        out.problems.insert(out.problems.end(), thermal.problems.begin(), thermal.problems.end());
        out.combined = thermal.combined;
        if (thermal.wall) {
            const double resistance = standardResistance(*thermal.wall);
            const std::optional<double> u = transmittance(*thermal.wall);
            if (u && std::isfinite(resistance)) {
                out.wall = std::move(thermal.wall);
                out.resistance = resistance;
                out.transmittance = u;
            } else {
                out.problems.push_back({std::nullopt, WallProblemKind::NoResistance});
            }
        }
    }
    if (!out.wall) {
        out.loss = Shortfall{Lack::Wall};
        summerCheck(reader, out);
        return;
    }
    // The thermal bridges, over the element's area: the decree's limits
    // include them, so that the verdict compares the mean U when they are given.
    const std::size_t bridges = field(Column::PontiTermici);
    const Read<double> psiL = reader.nonNegative(bridges);
    out.thermalBridges = psiL.value;
    if (psiL.unread())
        out.meanTransmittance = Shortfall{Lack::Unread, 0, bridges};
    else if (psiL.value && !area.value)
        out.meanTransmittance = reader.lacking(field(Column::M2));
    else if (psiL.value && !(*area.value > 0))
        out.meanTransmittance = Shortfall{Lack::Conditions, 0, field(Column::M2)};
    else if (psiL.value)
        out.meanTransmittance = *out.transmittance + *psiL.value / *area.value;
    const double* meanU = figureOf(out.meanTransmittance);
    out.basis.mean = out.meanTransmittance.has_value();
    if (const double* limit = std::get_if<double>(&*out.limit)) {
        if (!out.basis.mean)
            out.meetsLimit = meetsLimit(*out.transmittance, *limit);
        else if (meanU)
            out.meetsLimit = meetsLimit(*meanU, *limit);
    }
    if (!t1.value)
        out.loss = reader.lacking(field(Column::T1));
    else if (!t2.value)
        out.loss = reader.lacking(field(Column::T2));
    else if (!area.value)
        out.loss = reader.lacking(field(Column::M2));
    else if (psiL.unread())
        out.loss = Shortfall{Lack::Unread, 0, bridges};
    else if (const double loss = heatLoss(*out.transmittance, *area.value, *t1.value, *t2.value) +
                                 psiL.value.value_or(0) * (*t1.value - *t2.value);
             std::isfinite(loss))
        out.loss = loss;
    else
        out.loss = Shortfall{Lack::Conditions};

    moistureChecks(reader, context, out);
    summerCheck(reader, out);
}

void rebind(Evaluation& evaluation, const WallEntry& from, const WallEntry& to) {
    const auto move = [&](std::string_view& text) {
        if (text.empty())
            return;
        for (std::size_t f = 0; f < kFields; ++f) {
            const std::string_view old = from.texts[f];
            const auto at = reinterpret_cast<std::uintptr_t>(text.data());
            const auto begin = reinterpret_cast<std::uintptr_t>(old.data());
            if (at >= begin && at + text.size() <= begin + old.size()) {
                text = to.texts[f].substr(at - begin, text.size());
                return;
            }
        }
    };
    for (Note& note : evaluation.notes)
        move(note.text);
    for (LayerInput& layer : evaluation.input.layers) {
        move(layer.name);
        if (layer.bridge)
            move(layer.bridge->name);
    }
    if (evaluation.wall)
        for (ThermalLayer& layer : evaluation.wall->layers)
            move(layer.name);
    WallTextViews& window = evaluation.windowTexts;
    for (std::string_view* text : {&window.count, &window.t1, &window.t2, &window.area})
        move(*text);
    for (std::size_t k = 0; k < kMaxLayers; ++k) {
        move(window.thickness[k]);
        move(window.lambda[k]);
    }
}

} // namespace brivanto::physics
