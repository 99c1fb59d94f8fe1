#pragma once
// The picture on the main window's surface: the static drawing around the
// wall and the visible bars of the cross-section.

#include "Sketch.h"

#include <QColor>

class QPainter;

namespace brivanto {

// Unfilled one-pixel outlines in `ink`; whatever lies beneath shows through.
// A bar's edges are rounded to whole pixels, so that bars laid edge to edge
// share a boundary; a bar narrower than a pixel still shows as one column,
// and what falls outside the painted surface is clipped away.
void drawWall(QPainter& painter, const Sketch& sketch, const QColor& ink);

} // namespace brivanto
