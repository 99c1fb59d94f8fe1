// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The characters that every text of the program treats alike: the blanks around a
// number or a column's name, the ASCII case that names and words ignore, the
// characters that must never reach a terminal, a page or a window as they are
// (controls, marks of the writing direction), and the length of a UTF-8
// sequence from its first byte.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brivanto::text {

// A space or a tab: what may surround a number or a column's name.
constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The text without the blanks at either end.
constexpr std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The text without the character `c` at either end.
constexpr std::string_view trim(std::string_view text, char c) {
    const std::size_t first = text.find_first_not_of(c);
    if (first == std::string_view::npos)
        return text.substr(text.size());
    return text.substr(first, text.find_last_not_of(c) - first + 1);
}

// An ASCII capital letter lowered; every other byte, UTF-8 included, kept.
constexpr char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string lowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return lowerAscii(c); });
    return out;
}

// The same text but for the case of ASCII letters: how column names, materials
// and words in cells are matched.
constexpr bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

// A control character: C0 (U+0000 to U+001F), DEL, or C1 (U+0080 to U+009F).
constexpr bool isControl(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

// A character that no text of the program shows as it is, in a window, on a
// page or in a terminal: a control character; a mark, embedding, override or
// isolate of the writing direction (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069), which would make "U=\u202E62,0" read "U=0,26"; and the line
// and paragraph separators (U+2028, U+2029), which break a line. Pages, windows
// and listings show each as one "?", messages by its code.
constexpr bool isUnprintable(char32_t c) {
    return isControl(c) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The bytes of the sequence that a UTF-8 lead byte begins, by its high bits
// alone: 1 for ASCII, and 1 for a byte that begins no sequence (a continuation
// byte, F8 to FF), so that a scan always moves on. Whether the sequence is valid
// is Decoding.h's business.
constexpr std::size_t utf8Length(unsigned char lead) {
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return lead < 0xF8 ? 4 : 1;
}

// An unprintable character found in UTF-8 text: its code point and its bytes.
struct Unprintable {
    char32_t code = 0;
    std::size_t length = 0;
};

// The unprintable character that begins at utf8[at], if one does; only a
// well-formed sequence is one (a malformed one is no character at all).
constexpr std::optional<Unprintable> unprintableAt(std::string_view utf8, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[at + k]); };
    const unsigned char lead = byte(0);
    const std::size_t length = utf8Length(lead);
    if (lead >= 0x80 && (length == 1 || length == 4 || at + length > utf8.size()))
        return std::nullopt;
    char32_t code = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (byte(k) & 0x3F);
    }
    // An overlong form is malformed, not the character it would spell.
    if ((length == 2 && code < 0x80) || (length == 3 && code < 0x800))
        return std::nullopt;
    return isUnprintable(code) ? std::optional(Unprintable{code, length}) : std::nullopt;
}

// The text with each unprintable character as one "?", all else as it is. The
// runs between them are copied whole, and printable ASCII, most of any text, is
// passed over without decoding: a catalogue's value may be megabytes long.
inline std::string markUnprintable(std::string_view utf8) {
    const auto mayBeUnprintable = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte >= 0x7F;
    };
    std::string out;
    out.reserve(utf8.size());
    std::size_t kept = 0; // where the run not yet copied begins
    auto at = std::find_if(utf8.begin(), utf8.end(), mayBeUnprintable);
    while (at != utf8.end()) {
        const auto offset = static_cast<std::size_t>(at - utf8.begin());
        std::size_t next = offset + 1;
        if (const std::optional<Unprintable> found = unprintableAt(utf8, offset)) {
            out.append(utf8.substr(kept, offset - kept));
            out += '?';
            next = offset + found->length;
            kept = next;
        }
        at = std::find_if(utf8.begin() + static_cast<std::ptrdiff_t>(next), utf8.end(),
                          mayBeUnprintable);
    }
    out.append(utf8.substr(kept));
    return out;
}

} // namespace brivanto::text
