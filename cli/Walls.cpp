#include "cli/Walls.h"

#include "calc/HeatLoss.h"
#include "calc/Numbers.h"

#include <algorithm>

namespace brivanto::cli {
namespace {

constexpr std::size_t kStrati = 0;
constexpr std::size_t kT1 = 1;
constexpr std::size_t kT2 = 2;
constexpr std::size_t kM2 = 3;
constexpr std::size_t kSp1 = 4;
constexpr std::size_t kLamda1 = kSp1 + kMaxLayers;

constexpr std::array<std::string_view, kKnownColumns> kNames{
    "strati", "T1",  "T2",     "m2",     "sp1",    "sp2",    "sp3",    "sp4",
    "sp5",    "sp6", "lamda1", "lamda2", "lamda3", "lamda4", "lamda5", "lamda6"};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

std::string& textOf(WallTexts& texts, std::size_t known) {
    switch (known) {
    case kStrati:
        return texts.count;
    case kT1:
        return texts.t1;
    case kT2:
        return texts.t2;
    case kM2:
        return texts.area;
    default:
        return known < kLamda1 ? texts.thickness[known - kSp1] : texts.lambda[known - kLamda1];
    }
}

std::string located(std::string_view name, std::size_t line) {
    return std::string(name) + ":" + std::to_string(line) + ": ";
}

} // namespace

std::string_view knownColumnName(std::size_t known) {
    return kNames.at(known);
}

std::optional<std::size_t> knownColumn(std::string_view headerCell) {
    while (!headerCell.empty() && isBlank(headerCell.front()))
        headerCell.remove_prefix(1);
    while (!headerCell.empty() && isBlank(headerCell.back()))
        headerCell.remove_suffix(1);
    for (std::size_t known = 0; known < kKnownColumns; ++known) {
        if (sameName(headerCell, kNames[known]))
            return known;
    }
    return std::nullopt;
}

std::optional<ColumnMap> mapColumns(const std::vector<std::string>& header,
                                    DuplicateColumn& duplicate) {
    ColumnMap columns;
    for (std::size_t cell = 0; cell < header.size(); ++cell) {
        const std::optional<std::size_t> known = knownColumn(header[cell]);
        if (!known)
            continue;
        if (columns[*known]) {
            duplicate = DuplicateColumn{*known, *columns[*known], cell};
            return std::nullopt;
        }
        columns[*known] = cell;
    }
    return columns;
}

WallTexts wallTexts(const ColumnMap& columns, const std::vector<std::string>& cells) {
    WallTexts texts; // the design texts, for the columns the header lacks
    for (std::size_t known = 0; known < kKnownColumns; ++known) {
        if (!columns[known])
            continue;
        const std::size_t cell = *columns[known];
        textOf(texts, known) = cell < cells.size() ? cells[cell] : std::string();
    }
    return texts;
}

WallResults wallResults(const WallTexts& texts) {
    const std::optional<HeatLoss> loss = computeHeatLoss(texts);
    WallResults results;
    if (!loss)
        return results;
    // The caption itself, so that a change in how the window shows the result
    // shows here too.
    constexpr std::string_view unit = " W";
    results.perdite = lossCaption(loss);
    if (results.perdite.ends_with(unit))
        results.perdite.resize(results.perdite.size() - unit.size());
    results.resistenza = formatSingle(loss->resistance);
    if (const std::optional<float> u = transmittance(loss->resistance))
        results.trasmittanza = formatSingle(*u);
    return results;
}

int computeWalls(std::istream& in, std::string_view name, std::ostream& out, std::ostream& err) {
    CsvReader reader(in);
    auto reportFault = [&] {
        if (reader.fault() == CsvFault::UnterminatedQuote)
            err << located(name, reader.faultLine())
                << "virgolette non chiuse: la cella aperta da '\"' in questa riga continua fino "
                   "alla fine del file\n";
        else
            err << located(name, reader.faultLine()) << "errore di lettura del file\n";
        return 2;
    };

    CsvRow row;
    if (!reader.next(row)) {
        if (reader.fault() != CsvFault::None)
            return reportFault();
        err << located(name, 1)
            << "manca la riga di intestazione: il file è vuoto o ha solo righe vuote\n";
        return 2;
    }

    DuplicateColumn duplicate;
    const std::optional<ColumnMap> columns = mapColumns(row.cells, duplicate);
    if (!columns) {
        err << located(name, row.line) << "l'intestazione nomina due volte la colonna \""
            << knownColumnName(duplicate.known) << "\" (colonne " << duplicate.first + 1 << " e "
            << duplicate.second + 1 << ")\n";
        return 2;
    }
    const std::size_t width = row.cells.size();
    row.cells.insert(row.cells.end(), kResultColumns.begin(), kResultColumns.end());
    writeRow(out, row.cells);

    while (reader.next(row)) {
        if (row.cells.size() > width) {
            err << located(name, row.line) << "la riga ha " << row.cells.size()
                << " celle, più delle " << width << " dell'intestazione\n";
            return 2;
        }
        WallResults results = wallResults(wallTexts(*columns, row.cells));
        row.cells.resize(width + kResultColumns.size());
        row.cells[width] = std::move(results.perdite);
        row.cells[width + 1] = std::move(results.resistenza);
        row.cells[width + 2] = std::move(results.trasmittanza);
        writeRow(out, row.cells);
    }
    if (reader.fault() != CsvFault::None)
        return reportFault();
    return 0;
}

} // namespace brivanto::cli
