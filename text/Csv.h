// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Spreadsheet files, the batch tool's walls and its data files: cells separated
// by ";", as an Italian spreadsheet saves them (the comma is the decimal
// separator there), or by tabs, as Excel's "Testo Unicode" and every
// tab-delimited text format saves them.
//
// Reading. The input is read once, line by line, as it comes (text/Lines.h): a
// byte-order mark decides its encoding; without one, each line is UTF-8 when it
// is valid UTF-8 and Windows-1252 otherwise, since a stream cannot be looked at
// to its end before its first row is written. CR LF, LF or a lone CR ends a line.
// The file's first line that is not empty decides the separator: a tab when the
// line holds more tabs than ";", else ";". The lines are then cut into cells:
//   - a cell is quoted when its first character is '"'; inside it the separator
//     and line ends are ordinary characters, and "" stands for one '"'. Text
//     after the closing quote and before the next separator is kept as it stands
//     (a'"'b"c" reads as ab"c"), as spreadsheets do;
//   - a '"' anywhere else, or after a blank, is an ordinary character;
//   - a line end inside a quoted cell is kept as one LF, whatever it was;
//   - an empty line outside a quoted cell is no row at all: it is skipped.
// Writing. Cells joined by the separator, each row ended by one LF, in UTF-8,
// UTF-8 with a mark or UTF-16LE with a mark (text/Encoding.h); a cell is quoted
// only when it holds the separator, '"', CR or LF, begins with U+FEFF, or is the
// row's only cell and empty, so that reading the output back gives the same
// cells. Reading with a separator and writing with the same keeps the count of
// tabs and ";" on the first line, and so the separator, whatever the cells hold.
//
// Bounds. Only the current row is held, and a row is bounded as it is read: at
// most kMaxRowBytes bytes of the file (so that an input without line ends, such as
// /dev/zero, ends with a fault instead of filling the memory) and at most the
// number of cells the caller allows; the cells past that are counted, not kept.

#include "text/Encoding.h"
#include "text/Lines.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace brivanto::text {

inline constexpr char kSeparator = ';';
inline constexpr char kTab = '\t';
inline constexpr char kQuote = '"';
// U+FEFF in UTF-8: a cell that begins with it is quoted, so that it is never
// read back as a mark.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// As many columns as the largest spreadsheets have (LibreOffice, Excel).
inline constexpr std::size_t kMaxCells = 16384;
inline constexpr std::size_t kMaxRowBytes = 64u * 1024 * 1024;

struct CsvRow {
    // The cells as views into the reader's room, which hold until next() is
    // called again.
    std::vector<std::string_view> cells;
    std::size_t line = 0; // the line of the file where the row begins, from 1
    // The row came on one line with no '"' in it: none of its cells holds a
    // character that needs quoting, and each can be written back as it came.
    // Its cells are then views into that line, one after the other, apart by
    // the separator.
    bool plain = false;
    // Where the row lies in the stream, in its bytes: its first byte and the
    // byte after its text, where its line end begins.
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    // Its line was decoded as Windows-1252 by itself (a file without a mark).
    bool windows1252 = false;
    // With CsvReader::keepSources: a row on one line as it was decoded, and
    // each cell as it stands there, quotes and all, from its first byte to
    // the separator after it; none for a row over several lines.
    std::string_view source;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
};

enum class CsvFault {
    None,
    UnterminatedQuote, // a quoted cell runs to the end of the file
    ReadError,         // the stream failed part way
    TooManyCells,      // a row holds more cells than allowed
    RowTooLong,        // a row holds more than kMaxRowBytes
};

// The separator that a file's first line shows: a tab when the line holds more
// tabs than ";", else ";".
char separatorOf(std::string_view firstLine);

class CsvReader {
public:
    explicit CsvReader(std::istream& in);
    // The rows of a text held whole, in UTF-8 without a byte-order mark.
    explicit CsvReader(std::string_view utf8Text);

