#pragma once
// Bytes of a text file to UTF-8, and the file's lines, with the standard library only.
//
// A file is wholly in one encoding, chosen from the file as a whole:
//   - a UTF-8 byte-order mark (EF BB BF): UTF-8, the mark dropped;
//   - a UTF-16 mark (FF FE little-endian, FE FF big-endian): UTF-16, the mark dropped;
//   - otherwise, when every byte of the file forms valid UTF-8: UTF-8;
//   - otherwise Windows-1252, the system's ANSI code page for the catalogue files:
//     every byte is one character and none is lost (the five bytes that the code
//     page leaves undefined, 81 8D 8F 90 9D, become the C1 controls U+0081 etc.).
// Where a file that declares UTF-8 or UTF-16 by its mark holds a sequence that is
// not valid in it (a stray byte, a lone surrogate, an odd last byte), that
// sequence becomes U+FFFD.
//
// Lines: a carriage return followed by a line feed, a carriage return alone and a
// line feed alone each end a line; a line is its text without the line end. A line
// end after the last line makes no extra empty line, but every further one does:
// "a\r\n" is one line, "a\r\n\r\n" two, "\r\n" one empty line, "" none.
//
// LineReader streams: a first pass over the stream decides the encoding (only
// when there is no mark), the stream is then rewound and decoded chunk by chunk,
// and a line is handed over in parts, so that memory stays proportional to what
// the caller keeps, whatever the length of the lines.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brivanto::text {

enum class Encoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };

// The encoding that the file's first bytes declare by a byte-order mark, if any.
// Returns false when the bytes do not begin with a mark.
bool encodingFromMark(std::string_view firstBytes, Encoding& encoding);

// Length in bytes of the mark of the encoding (0 for Utf8 and Windows1252).
std::size_t markLength(Encoding encoding);

// Checks UTF-8 validity piece by piece: a sequence may be cut anywhere between
// two pieces. Valid means well-formed per the Unicode standard: no overlong
// forms, no surrogates, nothing above U+10FFFF, no sequence cut by the end.
class Utf8Validator {
public:
    void feed(std::string_view bytes);
    // True when everything fed so far, taken as the whole text, is valid UTF-8.
    bool finish() const;

private:
    bool bad_ = false;
    int pending_ = 0;            // continuation bytes still expected
    unsigned char lower_ = 0x80; // allowed range of the next continuation byte
    unsigned char upper_ = 0xBF;
};

bool isValidUtf8(std::string_view bytes);

// The encoding of a whole text given as bytes (mark included).
Encoding detectEncoding(std::string_view bytes);

// Decodes bytes of a known encoding to UTF-8, piece by piece: a character may be
// cut anywhere between two pieces. The mark is not expected: the caller drops it
// (markLength). finish() ends the text: an unfinished sequence becomes U+FFFD.
class Decoder {
public:
    explicit Decoder(Encoding encoding) : encoding_(encoding) {}
    void decode(std::string_view bytes, std::string& out);
    void finish(std::string& out);

private:
    void decodeUtf8(std::string_view bytes, std::string& out);
    void decodeUtf16(std::string_view bytes, std::string& out);
    void unit16(std::uint16_t unit, std::string& out);

    Encoding encoding_;
    // UTF-8 state
    std::string partial_; // bytes of an unfinished sequence
    int pending_ = 0;
    unsigned char lower_ = 0x80;
    unsigned char upper_ = 0xBF;
    // UTF-16 state
    bool haveByte_ = false;
    unsigned char byte_ = 0;
    std::uint16_t highSurrogate_ = 0; // 0: none waiting
};

// Appends the UTF-8 form of a code point.
void appendUtf8(char32_t codePoint, std::string& out);

// The character of Windows-1252 that a byte stands for.
char32_t windows1252(unsigned char byte);

// The whole text as UTF-8: detect, drop the mark, decode.
std::string toUtf8(std::string_view bytes);

// The lines of a UTF-8 text, by the rules above.
std::vector<std::string> splitLines(std::string_view text);

// Number of characters (code points) of a valid UTF-8 text.
std::size_t characterCount(std::string_view utf8);

