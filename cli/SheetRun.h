// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// brivanto-calc --scheda: the spreadsheet's table on standard output as ever
// and, beside it, the printable sheet of its walls.

#include "cli/Program.h"
#include "cli/Walls.h"
#include "sheet/Sheet.h"
#include "text/File.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace brivanto::cli {

// Why the sheet may not be written at `sheetPath`, in a sentence that names it;
// nothing when it may. A sheet replaces only a regular file or nothing, and
// never a file the run reads (the walls' as it is open, the materials', the
// climate's), nor the file standard output or standard error writes to, whatever route
// its name takes (a link, /dev/stdin, /proc/self/fd/N): files are told apart
// by their identities.
struct ReadFiles {
    std::optional<text::FileId> walls;
    std::optional<std::string> materials; // --materiali
    std::optional<std::string> climate;   // --clima
};
std::optional<std::string> sheetTargetProblem(const std::string& sheetPath, const ReadFiles& read);

// Brings in the sheet (cli/SheetLoader.h), at `sheetPath` with its links
// followed now, before Qt opens any file of its own, and runs computeWalls with
// a page for every wall, `header` on every page (its source is `name`). The
// table is written whole whatever happens to the sheet. Returns computeWalls's
// status, and writes no sheet when that is not Success; Failure, after a message
// on `err` with the reason, when the sheet cannot be written.
ExitStatus computeWallsWithSheet(std::istream& in, std::string_view name,
                                 const std::string& sheetPath, sheet::SheetHeader header,
                                 std::ostream& out, std::ostream& err,
                                 const WallOptions& options = {});

} // namespace brivanto::cli
