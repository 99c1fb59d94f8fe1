// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A materials file: a ';' spreadsheet with the header
// "nome;lamda;densita;calore;mu;fonte" (any of the columns after "nome", in any
// order) whose rows fill the values a layer leaves empty.

#include "physics/Layers.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brivanto::physics {

struct Material {
    std::string name;
    std::optional<double> lambda;       // W/(m K)
    std::optional<double> density;      // kg/m3
    std::optional<double> specificHeat; // J/(kg K)
    std::optional<double> mu;
    std::string source;
};

// What the reader set aside; the line counts from 1.
enum class MaterialsProblemKind {
    UnknownColumn,   // a header cell that names none of the columns; its cells are left out
    DuplicateColumn, // a column named twice; the second is left out
    BadNumber,       // a cell that is not a number (or is negative); left empty
    MissingName,     // a row without a name; left out
    DuplicateName,   // a name already given on an earlier row, which stands
    // The rows from here on cannot be read, and the file is not whole:
    UnclosedQuote, // a quoted cell opened on this line runs to the end of the file
    TooManyCells,  // the row has more cells than a spreadsheet can have
};
struct MaterialsProblem {
    std::size_t line = 0;
    MaterialsProblemKind kind = MaterialsProblemKind::UnknownColumn;
    std::string cell; // the header cell, the column's name or the material's name
};

struct MaterialsFile {
    std::vector<Material> materials;
    std::vector<MaterialsProblem> problems;
    bool whole = true; // false after UnclosedQuote or TooManyCells
};

// The file's text, in UTF-8 without a byte-order mark. Nothing when
// its first line does not start with the column "nome" (case and blanks around
// it ignored). Numbers are read as a box reads them (decimal comma, a point
// counts as a comma).
std::optional<MaterialsFile> parseMaterials(std::string_view text);

// The material whose name matches `name`, case and blanks around either ignored.
const Material* findMaterial(const std::vector<Material>& materials, std::string_view name);

// Fills each value that `layer` leaves empty from `material`; keeps every value
// the layer has.
void fillLayer(LayerInput& layer, const Material& material);

} // namespace brivanto::physics
