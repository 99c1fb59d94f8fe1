#pragma once
// The picture on the main window's surface: the static drawing around the
// wall and the visible bars of the cross-section.

#include "calc/Sketch.h"

#include <QColor>
#include <QRect>
#include <QSize>

#include <vector>

class QBrush;
class QPainter;

namespace brivanto {

// The pixels a bar's outline spans on a surface of the given size. A bar's
// edges are rounded to whole pixels, so that bars laid edge to edge share a
// boundary; a bar narrower than a pixel still spans one column, and edges far
// off the surface are held just outside it.
QRect barPixels(const Bar& bar, const QSize& surface);

// What must be painted again when the sketch goes from `before` to `after`:
// the smallest rectangle around the outlines of the bars that moved, changed
// size, appeared or went; empty when none did.
QRect sketchChange(const Sketch& before, const Sketch& after, const QSize& surface);

// Paints the main window's surface: the ground, then the static drawing and
// the bars as unfilled one-pixel outlines in the ink colour, so that what lies
// beneath a bar shows through. It keeps what it can reuse from one paint to
// the next: the pixels of the static lines and a small scratch image.
class WallPicture {
public:
    // Every pixel of the surface within `area`.
    void draw(QPainter& painter, const Sketch& sketch, const QSize& surface, const QBrush& ground,
              const QColor& ink, const QRect& area);

    // A horizontal run of pixels of the static lines.
    struct Run {
        int y, x, width;
    };

private:
    std::vector<Run> lines_; // found at the first paint
    std::vector<QRgb> scratch_;
};

} // namespace brivanto
