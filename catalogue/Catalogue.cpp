#include "catalogue/Catalogue.h"

#include "catalogue/TextDecoding.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <string_view>

namespace brivanto::catalogue {
namespace {

// The name of a name line: after the "#", leading and trailing spaces removed
// (only U+0020; a tab or a no-break space stays). In place, so that a long name
// is never held twice.
void takeName(std::string& line) {
    const std::size_t last = line.find_last_not_of(' ');
    line.erase(last == std::string::npos || last == 0 ? 1 : last + 1);
    const std::size_t first = line.find_first_not_of(' ', 1);
    line.erase(0, first == std::string::npos ? line.size() : first);
}

// One pass per line or record; returns at the end of the file or at the first failure, with
// NumVoci at the count of passes begun.
void readRecords(std::istream& in, Table& table, const MalformedLineCallback& onMalformed,
                 std::int16_t& NumVoci) {
    text::LineReader reader(in);
    std::string line;
    std::size_t lineNumber = 0; // of the line last begun
    for (;;) {
        // The end of the file; a read error also ends the reading.
        if (reader.atEnd() || reader.failed())
            break;
        // The count cannot pass 32767; no line is read.
        if (NumVoci == kMaxPasses)
            break;
        // A run of empty lines, each using its slot number and storing
        // nothing, taken in one step: a file may hold thousands of them.
        if (const std::size_t empty =
                reader.skipEmptyLines(static_cast<std::size_t>(kMaxPasses - NumVoci))) {
            NumVoci = static_cast<std::int16_t>(static_cast<std::size_t>(NumVoci) + empty);
            lineNumber += empty;
            continue;
        }
        ++NumVoci;

        // Only the first character is needed to tell the kind of line,
        // so a line that is not stored is never held.
        reader.beginLine(line, 1);
        if (reader.failed())
            break;
        ++lineNumber;

        // An empty line uses its slot number and stores nothing.
        if (line.empty())
            continue;

        // A name line.
        if (line == "#") {
            // Before the rest is read: past the last slot nothing is stored
            // and the reading ends.
            if (NumVoci > kLastSlot)
                break;
            reader.readRest(line);
            if (reader.failed())
                break;
            const auto slot = static_cast<std::size_t>(NumVoci);
            takeName(line);
            table.NomiMateriali[slot] = std::move(line);
            line = std::string();
            // The conductivity line; at the end of the file the name stays
            // stored and the conductivity slot is not written.
            if (reader.atEnd() || reader.failed())
                break;
            std::string conductivity;
            reader.readLine(conductivity);
            if (reader.failed())
                break;
            ++lineNumber;
            table.LambdaMateriali[slot] = std::move(conductivity);
            continue;
        }

        // Malformed; the rest of the line is skipped unread into memory.
        reader.readRest(line, 0);
        if (reader.failed())
            break;
        if (onMalformed)
            onMalformed(MalformedLine{lineNumber, line});
    }
}

} // namespace

void Table::clear() {
    for (std::string& text : NomiMateriali)
        std::string().swap(text);
    for (std::string& text : LambdaMateriali)
        std::string().swap(text);
}

std::string Table::entry(std::size_t slot) const {
    const std::string& name = NomiMateriali.at(slot);
    const std::string& lambda = LambdaMateriali.at(slot);
    std::string text;
    text.reserve(name.size() + 4 + lambda.size());
    text.append(name).append(" -> ").append(lambda);
    return text;
}

std::int16_t readCatalogue(std::istream* in, Table& table, const ErroreCallback& onErrore) {
    MalformedLineCallback each;
    if (onErrore)
        each = [&onErrore](const MalformedLine&) { onErrore(); };
    return readCatalogue(in, table, each);
}

std::int16_t readCatalogue(std::istream* in, Table& table,
                           const MalformedLineCallback& onMalformed) {
    // Every reading starts from a cleared table: nothing of an earlier file shows.
    table.clear();
    std::int16_t NumVoci = 0;

    // A file that could not be opened reads nothing.
    if (in == nullptr || !*in)
        return NumVoci;

    try {
        readRecords(*in, table, onMalformed, NumVoci);
    } catch (const std::exception&) {
        // The failure continuation: out of memory, or a stream set to throw.
        // The slots written so far stay; NumVoci keeps its value.
    }
    // The caller's stream is closed by its owner.
    return NumVoci;
}

std::vector<std::string> listEntries(const Table& table, std::int16_t numVoci) {
    std::vector<std::string> entries;
    const int last = std::min<int>(numVoci, kLastSlot);
    entries.reserve(static_cast<std::size_t>(std::max(last, 0)));
    for (int i = 1; i <= last; ++i)
        entries.push_back(table.entry(static_cast<std::size_t>(i)));
    return entries;
}

std::vector<std::string> PresentaMateriali(const std::filesystem::path& file, Table& table,
                                           const ErroreCallback& onErrore) {
    std::int16_t numVoci = 0;
    {
        // Read-only, binary: the bytes are decoded here, not by the library.
        std::ifstream in(file, std::ios::in | std::ios::binary);
        numVoci = readCatalogue(in.is_open() ? &in : nullptr, table, onErrore);
    } // closed on every path, before the listing
    return listEntries(table, numVoci);
}

} // namespace brivanto::catalogue
