#include "sheet/Sheet.h"

#include "sheet/SheetWriter.h"

#include <QGuiApplication>

namespace brivanto::sheet {
namespace {

// Qt's own notes (a runtime folder it would like, a font it substitutes) are
// no message of the batch tool's.
void dropQtMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// Qt takes no options from the program's own command line.
char gProgram[] = "brivanto-calc";
char* gArguments[] = {gProgram, nullptr};
int gArgumentCount = 1;

// Nothing when the program runs Qt already.
std::unique_ptr<QGuiApplication> startQt() {
    if (QCoreApplication::instance())
        return nullptr;
        // Offscreen there is no display to need. Windows always has its desktop,
        // and only its own platform knows the system's fonts.
#ifndef Q_OS_WIN
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    qInstallMessageHandler(dropQtMessages);
    return std::make_unique<QGuiApplication>(gArgumentCount, gArguments);
}

class PdfSheet : public Sheet {
public:
    PdfSheet(const std::string& path, const SheetHeader& header)
        : application_(startQt()),
          // The program's names are UTF-8 on every system, Windows included.
          writer_(QString::fromStdString(path), header) {}
    ~PdfSheet() override = default;

    void addPage(const WallPage& page) override { writer_.addPage(page); }

    bool commit(std::string& error) override {
        if (writer_.commit())
            return true;
        error = writer_.errorString().toStdString();
        return false;
    }

private:
    // Before the writer and after it, which draws with the application's fonts.
    std::unique_ptr<QGuiApplication> application_;
    SheetWriter writer_;
};

} // namespace

std::unique_ptr<Sheet> openSheet(const std::string& path, const SheetHeader& header) {
    return std::make_unique<PdfSheet>(path, header);
}

} // namespace brivanto::sheet
