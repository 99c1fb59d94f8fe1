// SPDX-License-Identifier: GPL-3.0-or-later
#include "physics/MonthlyClimate.h"

#include "calc/Numbers.h"
#include "text/Characters.h"
#include "text/Csv.h"

#include <cmath>

namespace brivanto::physics {
namespace {

enum class Column { Month, ThetaE, HumidityE, ThetaI, HumidityI };
constexpr std::array<std::string_view, 5> kColumnNames{"mese", "te", "ure", "ti", "uri"};

constexpr std::array<std::string_view, 12> kMonthNames{
    "gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
    "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};

// 0 .. 11, or nothing.
std::optional<std::size_t> monthOf(std::string_view cell) {
    const std::string text = text::lowerAscii(text::trimBlanks(cell));
    for (std::size_t m = 0; m < 12; ++m)
        if (text == kMonthNames[m] || text == kMonthNames[m].substr(0, 3))
            return m;
    const std::optional<double> number = decimalDouble(text);
    if (number && *number >= 1 && *number <= 12 && *number == std::floor(*number))
        return static_cast<std::size_t>(*number) - 1;
    return std::nullopt;
}

std::optional<double> temperature(std::string_view cell) {
    const std::optional<double> value = decimalDouble(text::trimBlanks(cell));
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// A percentage in (0, 100] as a fraction.
std::optional<double> humidity(std::string_view cell) {
    const std::optional<double> value = decimalDouble(text::trimBlanks(cell));
    if (!value || !(*value > 0) || !(*value <= 100))
        return std::nullopt;
    return *value / 100;
}

} // namespace

ClimateFile parseMonthlyClimate(std::string_view text) {
    ClimateFile file;
    text::CsvReader reader(text);
    text::CsvRow row;
    if (!reader.next(row)) {
        file.problems.push_back({1, ClimateProblemKind::NoHeader, {}});
        return file;
    }
    const std::vector<std::string> header = std::move(row.cells);
    const std::size_t headerLine = row.line;
    std::vector<std::optional<Column>> columns(header.size());
    std::array<bool, kColumnNames.size()> seen{};
    for (std::size_t cell = 0; cell < header.size(); ++cell) {
        const std::string name = text::lowerAscii(text::trimBlanks(header[cell]));
        std::size_t known = 0;
        while (known < kColumnNames.size() && kColumnNames[known] != name)
            ++known;
        if (known == kColumnNames.size())
            file.problems.push_back({headerLine, ClimateProblemKind::UnknownColumn, header[cell]});
        else if (seen[known])
            file.problems.push_back({headerLine, ClimateProblemKind::DuplicateColumn, name});
        else {
            seen[known] = true;
            columns[cell] = static_cast<Column>(known);
        }
    }
    if (!seen[0] || !seen[1] || !seen[2]) {
        file.problems.push_back({headerLine, ClimateProblemKind::NoHeader, {}});
        return file;
    }

    std::array<MonthClimate, 12> months{};
    std::array<bool, 12> given{};
    bool sound = true;
    while (reader.next(row)) {
        const std::size_t line = row.line;
        const std::vector<std::string>& cells = row.cells;
        if (cells.size() == 1 && text::trimBlanks(cells[0]).empty())
            continue; // a line of blanks
        std::optional<std::size_t> month;
        std::optional<double> thetaE, humidityE;
        MonthClimate row;
        bool rowSound = true;
        for (std::size_t cell = 0; cell < columns.size(); ++cell) {
            if (!columns[cell])
                continue;
            const std::string_view value = cell < cells.size() ? cells[cell] : std::string_view();
            const bool optional =
                *columns[cell] == Column::ThetaI || *columns[cell] == Column::HumidityI;
            if (optional && text::trimBlanks(value).empty())
                continue;
            std::optional<double> number;
            switch (*columns[cell]) {
            case Column::Month:
                month = monthOf(value);
                if (!month) {
                    file.problems.push_back(
                        {line, ClimateProblemKind::BadMonth, std::string(value)});
                    rowSound = false;
                }
                continue;
            case Column::ThetaE:
            case Column::ThetaI:
                number = temperature(value);
                break;
            case Column::HumidityE:
            case Column::HumidityI:
                number = humidity(value);
                break;
            }
            if (!number) {
                file.problems.push_back({line, ClimateProblemKind::BadNumber, std::string(value)});
                rowSound = false;
                continue;
            }
            switch (*columns[cell]) {
            case Column::ThetaE:
                thetaE = number;
                break;
            case Column::HumidityE:
                humidityE = number;
                break;
            case Column::ThetaI:
                row.thetaI = number;
                break;
            case Column::HumidityI:
                row.humidityI = number;
                break;
            case Column::Month:
                break;
            }
        }
        if (!rowSound || !month || !thetaE || !humidityE) {
            sound = false;
            continue;
        }
        if (given[*month]) {
            file.problems.push_back(
                {line, ClimateProblemKind::DuplicateMonth, std::string(kMonthNames[*month])});
            sound = false;
            continue;
        }
        row.thetaE = *thetaE;
        row.humidityE = *humidityE;
        months[*month] = row;
        given[*month] = true;
    }
    if (reader.fault() != text::CsvFault::None) {
        file.problems.push_back({reader.faultLine(),
                                 reader.fault() == text::CsvFault::UnterminatedQuote
                                     ? ClimateProblemKind::UnclosedQuote
                                     : ClimateProblemKind::TooManyCells,
                                 {}});
        return file; // the months it hides are not missing, only unread
    }
    for (std::size_t m = 0; m < 12; ++m)
        if (!given[m]) {
            file.problems.push_back({0, ClimateProblemKind::MissingMonth, std::to_string(m + 1)});
            sound = false;
        }
    if (sound)
        file.months = months;
    return file;
}

std::array<Conditions, 12> monthlyConditions(const std::array<MonthClimate, 12>& months,
                                             double thetaI, double humidityI) {
    std::array<Conditions, 12> conditions;
    for (std::size_t m = 0; m < 12; ++m)
        conditions[m] =
            Conditions{months[m].thetaI.value_or(thetaI), months[m].humidityI.value_or(humidityI),
                       months[m].thetaE, months[m].humidityE};
    return conditions;
}

} // namespace brivanto::physics