// Sequential reading of a text stream by lines, as UTF-8.
//
// The encoding is decided at construction: from the mark, or by a validation pass
// over the rest of the stream, after which the stream is put back where it was.
// A stream that cannot report and restore its position (a pipe) is first read
// into memory. The stream is only read, never written.
//
// A read error of the stream ends the text there and sets failed().
class LineReader {
public:
    static constexpr std::size_t kAll = static_cast<std::size_t>(-1);

    explicit LineReader(std::istream& in, std::size_t chunkSize = 64 * 1024);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    Encoding encoding() const { return encoding_; }

    // The end-of-file test: true when no line is left. An unfinished line is
    // first read to its end and dropped.
    bool atEnd() {
        // Between two lines with decoded text left: the common case, kept cheap.
        if (!pendingLineFeed_ && !inLine_ && pos_ < buffer_.size())
            return false;
        return atEndSlow();
    }

    // Reads the next line; keeps at most maxChars of its first characters in
    // `line` (replacing what it held) and discards the rest. Returns false, with
    // `line` empty, when no line is left.
    bool readLine(std::string& line, std::size_t maxChars = kAll);

    // Two steps of the same: begins the next line keeping at most maxChars of its
    // characters; the line may then be unfinished, and readRest appends (keeping
    // at most maxChars more) or, with 0, skips what is left of it.
    bool beginLine(std::string& line, std::size_t maxChars) {
        line.clear();
        if (atEnd())
            return false;
        // An empty line, as in a long run of them, ends right here: no search.
        if (const char c = buffer_[pos_]; c == '\r' || c == '\n') {
            endLineAt(pos_);
            return true;
        }
        inLine_ = true;
        readInto(line, maxChars, false);
        return true;
    }
    void readRest(std::string& line, std::size_t maxChars = kAll);
    bool lineFinished() const { return !inLine_; }

    // Takes at once a run of empty lines from the text already decoded, at most
    // `most` of them, and returns how many it took: 0 unless between two lines.
    // A CR at the end of what is decoded stays for readLine and beginLine, since
    // its LF may come with the next read.
    std::size_t skipEmptyLines(std::size_t most) {
        if (pendingLineFeed_ || inLine_)
            return 0;
        std::size_t taken = 0;
        const std::size_t size = buffer_.size();
        while (taken < most && pos_ < size) {
            const char c = buffer_[pos_];
            if (c == '\n')
                ++pos_;
            else if (c == '\r' && pos_ + 1 < size)
                pos_ += buffer_[pos_ + 1] == '\n' ? 2 : 1;
            else
                break;
            ++taken;
        }
        return taken;
    }

    // True once a read error of the stream has been met.
    bool failed() const { return failed_; }

private:
    bool fill();                    // decodes more of the stream into buffer_; false at its end
    void failAt(std::size_t bytes); // the stream gives a read error after this many bytes
    bool atEndSlow();
    void skipPendingLineFeed();
    // The line ends at buffer_[lineEnd], a CR or LF. A CR LF whose LF is already
    // decoded is one line end, taken at once; a CR at the end of what is decoded
    // waits for the next read.
    void endLineAt(std::size_t lineEnd) {
        inLine_ = false;
        pos_ = lineEnd + 1;
        pendingLineFeed_ = false;
        if (buffer_[lineEnd] == '\r') {
            if (pos_ < buffer_.size())
                pos_ += buffer_[pos_] == '\n' ? 1 : 0;
            else
                pendingLineFeed_ = true;
        }
    }
    // Reads on in the current line keeping at most maxChars characters; stops at
    // the limit unless toLineEnd, which reads (and drops) the rest of the line.
    void readInto(std::string& line, std::size_t maxChars, bool toLineEnd);

    std::istream* in_;
    std::istream* source_; // in_, or memory_ when the stream had to be read into memory
    std::string memoryText_;
    std::unique_ptr<std::istream> memory_;
    std::size_t chunkSize_;
    Encoding encoding_ = Encoding::Utf8;
    Decoder decoder_{Encoding::Utf8};
    std::vector<char> raw_;
    std::string buffer_; // decoded text not yet handed over
    std::size_t pos_ = 0;
    bool sourceDone_ = false;
    bool limited_ = false;      // a read error was met by the first pass:
    std::size_t remaining_ = 0; // the bytes that can be read before it
    bool failed_ = false;
    bool inLine_ = false;          // a line has begun and its end is not yet read
    bool pendingLineFeed_ = false; // the last line end was a CR: a LF right after belongs to it
};

} // namespace brivanto::text
