#include "catalogue/TextDecoding.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <sstream>
#include <utility>

namespace brivanto::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The first byte of a UTF-8 sequence: how many continuation bytes follow and the
// range the first of them must lie in (Unicode, table 3-7). False for a byte that
// cannot begin a sequence.
bool leadByte(unsigned char b, int& continuations, unsigned char& lower, unsigned char& upper) {
    lower = 0x80;
    upper = 0xBF;
    if (b < 0x80) {
        continuations = 0;
    } else if (b >= 0xC2 && b <= 0xDF) {
        continuations = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        continuations = 2;
        if (b == 0xE0)
            lower = 0xA0;
        if (b == 0xED)
            upper = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        continuations = 3;
        if (b == 0xF0)
            lower = 0x90;
        if (b == 0xF4)
            upper = 0x8F;
    } else {
        return false;
    }
    return true;
}

// Windows-1252 bytes 80 to 9F; the five the code page leaves undefined keep their
// own value, the C1 controls.
constexpr std::array<char16_t, 32> kHigh1252{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The first byte at or after p that is not ASCII, or end; eight bytes at a time.
const unsigned char* skipAscii(const unsigned char* p, const unsigned char* end) {
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (word & 0x8080808080808080ull)
            break;
        p += 8;
    }
    while (p != end && *p < 0x80)
        ++p;
    return p;
}

// The position of the first CR or LF in text, or npos. Both are looked for a
// window at a time: a text without CRs (or without LFs) would otherwise be
// scanned to the end of the buffer at every line.
std::size_t findLineEnd(std::string_view text) {
    constexpr std::size_t kWindow = 256;
    for (std::size_t at = 0; at < text.size(); at += kWindow) {
        const char* window = text.data() + at;
        const std::size_t size = std::min(kWindow, text.size() - at);
        const void* cr = std::memchr(window, '\r', size);
        const std::size_t crAt =
            cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - window) : size;
        if (const void* lf = std::memchr(window, '\n', crAt))
            return at + static_cast<std::size_t>(static_cast<const char*>(lf) - window);
        if (cr)
            return at + crAt;
    }
    return std::string_view::npos;
}

} // namespace

bool encodingFromMark(std::string_view b, Encoding& encoding) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    if (b.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        encoding = Encoding::Utf8Bom;
        return true;
    }
    if (b.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) {
        encoding = Encoding::Utf16LE;
        return true;
    }
    if (b.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) {
        encoding = Encoding::Utf16BE;
        return true;
    }
    return false;
}

std::size_t markLength(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8Bom:
        return 3;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        return 2;
    case Encoding::Utf8:
    case Encoding::Windows1252:
        return 0;
    }
    return 0;
}

void Utf8Validator::feed(std::string_view bytes) {
    if (bad_)
        return;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p != end) {
        if (pending_ == 0) {
            // Runs of ASCII are the common case.
            p = skipAscii(p, end);
            if (p == end)
                break;
            if (!leadByte(*p, pending_, lower_, upper_)) {
                bad_ = true;
                return;
            }
            ++p;
        } else {
            if (*p < lower_ || *p > upper_) {
                bad_ = true;
                return;
            }
            lower_ = 0x80;
            upper_ = 0xBF;
            --pending_;
            ++p;
        }
    }
}

bool Utf8Validator::finish() const {
    return !bad_ && pending_ == 0;
}

bool isValidUtf8(std::string_view bytes) {
    Utf8Validator validator;
    validator.feed(bytes);
    return validator.finish();
}

Encoding detectEncoding(std::string_view bytes) {
    Encoding encoding;
    if (encodingFromMark(bytes, encoding))
        return encoding;
    return isValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
}

void appendUtf8(char32_t c, std::string& out) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

char32_t windows1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh1252[byte - 0x80];
    return byte;
}

void Decoder::decode(std::string_view bytes, std::string& out) {
    switch (encoding_) {
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
        decodeUtf8(bytes, out);
        break;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        decodeUtf16(bytes, out);
        break;
    case Encoding::Windows1252:
        out.reserve(out.size() + bytes.size());
        for (char ch : bytes) {
            const auto b = static_cast<unsigned char>(ch);
            if (b < 0x80)
                out.push_back(ch);
            else
                appendUtf8(windows1252(b), out);
        }
        break;
    }
}

