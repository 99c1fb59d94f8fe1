#include "cli/SheetRun.h"

#include "cli/Messages.h"
#include "cli/Sheet.h"
#include "cli/Walls.h"

#include <QFile>
#include <QGuiApplication>

namespace brivanto::cli {
namespace {

// Qt's own notes (a runtime folder it would like, a font it substitutes) are
// no message of this program's.
void dropQtMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int computeWallsWithSheet(std::istream& in, std::string_view name, const std::string& sheetPath,
                          std::ostream& out, std::ostream& err) {
    // Offscreen there is no display to need. Windows always has its desktop,
    // and only its own platform knows the system's fonts.
#ifndef Q_OS_WIN
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    qInstallMessageHandler(dropQtMessages);
    // Qt takes no options from the program's own command line.
    static char program[] = "brivanto-calc";
    static char* arguments[] = {program, nullptr};
    static int count = 1;
    QGuiApplication application(count, arguments);

    SheetWriter sheet(QFile::decodeName(sheetPath.c_str()),
                      QString::fromUtf8(name.data(), qsizetype(name.size())));
    const int status =
        computeWalls(in, name, out, err, [&](const WallRow& row) { sheet.addPage(row); });
    out.flush();
    if (status != 0) {
        if (out)
            err << "brivanto-calc: la scheda " << quoted(sheetPath)
                << " non è stata scritta: il file delle pareti non si legge fino in fondo\n";
        return status;
    }
    if (!sheet.commit()) {
        err << "brivanto-calc: la scheda " << quoted(sheetPath)
            << " non si può scrivere: " << sheet.errorString().toStdString() << "\n";
        return 2;
    }
    return 0;
}

} // namespace brivanto::cli
