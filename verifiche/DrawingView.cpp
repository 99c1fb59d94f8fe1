// SPDX-License-Identifier: GPL-3.0-or-later
#include "verifiche/DrawingView.h"

#include "drawings/GlaserDrawing.h"
#include "drawings/Page.h"
#include "drawings/Printed.h"
#include "drawings/SectionDrawing.h"
#include "drawings/Verdicts.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace brivanto::verifiche {
namespace {

constexpr double kMargin = 2; // mm

const drawings::PageFonts& fontsFor(QPaintDevice* device) {
    static const drawings::PageFonts fonts(device);
    return fonts;
}

} // namespace

DrawingView::DrawingView(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setMinimumWidth(320);
}

void DrawingView::show(const physics::Evaluation* evaluation) {
    evaluation_ = evaluation;
    measured_.fill({});
    if (!isVisible() || drawnWidth_ != width() || drawnRatio_ != devicePixelRatioF()) {
        // Drawn when painted, at the width it is laid out to: a view just
        // shown is laid out again once its height is known (a scroll bar
        // comes), and a drawing made now would be made again at once.
        drawnWidth_ = -1;
        updateGeometry();
        update();
        return;
    }
    QImage drawn;
    const int height = render(width(), drawn);
    const QRect rows = changed(drawn);
    image_ = std::move(drawn);
    if (height != drawnHeight_) {
        drawnHeight_ = height;
        updateGeometry();
    }
    if (!rows.isEmpty())
        update(rows);
}

int DrawingView::drawAcross(QPainter* painter, int width) const {
    const double unit = logicalDpiX() / 25.4;
    return int((draw(painter, width / unit - 2 * kMargin) + kMargin) * unit + 0.5);
}

int DrawingView::render(int width, QImage& into) const {
    const int height = drawAcross(nullptr, width);
    const double ratio = devicePixelRatioF();
    into = QImage(std::max(1, int(width * ratio + 0.5)), std::max(1, int(height * ratio + 0.5)),
                  QImage::Format_RGB32);
    into.setDevicePixelRatio(ratio);
    // Drawn at the window's resolution, so that millimetres and fonts are the
    // window's.
    into.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    into.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    into.fill(palette().color(QPalette::Base));
    QPainter painter(&into);
    painter.setRenderHint(QPainter::Antialiasing);
    drawAcross(&painter, width);
    return height;
}

QRect DrawingView::changed(const QImage& drawn) const {
    if (drawn.size() != image_.size() || drawn.devicePixelRatio() != image_.devicePixelRatio())
        return rect();
    const qsizetype bytes = drawn.bytesPerLine();
    int first = 0;
    while (first < drawn.height() &&
           std::memcmp(drawn.constScanLine(first), image_.constScanLine(first), bytes) == 0)
        ++first;
    if (first == drawn.height())
        return {};
    int last = drawn.height() - 1;
    while (last > first &&
           std::memcmp(drawn.constScanLine(last), image_.constScanLine(last), bytes) == 0)
        --last;
    const double ratio = drawn.devicePixelRatio();
    const int top = int(first / ratio);
    const int bottom = int(std::ceil((last + 1) / ratio));
    return {0, top, QWidget::width(), bottom - top};
}

double DrawingView::draw(QPainter* painter, double width) const {
    const drawings::PageFonts& fonts = fontsFor(const_cast<DrawingView*>(this));
    std::optional<drawings::Page> measuring;
    std::optional<drawings::Page> painting;
    if (painter)
        painting.emplace(*painter, fonts);
    else
        measuring.emplace(const_cast<DrawingView*>(this), fonts);
    drawings::Page& page = painter ? *painting : *measuring;
    if (!evaluation_)
        return kMargin;
    const physics::Evaluation& e = *evaluation_;
    if (kind_ == Kind::Section) {
        if (e.input.layers.empty()) {
            return kMargin + page.paragraph(kMargin, kMargin, width,
                                            QStringLiteral("Sezione: nessuno strato da disegnare."),
                                            fonts.sans9);
        }
        return drawings::drawSection(page, kMargin, kMargin, width, e);
    }
    if (const physics::Glaser* glaser = physics::figureOf(e.checks.glaser)) {
        std::vector<QString> names;
        for (const physics::LayerInput& layer : e.input.layers)
            names.push_back(QString::fromStdString(drawings::forPage(layer.name, 40)));
        return drawings::drawGlaser(page, kMargin, kMargin, width, *glaser, names);
    }
    QString why = QStringLiteral("la parete non ha una trasmittanza calcolata");
    if (const physics::Shortfall* shortfall = physics::shortfallOf(e.checks.glaser))
        why = drawings::reasonText(*shortfall);
    return kMargin +
           page.paragraph(kMargin, kMargin, width,
                          QStringLiteral("Diagramma di Glaser non calcolato: %1.").arg(why),
                          fonts.sans9, drawings::kGrey);
}

int DrawingView::heightForWidth(int width) const {
    if (width == drawnWidth_)
        return drawnHeight_;
    // Measured for a width that may not be kept: the drawing stays the shown
    // width's. A layout asks for the same few widths again and again (the
    // hint's, with and without a scroll bar).
    const int dpi = logicalDpiX();
    for (const Measured& measured : measured_)
        if (measured.width == width && measured.dpi == dpi)
            return measured.height;
    const int height = drawAcross(nullptr, width);
    std::rotate(measured_.rbegin(), measured_.rbegin() + 1, measured_.rend());
    measured_.front() = {width, dpi, height};
    return height;
}

QSize DrawingView::sizeHint() const {
    return {480, heightForWidth(480)};
}

void DrawingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (drawnWidth_ != width() || drawnRatio_ != devicePixelRatioF()) {
        // Not yet drawn at this width: drawn straight onto the window, which
        // shows it with no image to fill and copy. The image that later paints
        // copy and edits compare with is made when one first needs it.
        painter.setRenderHint(QPainter::Antialiasing);
        drawnHeight_ = drawAcross(&painter, width());
        drawnWidth_ = width();
        drawnRatio_ = devicePixelRatioF();
        image_ = QImage();
        return;
    }
    if (image_.isNull())
        drawnHeight_ = render(width(), image_);
    painter.drawImage(0, 0, image_);
}

} // namespace brivanto::verifiche
