// SPDX-License-Identifier: GPL-3.0-or-later
// Brivanto Verifiche: one element checked with every standard as it is typed.

#include "verifiche/CommandLine.h"
#include "verifiche/Window.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QSettings>
#include <QThreadPool>

#include <cstddef>
#include <iostream>
#include <span>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// The icon's pictures, compiled into an archive of their own (packaging/).
static void loadIconPictures() {
    Q_INIT_RESOURCE(brivanto_verifiche);
}

namespace {

// Where the session has no message bus, none is started for the window: the
// accessibility bus is found through the session's, and D-Bus would otherwise
// launch a bus of its own that outlives the program.
void joinOnlyAnExistingBus() {
#ifdef Q_OS_UNIX
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (!runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &info) == 0 &&
        S_ISSOCK(info.st_mode))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
#endif
}

} // namespace

int main(int argc, char* argv[]) {
    const brivanto::verifiche::Options options = brivanto::verifiche::readOptions(
        std::span<char* const>(argv, static_cast<std::size_t>(argc)), std::cout, std::cerr);
    if (options.status)
        return *options.status;
    joinOnlyAnExistingBus();
    QApplication app(argc, argv);
    // Qt's raster painting hands each tall gradient fill (the scroll bars'
    // grooves and handles) to the global thread pool in pieces of 64 lines and
    // waits for them: for fills this small, starting a thread for each core
    // and waking them costs more than the fill. The program uses the pool for
    // nothing else.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QApplication::setApplicationName(QStringLiteral("Brivanto Verifiche"));
    QApplication::setOrganizationName(QStringLiteral("Brivanto"));
    QGuiApplication::setDesktopFileName(QStringLiteral("it.brivanto.Verifiche"));

    loadIconPictures();
    QIcon icon;
    for (const int size : {16, 32, 48, 128})
        icon.addFile(QStringLiteral(":/brivanto/verifiche/%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    brivanto::verifiche::Window window;
    QStringList problems;
    const QSettings settings;
    const auto data = [&](const std::string& given, const char* key, auto use) {
        const QString path = given.empty() ? settings.value(QString::fromLatin1(key)).toString()
                                           : QString::fromStdString(given);
        if (!path.isEmpty() && !(window.*use)(path) && !given.empty())
            problems << window.lastProblem();
    };
    data(options.materials, "materiali", &brivanto::verifiche::Window::useMaterials);
    data(options.climate, "clima", &brivanto::verifiche::Window::useClimate);
    if (!options.file.empty() &&
        !window.openFile(QString::fromStdString(options.file), options.row) &&
        !window.lastProblem().isEmpty())
        problems << window.lastProblem();
    window.show();
    for (const QString& problem : problems)
        QMessageBox::warning(&window, QStringLiteral("Brivanto Verifiche"), problem);
    return QApplication::exec();
}
