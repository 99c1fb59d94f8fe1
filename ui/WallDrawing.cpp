#include "WallDrawing.h"

#include "Form1Layout.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brivanto {
namespace {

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

// An outline covering the columns and rows of `r`, as four solid strips: the
// same pixels as a cosmetic pen, for a fraction of the cost.
void outline(QPainter& painter, const QRect& r, const QColor& ink) {
    if (r.isEmpty())
        return;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), ink);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ink);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), ink);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), ink);
}

QRegion outlineRegion(const QRect& r) {
    return QRegion(r).subtracted(QRegion(r.adjusted(1, 1, -1, -1)));
}

} // namespace

QRect barPixels(const Bar& bar, const QSize& surface) {
    const double left = bar.left;
    const double top = bar.top;
    const Span columns = pixels(left, left + static_cast<double>(bar.width), surface.width());
    const Span rows = pixels(top, top + static_cast<double>(bar.height), surface.height());
    return {columns.first, rows.first, columns.count, rows.count};
}

QRegion sketchChange(const Sketch& before, const Sketch& after, const QSize& surface) {
    QRegion changed;
    for (std::size_t i = 0; i < after.bars.size(); ++i) {
        const QRect was = before.visible[i] ? barPixels(before.bars[i], surface) : QRect();
        const QRect is = after.visible[i] ? barPixels(after.bars[i], surface) : QRect();
        if (was == is)
            continue;
        if (!was.isEmpty())
            changed += outlineRegion(was);
        if (!is.isEmpty())
            changed += outlineRegion(is);
    }
    return changed;
}

void drawWall(QPainter& painter, const Sketch& sketch, const QColor& ink, const QRect& area) {
    using namespace layout;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ink);
    pen.setWidth(0); // cosmetic: exactly one pixel
    painter.setPen(pen);

    const QRect shaft = pxRect(kShape2.left, kShape2.top, kShape2.width, kShape2.height);
    if (shaft.intersects(area))
        outline(painter, shaft, ink);
    for (const Line& line : kLines) {
        const QPoint a(px(line.x1), px(line.y1));
        const QPoint b(px(line.x2), px(line.y2));
        if (QRect(a, b).normalized().adjusted(0, 0, 1, 1).intersects(area))
            painter.drawLine(a, b);
    }

    const QSize surface =
        painter.device() ? QSize(painter.device()->width(), painter.device()->height()) : QSize();
    for (std::size_t i = 0; i < sketch.bars.size(); ++i) {
        if (!sketch.visible[i])
            continue;
        const QRect bar = barPixels(sketch.bars[i], surface);
        if (bar.intersects(area))
            outline(painter, bar, ink);
    }
    painter.restore();
}

} // namespace brivanto
