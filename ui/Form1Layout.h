// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as designed: every control with its position and size in
// twips, its caption, font and look, and its tab index. Read it against the
// window's description line by line; Form1 builds itself from it.

#include "ui/Twips.h"

#include <QRect>

#include <array>
#include <span>

namespace brivanto::layout {

// The tables are laid out by hand, a control a line, to be read against the design.
// clang-format off

inline constexpr int kClientWidth = 7860;  // 524 pixels
inline constexpr int kClientHeight = 8175; // 545 pixels

enum class Kind { Label, TextBox, ComboBox, Button };

// How a control looks beyond its font; anything not listed is the platform's default.
enum Look : unsigned {
    Plain = 0,
    Transparent = 1 << 0,     // a label that paints only its text
    RightAligned = 1 << 1,
    Disabled = 1 << 2,
    WordWrap = 1 << 3,        // a button caption wrapped within the button
    Borderless = 1 << 4,
    ButtonFaceBack = 1 << 5,  // system button-face background
    RedText = 1 << 6,
    WindowBack = 1 << 7,      // system window-background colour
    SingleBorder = 1 << 8,
    Bold = 1 << 9,
    ElideLeft = 1 << 10,      // a label that shows the end of a text too long for it
};

// Font sizes in points of "Times New Roman"; 0 is the window's default font.
inline constexpr const char* kFontFamily = "Times New Roman";

// The window's default font, for the controls above with no size of their
// own: a small dialog font, since their heights (15 to 21 pixels) are made
// for one. Arial at 8 points has the widths of the classic 8-point dialog
// face and is everywhere: Windows has it, as it has Times New Roman, and on
// Linux fontconfig stands Liberation Sans and Liberation Serif in for them. The
// platform's general font is too wide here: the legends would be cut off.
inline constexpr const char* kDialogFontFamily = "Arial";
inline constexpr double kDialogFontPoints = 8;

struct Control {
    const char* name;
    Kind kind;
    int left, top, width, height; // twips, from the client area's top-left corner
    const char* text;             // caption or initial text, UTF-8
    double points;
    unsigned look;
    int tabIndex;
};

// Controls placed directly on the window, from top to bottom, each standing
// above those before it; Label3 is the "Q" of the heat-flow arrow. "PERDITE = "
// reaches a pixel into the result's box, whose border stands above it. Label11
// and Label10 are control arrays of the one member 0, named like the panels'
// arrays.
inline constexpr Control kControls[] = {
    {"Label5", Kind::Label, 450, 1350, 1935, 225, "Temperatura Abitazione", 0, Plain, 5},
    {"Label1", Kind::Label, 960, 1800, 375, 345, "T1=", 12, Transparent, 4},
    {"TT1", Kind::TextBox, 1530, 1800, 585, 345, "20", 12, RightAligned, 3},
    {"Label2", Kind::Label, 3540, 1830, 375, 345, "T2=", 12, Transparent, 0},
    {"TT2", Kind::TextBox, 4050, 1830, 585, 345, "5", 12, RightAligned, 1},
    {"Label6", Kind::Label, 4680, 1860, 1695, 225, "Temperatura Esterna", 0, Plain, 6},
    {"TMqP", Kind::TextBox, 3990, 2430, 645, 345, "27", 12, RightAligned, 7},
    {"Label8", Kind::Label, 3510, 2460, 435, 345, "m2=", 12, Transparent, 8},
    {"Label9", Kind::Label, 4710, 2520, 1665, 255, "Metri quadrati parete", 0, Plain, 9},
    {"Combo1", Kind::ComboBox, 5040, 2880, 885, 315, "1", 0, Plain, 10},
    {"Label13", Kind::Label, 3480, 2910, 1515, 345, "n. Strati Parete=", 12, Transparent, 11},
    {"Label15", Kind::Label, 3510, 3690, 1515, 285, "PERDITE = ", 14.25, RedText, 52},
    {"LPerdite", Kind::Label, 5010, 3660, 1395, 375, "0 W", 12,
     RedText | WindowBack | SingleBorder | RightAligned | ElideLeft, 53},
    {"Label11_0", Kind::Label, 180, 4320, 4395, 255, "Sp (cm)= Spessore  parete", 0, Plain, 49},
    {"Label10_0", Kind::Label, 150, 4620, 4365, 255,
     "Lamba (W/m K)= Conduttività termica materiale della parete", 0, Plain, 48},
    {"Command3", Kind::Button, 6600, 5130, 1215, 1005, "Consulta Lamba Materiali", 12, WordWrap, 54},
    {"Command1", Kind::Button, 6600, 6180, 1215, 945, "Salva Dati", 12, Disabled, 50},
    {"Command2", Kind::Button, 6600, 7170, 1215, 945, "CHIUDI", 12, Plain, 51},
    {"Label3", Kind::Label, 3870, 1170, 225, 345, "Q", 12, Transparent | Bold, 2},
};

// The six layer panels, two columns of three; the second row is not level.
struct Panel {
    int left, top, width, height;
    int tabIndex;
};
inline constexpr std::array<Panel, 6> kPanels{{
    {60, 5040, 3225, 1035, 12},
    {3300, 5040, 3225, 1035, 18},
    {60, 6090, 3225, 1035, 24},
    {3300, 6120, 3225, 1035, 30},
    {60, 7110, 3225, 1035, 36},
    {3300, 7110, 3225, 1035, 42},
}};

// Controls inside panel i, relative to the panel; where a value is -1 the
// panel's own row in kPanelRows gives it.
enum class PanelId { Label14, Label7, TLamda, Label12, TSp, TMateriale };
struct PanelControl {
    PanelId id;
    const char* name;
    Kind kind;
    int left, top, width, height;
    const char* text; // "%1" is the layer number
    double points;
    unsigned look;
};
inline constexpr PanelControl kPanelControls[] = {
    {PanelId::Label14, "Label14", Kind::Label, 90, 360, 1005, 345, "%1° STRATO", 9.75, Transparent},
    {PanelId::Label7, "Label7", Kind::Label, 1230, 210, 945, 345, "Lamda=", 12, Transparent},
    {PanelId::TLamda, "TLamda", Kind::TextBox, 2310, 150, 825, 345, "0.1", 12, RightAligned},
    {PanelId::Label12, "Label12", Kind::Label, 1230, -1, 1065, 345, "Sp=", 12, Transparent},
    {PanelId::TSp, "TSp", Kind::TextBox, 2310, -1, 825, 345, "10", 12, RightAligned},
    {PanelId::TMateriale, "TMateriale", Kind::TextBox, -1, 810, -1, 165, "Materiale", 8.25,
     Borderless | ButtonFaceBack},
};

struct PanelRow {
    int label12Top, tspTop, materialeLeft, materialeWidth;
    // tab indices of TSp, TLamda, Label12, Label7, Label14, TMateriale
    int tabTSp, tabTLamda, tabLabel12, tabLabel7, tabLabel14, tabTMateriale;
};
inline constexpr std::array<PanelRow, 6> kPanelRows{{
    {540, 540, 120, 2085, 13, 14, 15, 16, 17, 55},
    {540, 510, 30, 2235, 20, 19, 23, 22, 21, 56},
    {540, 510, 90, 1395, 25, 26, 27, 28, 29, 57},
    {510, 510, 30, 2265, 32, 31, 35, 34, 33, 58},
    {540, 510, 30, 2145, 37, 38, 39, 40, 41, 59},
    {510, 510, 30, 2235, 44, 43, 47, 46, 45, 60},
}};

// The bars of the wall sketch at design; only bar 0's left and top and the
// common height outlast the load step.
struct Rect {
    int left, top, width, height;
};
inline constexpr std::array<Rect, 6> kBars{{
    {2670, 930, 105, 3225},
    {2760, 900, 105, 3225},
    {2880, 960, 75, 3225},
    {2910, 900, 105, 3225},
    {3000, 900, 105, 3225},
    {3090, 900, 105, 3225},
}};

// The static drawing: the heat-flow arrow (shaft Shape2, head Line3-Line5),
// the sloping band over the wall (Line2, Line6, Line7) and the dividing Line1.
inline constexpr Rect kShape2{2580, 1230, 645, 195};
struct Line {
    const char* name;
    int x1, y1, x2, y2;
};
inline constexpr Line kLines[] = {
    {"Line5", 3210, 1170, 3210, 1500},
    {"Line3", 3210, 1140, 3750, 1290},
    {"Line4", 3210, 1500, 3750, 1320},
    {"Line2", 0, 90, 3630, 1140},
    {"Line6", 30, 0, 3630, 1020},
    {"Line7", 3630, 1140, 3600, 990},
    {"Line1", 0, 4140, 7860, 4140},
};

// clang-format on

} // namespace brivanto::layout
