// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The materials catalogue "Materiali.txt" and its table, with the standard
// library only: the reading and the list entries.
//
// File format: two-line records. A name line begins with "#"; the name is the
// rest of the line with leading and trailing spaces (only U+0020) removed. The
// line after it is the conductivity text, taken whole and unchanged. An empty
// line is skipped; any other line is malformed and reported ("ERRORE"). Every
// pass of the reading, one line or one record, uses up one slot number.
//
// The file is read once, whole (at most kMaxFileBytes of it), decoded to UTF-8
// as a whole, since its encoding depends on all of it (valid UTF-8, else
// Windows-1252, unless a mark says otherwise), and then taken line by line by the
// one line reader (text/Lines.h). The table holds that one text, and its names
// and conductivities are views into it: nothing of the file is held twice. The
// window's list entries are cut to what a row shows before they are built.
//
// Every reading starts from a cleared table, so a slot that the file no longer
// fills never shows what an earlier reading stored.

#include "text/File.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace brivanto::catalogue {

inline constexpr const char* kFileName = "Materiali.txt";

inline constexpr std::size_t kSlots = 1001;       // slots 0 to 1000; 0 is never written
inline constexpr std::int16_t kLastSlot = 1000;   // the last usable slot
inline constexpr std::int16_t kMaxPasses = 32767; // NumVoci is a signed 16-bit count

// The most of a file that is read: far beyond any catalogue written by hand,
// and little enough that an endless or a giant file (a disk image, a file of
// zeros) can neither freeze the window nor fill the memory.
inline constexpr std::size_t kMaxFileBytes = 64u * 1024 * 1024;

inline constexpr std::string_view kEntrySeparator = " -> ";

// NomiMateriali / LambdaMateriali: texts in UTF-8, views into the text of the
// file last read, which the table holds (so a table is never copied).
struct Table {
    std::string text;
    std::array<std::string_view, kSlots> NomiMateriali;
    std::array<std::string_view, kSlots> LambdaMateriali;

    Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    void clear();
    // The list entry of a slot: name, " -> ", conductivity text; at most its first
    // `characters` characters.
    std::string entry(std::size_t slot, std::size_t characters = std::string::npos) const;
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

// What ended a reading before the end of the file, if anything. The window shows
// none of these; the batch calculator's check reports them.
enum class Failure {
    None,
    CannotOpen,  // missing, or not to be opened: error() says why
    NotRegular,  // a directory, a pipe, a device or a socket
    ReadError,   // the file's reading failed part way: error() says why
    OutOfMemory, // what the file holds did not fit in memory
    TooLarge,    // the file holds more than kMaxFileBytes: read as if it failed there
};

struct Reading {
    std::int16_t numVoci = 0; // NumVoci, the passes made
    Failure failure = Failure::None;
    std::error_code error;
    std::size_t bytesRead = 0;                     // of the file, before a failure
    text::FileKind kind = text::FileKind::Unknown; // of a file that is NotRegular
};

// The reading proper, over the bytes of a file, which the table then holds
// decoded. `cut`: the file's reading failed right after them, so that a last line
// without its line end cannot be read. Clears the table, fills it and returns
// NumVoci; the failure is OutOfMemory or None.
Reading readCatalogue(std::string bytes, bool cut, Table& table,
                      const MalformedLineCallback& onMalformed);

// The same over a stream, read once to its end, its first failure or its first
// kMaxFileBytes.
Reading readCatalogue(std::istream& in, Table& table, const MalformedLineCallback& onMalformed);

// The file: opened read-only without waiting (a pipe without a writer does not
// block), and read only when it is a regular file; anything else reads nothing.
Reading readCatalogueFile(const std::filesystem::path& file, Table& table,
                          const MalformedLineCallback& onMalformed);

// The same for a file already open (standard input, which must then be
// redirected from a regular file).
Reading readCatalogueFile(text::File& file, Table& table, const MalformedLineCallback& onMalformed);

// How many rows the list has: slots 1 to min(numVoci, 1000).
std::size_t listedSlots(std::int16_t numVoci);

// The list: the entries of slots 1 to min(numVoci, 1000), in slot order, each of
// at most `characters` characters. Row k of the list is slot k + 1. When memory
// runs out, the entries made so far.
std::vector<std::string> listEntries(const Table& table, std::int16_t numVoci,
                                     std::size_t characters = std::string::npos);

// The same entries, whole, written one per line (LF) without being built.
void writeEntries(std::ostream& out, const Table& table, std::int16_t numVoci);

// The reading of the catalogue window: the file read into the table and its list
// entries, each of at most `characters` characters (what a row shows). A file
// that is missing or cannot be opened gives an empty list and no message; a
// failure part way lists every slot up to the one it met.
std::vector<std::string> catalogueListing(const std::filesystem::path& file, Table& table,
                                          const ErroreCallback& onErrore,
                                          std::size_t characters = std::string::npos);

} // namespace brivanto::catalogue
