// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the main window's inputs, exactly as typed.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace brivanto {

inline constexpr int kMaxLayers = 6;

struct WallTexts {
    std::string count = "1"; // layer count, as in the combo box
    std::array<std::string, kMaxLayers> thickness{"10", "10", "10", "10", "10", "10"};    // cm
    std::array<std::string, kMaxLayers> lambda{"0.1", "0.1", "0.1", "0.1", "0.1", "0.1"}; // W/(m K)
    std::string t1 = "20";   // inside temperature
    std::string t2 = "5";    // outside temperature
    std::string area = "27"; // m2
};

// The same texts seen where they are held, such as the cells of a spreadsheet's
// row, so that a computation reads them without copying them. Seen from a
// WallTexts, they are valid as long as it is.
struct WallTextViews {
    std::string_view count;
    std::array<std::string_view, kMaxLayers> thickness;
    std::array<std::string_view, kMaxLayers> lambda;
    std::string_view t1;
    std::string_view t2;
    std::string_view area;

    WallTextViews() = default;
    // Implicit, so that every computation takes the window's texts as they are.
    WallTextViews(const WallTexts& texts)
        : count(texts.count), t1(texts.t1), t2(texts.t2), area(texts.area) {
        for (std::size_t k = 0; k < kMaxLayers; ++k) {
            thickness[k] = texts.thickness[k];
            lambda[k] = texts.lambda[k];
        }
    }
};

} // namespace brivanto
