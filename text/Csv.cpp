// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Csv.h"

#include <algorithm>

namespace brivanto::text {

char separatorOf(std::string_view firstLine) {
    const auto tabs = std::count(firstLine.begin(), firstLine.end(), kTab);
    const auto semicolons = std::count(firstLine.begin(), firstLine.end(), kSeparator);
    return tabs > semicolons ? kTab : kSeparator;
}

CsvReader::CsvReader(std::istream& in) : lines_(*in.rdbuf()) {}

CsvReader::CsvReader(std::string_view utf8Text) : lines_(utf8Text) {}

void CsvReader::failAt(CsvFault fault, std::size_t line) {
    fault_ = fault;
    faultLine_ = line;
}

// The next line, within what is left of the row's bytes. A line cut by a read
// error is not taken: it may be only part of a row.
bool CsvReader::readLine(std::size_t rowBytes) {
    const std::size_t left = kMaxRowBytes > rowBytes ? kMaxRowBytes - rowBytes : 0;
    switch (lines_.next(line_, room_, left)) {
    case LineReader::Result::Line:
    case LineReader::Result::LastLine:
        ++lineNumber_;
        if (firstWindows1252Line_ == 0 && lines_.lineWasWindows1252())
            firstWindows1252Line_ = lineNumber_;
        return true;
    case LineReader::Result::End:
        return false;
    case LineReader::Result::TooLong:
        failAt(CsvFault::RowTooLong, lineNumber_ + 1);
        return false;
    case LineReader::Result::Failed:
        failAt(CsvFault::ReadError, lineNumber_ + 1);
        return false;
    }
    return false;
}

bool CsvReader::next(CsvRow& row, std::size_t maxCells) {
    if (fault_ != CsvFault::None)
        return false;
    do {
        if (!readLine(0))
            return false;
    } while (line_.empty());
    if (!separatorFound_) {
        separator_ = separatorOf(line_);
        separatorFound_ = true;
    }
    row.line = lineNumber_;
    row.begin = lines_.lineBegin();
    row.windows1252 = lines_.lineWasWindows1252();
    row.plain = line_.find(kQuote) == std::string::npos;
    row.cells.clear();
    row.spans.clear();
    row.source = {};
    const bool read = row.plain ? splitPlain(row, maxCells) : splitQuoted(row, maxCells);
    row.end = lines_.lineEnd();
    if (keepSources_ && row.line == lineNumber_)
        row.source = line_;
    else
        row.spans.clear();
    return read;
}

// A line without quotes: its cells are views into it.
bool CsvReader::splitPlain(CsvRow& row, std::size_t maxCells) {
    const std::string_view line = line_;
    std::size_t used = 0;
    for (std::size_t pos = 0;;) {
        const std::size_t separator = std::min(line.find(separator_, pos), line.size());
        if (++used <= maxCells) {
            row.cells.push_back(line.substr(pos, separator - pos));
            if (keepSources_)
                row.spans.emplace_back(pos, separator);
        }
        if (separator == line.size())
            break;
        pos = separator + 1;
    }
    return withinCells(row, used, maxCells);
}

// A row with quotes, which may go on over further lines: its cells are made
// in the reader's own room, and seen there once the row is whole.
bool CsvReader::splitQuoted(CsvRow& row, std::size_t maxCells) {
    quoted_.clear();
    ends_.clear();
    std::size_t rowBytes = line_.size();
    std::size_t used = 1;
    // Past the limit the cells are only counted.
    const auto endCell = [&] {
        if (used <= maxCells)
            ends_.push_back(quoted_.size());
        else
            quoted_.resize(ends_.empty() ? 0 : ends_.back());
    };

    // Each cell is taken in runs: up to its closing quote when it is quoted, then
    // up to the next separator.
    std::size_t pos = 0;
    for (;;) {
        const std::size_t cellBegin = pos;
        if (pos < line_.size() && line_[pos] == kQuote) {
            const std::size_t quoteLine = lineNumber_;
            ++pos;
            for (;;) {
                const std::size_t quote = line_.find(kQuote, pos);
                if (quote == std::string::npos) {
                    // The line ends inside the quotes: the cell goes on in the next.
                    quoted_.append(line_, pos);
                    if (!readLine(rowBytes)) {
                        if (fault_ == CsvFault::None)
                            failAt(CsvFault::UnterminatedQuote, quoteLine);
                        return false;
                    }
                    rowBytes += line_.size() + 1;
                    quoted_.push_back('\n');
                    pos = 0;
                    continue;
                }
                quoted_.append(line_, pos, quote - pos);
                pos = quote + 1;
                if (pos == line_.size() || line_[pos] != kQuote)
                    break; // the closing quote
                quoted_.push_back(kQuote);
                ++pos;
            }
        }
        const std::size_t separator = line_.find(separator_, pos);
        quoted_.append(line_, pos, std::min(separator, line_.size()) - pos);
        if (keepSources_ && used <= maxCells)
            row.spans.emplace_back(cellBegin, std::min(separator, line_.size()));
        endCell();
        if (separator == std::string::npos)
            break;
        pos = separator + 1;
        ++used;
    }
    std::size_t begin = 0;
    for (const std::size_t end : ends_) {
        row.cells.push_back(std::string_view(quoted_).substr(begin, end - begin));
        begin = end;
    }
    return withinCells(row, used, maxCells);
}

bool CsvReader::withinCells(const CsvRow& row, std::size_t used, std::size_t maxCells) {
    if (used <= maxCells)
        return true;
    cellCount_ = used;
    failAt(CsvFault::TooManyCells, row.line);
    return false;
}

void appendCell(std::string& out, std::string_view cell, char separator) {
    // One pass over the cell, without a branch per character, tells whether it
    // needs quoting; a leading U+FEFF unquoted would read back as the file's
    // byte-order mark.
    bool special = false;
    for (const char c : cell)
        special |= (c == separator) | (c == kQuote) | (c == '\r') | (c == '\n');
    if (!special && !cell.starts_with(kByteOrderMark)) {
        out.append(cell);
        return;
    }
    // Quoted, in runs up to each quote, which is doubled.
    out.push_back(kQuote);
    for (std::size_t quote = cell.find(kQuote); quote != std::string_view::npos;
         quote = cell.find(kQuote)) {
        out.append(cell.substr(0, quote + 1)).push_back(kQuote);
        cell.remove_prefix(quote + 1);
    }
    out.append(cell).push_back(kQuote);
}

void appendRow(std::string& out, std::span<const std::string_view> cells, std::size_t plainCells,
               char separator) {
    // Room for the row as it most often is, its cells and separators, at once.
    std::size_t size = out.size() + cells.size() + 2;
    for (const std::string_view cell : cells)
        size += cell.size();
    out.reserve(size);
    // A lone empty cell unquoted would be an empty line, which is no row.
    if (cells.size() == 1 && cells.front().empty())
        out.append("\"\"");
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out.push_back(separator);
        if (i < plainCells && !cells[i].starts_with(kByteOrderMark))
            out.append(cells[i]); // as it came
        else
            appendCell(out, cells[i], separator);
    }
    out.push_back('\n');
}

void writeRow(std::ostream& out, std::span<const std::string_view> cells, std::size_t plainCells) {
    std::string text;
    appendRow(text, cells, plainCells);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void CsvWriter::write(std::span<const std::string_view> cells, std::size_t plainCells) {
    text_.clear();
    appendRow(text_, cells, plainCells, format_.separator);
    writeLine(text_);
}

void CsvWriter::writeLine(std::string_view utf8) {
    const std::string_view mark = started_ ? std::string_view() : markOf(format_.encoding);
    started_ = true;
    if (format_.encoding == OutputEncoding::Utf16LE) {
        encoded_.assign(mark);
        appendUtf16LE(utf8, encoded_);
        out_.write(encoded_.data(), static_cast<std::streamsize>(encoded_.size()));
        return;
    }
    if (!mark.empty())
        out_.write(mark.data(), static_cast<std::streamsize>(mark.size()));
    out_.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
}

} // namespace brivanto::text