// Valid sequences are copied; the maximal part of an invalid one becomes one
// U+FFFD and the byte that broke it starts afresh (Unicode's "maximal subpart").
void Decoder::decodeUtf8(std::string_view bytes, std::string& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    out.reserve(out.size() + bytes.size());
    while (p != end) {
        if (pending_ == 0) {
            const auto* run = p;
            p = skipAscii(p, end);
            out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
            if (p == end)
                break;
            if (!leadByte(*p, pending_, lower_, upper_)) {
                appendUtf8(kReplacement, out);
                pending_ = 0;
            } else {
                partial_.assign(1, static_cast<char>(*p));
            }
            ++p;
        } else if (*p < lower_ || *p > upper_) {
            appendUtf8(kReplacement, out);
            partial_.clear();
            pending_ = 0;
            lower_ = 0x80;
            upper_ = 0xBF;
            // *p is looked at again as the start of a sequence.
        } else {
            partial_.push_back(static_cast<char>(*p));
            lower_ = 0x80;
            upper_ = 0xBF;
            if (--pending_ == 0) {
                out += partial_;
                partial_.clear();
            }
            ++p;
        }
    }
}

void Decoder::unit16(std::uint16_t unit, std::string& out) {
    if (highSurrogate_ != 0) {
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            const char32_t c =
                0x10000 + ((char32_t(highSurrogate_) - 0xD800) << 10) + (char32_t(unit) - 0xDC00);
            highSurrogate_ = 0;
            appendUtf8(c, out);
            return;
        }
        appendUtf8(kReplacement, out);
        highSurrogate_ = 0;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF)
        highSurrogate_ = unit;
    else if (unit >= 0xDC00 && unit <= 0xDFFF)
        appendUtf8(kReplacement, out);
    else
        appendUtf8(unit, out);
}

void Decoder::decodeUtf16(std::string_view bytes, std::string& out) {
    const bool little = encoding_ == Encoding::Utf16LE;
    out.reserve(out.size() + bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (!haveByte_) {
            byte_ = b;
            haveByte_ = true;
            continue;
        }
        haveByte_ = false;
        const auto unit = static_cast<std::uint16_t>(little ? (b << 8) | byte_ : (byte_ << 8) | b);
        unit16(unit, out);
    }
}

void Decoder::finish(std::string& out) {
    if (pending_ != 0) {
        appendUtf8(kReplacement, out);
        pending_ = 0;
        partial_.clear();
        lower_ = 0x80;
        upper_ = 0xBF;
    }
    if (highSurrogate_ != 0) {
        appendUtf8(kReplacement, out);
        highSurrogate_ = 0;
    }
    if (haveByte_) {
        appendUtf8(kReplacement, out);
        haveByte_ = false;
    }
}

std::string toUtf8(std::string_view bytes) {
    const Encoding encoding = detectEncoding(bytes);
    Decoder decoder(encoding);
    std::string out;
    decoder.decode(bytes.substr(markLength(encoding)), out);
    decoder.finish(out);
    return out;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = findLineEnd(text.substr(i));
        if (j == std::string_view::npos) {
            lines.emplace_back(text.substr(i));
            break;
        }
        j += i;
        lines.emplace_back(text.substr(i, j - i));
        if (text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n')
            ++j;
        i = j + 1;
    }
    return lines;
}

std::size_t characterCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char ch) {
        return !isContinuation(static_cast<unsigned char>(ch));
    }));
}

// ---------------------------------------------------------------------------

