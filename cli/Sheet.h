#pragma once
// The printable wall sheet: a PDF with one A4 page per wall, in Italian, with
// the main window's cross-section drawn to scale, the layer table and the
// results; a wall that cannot be computed gets a page saying why.
//
// The file is written under a temporary name beside the target and renamed
// over it only when complete, so a failure leaves no half-written sheet and
// any old file as it was. Needs a QGuiApplication (for the fonts), which the
// offscreen platform provides without a display.

#include "calc/HeatLoss.h"
#include "calc/Sketch.h"
#include "cli/WallRow.h"

#include <QRectF>
#include <QString>
#include <QTransform>

#include <memory>
#include <optional>

namespace brivanto::cli {

// The window's sketch of a wall as the window lays it out once loaded with
// these texts, showing the bars of the computed layers; nothing when those bars
// are not as wide as the layers the computation read, so that a drawing on
// paper never contradicts the layer table.
std::optional<Sketch> sheetSketch(const WallTexts& texts, const HeatLossDetails& details);

// Where a page puts the sketch.
struct SketchPlacement {
    QRectF window;      // the part of the window's drawing shown, in window pixels
    QTransform toPage;  // window pixels to millimetres from the page's top-left corner
    double scale = 1.0; // across the wall the drawing is 1 : scale of the real wall
};
// Nothing when the wall is thicker than the window's drawing can show.
std::optional<SketchPlacement> placeSketch(const Sketch& sketch);

class SheetWriter {
public:
    // Starts the sheet at `path`; `source` names the spreadsheet on every page.
    SheetWriter(const QString& path, const QString& source);
    ~SheetWriter();
    SheetWriter(const SheetWriter&) = delete;
    SheetWriter& operator=(const SheetWriter&) = delete;

    // False once writing has failed, or the file could not be started.
    bool ok() const;
    // The system's reason for the failure.
    QString errorString() const;

    // One page for the wall of `row`.
    void addPage(const WallRow& row);

    // Puts the complete sheet in place; false when that failed. A sheet with no
    // wall has one page that says so.
    bool commit();

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace brivanto::cli
