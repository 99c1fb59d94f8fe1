// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-text check that decides a catalogue's encoding, over a large ASCII
// text, against the floor of one memchr pass over the same bytes; and the
// decoding of a large Windows-1252 text of accented letters, against the floor
// of a copy of as many bytes as it makes.

#include "text/Decoding.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

const std::string& asciiText() {
    static const std::string text = [] {
        std::string s;
        while (s.size() < 50u * 1024 * 1024)
            s += "#Materiale di prova\r\n0,0123456789012345678901234567890123456789\r\n";
        return s;
    }();
    return text;
}

void ValidUtf8Ascii50MB(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(brivanto::text::isValidUtf8(asciiText()));
}
BENCHMARK(ValidUtf8Ascii50MB)->Unit(benchmark::kMillisecond);

void MemchrFloor50MB(benchmark::State& state) {
    const std::string& text = asciiText();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::memchr(text.data(), 0x80, text.size()));
}
BENCHMARK(MemchrFloor50MB)->Unit(benchmark::kMillisecond);

void Windows1252Accents16MB(benchmark::State& state) {
    const std::string accents(16u * 1024 * 1024, '\xE0');
    for (auto _ : state) {
        std::string text = accents;
        brivanto::text::decodeInPlace(text, brivanto::text::Encoding::Windows1252);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(Windows1252Accents16MB)->Unit(benchmark::kMillisecond);

void CopyFloor32MB(benchmark::State& state) {
    const std::string accents(16u * 1024 * 1024, '\xE0');
    for (auto _ : state) {
        std::string text = accents;
        std::string out(2 * text.size(), '\0');
        std::memcpy(out.data(), text.data(), text.size());
        std::memcpy(out.data() + text.size(), text.data(), text.size());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(CopyFloor32MB)->Unit(benchmark::kMillisecond);

} // namespace
