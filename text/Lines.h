// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sequential reading of a text by lines, once: from a stream buffer that need not
// be able to go back (a pipe, a terminal), or from a text held whole in memory,
// with the standard library only.
//
// Lines: a carriage return followed by a line feed, a carriage return alone and a
// line feed alone each end a line; a line is its text without the line end. A line
// end after the last line makes no extra empty line, but every further one does:
// "a\r\n" is one line, "a\r\n\r\n" two, "\r\n" one empty line, "" none. In UTF-16
// the line ends are the units U+000D and U+000A.
//
// A stream's encoding: a byte-order mark at the start decides it. Without one, the
// caller either gives the encoding of the whole text, or lets each line decide for
// itself: valid UTF-8 is UTF-8, anything else Windows-1252 (the batch calculator,
// which reads its input as it comes and cannot look ahead), unless the first line
// is plainly UTF-16 by its NUL bytes (unmarkedUtf16). A line is read whole and
// then decoded, so that a character is never cut. What the stream's first block
// holds (up to 64 KiB of a file; of a pipe, what has come) tells the encoding of
// the whole as far as it can be told before the first line is used. A UTF-16 stream that ends in
// the middle of a unit is read to its last whole one; endsInHalfUnit() says so.
//
// The bytes are taken in runs up to the next line end, from a block that the
// stream fills as far as it can without waiting for more. A text in memory is
// read in place, each line a view into it.
//
// A stream buffer that fails throws from its reading (as a file stream's does);
// the reader ends the text there and keeps the reason.

#include "text/Decoding.h"

#include <cstddef>
#include <cstdint>
#include <memory>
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

    // Over a text already decoded to UTF-8 and held whole (toUtf8), which must
    // outlive the reader.
    explicit LineReader(std::string_view utf8Text);

    // The next line as UTF-8, replacing what `line` held; at most maxBytes bytes of
    // the file, line end excluded.
    Result next(std::string& line, std::size_t maxBytes = kNoLimit);

    // The same, as a view: into the reader's block where the line lies whole in
    // it and its bytes are already its UTF-8 text (almost every line), else into
    // `room`, which holds the line decoded. The view holds until the next call.
    Result next(std::string_view& line, std::string& room, std::size_t maxBytes = kNoLimit);

    // The next line of a text in memory, as a view into it.
    Result next(std::string_view& line);

    // Why the stream failed, once next() has said Failed.
    std::error_code error() const { return error_; }

    // The encoding that the stream's first bytes declared (a mark, or UTF-16 by
    // its NUL bytes); nothing when the caller's or each line's decides.
    std::optional<Encoding> declaredEncoding() const { return declared_; }

    // The encoding of the text as its start shows it: the mark's, UTF-16 by its
    // NUL bytes, the caller's; where each line decides, Windows-1252 when the
    // bytes of the first block are not UTF-8 (a sequence that its end cuts
    // aside), else UTF-8.
    Encoding encoding() const;

    // The last line that next() gave was decoded as Windows-1252 by itself.
    bool lineWasWindows1252() const { return lineWas1252_; }

    // The UTF-16 text ended with a byte that is half a unit, left unread.
    bool endsInHalfUnit() const { return halfUnit_; }

    // Where the last line that next() gave lies in the stream, in its bytes
    // (a mark included): its first byte, and the byte after its text, where
    // its line end begins. A program that rewrites one line of a file puts
    // the others back from these, byte for byte.
    std::uint64_t lineBegin() const { return lineBegin_; }
    std::uint64_t lineEnd() const { return lineEndAt_; }

private:
    Result nextUtf16(std::string& line, std::size_t maxBytes);
    std::size_t findLineEnd(); // where the next CR or LF lies in the window, or its end
    std::uint64_t at(std::size_t pos) const { return taken_ + pos; }
    bool fill(); // more of the stream after the bytes not yet taken
    void decode(std::string& line);
    bool alreadyUtf8(std::string_view bytes); // decode() would leave them as they are

    std::streambuf* in_ = nullptr; // none: the text is all in the window
    std::unique_ptr<char[]> block_;
    // The window of bytes at hand, and how far it has been taken.
    const char* base_ = nullptr;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::uint64_t taken_ = 0; // the stream's bytes before the window
    std::uint64_t lineBegin_ = 0;
    std::uint64_t lineEndAt_ = 0;
    // The next CR and LF found in the window (end_ for none), kept until passed
    // so that each byte is searched once.
    std::size_t nextCr_ = kNoLimit;
    std::size_t nextLf_ = kNoLimit;

    std::optional<Encoding> encoding_; // none: each line decides
    std::optional<Encoding> declared_;
    bool utf16_ = false;
    bool startsAs1252_ = false;
    bool lineWas1252_ = false;
    bool afterCarriageReturn_ = false; // a line feed right here belongs to the last line end
    bool halfUnit_ = false;
    bool failed_ = false;
    std::error_code error_;
};

// What a stream buffer holds already, or else what one read of it brings (which
// may wait for it), at most `most` bytes: 0 at the end. Throws where the stream
// fails, as the stream does.
std::size_t readReady(std::streambuf& in, char* into, std::size_t most);

// The lines of a text already decoded to UTF-8, as views into it.
std::vector<std::string_view> lines(std::string_view utf8Text);

} // namespace brivanto::text
