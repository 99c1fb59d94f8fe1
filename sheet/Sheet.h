#pragma once
// The printable sheet as the batch tool sees it: pages in, one PDF out. Standard
// library only: the batch tool loads the sheet's module, which brings Qt, only
// when a sheet is asked for (see openSheet).

#include "sheet/WallPage.h"

#include <memory>
#include <string>

namespace brivanto::sheet {

class Sheet {
public:
    virtual ~Sheet() = default;
    // One page for the wall.
    virtual void addPage(const WallPage& page) = 0;
    // Puts the complete sheet in place; false, with the system's reason in
    // `error`, when that or any page before failed. A sheet with no wall has one
    // page that says so.
    virtual bool commit(std::string& error) = 0;
};

// Starts Qt, on the offscreen platform where there is one, and the sheet at
// `path` (the file name's bytes); `source` names the spreadsheet on every page.
// The file appears, or replaces the one there, only on commit.
std::unique_ptr<Sheet> openSheet(const std::string& path, const std::string& source);

// The module's entry, the same as openSheet: the caller owns the sheet.
using OpenSheetEntry = Sheet* (*)(const std::string& path, const std::string& source);
inline constexpr const char* kOpenSheetEntry = "brivanto_open_sheet";

} // namespace brivanto::sheet
