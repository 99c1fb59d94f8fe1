// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Lines.h"

#include "text/Characters.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <ios>
#include <utility>

namespace brivanto::text {
namespace {

constexpr std::size_t kBlock = 64 * 1024;
// How much of a stream without a mark is looked at for UTF-16's NUL bytes: its
// first line, or this much of it.
constexpr std::size_t kFirstLineLook = 4096;

using Traits = std::streambuf::traits_type;

std::size_t findByte(const char* base, std::size_t from, std::size_t to, char c) {
    const void* at = std::memchr(base + from, c, to - from);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - base) : to;
}

// The bytes without the UTF-8 sequence that their end cuts short, if any: the
// rest of it is in the next block.
std::string_view withoutCutSequence(std::string_view bytes) {
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if (c < 0x80)
            break;
        if (c >= 0xC0)
            return utf8Length(c) > back ? bytes.substr(0, bytes.size() - back) : bytes;
    }
    return bytes;
}

} // namespace

LineReader::LineReader(std::streambuf& in, std::optional<Encoding> wholeText)
    : in_(&in), block_(std::make_unique<char[]>(kBlock)) {
    base_ = block_.get();
    while (end_ < 3 && fill()) {
    }
    const std::string_view head(base_, end_);
    if (const std::optional<Encoding> marked = encodingFromMark(head)) {
        encoding_ = declared_ = marked;
        pos_ = markLength(*marked);
    } else if (wholeText && markLength(*wholeText) == 0) {
        encoding_ = wholeText;
    } else if (!wholeText) {
        // Up to the first line end: what a pipe's first line needs anyway.
        while (findByte(base_, 0, end_, '\r') == end_ && findByte(base_, 0, end_, '\n') == end_ &&
               end_ < kFirstLineLook && fill()) {
        }
        declared_ = encoding_ = unmarkedUtf16(std::string_view(base_, end_));
        startsAs1252_ = !encoding_ && !isValidUtf8(withoutCutSequence({base_, end_}));
    }
    utf16_ = encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE;
}

LineReader::LineReader(std::string_view utf8Text)
    : base_(utf8Text.data()), end_(utf8Text.size()), encoding_(Encoding::Utf8) {}

bool LineReader::fill() {
    if (!in_ || failed_)
        return false;
    // What is not yet taken moves to the block's start: at most a unit's byte or a
    // mark's, since a line's bytes are taken out as they are found.
    char* block = block_.get();
    if (pos_ > 0) {
        std::memmove(block, block + pos_, end_ - pos_);
        end_ -= pos_;
        taken_ += pos_;
        pos_ = 0;
    }
    nextCr_ = nextLf_ = kNoLimit;
    try {
        const std::size_t got = readReady(*in_, block + end_, kBlock - end_);
        end_ += got;
        return got > 0;
    } catch (const std::system_error& e) {
        failed_ = true;
        error_ = e.code();
    } catch (const std::exception&) {
        failed_ = true;
        error_ = std::make_error_code(std::errc::io_error);
    }
    return false;
}

std::size_t LineReader::findLineEnd() {
    if (nextCr_ == kNoLimit || nextCr_ < pos_)
        nextCr_ = findByte(base_, pos_, end_, '\r');
    if (nextLf_ == kNoLimit || nextLf_ < pos_)
        nextLf_ = findByte(base_, pos_, end_, '\n');
    return std::min(nextCr_, nextLf_);
}

LineReader::Result LineReader::next(std::string& line, std::size_t maxBytes) {
    line.clear();
    if (utf16_)
        return nextUtf16(line, maxBytes);
    bool begun = false;
    for (;;) {
        if (pos_ == end_ && !fill()) {
            if (failed_)
                return Result::Failed;
            if (line.empty())
                return Result::End;
            lineEndAt_ = at(pos_);
            decode(line);
            return Result::LastLine;
        }
        if (std::exchange(afterCarriageReturn_, false) && base_[pos_] == '\n') {
            ++pos_; // the second half of a CR LF
            continue;
        }
        if (!std::exchange(begun, true))
            lineBegin_ = at(pos_);
        const std::size_t end = findLineEnd();
        if (line.size() + (end - pos_) > maxBytes)
            return Result::TooLong;
        line.append(base_ + pos_, end - pos_);
        pos_ = end;
        if (end < end_) {
            lineEndAt_ = at(end);
            afterCarriageReturn_ = base_[end] == '\r';
            ++pos_;
            decode(line);
            return Result::Line;
        }
    }
}

