// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary texts in every input of the heat-loss computation: one text per
// line, in the order count, six thicknesses, six conductivities, T1, T2, area;
// inputs past the last line keep the window's initial texts.

#include "calc/HeatLoss.h"
#include "calc/Numbers.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace brivanto;

namespace {

WallTexts textsFrom(std::string_view input) {
    WallTexts texts;
    std::string* fields[] = {
        &texts.count,        &texts.thickness[0], &texts.thickness[1], &texts.thickness[2],
        &texts.thickness[3], &texts.thickness[4], &texts.thickness[5], &texts.lambda[0],
        &texts.lambda[1],    &texts.lambda[2],    &texts.lambda[3],    &texts.lambda[4],
        &texts.lambda[5],    &texts.t1,           &texts.t2,           &texts.area};
    for (std::string* field : fields) {
        if (input.empty())
            break;
        const std::size_t end = input.find('\n');
        *field = std::string(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    return texts;
}

bool same(const std::optional<HeatLoss>& a, const std::optional<HeatLoss>& b) {
    if (a.has_value() != b.has_value())
        return false;
    return !a || (std::bit_cast<std::uint32_t>(a->flow) == std::bit_cast<std::uint32_t>(b->flow) &&
                  std::bit_cast<std::uint32_t>(a->resistance) ==
                      std::bit_cast<std::uint32_t>(b->resistance));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const WallTexts texts = textsFrom(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::optional<HeatLoss> loss = computeHeatLoss(texts);
    const std::string caption = lossCaption(loss);

    if (!loss) {
        if (!caption.empty())
            std::abort();
        return 0;
    }
    if (!std::isfinite(loss->flow) || !std::isfinite(loss->resistance))
        std::abort();
    if (caption != formatSingle(loss->flow) + " W")
        std::abort();

    // A result means every text it read was a number, and at most six layers.
    const std::optional<double> count = loopLimit(texts.count);
    if (!count || *count > kMaxLayers)
        std::abort();
    if (!DammiFloat(texts.t1) || !DammiFloat(texts.t2) || !DammiFloat(texts.area))
        std::abort();

    // The boxes of the layers above the count are never read.
    WallTexts unread = texts;
    for (int i = *count < 0 ? 0 : static_cast<int>(*count); i < kMaxLayers; ++i) {
        unread.thickness[static_cast<std::size_t>(i)] = "abc";
        unread.lambda[static_cast<std::size_t>(i)] = "";
    }
    if (!same(loss, computeHeatLoss(unread)))
        std::abort();
    return 0;
}
