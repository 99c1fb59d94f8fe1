#pragma once
// The printable wall sheet: a PDF with one A4 page per wall, in Italian, with
// a cross-section drawn to scale from the layers, the layer table and the
// results; a wall that cannot be computed gets a page saying why.
//
// The file is written under a temporary name beside the target and renamed
// over it only when complete, so a failure leaves no half-written sheet and
// any old file as it was. Needs a QGuiApplication (for the fonts), which the
// offscreen platform provides without a display.

#include "sheet/WallPage.h"

#include <QString>

#include <memory>

namespace brivanto::sheet {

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

    // One page for the wall.
    void addPage(const WallPage& wall);

    // Puts the complete sheet in place; false when that failed. A sheet with no
    // wall has one page that says so.
    bool commit();

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace brivanto::sheet
