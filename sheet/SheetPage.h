#pragma once
// Painting one page of the wall sheet on an A4 page with no margins.

#include "sheet/WallPage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

class QPaintDevice;
class QPainter;

namespace brivanto::sheet {

// A font of the sheet with its measures on the sheet's device, made once.
struct PageFont {
    PageFont(const QStringList& families, QFont::StyleHint hint, double points, bool bold,
             QPaintDevice* device);
    QFont font;
    QFontMetricsF metrics;
};

// Every font the pages use.
struct PageFonts {
    explicit PageFonts(QPaintDevice* device);
    PageFont title, heading, failure, headline;
    PageFont serif12, serif11, serif11Bold, serif10;
    PageFont sans10, sans10Bold, sans9, sans9Bold, sans8;
};

// The page of one wall: the computed wall, or why it cannot be computed.
void paintWallPage(QPainter& painter, const PageFonts& fonts, const WallPage& wall,
                   const QString& source, int pageNumber);

// The one page of a sheet for a spreadsheet with no wall.
void paintNoWallPage(QPainter& painter, const PageFonts& fonts, const QString& source);

} // namespace brivanto::sheet
