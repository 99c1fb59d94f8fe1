// SPDX-License-Identifier: GPL-3.0-or-later
// The computation of the result against the text-to-number conversions it must do.

#include "calc/HeatLoss.h"
#include "calc/Numbers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>

namespace {

// Six layers of a real wall, with both decimal separators typed.
brivanto::WallTexts sixLayers() {
    brivanto::WallTexts t;
    t.count = "6";
    t.thickness = {"1.5", "12", "8", "8", "1,5", "2"};
    t.lambda = {"0.7", "0,36", "0.035", "0,36", "0.7", "0.9"};
    t.t1 = "20";
    t.t2 = "0";
    t.area = "15";
    return t;
}

// One measured step each, out of line, so that a profiler finds exactly these.
[[gnu::noinline]] void computation(const brivanto::WallTexts& texts) {
    benchmark::DoNotOptimize(brivanto::computeHeatLoss(texts));
}

[[gnu::noinline]] void computationAndCaption(const brivanto::WallTexts& texts) {
    benchmark::DoNotOptimize(brivanto::lossCaption(brivanto::computeHeatLoss(texts)));
}

[[gnu::noinline]] void fifteenConversions(const brivanto::WallTexts& texts) {
    for (std::size_t i = 0; i < brivanto::kMaxLayers; ++i) {
        benchmark::DoNotOptimize(brivanto::DammiFloat(texts.thickness[i]));
        benchmark::DoNotOptimize(brivanto::DammiFloat(texts.lambda[i]));
    }
    benchmark::DoNotOptimize(brivanto::DammiFloat(texts.t1));
    benchmark::DoNotOptimize(brivanto::DammiFloat(texts.t2));
    benchmark::DoNotOptimize(brivanto::DammiFloat(texts.area));
}

// The floor of a conversion: the comma made a point, then std::from_chars, with
// none of the checks of the Italian format.
[[gnu::noinline]] void fifteenFloorConversions(const brivanto::WallTexts& texts) {
    auto floor = [](const std::string& text) {
        char ascii[64];
        const std::size_t n = std::min(text.size(), sizeof ascii);
        for (std::size_t i = 0; i < n; ++i)
            ascii[i] = text[i] == ',' ? '.' : text[i];
        float value = 0;
        std::from_chars(ascii, ascii + n, value);
        return value;
    };
    for (std::size_t i = 0; i < brivanto::kMaxLayers; ++i) {
        benchmark::DoNotOptimize(floor(texts.thickness[i]));
        benchmark::DoNotOptimize(floor(texts.lambda[i]));
    }
    benchmark::DoNotOptimize(floor(texts.t1));
    benchmark::DoNotOptimize(floor(texts.t2));
    benchmark::DoNotOptimize(floor(texts.area));
}

void Computation6Layers(benchmark::State& state) {
    const brivanto::WallTexts texts = sixLayers();
    for (auto _ : state)
        computation(texts);
}
BENCHMARK(Computation6Layers);

// The same computation and the caption it writes.
void ComputationAndCaption6Layers(benchmark::State& state) {
    const brivanto::WallTexts texts = sixLayers();
    for (auto _ : state)
        computationAndCaption(texts);
}
BENCHMARK(ComputationAndCaption6Layers);

void FifteenConversions(benchmark::State& state) {
    const brivanto::WallTexts texts = sixLayers();
    for (auto _ : state)
        fifteenConversions(texts);
}
BENCHMARK(FifteenConversions);

void FifteenFloorConversions(benchmark::State& state) {
    const brivanto::WallTexts texts = sixLayers();
    for (auto _ : state)
        fifteenFloorConversions(texts);
}
BENCHMARK(FifteenFloorConversions);

} // namespace
