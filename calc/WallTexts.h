#pragma once
// The texts of the main window's inputs, exactly as typed.

#include <array>
#include <string>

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

} // namespace brivanto
