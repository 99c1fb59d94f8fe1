// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The characters that every text of the program treats alike: the blanks around a
// number or a column's name, the ASCII case that names and words ignore, the
// control characters that must never reach a terminal or a page, and the length
// of a UTF-8 sequence from its first byte.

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

// A control character found in UTF-8 text: its code point and its bytes (one for
// C0 and DEL, two for C1).
struct ControlCharacter {
    char32_t code = 0;
    std::size_t length = 0;
};

// The control character that begins at utf8[at], if one does.
constexpr std::optional<ControlCharacter> controlAt(std::string_view utf8, std::size_t at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80)
        return isControl(lead) ? std::optional(ControlCharacter{lead, 1}) : std::nullopt;
    if (lead == 0xC2 && at + 1 < utf8.size()) {
        const auto second = static_cast<unsigned char>(utf8[at + 1]);
        if (second >= 0x80 && second <= 0x9F)
            return ControlCharacter{second, 2};
    }
    return std::nullopt;
}

} // namespace brivanto::text
