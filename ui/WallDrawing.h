#pragma once
// The picture on the main window's surface: the static drawing around the
// wall and the visible bars of the cross-section.

#include "Sketch.h"

#include <QColor>

class QPainter;

namespace brivanto {

// Unfilled one-pixel outlines in `ink`; bar positions are rounded to whole
// pixels, and whatever lies beneath shows through.
void drawWall(QPainter& painter, const Sketch& sketch, const QColor& ink);

} // namespace brivanto
