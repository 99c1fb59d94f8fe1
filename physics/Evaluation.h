// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one entry point of the standards for every front end: the texts of one
// wall as a front end holds them (its layers, the element, the site, the
// conditions) with the materials and a climate year, in; every figure of the
// window's rule and of the standards, with the reason of each one missing and
// a note for each text not read, out. The batch tool writes its cells from it,
// the sheet and the technician's window show it; none of them decides anything
// of its own.

#include "calc/WallResult.h"
#include "calc/WallTexts.h"
#include "physics/Climate.h"
#include "physics/Columns.h"
#include "physics/Layers.h"
#include "physics/Materials.h"
#include "physics/Moisture.h"
#include "physics/Monthly.h"
#include "physics/MonthlyClimate.h"
#include "physics/Outcome.h"
#include "physics/Periodic.h"
#include "physics/Reading.h"
#include "physics/Summer.h"
#include "physics/Wall.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace brivanto::physics {

// The texts of one wall: each field's text as typed, seen where the front end
// keeps it (which outlives the evaluation), and whether the front end has the
// field at all. A window column it lacks takes the window's design text, as the
// batch tool's spreadsheet always has.
struct WallEntry {
    std::array<std::string_view, kFields> texts{};
    std::array<bool, kFields> present{};

    std::string_view text(Column column, std::size_t layer = 0) const {
        return texts[field(column, layer)];
    }
    bool has(Column column, std::size_t layer = 0) const { return present[field(column, layer)]; }
    void set(Column column, std::size_t layer, std::string_view text) {
        texts[field(column, layer)] = text;
        present[field(column, layer)] = true;
    }
    void set(Column column, std::string_view text) { set(column, 0, text); }
};

using ClimateYear = std::array<MonthClimate, 12>;

// What the walls are computed with beyond their own texts.
struct EvaluationContext {
    const MaterialsFile* materials = nullptr; // --materiali
    const ClimateYear* climate = nullptr;     // --clima
};

// What the user should know of the texts.
enum class NoteKind : unsigned char {
    Unread,          // the text is not read (`why`); the figures that need it stay empty
    ThousandsGroup,  // a window column's "1.250", read as the window reads it, 1,25
    UnknownMaterial, // a materialeN that the materials file does not have: it fills nothing
    ZoneDisagrees,   // zona and gradi_giorno give other zones: zona is used
};
struct Note {
    NoteKind kind = NoteKind::Unread;
    std::size_t field = 0;
    std::string_view text; // the field's text
    Unread why = Unread::None;
    Zone zone = Zone::A; // for ZoneDisagrees: the zone of the degree days
    double value = 0;    // for ThousandsGroup: what it reads as
};

// A layer as the standards read it, beside its values in `input`.
struct LayerFacts {
    std::string_view source;           // of the materials file's row it took values from
    bool matched = false;              // its materialeN is in the materials file
    bool plasterByName = false;        // a plaster by its name, tipoN being empty
    std::optional<double> centimetres; // spN as read
    std::string_view bridgeSource;     // of the file's row of its second material
};

// The decree's limit, or the row's own.
struct LimitBasis {
    bool own = false;  // u_limite
    bool mean = false; // the verdict compares trasmittanza_media, with the thermal bridges
    const LimitTable* table = nullptr; // the decree's, otherwise
    Intervention intervention = Intervention::New;
};

// The summer requirement of DM 26/06/2015.
struct SummerCheck {
    enum class State { NotEvaluated, NotApplicable, Met, NotMet };
    State state = State::NotEvaluated;
    SummerWaiver waiver = SummerWaiver::None; // why it does not apply
    Shortfall missing;                        // why it is not evaluated
    bool byMass = false;                      // met by Ms rather than by |Yie|
};

// EN ISO 13788 and 13786 at the row's conditions. Each figure is empty where it
// was not attempted (there is no wall), or says what it lacked. An evaluation
// used again empties each of them in clear(CheckFigures&), Evaluation.cpp: a
// figure added here is added there too.
struct CheckFigures {
    std::optional<double> thetaI; // T1 and T2 as read, degC
    std::optional<double> thetaE;
    std::optional<double> humidityI; // fractions; humidityI is 0,65 when the row gives none
    std::optional<double> humidityE;
    // At every plane, inner surface first, with the wall's own Rsi and Rse.
    std::optional<std::vector<double>> temperatures;
    std::optional<Outcome<SurfaceCheck>> surface;
    std::optional<Outcome<Glaser>> glaser;
    // With a climate year: each month's conditions, January first, and the balance.
    std::optional<std::array<Conditions, 12>> months;
    std::optional<Outcome<MonthlyCheck>> monthly;
    std::optional<double> admissible; // condensa_ammissibile, kg/m2
    std::optional<int> humidityClass; // classe_umidita, 1 to 5
    // With a climate year: the mould check of each month.
    std::optional<Outcome<MonthlyMould>> monthlyMould;
    std::optional<Outcome<PeriodicFigures>> periodic;
};

struct Evaluation {
    // The window's rule (no surface resistances, single precision), on the
    // window's texts with each empty or absent lamdaN taken from the materials
    // file, as the standards take it.
    WallResult window;
    WallTextViews
        windowTexts; // the texts it read: the row's, the design texts, the file's conductivities

    std::vector<Note> notes;

    Element element = Element::Wall;
    HeatFlow flow = HeatFlow::Horizontal;
    bool elementKnown = true;            // false when elemento is not read
    WallInput input;                     // the layers as written, with the materials file's values
    std::vector<LayerFacts> layers;      // one for each of input.layers
    std::optional<ThermalWall> wall;     // the wall that the standards compute with
    std::vector<WallProblem> problems;   // why there is no wall
    std::optional<double> resistance;    // RT: Rsi + the layers + Rse, m2 K/W
    std::optional<double> transmittance; // U, W/(m2 K)
    // For layers of two materials, the combined method's limits (also where
    // they are too far apart for it, as the reason there is no wall).
    std::optional<CombinedLimits> combined;
    std::optional<double> thermalBridges;             // ponti_termici, W/K
    std::optional<Outcome<double>> meanTransmittance; // U + ponti_termici / m2, W/(m2 K)
    std::optional<Outcome<double>> loss;              // (U x area + ponti_termici) x (T1 - T2), W
    std::optional<double> area;                       // m2, as read
    std::optional<Outcome<double>> thickness;         // every layer, cm, summed as written
    std::optional<Outcome<double>> surfaceMass;       // kg/m2, plasters left out

    std::optional<Outcome<Zone>> zone;
    std::optional<Outcome<double>> limit; // W/(m2 K)
    LimitBasis basis;
    std::optional<bool> meetsLimit; // the unrounded U at most the limit

    CheckFigures checks;
    SummerCheck summer;
};

// Everything the standards and the window's rule make of `entry`, into `out`
// (whose storage is reused from one wall to the next).
void evaluate(const WallEntry& entry, const EvaluationContext& context, Evaluation& out);

// For a front end that keeps an evaluation beyond the texts it was made from:
// every text of `evaluation` seen in `from` is seen at the same place of `to`,
// whose texts are copies of `from`'s.
void rebind(Evaluation& evaluation, const WallEntry& from, const WallEntry& to);

} // namespace brivanto::physics
