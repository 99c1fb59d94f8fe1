// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue window as designed: every control with its container,
// position and size in twips, its caption and its tab index. Form2 builds itself
// from it at each opening.

#include "ui/Twips.h"

#include <QRect>

namespace brivanto::form2layout {

inline constexpr const char* kTitle = "Form2";
inline constexpr int kClientWidth = 7380;  // 492 pixels
inline constexpr int kClientHeight = 8100; // 540 pixels

// How much of a text the controls lay out: a row shows at most its first 1024
// characters (far wider than the list), a box at most 32767 (the line edit's own
// limit). Longer texts, kept whole in the table, show their beginning.
inline constexpr int kRowCharacters = 1024;
inline constexpr int kBoxCharacters = 32767;

enum class Id { List1, Command2, Frame1, TMateriale, LambaMateriale };
enum class Kind { ListBox, Button, Frame, TextBox };
enum class In { Form2, Frame1 }; // the container the position is relative to

struct Control {
    Id id;
    const char* name;
    Kind kind;
    In container;
    int left, top, width, height; // twips, from the container's top-left corner
    const char* text;             // caption, UTF-8
    int tabIndex;
};

// From top to bottom: the list, the frame with the name box and the narrow
// conductivity box, the full-width "ESCI" button.
inline constexpr Control kControls[] = {
    {Id::List1, "List1", Kind::ListBox, In::Form2, 180, 210, 7155, 6105, "", 0},
    {Id::Command2, "Command2", Kind::Button, In::Form2, 180, 7200, 7155, 705, "ESCI", 1},
    {Id::Frame1, "Frame1", Kind::Frame, In::Form2, 210, 6390, 7125, 705, "", 2},
    {Id::TMateriale, "TMateriale", Kind::TextBox, In::Frame1, 90, 210, 4845, 375, "", 3},
    {Id::LambaMateriale, "LambaMateriale", Kind::TextBox, In::Frame1, 5070, 210, 1935, 375, "", 4},
};

} // namespace brivanto::form2layout
