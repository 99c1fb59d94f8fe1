// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pages of the wall sheet, each on an A4 page with no margins: the list of
// the walls, each wall's page and, for a wall with a Glaser construction or a
// monthly balance, its moisture page.

#include "sheet/Page.h"
#include "sheet/Sheet.h"
#include "sheet/WallPage.h"

#include <QString>

#include <span>

class QPainter;

namespace brivanto::sheet {

// What the frame of every page says.
struct PageFrame {
    const SheetHeader* header = nullptr;
    QString date;   // as printed
    int number = 0; // from 1
    int count = 0;
};

// The walls that one page of the list holds.
inline constexpr std::size_t kSummaryRows = 34;

// The list of the walls, from `first` (counting from 0) for as many as a page holds.
void paintSummaryPage(QPainter& painter, const PageFonts& fonts, const PageFrame& frame,
                      std::span<const WallPage> walls, std::size_t first);

// The page of one wall: the computed wall, or why it cannot be computed.
void paintWallPage(QPainter& painter, const PageFonts& fonts, const PageFrame& frame,
                   const WallPage& wall);

// Whether the wall has a second page, for the Glaser diagram or the months.
bool hasMoisturePage(const WallPage& wall);
void paintMoisturePage(QPainter& painter, const PageFonts& fonts, const PageFrame& frame,
                       const WallPage& wall);

// The one page of a sheet for a spreadsheet with no wall.
void paintNoWallPage(QPainter& painter, const PageFonts& fonts, const PageFrame& frame);

// The page's title, header and footer; returns where the page's body begins.
double paintFrame(Page& page, const PageFrame& frame, const QString& title,
                  const QString& subtitle);

// The wall's title as a page shows it.
QString wallTitle(const WallPage& wall);

} // namespace brivanto::sheet
