#include "calc/Numbers.h"

#include "text/Characters.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace brivanto {
namespace {

enum class Points { DecimalComma, ThousandsSeparator };

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// A number text taken apart: the significant digits go into `ascii` in the
// form std::from_chars reads ("-123.45e-6"), and `magnitude` estimates the
// decimal exponent of the value so that an out-of-range result can be told
// apart as an overflow (fails) or an underflow (becomes zero).
struct Normalised {
    std::string ascii;
    bool negative = false;
    bool allZero = true;
    long long magnitude = 0;
};

std::optional<Normalised> normalise(std::string_view text, Points points) {
    std::string_view s = text::trimBlanks(text);
    Normalised out;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        out.negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (out.negative)
        out.ascii.push_back('-');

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
            out.ascii.push_back(c);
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
        out.ascii.push_back('.');
        while (pos < s.size() && isDigit(s[pos])) {
            anyDigit = true;
            if (out.allZero) {
                if (s[pos] == '0')
                    ++fracLeadingZeros;
                else
                    out.allZero = false;
            }
            out.ascii.push_back(s[pos]);
            ++pos;
        }
    }
    if (!anyDigit)
        return std::nullopt;

    // Exponent; its value saturates, far beyond any representable magnitude.
    long long exponent = 0;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        out.ascii.push_back('e');
        bool expNegative = false;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
            expNegative = s[pos] == '-';
            if (expNegative)
                out.ascii.push_back('-');
            ++pos;
        }
        std::size_t expStart = pos;
        while (pos < s.size() && isDigit(s[pos])) {
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (s[pos] - '0');
            out.ascii.push_back(s[pos]);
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
    std::optional<Normalised> n = normalise(text, points);
    if (!n)
        return std::nullopt;
    if (n->allZero)
        return n->negative ? -T(0) : T(0);
    T value{};
    const char* first = n->ascii.data();
    const char* last = first + n->ascii.size();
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

    // Scientific form with 7 significant digits, rounded from the exact value.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
    std::string_view sci(buf, static_cast<std::size_t>(end - buf));

    bool negative = sci.front() == '-';
    if (negative)
        sci.remove_prefix(1);
    std::string digits;
    digits.push_back(sci[0]);
    digits.append(sci.substr(2, 6));
    std::size_t ePos = sci.find('e');
    int exponent = 0;
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= -4 && exponent < 7) {
        if (exponent < 0) {
            out += "0,";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits;
                out.append(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole);
                out += ',';
                out += digits.substr(whole);
            }
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += ',';
        out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    int absExp = exponent < 0 ? -exponent : exponent;
    if (absExp < 10)
        out += '0';
    out += std::to_string(absExp);
    return out;
}

} // namespace

std::string formatSingle(float value) {
    return formatSeven(value);
}

std::string formatDouble(double value) {
    return formatSeven(value);
}

} // namespace brivanto
