// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture on the main window's surface: the static drawing around the
// wall and the visible bars of the cross-section. It needs a painter only, so
// that a window, a printer or a PDF page can show the same drawing.

#include "calc/Sketch.h"

#include <QColor>
#include <QRect>
#include <QSize>

class QPainter;

namespace brivanto {

// The window's drawing surface in pixels, the client area below the menu bar.
QSize drawingSurface();

// The pixels a bar's outline spans on a surface of the given size. A bar's
// edges are rounded to whole pixels, so that bars laid edge to edge share a
// boundary; a bar narrower than a pixel still spans one column, and edges far
// off the surface are held just outside it.
QRect barPixels(const Bar& bar, const QSize& surface);

// What must be painted again when the sketch goes from `before` to `after`:
// the smallest rectangle around the outlines of the bars that moved, changed
// size, appeared or went; empty when none did.
QRect sketchChange(const Sketch& before, const Sketch& after, const QSize& surface);

// Draws the static drawing and the visible bars as unfilled one-pixel outlines
// in `ink`, in the window's pixel coordinates, over whatever the painter's
// device already shows; with a clip set, only the lines it may show. The
// painter's transform scales it for other outputs; its lines then scale with
// it, as thick as a window's borders.
void draw(QPainter& painter, const Sketch& sketch, const QColor& ink);

} // namespace brivanto
