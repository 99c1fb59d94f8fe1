// The whole-text check that decides a catalogue's encoding, over a large ASCII
// text, against the floor of one memchr pass over the same bytes.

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

} // namespace