LineReader::Result LineReader::next(std::string_view& line, std::string& room,
                                    std::size_t maxBytes) {
    if (!utf16_ && pos_ < end_) {
        if (afterCarriageReturn_ && base_[pos_] == '\n')
            ++pos_; // the second half of a CR LF
        afterCarriageReturn_ = false;
        const std::size_t end = pos_ < end_ ? findLineEnd() : end_;
        const std::string_view bytes(base_ + pos_, end - pos_);
        // A line that the block's end cuts, or one too long, goes the long way.
        if (end < end_ && bytes.size() <= maxBytes) {
            lineBegin_ = at(pos_);
            lineEndAt_ = at(end);
            afterCarriageReturn_ = base_[end] == '\r';
            pos_ = end + 1;
            if (alreadyUtf8(bytes)) {
                line = bytes;
            } else {
                room.assign(bytes);
                decode(room);
                line = room;
            }
            return Result::Line;
        }
    }
    const Result result = next(room, maxBytes);
    line = room;
    return result;
}

LineReader::Result LineReader::next(std::string_view& line) {
    if (std::exchange(afterCarriageReturn_, false) && pos_ < end_ && base_[pos_] == '\n')
        ++pos_;
    if (pos_ == end_) {
        line = {};
        return Result::End;
    }
    const std::size_t end = findLineEnd();
    lineBegin_ = at(pos_);
    lineEndAt_ = at(end);
    line = std::string_view(base_ + pos_, end - pos_);
    pos_ = end;
    if (end == end_)
        return Result::LastLine;
    afterCarriageReturn_ = base_[end] == '\r';
    ++pos_;
    return Result::Line;
}

LineReader::Result LineReader::nextUtf16(std::string& line, std::size_t maxBytes) {
    const bool little = encoding_ == Encoding::Utf16LE;
    bool begun = false;
    for (;;) {
        while (end_ - pos_ < 2 && fill()) {
        }
        if (end_ - pos_ < 2) {
            if (failed_) {
                line.append(base_ + pos_, end_ - pos_);
                return Result::Failed;
            }
            lineEndAt_ = at(pos_);
            if (pos_ < end_)
                halfUnit_ = true;
            pos_ = end_;
            if (line.empty())
                return Result::End;
            decode(line);
            return Result::LastLine;
        }
        const unsigned a = static_cast<unsigned char>(base_[pos_]);
        const unsigned b = static_cast<unsigned char>(base_[pos_ + 1]);
        pos_ += 2;
        const unsigned unit = little ? (b << 8) | a : (a << 8) | b;
        if (std::exchange(afterCarriageReturn_, false) && unit == '\n')
            continue; // the second half of a CR LF
        if (!std::exchange(begun, true))
            lineBegin_ = at(pos_ - 2);
        if (unit == '\n' || unit == '\r') {
            lineEndAt_ = at(pos_ - 2);
            afterCarriageReturn_ = unit == '\r';
            decode(line);
            return Result::Line;
        }
        if (line.size() + 2 > maxBytes)
            return Result::TooLong;
        line.push_back(static_cast<char>(a));
        line.push_back(static_cast<char>(b));
    }
}

Encoding LineReader::encoding() const {
    if (encoding_)
        return *encoding_;
    return startsAs1252_ ? Encoding::Windows1252 : Encoding::Utf8;
}

bool LineReader::alreadyUtf8(std::string_view bytes) {
    if (!encoding_) {
        lineWas1252_ = !isValidUtf8(bytes);
        return !lineWas1252_;
    }
    switch (*encoding_) {
    case Encoding::Utf8:
        return true;
    case Encoding::Utf8Bom:
        return isValidUtf8(bytes);
    case Encoding::Windows1252:
        return std::none_of(bytes.begin(), bytes.end(),
                            [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        return false;
    }
    return false;
}

void LineReader::decode(std::string& line) {
    if (encoding_) {
        decodeInPlace(line, *encoding_);
        return;
    }
    lineWas1252_ = !isValidUtf8(line);
    decodeInPlace(line, lineWas1252_ ? Encoding::Windows1252 : Encoding::Utf8);
}

std::size_t readReady(std::streambuf& in, char* into, std::size_t most) {
    std::streamsize ready = in.in_avail();
    if (ready <= 0) {
        if (Traits::eq_int_type(in.sgetc(), Traits::eof()))
            return 0;
        ready = std::max<std::streamsize>(in.in_avail(), 1);
    }
    return static_cast<std::size_t>(
        in.sgetn(into, std::min(ready, static_cast<std::streamsize>(most))));
}

std::vector<std::string_view> lines(std::string_view utf8Text) {
    LineReader reader{utf8Text};
    std::vector<std::string_view> found;
    std::string_view line;
    for (;;) {
        const LineReader::Result result = reader.next(line);
        if (result != LineReader::Result::Line && result != LineReader::Result::LastLine)
            return found;
        found.push_back(line);
    }
}

} // namespace brivanto::text
