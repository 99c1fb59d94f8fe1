// SPDX-License-Identifier: GPL-3.0-or-later
#include "physics/Materials.h"

#include "calc/Numbers.h"
#include "text/Characters.h"
#include "text/Csv.h"

#include <array>

namespace brivanto::physics {
namespace {

enum class Column { Lambda, Density, SpecificHeat, Mu, Source };
constexpr std::array<std::string_view, 5> kColumnNames{"lamda", "densita", "calore", "mu", "fonte"};

std::optional<double>* valueOf(Material& material, Column column) {
    switch (column) {
    case Column::Lambda:
        return &material.lambda;
    case Column::Density:
        return &material.density;
    case Column::SpecificHeat:
        return &material.specificHeat;
    case Column::Mu:
        return &material.mu;
    case Column::Source:
        break;
    }
    return nullptr;
}

} // namespace

std::optional<MaterialsFile> parseMaterials(std::string_view text) {
    text::CsvReader reader(text);
    text::CsvRow row;
    if (!reader.next(row) || !text::equalIgnoringCase(text::trimBlanks(row.cells[0]), "nome"))
        return std::nullopt;
    const std::vector<std::string> header = std::move(row.cells);
    const std::size_t headerLine = row.line;

    MaterialsFile file;
    std::vector<std::optional<Column>> columns(header.size());
    std::array<bool, kColumnNames.size()> seen{};
    for (std::size_t cell = 1; cell < header.size(); ++cell) {
        const std::string name = text::lowerAscii(text::trimBlanks(header[cell]));
        std::size_t known = 0;
        while (known < kColumnNames.size() && kColumnNames[known] != name)
            ++known;
        if (known == kColumnNames.size()) {
            file.problems.push_back(
                {headerLine, MaterialsProblemKind::UnknownColumn, header[cell]});
        } else if (seen[known]) {
            file.problems.push_back({headerLine, MaterialsProblemKind::DuplicateColumn, name});
        } else {
            seen[known] = true;
            columns[cell] = static_cast<Column>(known);
        }
    }

    while (reader.next(row)) {
        const std::size_t line = row.line;
        const std::vector<std::string>& cells = row.cells;
        if (cells.size() == 1 && text::trimBlanks(cells[0]).empty())
            continue; // a line of blanks
        Material material;
        material.name = std::string(text::trimBlanks(cells[0]));
        if (material.name.empty()) {
            file.problems.push_back({line, MaterialsProblemKind::MissingName, {}});
            continue;
        }
        for (std::size_t cell = 1; cell < cells.size() && cell < columns.size(); ++cell) {
            if (!columns[cell])
                continue;
            const std::string_view value = text::trimBlanks(cells[cell]);
            if (*columns[cell] == Column::Source) {
                material.source = std::string(value);
                continue;
            }
            if (value.empty())
                continue;
            std::optional<double> number = decimalDouble(value);
            if (!number || *number < 0) {
                file.problems.push_back(
                    {line, MaterialsProblemKind::BadNumber,
                     std::string(kColumnNames[static_cast<std::size_t>(*columns[cell])])});
                continue;
            }
            *valueOf(material, *columns[cell]) = *number;
        }
        if (findMaterial(file.materials, material.name)) {
            file.problems.push_back({line, MaterialsProblemKind::DuplicateName, material.name});
            continue;
        }
        file.materials.push_back(std::move(material));
    }
    if (reader.fault() != text::CsvFault::None) {
        file.whole = false;
        file.problems.push_back({reader.faultLine(),
                                 reader.fault() == text::CsvFault::UnterminatedQuote
                                     ? MaterialsProblemKind::UnclosedQuote
                                     : MaterialsProblemKind::TooManyCells,
                                 {}});
    }
    return file;
}

const Material* findMaterial(const std::vector<Material>& materials, std::string_view name) {
    const std::string_view wanted = text::trimBlanks(name);
    if (wanted.empty())
        return nullptr;
    for (const Material& material : materials)
        if (text::equalIgnoringCase(material.name, wanted))
            return &material;
    return nullptr;
}

void fillLayer(LayerInput& layer, const Material& material) {
    if (!layer.lambda)
        layer.lambda = material.lambda;
    if (!layer.density)
        layer.density = material.density;
    if (!layer.specificHeat)
        layer.specificHeat = material.specificHeat;
    if (!layer.mu)
        layer.mu = material.mu;
}

} // namespace brivanto::physics
