#pragma once
// Sequential reading of a text by lines, once, from a stream buffer that need not
// be able to go back (a pipe, a terminal), with the standard library only.
//
// Lines: a carriage return followed by a line feed, a carriage return alone and a
// line feed alone each end a line; a line is its text without the line end. A line
// end after the last line makes no extra empty line, but every further one does:
// "a\r\n" is one line, "a\r\n\r\n" two, "\r\n" one empty line, "" none. In UTF-16
// the line ends are the units U+000D and U+000A.
//
// The encoding: a byte-order mark at the start decides it. Without one, the caller
// either gives the encoding of the whole text (the catalogue, which holds its file
// and so can tell whether all of it is valid UTF-8), or lets each line decide for
// itself: valid UTF-8 is UTF-8, anything else Windows-1252 (the batch calculator,
// which reads its input as it comes and cannot look ahead). A line is read whole
// and then decoded, so that a character is never cut.
//
// A stream buffer that fails throws from its reading (as a file stream's does);
// the reader ends the text there and keeps the reason.

#include "text/Decoding.h"

#include <cstddef>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace brivanto::text {

class LineReader {
public:
    enum class Result {
        Line,     // a line and its line end
        LastLine, // a line that the end of the text ended, with no line end
        End,      // no line is left
        TooLong,  // the line holds more than the bytes asked for; its rest is unread
        Failed,   // the stream failed: `line` holds the bytes before the failure, undecoded
    };

    static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

    // Looks at the first bytes for a mark; without one, the encoding of the whole
    // text when it is given, else each line's own.
    explicit LineReader(std::streambuf& in, std::optional<Encoding> wholeText = std::nullopt);

    // The next line as UTF-8, replacing what `line` held; at most maxBytes bytes of
    // the file, line end excluded.
    Result next(std::string& line, std::size_t maxBytes = kNoLimit);

    // Why the stream failed, once next() has said Failed.
    std::error_code error() const { return error_; }

private:
    void decode(std::string& line) const;
    int get();        // the next byte, or -1 at the end or on a failure (failed_ set)
    int fromStream(); // the same, past the bytes looked at for a mark

    std::streambuf& in_;
    std::string head_; // bytes looked at for a mark and not part of one
    std::size_t headUsed_ = 0;
    std::optional<Encoding> encoding_; // none: each line decides
    bool utf16_ = false;
    bool afterCarriageReturn_ = false; // a line feed right here belongs to the last line end
    bool failed_ = false;
    std::error_code error_;
};

// A stream buffer over bytes already in memory, read in place, so that a text
// held whole is read by lines like any other stream.
class BytesBuf : public std::streambuf {
public:
    explicit BytesBuf(std::string_view bytes) {
        char* begin = const_cast<char*>(bytes.data()); // only ever read
        setg(begin, begin, begin + bytes.size());
    }
};

// The lines of a whole text given as bytes: detected, split, decoded.
std::vector<std::string> splitLines(std::string_view bytes);

} // namespace brivanto::text
