#pragma once
// Painting one page of the wall sheet on an A4 page with no margins.

#include "cli/WallRow.h"

#include <QString>

class QPainter;

namespace brivanto::cli {

// The page of one wall: the computed wall, or why it cannot be computed.
void paintWallPage(QPainter& painter, const WallRow& row, const QString& source, int pageNumber);

// The one page of a sheet for a spreadsheet with no wall.
void paintNoWallPage(QPainter& painter, const QString& source);

} // namespace brivanto::cli
