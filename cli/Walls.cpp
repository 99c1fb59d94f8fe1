// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Walls.h"

#include "calc/Numbers.h"
#include "cli/Messages.h"
#include "physics/Outputs.h"
#include "physics/Reasons.h"
#include "text/Characters.h"
#include "text/Csv.h"
#include "text/Header.h"

#include <algorithm>
#include <cctype>
#include <new>

namespace brivanto::cli {
namespace {

using physics::Column;
using physics::kFields;

// The window's columns, which a header must name one of at least.
constexpr Column kWindowColumns[] = {Column::Strati, Column::T1,    Column::T2,  Column::M2,
                                     Column::Sp,     Column::Lamda, Column::Rsi, Column::Rse};

bool isWindowField(std::size_t f) {
    const Column column = physics::columnOf(f);
    return std::find(std::begin(kWindowColumns), std::end(kWindowColumns), column) !=
           std::end(kWindowColumns);
}

// The beginning of a message about a line of the file.
std::string located(std::string_view name, std::size_t line) {
    return std::string(kMessagePrefix) + printable(name) + ":" + std::to_string(line) + ": ";
}

std::string windowNames() {
    std::string names;
    for (std::size_t f = 0; f < kFields; ++f)
        if (isWindowField(f))
            names += (names.empty() ? "" : ", ") + physics::fieldName(f);
    return names;
}

// The header cell in the form that near misses share with the known names:
// other spellings replaced, then letters and digits only.
std::string folded(std::string_view cell) {
    std::string text = text::lowerAscii(cell);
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

ExitStatus reportFault(const text::CsvReader& reader, std::string_view name, std::size_t width,
                       std::ostream& err) {
    err << located(name, reader.faultLine());
    switch (reader.fault()) {
    case text::CsvFault::UnterminatedQuote:
        err << kUnclosedQuote << "\n";
        break;
    case text::CsvFault::ReadError:
        err << "errore di lettura del file: " << text::reasonOf(reader.error()) << "\n";
        break;
    case text::CsvFault::TooManyCells:
        if (width == 0)
            err << "l'intestazione ha " << reader.cellCount() << " celle, più delle "
                << text::kMaxCells << " che un foglio di calcolo può avere\n";
        else
            err << "la riga ha " << reader.cellCount() << " celle, più delle " << width
                << " dell'intestazione\n";
        break;
    case text::CsvFault::RowTooLong:
        err << "la riga è più lunga di " << text::kMaxRowBytes / (1024 * 1024)
            << " MiB: non sembra un foglio di calcolo\n";
        break;
    case text::CsvFault::None:
        break;
    }
    return ExitStatus::Failure;
}

// The header's columns, with a warning for each near miss; nothing, after the
// message, when the header cannot be used.
std::optional<text::Header> headerColumns(const text::CsvRow& header, std::string_view name,
                                          const std::vector<const physics::OutputColumn*>& results,
                                          std::ostream& err) {
    for (std::size_t cell = 0; cell < header.cells.size(); ++cell) {
        if (const std::optional<std::size_t> meant = nearMiss(header.cells[cell]))
            err << located(name, header.line) << "attenzione: la colonna " << cell + 1 << ", "
                << quoted(header.cells[cell]) << ", non è tra quelle riconosciute e passa com'è; "
                << "forse è \"" << physics::fieldName(*meant) << "\"?\n";
    }
    const text::Header columns =
        text::readHeader(header.cells, kFields + results.size(), [&](std::string_view cell) {
            return physics::headerColumn(cell, results);
        });
    if (columns.doubled) {
        const std::size_t column = columns.doubled->column;
        err << located(name, header.line) << "l'intestazione nomina due volte la colonna \""
            << (column < kFields ? physics::fieldName(column)
                                 : std::string(results[column - kFields]->name))
            << "\" (colonne " << columns.doubled->first + 1 << " e " << columns.doubled->second + 1
            << ")\n";
        return std::nullopt;
    }
    bool any = false;
    for (std::size_t f = 0; f < kFields; ++f)
        any = any || (columns.cells[f] && f != physics::field(Column::Nome));
    if (!any) {
        auto anyCellHas = [&](char c) {
            return std::any_of(header.cells.begin(), header.cells.end(),
                               [c](std::string_view cell) { return cell.find(c) != cell.npos; });
        };
        // NUL bytes in a header are UTF-16 (or wider) text that no mark declares
        // and whose first line does not tell by itself.
        err << located(name, header.line)
            << "l'intestazione non nomina nessuna delle colonne riconosciute (" << windowNames()
            << ")"
            << (anyCellHas('\0')
                    ? "; ha byte nulli: il file sembra UTF-16 senza il segno dell'ordine dei "
                      "byte (BOM), salvalo in UTF-8 o in UTF-16 con BOM"
                : anyCellHas(',')
                    ? "; le celle sono separate da virgole: " + std::string(kSaveFormats)
                : anyCellHas('\t')
                    ? "; le celle vanno separate tutte da \";\" o tutte da tabulazioni"
                    : std::string())
            << "\n";
        return std::nullopt;
    }
    return columns;
}

// The numbers of the window's columns that a spreadsheet may have written
// with a thousands group, counted by header cell: the first of each column is
// warned of with its row, the others only counted, so that a big sheet written
// that way gives a few lines.
struct ThousandsGroups {
    std::vector<std::size_t> cells; // for each cell of the header, how many

    void note(std::size_t cell, const physics::Note& note, const text::CsvRow& row,
              const std::vector<std::string>& header, std::string_view name, std::ostream& err) {
        if (cells[cell]++ != 0)
            return;
        // Written whole: the standard error writes out every piece it is
        // given at once.
        err << located(name, row.line) + "attenzione: la colonna " + std::to_string(cell + 1) +
                   ", " + quoted(header[cell]) + ", ha " + quoted(note.text) + ", che si legge " +
                   formatDouble(note.value) +
                   " come nella finestra; se era un numero con il punto delle migliaia, "
                   "toglilo\n";
    }

    // One line for each column that had more such cells than its first.
    void summarise(const std::vector<std::string>& header, std::string_view name,
                   std::ostream& err) const {
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            if (cells[cell] < 2)
                continue;
            const std::size_t more = cells[cell] - 1;
            err << std::string(kMessagePrefix) + printable(name) + ": attenzione: la colonna " +
                       std::to_string(cell + 1) + ", " + quoted(header[cell]) +
                       (more == 1 ? ", ha un'altra cella scritta allo stesso modo, letta"
                                  : ", ha altre " + std::to_string(more) +
                                        " celle scritte allo stesso modo, lette") +
                       " come nella finestra; se " +
                       (more == 1 ? "era un numero" : "erano numeri") +
                       " con il punto delle migliaia, toglilo\n";
        }
    }
};

ExitStatus computeRows(text::CsvReader& reader, std::string_view name, std::ostream& out,
                       std::ostream& err, const WallObserver& each, const WallOptions& options) {
    text::CsvRow row;
    if (!reader.next(row)) {
        if (reader.fault() != text::CsvFault::None)
            return reportFault(reader, name, 0, err);
        err << located(name, 1)
            << "manca la riga di intestazione: il file è vuoto o ha solo righe vuote\n";
        return ExitStatus::Failure;
    }
    const std::vector<const physics::OutputColumn*> results = physics::outputsOf(options.climate);
    const std::optional<text::Header> columns = headerColumns(row, name, results, err);
    if (!columns)
        return ExitStatus::Failure;
    const std::vector<std::string> header(row.cells.begin(), row.cells.end());
    const std::size_t width = header.size();

    // Where each result goes: the header cell of its name, or a cell added
    // after the header's.
    std::vector<const physics::OutputColumn*> resultAt(width);
    for (std::size_t r = 0; r < results.size(); ++r) {
        if (const std::optional<std::size_t> cell = columns->cells[kFields + r]) {
            resultAt[*cell] = results[r];
        } else {
            resultAt.push_back(results[r]);
            row.cells.emplace_back(results[r]->name);
        }
    }
    const std::size_t firstResult = static_cast<std::size_t>(
        std::find_if(resultAt.begin(), resultAt.end(),
                     [](const physics::OutputColumn* result) { return result != nullptr; }) -
        resultAt.begin());
    const text::OutputEncoding encoding =
        options.encoding.value_or(text::writtenEncoding(reader.encoding()));
    text::CsvWriter writer(out, {reader.separator(), encoding});
    writer.write(row.cells);

    // Only the fields the header names take texts from the rows.
    physics::WallEntry entry;
    std::vector<std::pair<std::size_t, std::size_t>> fields; // field, cell
    for (std::size_t f = 0; f < kFields; ++f)
        if (columns->cells[f]) {
            entry.present[f] = true;
            fields.emplace_back(f, *columns->cells[f]);
        }
    const physics::EvaluationContext context{options.materials, options.climate};
    physics::Evaluation evaluation;
    ThousandsGroups groups{std::vector<std::size_t>(width)};
    std::string line;

    // A row is read no wider than the header, and written as soon as it is
    // computed; when the output fails the work stops there.
    while (out && reader.next(row, width)) {
        for (const auto& [f, cell] : fields)
            entry.texts[f] = cell < row.cells.size() ? row.cells[cell] : std::string_view();
        physics::evaluate(entry, context, evaluation);
        // In the order of the row's cells (a sort of one note would still
        // take room for it from the heap).
        if (evaluation.notes.size() > 1)
            std::stable_sort(evaluation.notes.begin(), evaluation.notes.end(),
                             [&](const physics::Note& a, const physics::Note& b) {
                                 return *columns->cells[a.field] < *columns->cells[b.field];
                             });
        for (const physics::Note& note : evaluation.notes) {
            if (note.kind == physics::NoteKind::ThousandsGroup)
                groups.note(*columns->cells[note.field], note, row, header, name, err);
            else
                err << located(name, row.line) +
                           "attenzione: " + printable(physics::noteText(note)) + "\n";
        }

        // The row's own cells as they came, each result in its place; those of
        // a plain row before the first result go at once, as they stand in its line.
        line.clear();
        std::size_t cell = 0;
        if (row.plain) {
            const std::size_t lead = std::min(row.cells.size(), firstResult);
            // Looked for in the stretch once: almost no line has one.
            const bool mark =
                lead > 0 &&
                std::string_view(row.cells.front().data(),
                                 row.cells[lead - 1].data() + row.cells[lead - 1].size())
                        .find(text::kByteOrderMark) != std::string_view::npos;
            if (!mark)
                cell = lead;
            while (cell < lead && !row.cells[cell].starts_with(text::kByteOrderMark))
                ++cell;
            if (cell > 0)
                line.append(row.cells.front().data(),
                            row.cells[cell - 1].data() + row.cells[cell - 1].size());
        }
        for (; cell < resultAt.size(); ++cell) {
            if (cell > 0)
                line += writer.separator();
            if (const physics::OutputColumn* result = resultAt[cell])
                result->write(evaluation, line); // nothing in a result needs quoting
            else if (cell >= row.cells.size())
                continue;
            else if (row.plain && !row.cells[cell].starts_with(text::kByteOrderMark))
                line += row.cells[cell];
            else
                text::appendCell(line, row.cells[cell], writer.separator());
        }
        line += '\n';
        writer.writeLine(line);
        if (each)
            each(row.line, entry, evaluation);
    }
    groups.summarise(header, name, err);
    if (!out)
        return ExitStatus::Failure;
    if (reader.fault() != text::CsvFault::None)
        return reportFault(reader, name, width, err);
    if (reader.endsInHalfCharacter())
        err << located(name, reader.currentLine())
            << "attenzione: il file finisce con mezzo carattere UTF-16, un byte in più che non "
               "si legge\n";
    if (reader.firstWindows1252Line() != 0 && !options.encoding &&
        encoding == text::OutputEncoding::Utf8)
        err << located(name, reader.firstWindows1252Line()) << kLateWindows1252 << "\n";
    return ExitStatus::Success;
}

// A column's help: its name in a column of its own, then its lines.
void helpEntry(std::string& text, std::string_view name, std::string_view help) {
    constexpr std::size_t kNameWidth = 21;
    std::string label = "  " + std::string(name);
    if (label.size() + 1 > kNameWidth) {
        text += label + "\n";
        label.clear();
    }
    label.resize(kNameWidth, ' ');
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = help.find('\n', start);
        text += label;
        text += help.substr(start, end - start);
        text += '\n';
        if (end == std::string_view::npos)
            return;
        start = end + 1;
        label.assign(kNameWidth, ' ');
    }
}

} // namespace

