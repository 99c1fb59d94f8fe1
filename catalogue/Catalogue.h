#pragma once
// The materials catalogue "Materiali.txt" and its table, with the
// standard library only: the reading `PresentaMateriali` and the list entries.
//
// File format: two-line records. A name line begins with "#"; the name is the
// rest of the line with leading and trailing spaces (only U+0020) removed. The
// line after it is the conductivity text, taken whole and unchanged. An empty
// line is skipped; any other line is malformed and reported ("ERRORE"). Every
// pass of the reading, one line or one record, uses up one slot number.
//
// Every reading starts from a cleared table, so a slot that the file no longer
// fills never shows what an earlier reading stored.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace brivanto::catalogue {

inline constexpr const char* kFileName = "Materiali.txt";

inline constexpr std::size_t kSlots = 1001;        // slots 0 to 1000; 0 is never written
inline constexpr std::int16_t kLastSlot = 1000;    // the last usable slot
inline constexpr std::int16_t kMaxPasses = 32767;  // NumVoci is a signed 16-bit count

// NomiMateriali / LambdaMateriali: texts in UTF-8, one copy per slot.
struct Table {
    std::array<std::string, kSlots> NomiMateriali;
    std::array<std::string, kSlots> LambdaMateriali;

    void clear();
    // The list entry of a slot: name, " -> ", conductivity text.
    std::string entry(std::size_t slot) const;
};

// Called once per malformed line, at the moment the line is met; the reading goes
// on when it returns (the message box is modal).
using ErroreCallback = std::function<void()>;

// The same, for a caller that tells the user where and why: the number of the
// malformed line in the file (from 1) and its first character (UTF-8), which is
// all the reading looks at to call it malformed.
struct MalformedLine {
    std::size_t number = 0;
    std::string firstCharacter;
};
using MalformedLineCallback = std::function<void(const MalformedLine&)>;

// The reading proper, from an open stream, or from no
// stream at all (nullptr: the file could not be opened, which reads nothing).
// Clears the table, fills it and returns NumVoci, the number of passes made.
// Never throws for anything the stream holds; a read error ends the reading.
std::int16_t readCatalogue(std::istream* in, Table& table, const ErroreCallback& onErrore);
std::int16_t readCatalogue(std::istream* in, Table& table,
                           const MalformedLineCallback& onMalformed);

// The list: the entries of slots 1 to min(numVoci, 1000), in slot order. Row k of
// the list is slot k + 1.
std::vector<std::string> listEntries(const Table& table, std::int16_t numVoci);

// The whole of PresentaMateriali: opens the file read-only (no write, no lock, no
// rename), reads it into the table, closes it and returns the list entries. A
// file that is missing or cannot be opened gives an empty list and no message.
std::vector<std::string> PresentaMateriali(const std::filesystem::path& file, Table& table,
                                           const ErroreCallback& onErrore);

} // namespace brivanto::catalogue
