// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printable sheet as the batch tool sees it: pages in, one PDF out. Standard
// library only: the batch tool loads the sheet's module, which brings Qt, only
// when a sheet is asked for (see openSheet).

#include "sheet/WallPage.h"

#include <cstddef>
#include <memory>
#include <string>

namespace brivanto::sheet {

// What every page of the sheet says of the work, as the user gave it; each
// may be empty.
struct SheetHeader {
    std::string source;     // the spreadsheet's name
    std::string project;    // --progetto, also the PDF's title
    std::string client;     // --committente
    std::string place;      // --localita
    std::string technician; // --tecnico
    std::string date;       // --data; empty for the day of the run
};

// The most walls a sheet takes: each page tells "Pagina n di N" and the first
// pages list every wall, so the sheet keeps its walls until it is committed.
inline constexpr std::size_t kMaxSheetWalls = 5000;

class Sheet {
public:
    virtual ~Sheet() = default;
    // The wall's page or pages, kept until commit.
    virtual void addPage(const WallPage& page) = 0;
    // Writes the sheet and puts it in place; false, with the reason in `error`,
    // when that failed or the sheet has more than kMaxSheetWalls walls. A sheet
    // with no wall has one page that says so. Neither throws: memory that runs
    // out gives up the sheet, its memory freed at once, and commit says so
    // (kOutOfMemory).
    virtual bool commit(std::string& error) = 0;
};

// The reason a sheet gives when memory ran out, wherever that was.
inline constexpr const char* kOutOfMemory = "memoria esaurita";

// Starts Qt, on the offscreen platform where there is one, and the sheet at
// `path` (the file name's bytes) with `header` on every page. The file
// appears, or replaces the one there, only on commit.
std::unique_ptr<Sheet> openSheet(const std::string& path, const SheetHeader& header);

// The module's entry, the same as openSheet: the caller owns the sheet.
using OpenSheetEntry = Sheet* (*)(const std::string& path, const SheetHeader& header);
inline constexpr const char* kOpenSheetEntry = "brivanto_open_sheet";

} // namespace brivanto::sheet