    // Whether each row is to tell its source and the place of each cell in it,
    // for a program that rewrites some cells of a row and keeps the others as
    // they stood. Off unless asked for.
    void keepSources(bool keep) { keepSources_ = keep; }

    // The next row into `row` (its vector is reused), of at most maxCells cells.
    // False at the end of the file and at a fault; fault() tells which.
    bool next(CsvRow& row, std::size_t maxCells = kMaxCells);

    CsvFault fault() const { return fault_; }
    // Where the fault lies: the line where the unterminated quote opens, where the
    // row with too many cells begins, or the line that could not be read.
    std::size_t faultLine() const { return faultLine_; }
    // The cells of the row with too many.
    std::size_t cellCount() const { return cellCount_; }
    // Why the stream failed.
    std::error_code error() const { return lines_.error(); }
    // The line being read, from 1.
    std::size_t currentLine() const { return lineNumber_ + 1; }
    // The file is UTF-16 and ended with half a unit, a stray byte left unread.
    bool endsInHalfCharacter() const { return lines_.endsInHalfUnit(); }
    // The separator of the cells, from the first row on (before it, ';').
    char separator() const { return separator_; }
    // The encoding the file's start showed (LineReader::encoding).
    Encoding encoding() const { return lines_.encoding(); }
    // The first line read so far that was decoded as Windows-1252 by itself, in a
    // file without a mark; 0 for none.
    std::size_t firstWindows1252Line() const { return firstWindows1252Line_; }

private:
    bool readLine(std::size_t rowBytes);
    bool splitPlain(CsvRow& row, std::size_t maxCells);
    bool splitQuoted(CsvRow& row, std::size_t maxCells);
    bool withinCells(const CsvRow& row, std::size_t used, std::size_t maxCells);
    void failAt(CsvFault fault, std::size_t line);

    LineReader lines_;
    std::string_view line_; // the line being split, in the line reader's block or in room_
    std::string room_;
    std::string quoted_;            // the cells of a row with quotes, one after the other
    std::vector<std::size_t> ends_; // where each of them ends
    std::size_t lineNumber_ = 0;
    CsvFault fault_ = CsvFault::None;
    std::size_t faultLine_ = 0;
    std::size_t cellCount_ = 0;
    char separator_ = kSeparator;
    bool separatorFound_ = false;
    std::size_t firstWindows1252Line_ = 0;
    bool keepSources_ = false;
};

// A cell as written between `separator`s: quoted, with its quotes doubled, when
// it needs it.
void appendCell(std::string& out, std::string_view cell, char separator = kSeparator);

// One row, cells joined by the separator and ended by LF, in UTF-8. The first
// `plainCells` cells are known to hold nothing that needs quoting (a plain row's
// cells, read with the same separator).
void appendRow(std::string& out, std::span<const std::string_view> cells,
               std::size_t plainCells = 0, char separator = kSeparator);

// One row as appendRow makes it, with ';', in UTF-8 without a mark.
void writeRow(std::ostream& out, std::span<const std::string_view> cells,
              std::size_t plainCells = 0);

// How a file is written: the separator of its cells and its encoding.
struct CsvFormat {
    char separator = kSeparator;
    OutputEncoding encoding = OutputEncoding::Utf8;
};

// Rows written one after the other to a stream in one format, the encoding's
// mark before the first; nothing at all before it. The text of a row is made in
// the writer's own room, which the rows reuse.
class CsvWriter {
public:
    CsvWriter(std::ostream& out, CsvFormat format) : out_(out), format_(format) {}
    // As appendRow.
    void write(std::span<const std::string_view> cells, std::size_t plainCells = 0);
    // A row already made in UTF-8, its cells apart by the format's separator
    // and ended by LF.
    void writeLine(std::string_view utf8);
    char separator() const { return format_.separator; }

private:
    std::ostream& out_;
    CsvFormat format_;
    bool started_ = false;
    std::string text_;    // the row in UTF-8
    std::string encoded_; // and in UTF-16
};

} // namespace brivanto::text
