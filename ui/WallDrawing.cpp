#include "WallDrawing.h"

#include "Form1Layout.h"

#include <QPainter>

#include <cmath>

namespace brivanto {
namespace {

// An outline covering columns left..left+width-1 and rows top..top+height-1.
void outline(QPainter& painter, int left, int top, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    painter.drawRect(left, top, width - 1, height - 1);
}

int pixel(float value) {
    // Bars far off the surface are clipped; keep the coordinate inside int range.
    const float clamped = std::fmax(-1.0e6f, std::fmin(1.0e6f, value));
    return static_cast<int>(std::lround(clamped));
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

    for (std::size_t i = 0; i < sketch.bars.size(); ++i) {
        if (!sketch.visible[i])
            continue;
        const Bar& bar = sketch.bars[i];
        const int left = pixel(bar.left);
        const int right = pixel(bar.left + bar.width);
        const int top = pixel(bar.top);
        outline(painter, left, top, right - left, pixel(bar.height));
    }
    painter.restore();
}

} // namespace brivanto
