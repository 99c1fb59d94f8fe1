#include "cli/Sheet.h"

#include "cli/SheetPage.h"
#include "ui/Form1Layout.h"
#include "ui/WallDrawing.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace brivanto::cli {
namespace {

// The part of the window's drawing a page shows: from just left of the arrow's
// shaft, over the band and the bars, to the "Q" right of the arrow's tip or the
// wall's outer face, whichever is further; from above the band to Line1.
constexpr double kShownLeft = 168;
constexpr double kShownRightAtLeast = 276;
constexpr double kShownMargin = 6;
constexpr double kShownTop = 44;
constexpr double kShownBottom = 280;

// On the page, in millimetres: centred across, at most this wide, so that T1
// and T2 fit on either side.
constexpr double kPageCentre = 105;
constexpr double kSketchMaxWidth = 110;
constexpr double kSketchTop = 46;
constexpr double kSketchHeight = 70;

// A bar is one pixel for every 2 cm of thickness.
constexpr double kRealMillimetresPerPixel = 20;

// The drawing's lines are a window pixel wide wherever it is shown: 1:50 makes
// them 0.4 mm across the wall and the height above makes them 0.3 mm along it,
// the widths of a drawing's outlines. A larger scale would thicken them.
constexpr double kLargestScale = 50;

// The scales of technical drawings from 1:50 on: 1, 2 and 5 times a power of ten.
double drawingScale(double realWidth, double paperWidth) {
    for (double decade = 10;; decade *= 10) {
        for (const double step : {1.0, 2.0, 5.0}) {
            if (step * decade >= kLargestScale && realWidth / (step * decade) <= paperWidth)
                return step * decade;
        }
    }
}

Sketch designSketch() {
    Sketch sketch;
    for (std::size_t i = 0; i < kMaxLayers; ++i) {
        const layout::Rect& r = layout::kBars[i];
        sketch.bars[i] =
            Bar{float(px(r.left)), float(px(r.top)), float(px(r.width)), float(px(r.height))};
    }
    return sketch;
}

} // namespace

std::optional<Sketch> sheetSketch(const WallTexts& texts, const HeatLossDetails& details) {
    Sketch sketch = designSketch();
    layOutSketch(sketch, texts);
    alignTops(sketch);
    // The bars of the computed layers, each laid this cycle and as wide as the
    // computation's thickness. The bars read the thicknesses with the point as
    // a thousands separator and refuse a negative one, so a bar can differ; and
    // a box above the count that holds no number stops the window's cycle
    // before it hides the bars above the count, which the page leaves out.
    for (std::size_t k = 0; k < kMaxLayers; ++k) {
        sketch.visible[k] = k < details.layerCount;
        if (!sketch.visible[k])
            continue;
        const Bar& bar = sketch.bars[k];
        if (bar.width != details.layers[k].thickness / 2)
            return std::nullopt;
        if (k > 0) {
            const Bar& previous = sketch.bars[k - 1];
            if (bar.left != static_cast<float>(double(previous.width) + previous.left))
                return std::nullopt;
        }
    }
    return sketch;
}

std::optional<SketchPlacement> placeSketch(const Sketch& sketch) {
    double wallRight = sketch.bars[0].left;
    for (std::size_t k = 0; k < kMaxLayers; ++k) {
        if (sketch.visible[k])
            wallRight = std::max(wallRight, double(sketch.bars[k].left) + sketch.bars[k].width);
    }
    // The window's drawing holds a bar only as far as its surface reaches.
    if (!(wallRight <= drawingSurface().width()))
        return std::nullopt;
    const double right = std::max(wallRight + kShownMargin, kShownRightAtLeast);
    const double pixels = right - kShownLeft;

    SketchPlacement placement;
    placement.window = QRectF(kShownLeft, kShownTop, pixels, kShownBottom - kShownTop);
    placement.scale = drawingScale(pixels * kRealMillimetresPerPixel, kSketchMaxWidth);
    const double across = kRealMillimetresPerPixel / placement.scale;
    const double down = kSketchHeight / (kShownBottom - kShownTop);
    placement.toPage.translate(kPageCentre - pixels * across / 2, kSketchTop);
    placement.toPage.scale(across, down);
    placement.toPage.translate(-kShownLeft, -kShownTop);
    return placement;
}

struct SheetWriter::Private {
    QSaveFile file;
    QString source;
    std::unique_ptr<QPdfWriter> pdf;
    QPainter painter;
    int pages = 0;
    bool failed = false;
    QString error;

    ~Private() {
        // The trailer goes to the temporary file, which is then removed.
        if (painter.isActive())
            painter.end();
    }

    void fail(const QString& reason) {
        if (!failed)
            error = reason;
        failed = true;
    }

    // Also false once the file has refused a write.
    bool startPage() {
        if (failed)
            return false;
        const bool started = pages == 0 ? painter.begin(pdf.get()) : pdf->newPage();
        if (!started)
            fail(file.errorString());
        return started;
    }

    void endPage() {
        ++pages;
        if (file.error() != QFileDevice::NoError)
            fail(file.errorString());
    }
};

SheetWriter::SheetWriter(const QString& path, const QString& source)
    : d_(std::make_unique<Private>()) {
    d_->source = source;
    d_->file.setFileName(path);
    if (!d_->file.open(QIODevice::WriteOnly)) {
        d_->fail(d_->file.errorString());
        return;
    }
    d_->pdf = std::make_unique<QPdfWriter>(&d_->file);
    d_->pdf->setPageSize(QPageSize(QPageSize::A4));
    d_->pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    d_->pdf->setResolution(1200);
    d_->pdf->setTitle(QStringLiteral("Pareti di ") + source);
    d_->pdf->setCreator(QStringLiteral("Brivanto (brivanto-calc)"));
}

SheetWriter::~SheetWriter() = default;

bool SheetWriter::ok() const {
    return !d_->failed;
}

QString SheetWriter::errorString() const {
    return d_->error;
}

void SheetWriter::addPage(const WallRow& row) {
    if (!d_->startPage())
        return;
    paintWallPage(d_->painter, row, d_->source, d_->pages + 1);
    d_->endPage();
}

bool SheetWriter::commit() {
    if (d_->pages == 0 && d_->startPage()) {
        paintNoWallPage(d_->painter, d_->source);
        d_->endPage();
    }
    if (d_->failed)
        return false;
    if (!d_->painter.end() || !d_->file.commit()) {
        d_->fail(d_->file.errorString());
        return false;
    }
    return true;
}

} // namespace brivanto::cli
