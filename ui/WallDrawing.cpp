#include "ui/WallDrawing.h"

#include "ui/Form1Layout.h"

#include <QImage>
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

// The pixels of the static drawing's straight lines, as a cosmetic pen draws
// them, read back once as runs, row by row: copied at every paint they cost a
// few instructions a row where a stroke costs thousands.
std::vector<WallPicture::Run> lineRuns() {
    using namespace layout;
    std::vector<WallPicture::Run> runs;
    for (const Line& line : kLines) {
        const QPoint a(px(line.x1), px(line.y1));
        const QPoint b(px(line.x2), px(line.y2));
        // With a margin: a stroke that meets the edge of its device loses pixels.
        const QRect box = QRect(a, b).normalized().adjusted(-2, -2, 2, 2);
        QImage image(box.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QPen pen(Qt::black);
            pen.setWidth(0); // cosmetic: exactly one pixel
            painter.setPen(pen);
            painter.translate(-box.topLeft());
            painter.drawLine(a, b);
        }
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width();) {
                if (qGray(row[x]) >= 128) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < image.width() && qGray(row[x]) < 128)
                    ++x;
                runs.push_back({box.top() + y, box.left() + start, x - start});
            }
        }
    }
    // By row, so that a band finds its runs by a search.
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    return runs;
}

// A band of the surface in an image of its own: `origin` is the surface pixel
// at the image's top left.
class Band {
public:
    Band(QImage& image, QPoint origin)
        : bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()),
          height_(image.height()), origin_(origin) {}

    // Sets every pixel of `r` (surface coordinates) that the band holds. Most
    // runs of the static lines lie outside a band, so the test is plain
    // arithmetic rather than a rectangle's intersection, which is out of line.
    void fill(const QRect& r, QRgb colour) {
        const int left = std::max(r.left() - origin_.x(), 0);
        const int right = std::min(r.left() - origin_.x() + r.width(), width_);
        const int top = std::max(r.top() - origin_.y(), 0);
        const int bottom = std::min(r.top() - origin_.y() + r.height(), height_);
        if (left >= right || top >= bottom)
            return;
        uchar* line = bits_ + std::ptrdiff_t(top) * stride_;
        uchar* const end = bits_ + std::ptrdiff_t(bottom) * stride_;
        if (right - left == 1) {
            // An edge of a bar: one pixel a row, most of what a sketch costs.
            for (; line != end; line += stride_)
                reinterpret_cast<QRgb*>(line)[left] = colour;
            return;
        }
        for (; line != end; line += stride_)
            std::fill_n(reinterpret_cast<QRgb*>(line) + left, right - left, colour);
    }

    // The outline of `r`: its first and last row and column.
    void outline(const QRect& r, QRgb colour) {
        if (r.right() < origin_.x() || r.left() >= origin_.x() + width_ ||
            r.bottom() < origin_.y() || r.top() >= origin_.y() + height_)
            return;
        fill(QRect(r.left(), r.top(), r.width(), 1), colour);
        fill(QRect(r.left(), r.bottom(), r.width(), 1), colour);
        fill(QRect(r.left(), r.top(), 1, r.height()), colour);
        fill(QRect(r.right(), r.top(), 1, r.height()), colour);
    }

private:
    uchar* bits_;
    qsizetype stride_;
    int width_, height_;
    QPoint origin_;
};

// The scratch image's size in pixels, 128 KiB: enough for the bars' whole
// height in one band when the wall is narrow, while a whole repaint at start
// needs no more memory than a keystroke's.
constexpr int kScratchPixels = 32 * 1024;

} // namespace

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

void WallPicture::draw(QPainter& painter, const Sketch& sketch, const QSize& surface,
                       const QBrush& ground, const QColor& ink, const QRect& area) {
    using namespace layout;
    const QRect todo = area.intersected(QRect(QPoint(0, 0), surface));
    if (todo.isEmpty())
        return;
    if (lines_.empty())
        lines_ = lineRuns();
    scratch_.resize(kScratchPixels);
    // The area is drawn a band of rows at a time into an opaque image, each
    // band copied out whole. Outlines are written straight into its pixels:
    // filled through a painter, a one-pixel column costs a call for every row.
    const int rows = std::clamp(kScratchPixels / todo.width(), 1, todo.height());
    QImage scratch(reinterpret_cast<uchar*>(scratch_.data()), todo.width(), rows,
                   todo.width() * int(sizeof(QRgb)), QImage::Format_RGB32);
    const QRgb inkPixel = ink.rgb();
    const QRect shaft = pxRect(kShape2.left, kShape2.top, kShape2.width, kShape2.height);
    for (int top = todo.top(); top <= todo.bottom(); top += rows) {
        const QRect band(todo.left(), top, todo.width(), std::min(rows, todo.bottom() + 1 - top));
        if (ground.style() == Qt::SolidPattern) {
            scratch.fill(ground.color());
        } else {
            QPainter scratchPainter(&scratch);
            scratchPainter.fillRect(scratch.rect(), ground);
        }
        Band pixels(scratch, band.topLeft());
        const auto first = std::lower_bound(lines_.begin(), lines_.end(), band.top(),
                                            [](const Run& run, int y) { return run.y < y; });
        for (auto run = first; run != lines_.end() && run->y <= band.bottom(); ++run)
            pixels.fill(QRect(run->x, run->y, run->width, 1), inkPixel);
        pixels.outline(shaft, inkPixel);
        for (std::size_t i = 0; i < sketch.bars.size(); ++i) {
            if (sketch.visible[i])
                pixels.outline(barPixels(sketch.bars[i], surface), inkPixel);
        }
        painter.drawImage(band.topLeft(), scratch, QRect(QPoint(0, 0), band.size()));
    }
}

} // namespace brivanto
