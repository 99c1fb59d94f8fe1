// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary text through the number conversions, and every finite single
// through the result's text form and back.

#include "calc/Numbers.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace brivanto;

namespace {

// The single nearest to f rounded to 7 significant digits, by the C library in
// the "C" locale: a reference that shares no code with the caption's formatting.
float roundedTo7Digits(float f) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(f));
    return std::strtof(buf, nullptr);
}

void checkRoundTrip(float f) {
    if (!std::isfinite(f))
        return;
    const std::string text = formatSingle(f);
    const std::optional<float> back = DammiFloat(text);
    if (!back) {
        std::fprintf(stderr, "caption %s of %a does not read back\n", text.c_str(),
                     static_cast<double>(f));
        std::abort();
    }
    // By value: the caption of -0 is "0", which reads back as +0.
    const float expected = roundedTo7Digits(f);
    if (*back != expected) {
        std::fprintf(stderr, "caption %s of %a reads back as %a, not %a\n", text.c_str(),
                     static_cast<double>(f), static_cast<double>(*back),
                     static_cast<double>(expected));
        std::abort();
    }
}

std::string pointsAsCommas(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '.')
            c = ',';
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::optional<float> single = DammiFloat(text);
    if (single) {
        if (!std::isfinite(*single))
            std::abort();
        checkRoundTrip(*single);
    }
    // A typed point is a decimal comma, whatever surrounds it.
    const std::optional<float> withCommas = DammiFloat(pointsAsCommas(text));
    if (single.has_value() != withCommas.has_value() ||
        (single &&
         std::bit_cast<std::uint32_t>(*single) != std::bit_cast<std::uint32_t>(*withCommas)))
        std::abort();

    const std::optional<double> plain = plainDouble(text);
    if (plain && !std::isfinite(*plain))
        std::abort();
    const std::optional<double> limit = loopLimit(text);
    if (limit.has_value() != plain.has_value() || (limit && *limit != std::floor(*plain)))
        std::abort();

    // Any four bytes are a single's bit pattern, so every input tries one.
    if (size >= 4) {
        std::uint32_t bits;
        std::memcpy(&bits, data, sizeof bits);
        checkRoundTrip(std::bit_cast<float>(bits));
    }
    return 0;
}
