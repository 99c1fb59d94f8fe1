// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printable wall sheet: a PDF of A4 pages in Italian, first the list of
// the walls, then each wall's page (the section drawn to scale from the
// layers, the layer table, the results and the verdicts) and, for a wall with
// a Glaser construction or a monthly balance, its moisture page; a wall that
// cannot be computed gets a page saying why.
//
// The walls are kept until commit, since every page tells how many there are.
// The file is written under a temporary name beside the target and renamed
// over it only when complete, so a failure leaves no half-written sheet and
// any old file as it was. Needs a QGuiApplication (for the fonts), which the
// offscreen platform provides without a display.

#include "sheet/Sheet.h"
#include "sheet/WallPage.h"

#include <QString>

#include <memory>

namespace brivanto::sheet {

class SheetWriter {
public:
    // Starts the sheet at `path` with `header` on every page.
    SheetWriter(const QString& path, const SheetHeader& header);
    ~SheetWriter();
    SheetWriter(const SheetWriter&) = delete;
    SheetWriter& operator=(const SheetWriter&) = delete;

    // False once writing has failed, or the file could not be started.
    bool ok() const;
    // The reason for the failure.
    QString errorString() const;

    // The wall's pages, kept until commit.
    void addPage(const WallPage& wall);

    // Writes the pages and puts the complete sheet in place; false when that
    // failed. A sheet with no wall has one page that says so.
    bool commit();

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace brivanto::sheet
