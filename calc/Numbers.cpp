// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/Numbers.h"

#include "text/Characters.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace brivanto {
namespace {

enum class Points { DecimalComma, ThousandsSeparator };

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// A number text taken apart: the significant digits go into `ascii` in the
// form std::from_chars reads ("-123.45e-6"), never longer than the text, and
// `magnitude` estimates the decimal exponent of the value so that an
// out-of-range result can be told apart as an overflow (fails) or an underflow
// (becomes zero).
struct Normalised {
    char* ascii = nullptr;
    std::size_t length = 0;
    void push_back(char c) { ascii[length++] = c; }
    bool negative = false;
    bool allZero = true;
    long long magnitude = 0;
};

std::optional<Normalised> normalise(std::string_view text, Points points, char* ascii) {
    std::string_view s = text::trimBlanks(text);
    Normalised out;
    out.ascii = ascii;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        out.negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (out.negative)
        out.push_back('-');

    // Whole part, with thousands separators where they are allowed.
    std::size_t pos = 0;
    std::size_t group = 0; // digits since the start or the last separator
    bool grouped = false;  // at least one separator seen
    long long wholeSignificant = 0;
    long long fracLeadingZeros = 0;
    bool anyDigit = false;
    while (pos < s.size()) {
        char c = s[pos];
        if (isDigit(c)) {
            ++group;
            anyDigit = true;
            if (c != '0' || !out.allZero) {
                out.allZero = false;
                ++wholeSignificant;
            }
            out.push_back(c);
        } else if (c == '.' && points == Points::ThousandsSeparator) {
            if (group == 0 || group > 3 || (grouped && group != 3))
                return std::nullopt;
            grouped = true;
            group = 0;
        } else {
            break;
        }
        ++pos;
    }
    if (grouped && group != 3)
        return std::nullopt;

    // Fraction after the decimal comma.
    if (pos < s.size() && (s[pos] == ',' || (s[pos] == '.' && points == Points::DecimalComma))) {
        ++pos;
        out.push_back('.');
        while (pos < s.size() && isDigit(s[pos])) {
            anyDigit = true;
            if (out.allZero) {
                if (s[pos] == '0')
                    ++fracLeadingZeros;
                else
                    out.allZero = false;
            }
            out.push_back(s[pos]);
            ++pos;
        }
    }
    if (!anyDigit)
        return std::nullopt;

    // Exponent; its value saturates, far beyond any representable magnitude.
    long long exponent = 0;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        out.push_back('e');
        bool expNegative = false;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
            expNegative = s[pos] == '-';
            if (expNegative)
                out.push_back('-');
            ++pos;
        }
        std::size_t expStart = pos;
        while (pos < s.size() && isDigit(s[pos])) {
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (s[pos] - '0');
            out.push_back(s[pos]);
            ++pos;
        }
        if (pos == expStart)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    if (pos != s.size())
        return std::nullopt;

    out.magnitude =
        (wholeSignificant > 0 ? wholeSignificant - 1 : -(fracLeadingZeros + 1)) + exponent;
    return out;
}

template <typename T> std::optional<T> convert(std::string_view text, Points points) {
    // Room for the normalised form: on the stack for any number a box holds, on
    // the heap for a longer text, whose every digit still counts.
    std::array<char, 64> small;
    std::string large;
    char* ascii = small.data();
    if (text.size() > small.size()) {
        large.resize(text.size());
        ascii = large.data();
    }
    std::optional<Normalised> n = normalise(text, points, ascii);
    if (!n)
        return std::nullopt;
    if (n->allZero)
        return n->negative ? -T(0) : T(0);
    T value{};
    const char* first = n->ascii;
    const char* last = first + n->length;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (n->magnitude < 0)
            return n->negative ? -T(0) : T(0); // underflow is not a failure
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<float> DammiFloat(std::string_view text) {
    // Every point becomes a decimal comma, so no point is ever a thousands separator here.
    return convert<float>(text, Points::DecimalComma);
}

std::optional<double> decimalDouble(std::string_view text) {
    return convert<double>(text, Points::DecimalComma);
}

std::optional<double> plainDouble(std::string_view text) {
    return convert<double>(text, Points::ThousandsSeparator);
}

std::optional<double> loopLimit(std::string_view text) {
    std::optional<double> value = plainDouble(text);
    if (!value)
        return std::nullopt;
    return std::floor(*value);
}

namespace {

template <typename T> std::string formatSeven(T value) {
    if (value == T(0) || !std::isfinite(value))
        return value == T(0) ? "0" : std::string();

    // Scientific form with 7 significant digits, rounded from the exact value:
    // "d.dddddde+XX", after a sign.
    char sci[32];
    const char* const end =
        std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 6).ptr;
    const bool negative = sci[0] == '-';
    const char* const mantissa = sci + (negative ? 1 : 0);
    int exponent = 0;
    const char* const e = mantissa + 8;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);

    // The seven digits without the point, and without trailing zeros.
    char digits[7];
    digits[0] = mantissa[0];
    std::memcpy(digits + 1, mantissa + 2, 6);
    std::size_t count = sizeof digits;
    while (count > 1 && digits[count - 1] == '0')
        --count;

    char out[32];
    std::size_t length = 0;
    auto put = [&](char c) { out[length++] = c; };
    auto putDigits = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            put(digits[i]);
    };
    if (negative)
        put('-');
    if (exponent >= -4 && exponent < 7) {
        if (exponent < 0) {
            put('0');
            put(',');
            for (int i = 0; i < -exponent - 1; ++i)
                put('0');
            putDigits(0, count);
        } else {
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            putDigits(0, std::min(count, whole));
            for (std::size_t i = count; i < whole; ++i)
                put('0');
            if (count > whole) {
                put(',');
                putDigits(whole, count);
            }
        }
        return std::string(out, length);
    }
    put(digits[0]);
    if (count > 1) {
        put(',');
        putDigits(1, count);
    }
    put('E');
    put(exponent < 0 ? '-' : '+');
    const int absExp = exponent < 0 ? -exponent : exponent;
    if (absExp < 10)
        put('0');
    length =
        static_cast<std::size_t>(std::to_chars(out + length, out + sizeof out, absExp).ptr - out);
    return std::string(out, length);
}

} // namespace

std::string formatSingle(float value) {
    return formatSeven(value);
}

std::string formatDouble(double value) {
    return formatSeven(value);
}

} // namespace brivanto
