// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The technician's columns: the layers as a technician writes them (names,
// given resistances, air layers, densities, specific heats, vapour factors),
// the site and the conditions, read beside the window's columns; and the
// standards' results, written after the window's.

#include "calc/WallTexts.h"
#include "physics/Assessment.h"
#include "physics/Climate.h"
#include "physics/Layers.h"
#include "physics/Materials.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brivanto::cli {

// The technician's input columns: six per layer kind (materiale1 .. mu6), then
// one each for the wall, the site and the conditions.
enum class LayerColumn { Materiale, R, Aria, Densita, Calore, Mu };
inline constexpr std::size_t kLayerColumnKinds = 6;
enum class SiteColumn {
    Flusso,
    Zona,
    GradiGiorno,
    Intervento,
    ULimite,
    UrInterna,
    UrEsterna,
    Irradianza,
    Orientamento,
};
inline constexpr std::size_t kSiteColumns = 9;
inline constexpr std::size_t kTechnicianColumns = kLayerColumnKinds * kMaxLayers + kSiteColumns;

inline constexpr std::size_t technicianColumn(LayerColumn kind, std::size_t layer) {
    return static_cast<std::size_t>(kind) * kMaxLayers + layer;
}
inline constexpr std::size_t technicianColumn(SiteColumn column) {
    return kLayerColumnKinds * kMaxLayers + static_cast<std::size_t>(column);
}

// "materiale1", ..., "orientamento".
std::string technicianColumnName(std::size_t column);

// The technician's column a header cell names, case and blanks around it ignored.
std::optional<std::size_t> technicianColumnOf(std::string_view headerCell);

// Whether the column holds a number (every one but materialeN, ariaN, flusso,
// zona, intervento and orientamento).
bool isNumberColumn(std::size_t column);

// For each technician's column, the header cell that holds it.
using TechnicianMap = std::array<std::optional<std::size_t>, kTechnicianColumns>;

// The map of a header: the first cell that names a column holds it.
TechnicianMap mapTechnicianColumns(const std::vector<std::string>& header);

// The texts of one row that the standards read, seen where the row holds them;
// empty where the row has none.
struct TechnicianCells {
    // spN and lamdaN as the window reads them: the design text for a column
    // the header lacks. Such a lamdaN gives way to the materials file's value.
    std::array<std::string_view, kMaxLayers> thickness;
    std::array<std::string_view, kMaxLayers> lambda;
    std::array<bool, kMaxLayers> lambdaIsDesign{};
    std::string_view rsi, rse;
    std::array<std::string_view, kTechnicianColumns> cells;

    std::string_view layer(LayerColumn kind, std::size_t layer) const {
        return cells[technicianColumn(kind, layer)];
    }
    std::string_view site(SiteColumn column) const { return cells[technicianColumn(column)]; }
};

// Sees the cells of `row` for the technician's columns of `map`.
void readTechnicianCells(const TechnicianMap& map, const std::vector<std::string>& row,
                         TechnicianCells& cells);

// The standards' result columns, after the window's five, in this order; the
// moisture and summer columns (cli/WallChecks.h) follow them.
inline constexpr std::array<std::string_view, 6> kStandardResultColumns{
    "perdite_totali", "spessore_totale",    "massa_superficiale",
    "zona_climatica", "u_limite_applicato", "verifica_u"};

struct StandardResults {
    // Rsi + the layers + Rse and its reciprocal (EN ISO 6946), for the columns
    // resistenza_totale and trasmittanza_totale.
    std::string resistenzaTotale;
    std::string trasmittanzaTotale;
    std::array<std::string, kStandardResultColumns.size()> cells;
    // The layers (from 0) whose materialeN the materials file does not know.
    std::vector<std::size_t> unknownMaterials;
    // The figures the cells are written from, which the moisture and summer
    // checks go on with (figures.wall is empty when a cell cannot be read or a
    // layer lacks what its resistance needs) and the sheet paints.
    physics::Assessment figures;
};

// The standards' results of one row. The layer count, the temperatures and the
// area are the window's texts (T1 inside, T2 outside); each layer takes what
// its cells leave empty from the row of `materials` that its materialeN names.
// A cell that is not what its column holds leaves the results that need it
// empty.
StandardResults standardResults(const TechnicianCells& cells, const WallTextViews& texts,
                                const std::vector<physics::Material>* materials);

// The part of --help about the technician's input columns, the materials file
// and the standards' result columns.
std::string technicianHelp();

// A number cell that a spreadsheet may have written with a thousands group:
// one to three digits not starting with 0, one point and exactly three digits
// ("1.250"), optionally signed. It is read as the window reads it (1,25), but
// the user should know.
bool looksLikeThousandsGroup(std::string_view cell);

} // namespace brivanto::cli
