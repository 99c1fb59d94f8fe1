#include "catalogue/Catalogue.h"

#include "text/Characters.h"
#include "text/Decoding.h"
#include "text/Lines.h"

#include <algorithm>
#include <exception>
#include <new>
#include <streambuf>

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

// The first character of a decoded (valid UTF-8) line that is not empty.
std::string firstCharacter(const std::string& line) {
    return line.substr(0, text::utf8Length(static_cast<unsigned char>(line[0])));
}

// One pass per line or record, to the end of the file or the first failure, with
// NumVoci at the count of passes begun.
void readRecords(std::string_view bytes, bool cut, Table& table,
                 const MalformedLineCallback& onMalformed, std::int16_t& NumVoci) {
    text::BytesBuf buffer(bytes);
    text::LineReader reader(buffer, text::detectEncoding(bytes));
    // The next line, if one is there (the end-of-file test, where a failing file
    // fails too), and whether it can be read: a last line that the file's failure
    // cut short cannot.
    std::string line;
    text::LineReader::Result result{};
    auto present = [&] {
        result = reader.next(line);
        return result == text::LineReader::Result::Line ||
               result == text::LineReader::Result::LastLine;
    };
    auto readable = [&] { return result == text::LineReader::Result::Line || !cut; };
    std::size_t lineNumber = 0;
    while (present()) {
        // The count cannot pass 32767; the line is not read.
        if (NumVoci == kMaxPasses)
            break;
        ++NumVoci;
        if (!readable())
            break;
        ++lineNumber;

        // An empty line uses its slot number and stores nothing.
        if (line.empty())
            continue;

        if (line[0] == '#') {
            // Past the last slot nothing is stored and the reading ends.
            if (NumVoci > kLastSlot)
                break;
            const auto slot = static_cast<std::size_t>(NumVoci);
            takeName(line);
            table.NomiMateriali[slot] = std::move(line);
            // The conductivity line; at the end of the file the name stays
            // stored and the conductivity slot is not written.
            if (!present() || !readable())
                break;
            ++lineNumber;
            table.LambdaMateriali[slot] = std::move(line);
            continue;
        }

        if (onMalformed)
            onMalformed(MalformedLine{lineNumber, firstCharacter(line)});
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
    return NomiMateriali.at(slot) + " -> " + LambdaMateriali.at(slot);
}

Reading readCatalogue(std::string_view bytes, bool cut, Table& table,
                      const MalformedLineCallback& onMalformed) {
    // Every reading starts from a cleared table: nothing of an earlier file shows.
    table.clear();
    Reading reading;
    reading.bytesRead = bytes.size();
    try {
        readRecords(bytes, cut, table, onMalformed, reading.numVoci);
    } catch (const std::bad_alloc&) {
        // The failure continuation: the slots written so far stay, NumVoci keeps
        // its value.
        reading.failure = Failure::OutOfMemory;
    }
    return reading;
}

Reading readCatalogue(std::istream& in, Table& table, const MalformedLineCallback& onMalformed) {
    // Byte by byte from the stream buffer, which throws where the file fails: the
    // bytes before that point are all kept (a block read would lose its block).
    std::string bytes;
    Failure failure = Failure::None;
    try {
        std::streambuf& buffer = *in.rdbuf();
        for (auto c = buffer.sbumpc(); c != std::streambuf::traits_type::eof(); c = buffer.sbumpc())
            bytes.push_back(std::streambuf::traits_type::to_char_type(c));
    } catch (const std::bad_alloc&) {
        failure = Failure::OutOfMemory;
    } catch (const std::exception&) {
        failure = Failure::ReadError;
    }
    Reading reading = readCatalogue(bytes, failure != Failure::None, table, onMalformed);
    if (reading.failure == Failure::None && failure != Failure::None) {
        reading.failure = failure;
        if (failure == Failure::ReadError)
            reading.error = std::make_error_code(std::errc::io_error);
    }
    return reading;
}

std::vector<std::string> listEntries(const Table& table, std::int16_t numVoci) {
    std::vector<std::string> entries;
    try {
        const int last = std::min<int>(numVoci, kLastSlot);
        entries.reserve(static_cast<std::size_t>(std::max(last, 0)));
        for (int i = 1; i <= last; ++i)
            entries.push_back(table.entry(static_cast<std::size_t>(i)));
    } catch (const std::bad_alloc&) {
        // The listing cannot fail: what is made is listed.
    }
    return entries;
}

std::vector<std::string> catalogueListing(const std::filesystem::path& file, Table& table,
                                          const ErroreCallback& onErrore) {
    const Reading reading = readCatalogueFile(file, table, [&onErrore](const MalformedLine&) {
        if (onErrore)
            onErrore();
    });
    // The file's bytes are gone by now: only the table and the entries are held.
    return listEntries(table, reading.numVoci);
}

} // namespace brivanto::catalogue
