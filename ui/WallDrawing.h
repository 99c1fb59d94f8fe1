#pragma once
// The picture on the main window's surface: the static drawing around the
// wall and the visible bars of the cross-section.

#include "Sketch.h"

#include <QColor>
#include <QRect>
#include <QRegion>
#include <QSize>

class QPainter;

namespace brivanto {

// The pixels a bar's outline spans on a surface of the given size. A bar's
// edges are rounded to whole pixels, so that bars laid edge to edge share a
// boundary; a bar narrower than a pixel still spans one column, and edges far
// off the surface are held just outside it.
QRect barPixels(const Bar& bar, const QSize& surface);

// What must be painted again when the sketch goes from `before` to `after`:
// the outlines of the bars that moved, changed size, appeared or went.
QRegion sketchChange(const Sketch& before, const Sketch& after, const QSize& surface);

// Unfilled one-pixel outlines in `ink`; whatever lies beneath shows through.
// Only what meets `area` is drawn; the painter's clip does the rest.
void drawWall(QPainter& painter, const Sketch& sketch, const QColor& ink, const QRect& area);

} // namespace brivanto
