// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WallDrawing.h"

#include "ui/Form1Layout.h"

#include <QPainter>
#include <QPen>
#include <QRegion>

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

// Where a line through pixel (x, y) runs. A pen of at most one device pixel
// is stroked through whole coordinates as through pixels' centres; a wider
// one, on a scaled painter, covers the pixel only when it runs through the
// pixel's middle. Either way every line covers whole pixels of the window,
// in step with the widgets' borders. Only what the painter's clip may show is
// drawn at all.
class Grid {
public:
    explicit Grid(const QPainter& painter) {
        const QLineF unit = painter.deviceTransform().map(QLineF(0, 0, 1, 0));
        offset_ = unit.length() > 1.0 ? 0.5 : 0.0;
        if (painter.hasClipping())
            clip_ = painter.clipRegion();
    }
    QPointF at(int x, int y) const { return {x + offset_, y + offset_}; }

    // Whether any of the pixels from `a` to `b` may show: a stroke is paid
    // for all along its length, however little of it the clip lets through.
    bool shows(QPoint a, QPoint b) const {
        return clip_.isEmpty() || clip_.intersects(QRect(a, b).normalized());
    }

    // The outline of the pixels of `r`: its first and last row and column,
    // filled as strips of whole pixels. A keystroke repaints a dozen tall bar
    // edges, and a fill costs a fraction of a stroke of the same pixels.
    void outline(QPainter& painter, const QRect& r) const {
        if (!shows(r.topLeft(), r.bottomRight()))
            return;
        const QColor ink = painter.pen().color();
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), ink);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ink);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), ink);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), ink);
    }

private:
    double offset_ = 0.0;
    QRegion clip_; // empty: everything may show
};

} // namespace

QSize drawingSurface() {
    return {px(layout::kClientWidth), px(layout::kClientHeight)};
}

QRect barPixels(const Bar& bar, const QSize& surface) {
    const double left = bar.left;
    const double top = bar.top;
    const Span columns = pixels(left, left + static_cast<double>(bar.width), surface.width());
    const Span rows = pixels(top, top + static_cast<double>(bar.height), surface.height());
    return {columns.first, rows.first, columns.count, rows.count};
}

QRect sketchChange(const Sketch& before, const Sketch& after, const QSize& surface) {
    QRect changed;
    for (std::size_t i = 0; i < after.bars.size(); ++i) {
        const QRect was = before.visible[i] ? barPixels(before.bars[i], surface) : QRect();
        const QRect is = after.visible[i] ? barPixels(after.bars[i], surface) : QRect();
        if (was != is)
            changed = changed.united(was).united(is);
    }
    return changed;
}

void draw(QPainter& painter, const Sketch& sketch, const QColor& ink) {
    using namespace layout;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ink, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const Grid grid(painter);
    for (const Line& line : kLines) {
        const QPoint a(px(line.x1), px(line.y1)), b(px(line.x2), px(line.y2));
        if (grid.shows(a, b))
            painter.drawLine(grid.at(a.x(), a.y()), grid.at(b.x(), b.y()));
    }
    grid.outline(painter, pxRect(kShape2.left, kShape2.top, kShape2.width, kShape2.height));
    const QSize surface = drawingSurface();
    for (std::size_t i = 0; i < sketch.bars.size(); ++i) {
        if (sketch.visible[i])
            grid.outline(painter, barPixels(sketch.bars[i], surface));
    }
    painter.restore();
}

} // namespace brivanto
