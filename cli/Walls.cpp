#include "cli/Walls.h"

#include "cli/Messages.h"
#include "text/Characters.h"

#include <algorithm>
#include <cctype>
#include <new>

namespace brivanto::cli {
namespace {

constexpr std::size_t kStrati = 0;
constexpr std::size_t kT1 = 1;
constexpr std::size_t kT2 = 2;
constexpr std::size_t kM2 = 3;
constexpr std::size_t kSp1 = 4;
constexpr std::size_t kLamda1 = kSp1 + kMaxLayers;
constexpr std::size_t kRsi = kLamda1 + kMaxLayers;
constexpr std::size_t kRse = kRsi + 1;

constexpr std::array<std::string_view, kKnownColumns> kNames{
    "strati", "T1",     "T2",     "m2",     "sp1",    "sp2",    "sp3",    "sp4", "sp5",
    "sp6",    "lamda1", "lamda2", "lamda3", "lamda4", "lamda5", "lamda6", "rsi", "rse"};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

std::string_view& textOf(WallRow& row, std::size_t known) {
    WallTextViews& texts = row.texts;
    switch (known) {
    case kStrati:
        return texts.count;
    case kT1:
        return texts.t1;
    case kT2:
        return texts.t2;
    case kM2:
        return texts.area;
    case kRsi:
        return row.rsi;
    case kRse:
        return row.rse;
    default:
        return known < kLamda1 ? texts.thickness[known - kSp1] : texts.lambda[known - kLamda1];
    }
}

// The beginning of a message about a line of the file.
std::string located(std::string_view name, std::size_t line) {
    return std::string(kMessagePrefix) + printable(name) + ":" + std::to_string(line) + ": ";
}

std::string knownNames() {
    std::string names;
    for (std::size_t known = 0; known < kKnownColumns; ++known)
        names += (known == 0 ? "" : ", ") + std::string(kNames[known]);
    return names;
}

// The header cell in the form that near misses share with the known names:
// other spellings replaced, then letters and digits only.
std::string folded(std::string_view cell) {
    std::string text;
    for (const char c : cell)
        text.push_back(lower(c));
    constexpr std::pair<std::string_view, std::string_view> kSpellings[] = {
        {"\xC2\xB2", "2"},  {"\xCE\xBB", "lamda"}, {"lambda", "lamda"},
        {"spessore", "sp"}, {"strato", "strati"},  {"mq", "m2"}};
    for (const auto& [from, to] : kSpellings) {
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    std::erase_if(text, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return text;
}

} // namespace

std::string_view knownColumnName(std::size_t known) {
    return kNames.at(known);
}

std::optional<std::size_t> knownColumn(std::string_view headerCell) {
    headerCell = text::trimBlanks(headerCell);
    for (std::size_t known = 0; known < kKnownColumns; ++known) {
        if (sameName(headerCell, kNames[known]))
            return known;
    }
    return std::nullopt;
}

std::optional<std::size_t> nearMiss(std::string_view headerCell) {
    if (knownColumn(headerCell))
        return std::nullopt;
    return knownColumn(folded(headerCell));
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

namespace {

const WallTexts kDesign;

// The cells of the known columns in place; the design texts for the columns
// the header lacks, empty surface resistances.
void fillRow(WallRow& row, const ColumnMap& columns, const std::vector<std::string>& cells) {
    row.texts = kDesign;
    for (std::size_t known = 0; known < kKnownColumns; ++known) {
        if (!columns[known])
            continue;
        const std::size_t cell = *columns[known];
        textOf(row, known) =
            cell < cells.size() ? std::string_view(cells[cell]) : std::string_view();
    }
}

} // namespace

WallTextViews wallTexts(const ColumnMap& columns, const std::vector<std::string>& cells) {
    WallRow row;
    fillRow(row, columns, cells);
    return row.texts;
}

std::optional<std::size_t> nameColumn(const std::vector<std::string>& header) {
    for (std::size_t cell = 0; cell < header.size(); ++cell) {
        if (sameName(text::trimBlanks(header[cell]), "nome"))
            return cell;
    }
    return std::nullopt;
}

WallRow wallRow(const ColumnMap& columns, std::optional<std::size_t> nameCell, const CsvRow& row) {
    WallRow wall;
    wall.line = row.line;
    fillRow(wall, columns, row.cells);
    if (nameCell && *nameCell < row.cells.size())
        wall.name = row.cells[*nameCell];
    return wall;
}

namespace {

ExitStatus reportFault(const CsvReader& reader, std::string_view name, std::size_t width,
                       std::ostream& err) {
    err << located(name, reader.faultLine());
    switch (reader.fault()) {
    case CsvFault::UnterminatedQuote:
        err << "virgolette non chiuse: la cella aperta da '\"' in questa riga continua fino "
               "alla fine del file\n";
        break;
    case CsvFault::ReadError:
        err << "errore di lettura del file: " << reader.error().message() << "\n";
        break;
    case CsvFault::TooManyCells:
        if (width == 0)
            err << "l'intestazione ha " << reader.cellCount() << " celle, più delle " << kMaxCells
                << " che un foglio di calcolo può avere\n";
        else
            err << "la riga ha " << reader.cellCount() << " celle, più delle " << width
                << " dell'intestazione\n";
        break;
    case CsvFault::RowTooLong:
        err << "la riga è più lunga di " << kMaxRowBytes / (1024 * 1024)
            << " MiB: non sembra un foglio di calcolo\n";
        break;
    case CsvFault::None:
        break;
    }
    return ExitStatus::Failure;
}

// The header's columns, with a warning for each near miss; nothing, after the
// message, when the header cannot be used.
std::optional<ColumnMap> headerColumns(const CsvRow& header, std::string_view name,
                                       std::ostream& err) {
    for (std::size_t cell = 0; cell < header.cells.size(); ++cell) {
        if (const std::optional<std::size_t> meant = nearMiss(header.cells[cell]))
            err << located(name, header.line) << "attenzione: la colonna " << cell + 1 << ", "
                << quoted(header.cells[cell]) << ", non è tra quelle riconosciute e passa com'è; "
                << "forse è \"" << knownColumnName(*meant) << "\"?\n";
    }
    DuplicateColumn duplicate;
    const std::optional<ColumnMap> columns = mapColumns(header.cells, duplicate);
    if (!columns) {
        err << located(name, header.line) << "l'intestazione nomina due volte la colonna \""
            << knownColumnName(duplicate.known) << "\" (colonne " << duplicate.first + 1 << " e "
            << duplicate.second + 1 << ")\n";
        return std::nullopt;
    }
    if (std::none_of(columns->begin(), columns->end(), [](const auto& cell) { return cell; })) {
        const bool otherSeparator =
            std::any_of(header.cells.begin(), header.cells.end(), [](const std::string& cell) {
                return cell.find_first_of(",\t") != std::string::npos;
            });
        // NUL bytes in a header are UTF-16 (or wider) text that no mark declares
        // and whose first line does not tell by itself.
        const bool nuls =
            std::any_of(header.cells.begin(), header.cells.end(), [](const std::string& cell) {
                return cell.find('\0') != std::string::npos;
            });
        err << located(name, header.line)
            << "l'intestazione non nomina nessuna delle colonne riconosciute (" << knownNames()
            << ")"
            << (nuls ? "; ha byte nulli: il file sembra UTF-16 senza il segno dell'ordine dei "
                       "byte (BOM), salvalo in UTF-8 o in UTF-16 con BOM"
                : otherSeparator ? "; le celle vanno separate da \";\", non da virgole o "
                                   "tabulazioni"
                                 : "")
            << "\n";
        return std::nullopt;
    }
    return columns;
}

ExitStatus computeRows(CsvReader& reader, std::string_view name, std::ostream& out,
                       std::ostream& err, const WallObserver& each) {
    CsvRow row;
    if (!reader.next(row)) {
        if (reader.fault() != CsvFault::None)
            return reportFault(reader, name, 0, err);
        err << located(name, 1)
            << "manca la riga di intestazione: il file è vuoto o ha solo righe vuote\n";
        return ExitStatus::Failure;
    }
    const std::optional<ColumnMap> columns = headerColumns(row, name, err);
    if (!columns)
        return ExitStatus::Failure;
    const std::size_t width = row.cells.size();
    const std::optional<std::size_t> nameCell = nameColumn(row.cells);
    row.cells.insert(row.cells.end(), kResultColumns.begin(), kResultColumns.end());
    writeRow(out, row.cells);

    // A row is read no wider than the header, and written as soon as it is
    // computed; when the output fails the work stops there.
    while (out && reader.next(row, width)) {
        // The wall's texts are views into the row's cells, which the results
        // are appended after: the vector must not move its cells meanwhile.
        row.cells.reserve(width + kResultColumns.size());
        const WallRow wall = wallRow(*columns, nameCell, row);
        const WallResult result = computeWall(wall.texts, wall.rsi, wall.rse);
        row.cells.resize(width + kResultColumns.size());
        row.cells[width] = result.perdite;
        row.cells[width + 1] = result.resistenza;
        row.cells[width + 2] = result.trasmittanza;
        row.cells[width + 3] = result.resistenzaTotale;
        row.cells[width + 4] = result.trasmittanzaTotale;
        writeRow(out, row.cells, row.plain ? row.cells.size() : 0);
        if (each)
            each(wall, result);
    }
    if (!out)
        return ExitStatus::Failure;
    if (reader.fault() != CsvFault::None)
        return reportFault(reader, name, width, err);
    if (reader.endsInHalfCharacter())
        err << located(name, reader.currentLine())
            << "attenzione: il file finisce con mezzo carattere UTF-16, un byte in più che non "
               "si legge\n";
    return ExitStatus::Success;
}

} // namespace

ExitStatus computeWalls(std::istream& in, std::string_view name, std::ostream& out,
                        std::ostream& err, const WallObserver& each) {
    CsvReader reader(in);
    try {
        return computeRows(reader, name, out, err, each);
    } catch (const std::bad_alloc&) {
        // What the row held is freed by now, so that the message can be written.
        err << located(name, reader.currentLine()) << "memoria esaurita leggendo questa riga\n";
        return ExitStatus::Failure;
    }
}

} // namespace brivanto::cli
