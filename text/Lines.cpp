#include "text/Lines.h"

#include <algorithm>
#include <exception>
#include <ios>
#include <streambuf>
#include <utility>

namespace brivanto::text {
namespace {

constexpr int kEnd = -1;

} // namespace

LineReader::LineReader(std::streambuf& in, std::optional<Encoding> wholeText) : in_(in) {
    while (head_.size() < 3) {
        const int byte = fromStream();
        if (byte == kEnd)
            break;
        head_.push_back(static_cast<char>(byte));
    }
    if (const std::optional<Encoding> marked = encodingFromMark(head_)) {
        encoding_ = marked;
        headUsed_ = markLength(*marked);
    } else if (wholeText && markLength(*wholeText) == 0) {
        encoding_ = wholeText;
    }
    utf16_ = encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE;
}

int LineReader::get() {
    if (headUsed_ < head_.size())
        return static_cast<unsigned char>(head_[headUsed_++]);
    return fromStream();
}

int LineReader::fromStream() {
    if (failed_)
        return kEnd;
    try {
        const std::streambuf::int_type c = in_.sbumpc();
        if (c != std::streambuf::traits_type::eof())
            return static_cast<unsigned char>(std::streambuf::traits_type::to_char_type(c));
    } catch (const std::system_error& e) {
        failed_ = true;
        error_ = e.code();
    } catch (const std::exception&) {
        failed_ = true;
        error_ = std::make_error_code(std::errc::io_error);
    }
    return kEnd;
}

LineReader::Result LineReader::next(std::string& line, std::size_t maxBytes) {
    line.clear();
    const bool little = encoding_ == Encoding::Utf16LE;
    for (;;) {
        // One unit: a byte, or two bytes of UTF-16.
        const int a = get();
        const int b = a != kEnd && utf16_ ? get() : 0;
        if (a == kEnd || b == kEnd) {
            if (a != kEnd)
                line.push_back(static_cast<char>(a)); // an odd last byte
            if (failed_)
                return Result::Failed;
            if (line.empty())
                return Result::End;
            decode(line);
            return Result::LastLine;
        }
        const int value = !utf16_ ? a : little ? (b << 8) | a : (a << 8) | b;
        if (std::exchange(afterCarriageReturn_, false) && value == '\n')
            continue; // the second half of a CR LF
        if (value == '\n' || value == '\r') {
            afterCarriageReturn_ = value == '\r';
            decode(line);
            return Result::Line;
        }
        if (line.size() + (utf16_ ? 2 : 1) > maxBytes)
            return Result::TooLong;
        line.push_back(static_cast<char>(a));
        if (utf16_)
            line.push_back(static_cast<char>(b));
    }
}

void LineReader::decode(std::string& line) const {
    if (encoding_)
        decodeInPlace(line, *encoding_);
    else
        decodeInPlace(line, isValidUtf8(line) ? Encoding::Utf8 : Encoding::Windows1252);
}

std::vector<std::string> splitLines(std::string_view bytes) {
    BytesBuf buffer(bytes);
    LineReader reader(buffer, detectEncoding(bytes));
    std::vector<std::string> lines;
    std::string line;
    for (;;) {
        const LineReader::Result result = reader.next(line);
        if (result != LineReader::Result::Line && result != LineReader::Result::LastLine)
            return lines;
        lines.push_back(line);
    }
}

} // namespace brivanto::text
