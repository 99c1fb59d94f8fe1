#pragma once
// The spreadsheet files of the batch calculator: cells separated by ";", as an
// Italian spreadsheet saves them (the comma is the decimal separator there).
//
// Reading. The text is decoded and split into lines by the same reader as the
// materials catalogue (byte-order marks, UTF-8, else Windows-1252; CR LF, LF or a
// lone CR ends a line), then cut into cells:
//   - a cell is quoted when its first character is '"'; inside it ";" and line
//     ends are ordinary characters, and "" stands for one '"'. Text after the
//     closing quote and before the next ";" is kept as it stands (a'"'b"c" reads
//     as ab"c"), as spreadsheets do;
//   - a '"' anywhere else, or after a blank, is an ordinary character;
//   - a line end inside a quoted cell is kept as one LF, whatever it was;
//   - an empty line outside a quoted cell is no row at all: it is skipped.
// Writing. Cells joined by ";", each row ended by one LF; a cell is quoted only
// when it holds ";", '"', CR or LF, begins with U+FEFF, or is the row's only cell
// and empty, so that reading the output back gives the same cells.
//
// Rows are read one at a time; nothing but the current row is held.

#include "catalogue/TextDecoding.h"

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace brivanto::cli {

inline constexpr char kSeparator = ';';
inline constexpr char kQuote = '"';

struct CsvRow {
    std::vector<std::string> cells;
    std::size_t line = 0; // the line of the file where the row begins, from 1
};

enum class CsvFault {
    None,
    UnterminatedQuote, // a quoted cell runs to the end of the file
    ReadError,         // the stream failed part way
};

class CsvReader {
public:
    // The stream must be able to go back to where it is: the encoding is decided
    // by a first pass over the whole of it.
    explicit CsvReader(std::istream& in);

    // The next row into `row` (its vectors are reused). False at the end of the
    // file and at a fault; fault() tells which.
    bool next(CsvRow& row);

    CsvFault fault() const { return fault_; }
    // Where the fault lies: the line where the unterminated quote opens, or the
    // line that could not be read.
    std::size_t faultLine() const { return faultLine_; }

private:
    bool readLine();

    text::LineReader lines_;
    std::string line_;
    std::size_t lineNumber_ = 0;
    CsvFault fault_ = CsvFault::None;
    std::size_t faultLine_ = 0;
};

// A cell as written: quoted, with its quotes doubled, when it needs it.
void appendCell(std::string& out, std::string_view cell);

// One row, cells joined by the separator and ended by LF.
void writeRow(std::ostream& out, const std::vector<std::string>& cells);

} // namespace brivanto::cli
