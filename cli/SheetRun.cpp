#include "cli/SheetRun.h"

#include "cli/Messages.h"
#include "cli/SheetLoader.h"
#include "cli/Walls.h"

#include <memory>

namespace brivanto::cli {

ExitStatus computeWallsWithSheet(std::istream& in, std::string_view name,
                                 const std::string& sheetPath, sheet::SheetHeader header,
                                 std::ostream& out, std::ostream& err, const WallOptions& options) {
    std::string problem;
    header.source = std::string(name);
    const std::unique_ptr<sheet::Sheet> pages = loadSheet(sheetPath, header, problem);
    const ExitStatus status = computeWalls(
        in, name, out, err,
        [&](const WallRow& row, const WallResult& result, const StandardRow& standard) {
            if (pages)
                pages->addPage(sheet::WallPage{row.line, row.name, row.texts, row.rsi, row.rse,
                                               &result, &standard.standard.figures,
                                               &standard.checks.figures});
        },
        options);
    out.flush();
    if (status != ExitStatus::Success) {
        if (out)
            err << kMessagePrefix << "la scheda " << quoted(sheetPath)
                << " non è stata scritta: il file delle pareti non si legge fino in fondo\n";
        return status;
    }
    if (!pages || !pages->commit(problem)) {
        err << kMessagePrefix << "la scheda " << quoted(sheetPath)
            << " non si può scrivere: " << problem << "\n";
        return ExitStatus::Failure;
    }
    return ExitStatus::Success;
}

} // namespace brivanto::cli
