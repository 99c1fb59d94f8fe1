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

std::optional<RawLine> takeLine(std::string_view& rest, Encoding encoding) {
    if (rest.empty())
        return std::nullopt;
    const bool utf16 = encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE;
    const std::size_t unit = utf16 ? 2 : 1;
    auto valueAt = [&](std::size_t at) {
        const auto a = static_cast<unsigned char>(rest[at]);
        if (!utf16)
            return int(a);
        const auto b = static_cast<unsigned char>(rest[at + 1]);
        return encoding == Encoding::Utf16LE ? (b << 8) | a : (a << 8) | b;
    };
    // The first CR or LF unit.
    std::size_t at = std::string_view::npos;
    if (!utf16) {
        const auto end =
            std::find_if(rest.begin(), rest.end(), [](char c) { return c == '\r' || c == '\n'; });
        if (end != rest.end())
            at = static_cast<std::size_t>(end - rest.begin());
    } else {
        for (std::size_t i = 0; i + unit <= rest.size() && at == std::string_view::npos;
             i += unit) {
            if (valueAt(i) == '\r' || valueAt(i) == '\n')
                at = i;
        }
    }
    if (at != std::string_view::npos) {
        RawLine line{rest.substr(0, at), true};
        std::size_t next = at + unit;
        if (valueAt(at) == '\r' && next + unit <= rest.size() && valueAt(next) == '\n')
            next += unit;
        rest.remove_prefix(next);
        return line;
    }
    RawLine line{rest, false};
    rest = std::string_view();
    return line;
}

std::string decodeLine(std::string_view bytes, Encoding encoding) {
    std::string line(bytes);
    decodeInPlace(line, encoding);
    return line;
}

std::vector<std::string> splitLines(std::string_view bytes) {
    const Encoding encoding = detectEncoding(bytes);
    std::string_view rest = bytes.substr(markLength(encoding));
    std::vector<std::string> lines;
    while (const std::optional<RawLine> line = takeLine(rest, encoding))
        lines.push_back(decodeLine(line->bytes, encoding));
    return lines;
}

} // namespace brivanto::text