std::optional<std::size_t> nearMiss(std::string_view headerCell) {
    if (physics::fieldNamed(headerCell))
        return std::nullopt;
    const std::string wanted = folded(headerCell);
    if (wanted.empty())
        return std::nullopt;
    for (std::size_t f = 0; f < kFields; ++f)
        if (folded(physics::fieldName(f)) == wanted)
            return f;
    return std::nullopt;
}

ExitStatus computeWalls(std::istream& in, std::string_view name, std::ostream& out,
                        std::ostream& err, const WallObserver& each, const WallOptions& options) {
    text::CsvReader reader(in);
    try {
        return computeRows(reader, name, out, err, each, options);
    } catch (const std::bad_alloc&) {
        // What the row held is freed by now, so that the message can be written.
        err << located(name, reader.currentLine()) << "memoria esaurita leggendo questa riga\n";
        return ExitStatus::Failure;
    }
}

std::string columnsHelp() {
    const WallTexts design;
    std::string text = "Colonne riconosciute (maiuscole, minuscole e spazi attorno al nome non\n"
                       "contano; N = 1 ... 6, lo strato 1 è quello interno):\n";
    for (std::size_t c = 0; c < physics::kColumns; ++c) {
        const auto column = static_cast<Column>(c);
        const physics::ColumnInfo& info = physics::columnInfo(column);
        const std::string name = physics::columnLabel(column);
        std::string help(info.help);
        // The text a window column that the header lacks stands for.
        const std::string_view missing =
            column == Column::Strati  ? std::string_view(design.count)
            : column == Column::T1    ? std::string_view(design.t1)
            : column == Column::T2    ? std::string_view(design.t2)
            : column == Column::M2    ? std::string_view(design.area)
            : column == Column::Sp    ? std::string_view(design.thickness[0])
            : column == Column::Lamda ? std::string_view(design.lambda[0])
                                      : std::string_view();
        if (!missing.empty())
            help += "\n(se la colonna manca: " + std::string(missing) + ")";
        helpEntry(text, name, help);
    }
    text += "I numeri di strati, spN, lamdaN, T1, T2 e m2 si leggono come nella finestra\n"
            "(virgola decimale; anche il punto vale virgola): una cella come \"1.250\" si\n"
            "legge 1,25 e se ne avvisa, con riga e colonna, per la prima cella di ogni\n"
            "colonna, e alla fine si dice quante altre ce n'erano. Gli altri numeri si\n"
            "leggono all'italiana: virgola decimale, o il punto se non c'è virgola; con\n"
            "punto e virgola (\"1.800,5\") i punti separano le migliaia; una cella come\n"
            "\"2.404\" o \"1.800\" può essere 2404 o 2,404 e non si legge. Ogni cella che non\n"
            "si legge, parola o numero, si segnala con riga, colonna e motivo, e lascia\n"
            "vuoti i risultati che la richiedono.\n"
            "\n"
            "Sullo standard output scrive lo stesso CSV, con lo stesso separatore e nella\n"
            "codifica del file (vedi --codifica), con le colonne calcolate in più, sempre\n"
            "tutte, vuote dove il calcolo non riesce; se il CSV ha già una colonna\n"
            "calcolata (un risultato riletto), la si riscrive al suo posto:\n";
    for (const physics::OutputColumn& column : physics::outputColumns()) {
        if (column.monthly)
            continue;
        helpEntry(text, column.name, column.help);
    }
    text += "Con --clima, in fondo:\n";
    for (const physics::OutputColumn& column : physics::outputColumns())
        if (column.monthly)
            helpEntry(text, column.name, column.help);
    text += "Le colonne delle norme scrivono i numeri come le altre (virgola decimale,\n"
            "fino a 7 cifre significative); solo la scheda arrotonda per la stampa.\n";
    return text;
}

} // namespace brivanto::cli
