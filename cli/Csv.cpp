#include "cli/Csv.h"

namespace brivanto::cli {

CsvReader::CsvReader(std::istream& in) : lines_(in) {}

bool CsvReader::readLine() {
    if (lines_.atEnd() || !lines_.readLine(line_) || lines_.failed()) {
        // A line cut by a read error is not taken: it may be only part of a row.
        if (lines_.failed()) {
            fault_ = CsvFault::ReadError;
            faultLine_ = lineNumber_ + 1;
        }
        return false;
    }
    ++lineNumber_;
    return true;
}

bool CsvReader::next(CsvRow& row) {
    if (fault_ != CsvFault::None)
        return false;
    do {
        if (!readLine())
            return false;
    } while (line_.empty());
    row.line = lineNumber_;

    // The strings of the previous row are reused, so that a steady stream of rows
    // allocates nothing once the widest row has been seen.
    std::size_t used = 0;
    auto newCell = [&]() -> std::string& {
        if (used == row.cells.size())
            row.cells.emplace_back();
        std::string& fresh = row.cells[used++];
        fresh.clear();
        return fresh;
    };

    std::string* cell = &newCell();
    bool atCellStart = true;
    bool quoted = false;
    std::size_t quoteLine = 0;
    std::size_t pos = 0;
    for (;;) {
        if (pos == line_.size()) {
            if (!quoted)
                break;
            if (!readLine()) {
                if (fault_ == CsvFault::None) {
                    fault_ = CsvFault::UnterminatedQuote;
                    faultLine_ = quoteLine;
                }
                return false;
            }
            cell->push_back('\n');
            pos = 0;
            continue;
        }
        const char c = line_[pos++];
        if (quoted) {
            if (c != kQuote) {
                cell->push_back(c);
            } else if (pos < line_.size() && line_[pos] == kQuote) {
                cell->push_back(kQuote);
                ++pos;
            } else {
                quoted = false;
            }
        } else if (c == kSeparator) {
            cell = &newCell();
            atCellStart = true;
            continue;
        } else if (c == kQuote && atCellStart) {
            quoted = true;
            quoteLine = lineNumber_;
        } else {
            cell->push_back(c);
        }
        atCellStart = false;
    }
    row.cells.resize(used);
    return true;
}

void appendCell(std::string& out, std::string_view cell) {
    // A leading U+FEFF unquoted would read back as the file's byte-order mark.
    if (cell.find_first_of(";\"\r\n") == std::string_view::npos &&
        !cell.starts_with("\xEF\xBB\xBF")) {
        out.append(cell);
        return;
    }
    out.push_back(kQuote);
    for (const char c : cell) {
        if (c == kQuote)
            out.push_back(kQuote);
        out.push_back(c);
    }
    out.push_back(kQuote);
}

void writeRow(std::ostream& out, const std::vector<std::string>& cells) {
    std::string text;
    // A lone empty cell unquoted would be an empty line, which is no row.
    if (cells.size() == 1 && cells.front().empty())
        text = "\"\"";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text.push_back(kSeparator);
        appendCell(text, cells[i]);
    }
    text.push_back('\n');
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace brivanto::cli
