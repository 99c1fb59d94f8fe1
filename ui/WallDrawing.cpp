#include "WallDrawing.h"

#include "Form1Layout.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brivanto {
namespace {

// An outline covering columns left..left+width-1 and rows top..top+height-1.
void outline(QPainter& painter, int left, int top, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    painter.drawRect(left, top, width - 1, height - 1);
}

// The whole pixels from `start` to `end`, at least one, with both ends held
// just outside the surface: a bar far off it, or as wide as a single allows,
// then keeps its visible part and its edges off-surface stay unpainted.
struct Span {
    int first;
    int count;
};
Span pixels(double start, double end, int extent) {
    const double low = -1.0;
    const double high = static_cast<double>(extent) + 1.0;
    const double a = std::clamp(std::round(start), low, high);
    const double b = std::clamp(std::round(end), low, high);
    const int first = static_cast<int>(a);
    return {first, std::max(1, static_cast<int>(b) - first)};
}

} // namespace

void drawWall(QPainter& painter, const Sketch& sketch, const QColor& ink) {
    using namespace layout;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ink);
    pen.setWidth(0); // cosmetic: exactly one pixel
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);

    outline(painter, px(kShape2.left), px(kShape2.top), px(kShape2.width), px(kShape2.height));
    for (const Line& line : kLines)
        painter.drawLine(px(line.x1), px(line.y1), px(line.x2), px(line.y2));

    const QPaintDevice* device = painter.device();
    const int surfaceWidth = device ? device->width() : 0;
    const int surfaceHeight = device ? device->height() : 0;
    for (std::size_t i = 0; i < sketch.bars.size(); ++i) {
        if (!sketch.visible[i])
            continue;
        const Bar& bar = sketch.bars[i];
        const double left = bar.left;
        const double top = bar.top;
        const Span columns = pixels(left, left + static_cast<double>(bar.width), surfaceWidth);
        const Span rows = pixels(top, top + static_cast<double>(bar.height), surfaceHeight);
        outline(painter, columns.first, rows.first, columns.count, rows.count);
    }
    painter.restore();
}

} // namespace brivanto
