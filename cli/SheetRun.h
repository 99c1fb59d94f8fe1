#pragma once
// brivanto-calc --scheda: the spreadsheet's table on standard output as ever
// and, beside it, the printable sheet of its walls.

#include "cli/Program.h"
#include "cli/Walls.h"
#include "sheet/Sheet.h"

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace brivanto::cli {

// Brings in the sheet (cli/SheetLoader.h) and runs computeWalls with a page for
// every wall, `header` on every page (its source is `name`). The table is written whole whatever
// happens to the sheet. Returns computeWalls's status, and writes no sheet when that is not
// Success; Failure, after a message on `err` with the reason, when the sheet cannot be written.
ExitStatus computeWallsWithSheet(std::istream& in, std::string_view name,
                                 const std::string& sheetPath, sheet::SheetHeader header,
                                 std::ostream& out, std::ostream& err,
                                 const WallOptions& options = {});

} // namespace brivanto::cli
