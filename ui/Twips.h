// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Design positions and sizes are in twips; the windows measure in pixels.

#include <QRect>

namespace brivanto {

inline constexpr int kTwipsPerPixel = 15; // 96 dots per inch
constexpr int px(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr QRect pxRect(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

} // namespace brivanto
