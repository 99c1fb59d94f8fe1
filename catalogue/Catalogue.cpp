// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/Catalogue.h"

#include "text/Characters.h"
#include "text/Decoding.h"
#include "text/Lines.h"

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <streambuf>

namespace brivanto::catalogue {
namespace {

using text::LineReader;

// One pass per line or record, to the end of the text or the first failure, with
// NumVoci at the count of passes begun.
void readRecords(Table& table, bool cut, const MalformedLineCallback& onMalformed,
                 std::int16_t& NumVoci) {
    LineReader reader{std::string_view(table.text)};
    // The next line, if one is there (the end-of-file test, where a failing file
    // fails too), and whether it can be read: a last line that the file's failure
    // cut short cannot.
    std::string_view line;
    LineReader::Result result{};
    auto present = [&] {
        result = reader.next(line);
        return result == LineReader::Result::Line || result == LineReader::Result::LastLine;
    };
    auto readable = [&] { return result == LineReader::Result::Line || !cut; };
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
            // Only U+0020 is trimmed: a tab or a no-break space stays.
            table.NomiMateriali[slot] = text::trim(line.substr(1), ' ');
            // The conductivity line; at the end of the file the name stays
            // stored and the conductivity slot is not written.
            if (!present() || !readable())
                break;
            ++lineNumber;
            table.LambdaMateriali[slot] = line;
            continue;
        }

        if (onMalformed) {
            const std::size_t first = text::utf8Length(static_cast<unsigned char>(line[0]));
            onMalformed(MalformedLine{lineNumber, std::string(line.substr(0, first))});
        }
    }
}

// The first bytes of UTF-8 text that hold at most `characters` characters; less
// is left in `characters` by as many as they hold.
std::string_view firstCharacters(std::string_view utf8, std::size_t& characters) {
    std::size_t at = 0;
    for (; at < utf8.size() && characters > 0; --characters)
        at += text::utf8Length(static_cast<unsigned char>(utf8[at]));
    return utf8.substr(0, at);
}

} // namespace

void Table::clear() {
    std::string().swap(text);
    NomiMateriali.fill({});
    LambdaMateriali.fill({});
}

std::string Table::entry(std::size_t slot, std::size_t characters) const {
    const std::string_view name = firstCharacters(NomiMateriali.at(slot), characters);
    const std::string_view separator = firstCharacters(kEntrySeparator, characters);
    const std::string_view lambda = firstCharacters(LambdaMateriali.at(slot), characters);
    std::string entry;
    entry.reserve(name.size() + separator.size() + lambda.size());
    entry.append(name).append(separator).append(lambda);
    return entry;
}

Reading readCatalogue(std::string bytes, bool cut, Table& table,
                      const MalformedLineCallback& onMalformed) {
    // Every reading starts from a cleared table: nothing of an earlier file shows.
    table.clear();
    Reading reading;
    reading.bytesRead = bytes.size();
    try {
        const text::Encoding encoding = text::detectEncoding(bytes);
        bytes.erase(0, text::markLength(encoding));
        text::decodeInPlace(bytes, encoding);
        table.text = std::move(bytes);
        readRecords(table, cut, onMalformed, reading.numVoci);
    } catch (const std::bad_alloc&) {
        // The failure continuation: the slots written so far stay, NumVoci keeps
        // its value.
        reading.failure = Failure::OutOfMemory;
    }
    return reading;
}

Reading readCatalogue(std::istream& in, Table& table, const MalformedLineCallback& onMalformed) {
    // In the pieces that the stream buffer holds, which throws where the file
    // fails: the bytes before that point are all kept.
    std::string bytes;
    Failure failure = Failure::None;
    try {
        std::streambuf& buffer = *in.rdbuf();
        std::array<char, 64 * 1024> piece;
        for (;;) {
            const std::size_t got = text::readReady(buffer, piece.data(), piece.size());
            if (got == 0)
                break;
            bytes.append(piece.data(), got);
            if (bytes.size() > kMaxFileBytes) {
                bytes.resize(kMaxFileBytes);
                failure = Failure::TooLarge;
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        failure = Failure::OutOfMemory;
    } catch (const std::exception&) {
        failure = Failure::ReadError;
    }
    Reading reading = readCatalogue(std::move(bytes), failure != Failure::None, table, onMalformed);
    if (reading.failure == Failure::None && failure != Failure::None) {
        reading.failure = failure;
        if (failure == Failure::ReadError)
            reading.error = std::make_error_code(std::errc::io_error);
    }
    return reading;
}

std::size_t listedSlots(std::int16_t numVoci) {
    return static_cast<std::size_t>(std::clamp<int>(numVoci, 0, kLastSlot));
}

std::vector<std::string> listEntries(const Table& table, std::int16_t numVoci,
                                     std::size_t characters) {
    std::vector<std::string> entries;
    try {
        const std::size_t last = listedSlots(numVoci);
        entries.reserve(last);
        for (std::size_t slot = 1; slot <= last; ++slot)
            entries.push_back(table.entry(slot, characters));
    } catch (const std::bad_alloc&) {
        // The listing cannot fail: what is made is listed.
    }
    return entries;
}

void writeEntries(std::ostream& out, const Table& table, std::int16_t numVoci) {
    const std::size_t last = listedSlots(numVoci);
    for (std::size_t slot = 1; slot <= last; ++slot)
        out << table.NomiMateriali[slot] << kEntrySeparator << table.LambdaMateriali[slot] << '\n';
}

std::vector<std::string> catalogueListing(const std::filesystem::path& file, Table& table,
                                          const ErroreCallback& onErrore, std::size_t characters) {
    const Reading reading = readCatalogueFile(file, table, [&onErrore](const MalformedLine&) {
        if (onErrore)
            onErrore();
    });
    return listEntries(table, reading.numVoci, characters);
}

} // namespace brivanto::catalogue
