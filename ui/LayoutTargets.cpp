// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the windows' design in pixels for the checks that drive the built
// program from outside (scripts/check-windows, packaging/windows/resultshot.py,
// the end-to-end test): where to click, what to crop from a screenshot. Every
// figure comes from the layout table, as the window's own geometry does, so the
// checks follow the design when it moves.
//
//   brivanto_layout_targets OUT
//
// OUT holds shell assignments, one a line, which a shell script sources and
// Python or C++ read as NAME=VALUE: a control's rectangle as "LEFT TOP WIDTH
// HEIGHT" in pixels from the client area's top-left corner, below the menu bar.

#include "ui/Form1Layout.h"
#include "ui/Form2Layout.h"
#include "ui/Twips.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace brivanto;
using namespace brivanto::layout;

std::string rect(const QRect& r) {
    return "'" + std::to_string(r.left()) + " " + std::to_string(r.top()) + " " +
           std::to_string(r.width()) + " " + std::to_string(r.height()) + "'";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: brivanto_layout_targets OUT\n", stderr);
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "# The main window's controls in pixels, from the client area's top-left corner\n"
           "# (below the menu bar): LEFT TOP WIDTH HEIGHT. Written from ui/Form1Layout.h by\n"
           "# brivanto_layout_targets.\n";
    out << "client_width=" << px(kClientWidth) << "\n";
    out << "client_height=" << px(kClientHeight) << "\n";
    for (const Line& line : kLines)
        if (line.y1 == line.y2) // the dividing line, across the window
            out << line.name << "_row=" << px(line.y1) << "\n";
    for (const Control& c : kControls)
        out << c.name << "=" << rect(pxRect(c.left, c.top, c.width, c.height)) << "\n";
    // A panel's controls stand in the panel: their corner is the panel's plus
    // their own, each in whole pixels. Those whose place varies by panel
    // (-1 in the table) are not written.
    for (std::size_t i = 0; i < kPanels.size(); ++i) {
        const Panel& panel = kPanels[i];
        const QRect frame = pxRect(panel.left, panel.top, panel.width, panel.height);
        out << "Frame1_" << i << "=" << rect(frame) << "\n";
        for (const PanelControl& c : kPanelControls) {
            if (c.left < 0 || c.top < 0 || c.width < 0)
                continue;
            out << c.name << "_" << i << "="
                << rect(pxRect(c.left, c.top, c.width, c.height).translated(frame.topLeft()))
                << "\n";
        }
    }
    // The catalogue window's own controls, prefixed with its name.
    out << "Form2_client_width=" << px(form2layout::kClientWidth) << "\n";
    out << "Form2_client_height=" << px(form2layout::kClientHeight) << "\n";
    for (const form2layout::Control& c : form2layout::kControls)
        if (c.container == form2layout::In::Form2)
            out << "Form2_" << c.name << "=" << rect(pxRect(c.left, c.top, c.width, c.height))
                << "\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "brivanto_layout_targets: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