LineReader::LineReader(std::istream& in, std::size_t chunkSize)
    : in_(&in), source_(&in), chunkSize_(std::max<std::size_t>(chunkSize, 1)) {
    raw_.resize(chunkSize_);

    std::streampos start = in.tellg();
    if (!in) {
        failed_ = true;
        sourceDone_ = true;
        return;
    }
    if (start == std::streampos(-1)) {
        // No position to come back to: the text is kept in memory for both passes.
        std::string all;
        while (in) {
            in.read(raw_.data(), static_cast<std::streamsize>(raw_.size()));
            all.append(raw_.data(), static_cast<std::size_t>(in.gcount()));
        }
        if (in.bad())
            failAt(all.size()); // what was read before the error is still read
        memory_ = std::make_unique<std::istringstream>(std::move(all));
        source_ = memory_.get();
        start = 0;
    }

    // The mark.
    char head[3] = {};
    source_->read(head, 3);
    const auto got = static_cast<std::size_t>(source_->gcount());
    Encoding encoding = Encoding::Utf8;
    std::size_t skip = 0;
    if (encodingFromMark(std::string_view(head, got), encoding)) {
        skip = markLength(encoding);
    } else {
        // No mark: the whole stream decides between UTF-8 and Windows-1252.
        std::size_t total = got;
        Utf8Validator validator;
        validator.feed(std::string_view(head, got));
        while (*source_) {
            source_->read(raw_.data(), static_cast<std::streamsize>(raw_.size()));
            const auto n = static_cast<std::size_t>(source_->gcount());
            validator.feed(std::string_view(raw_.data(), n));
            total += n;
        }
        // A read error part way: what could be read decides, and the reading
        // proper stops with the error at the same place.
        if (source_->bad())
            failAt(total);
        encoding = validator.finish() ? Encoding::Utf8 : Encoding::Windows1252;
    }
    encoding_ = encoding;
    decoder_ = Decoder(encoding);

    source_->clear();
    source_->seekg(start + static_cast<std::streamoff>(skip));
    if (!*source_) {
        failed_ = true;
        sourceDone_ = true;
    }
    if (limited_)
        remaining_ = remaining_ > skip ? remaining_ - skip : 0;
}

void LineReader::failAt(std::size_t bytes) {
    if (!limited_ || bytes < remaining_)
        remaining_ = bytes;
    limited_ = true;
}

bool LineReader::fill() {
    if (pos_ < buffer_.size())
        return true;
    buffer_.clear();
    pos_ = 0;
    while (buffer_.empty() && !sourceDone_) {
        if (limited_ && remaining_ == 0) {
            failed_ = true; // the read error met by the first pass
            sourceDone_ = true;
            break;
        }
        const std::size_t want = limited_ ? std::min(raw_.size(), remaining_) : raw_.size();
        source_->read(raw_.data(), static_cast<std::streamsize>(want));
        const auto got = static_cast<std::size_t>(source_->gcount());
        if (limited_)
            remaining_ -= got;
        decoder_.decode(std::string_view(raw_.data(), got), buffer_);
        if (source_->bad()) {
            failed_ = true;
            sourceDone_ = true;
        } else if (!*source_) {
            sourceDone_ = true;
            decoder_.finish(buffer_);
        }
    }
    return pos_ < buffer_.size();
}

void LineReader::skipPendingLineFeed() {
    if (!pendingLineFeed_)
        return;
    pendingLineFeed_ = false;
    if (fill() && buffer_[pos_] == '\n')
        ++pos_;
}

void LineReader::readInto(std::string& line, std::size_t maxChars, bool toLineEnd) {
    std::size_t kept = 0; // characters kept by this call
    while (fill()) {
        // A line end right here, as for every empty line: no search needed.
        if (const char c = buffer_[pos_]; c == '\r' || c == '\n') {
            endLineAt(pos_);
            return;
        }
        const std::string_view rest = std::string_view(buffer_).substr(pos_);
        const std::size_t end = findLineEnd(rest);
        const std::string_view part = rest.substr(0, end);
        std::size_t take = part.size();
        bool full = false; // the limit is reached and more of the line follows
        if (maxChars != kAll) {
            take = 0;
            for (; take < part.size(); ++take) {
                if (!isContinuation(static_cast<unsigned char>(part[take]))) {
                    if (kept == maxChars) {
                        full = true;
                        break;
                    }
                    ++kept;
                }
            }
        }
        line.append(part.substr(0, take));
        if (full && !toLineEnd) {
            pos_ += take;
            return; // the line stays unfinished
        }
        if (end != std::string_view::npos) {
            endLineAt(pos_ + end);
            return;
        }
        pos_ = buffer_.size();
        if (maxChars != kAll && kept == maxChars && !toLineEnd) {
            // The limit is reached at the end of what is decoded: whether the line
            // goes on is known at the next read.
            return;
        }
    }
    inLine_ = false; // the text ended the line
}

bool LineReader::atEndSlow() {
    skipPendingLineFeed();
    if (inLine_) {
        std::string ignored;
        readInto(ignored, 0, true);
        skipPendingLineFeed();
    }
    return !fill();
}

void LineReader::readRest(std::string& line, std::size_t maxChars) {
    if (inLine_)
        readInto(line, maxChars, true);
}

bool LineReader::readLine(std::string& line, std::size_t maxChars) {
    if (!beginLine(line, maxChars))
        return false;
    readRest(line, 0);
    return true;
}

} // namespace brivanto::text
