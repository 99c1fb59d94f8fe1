// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue window opened on a given file, as the main window's button opens
// it, for bench/reading.sh: prints the median and the fastest of the openings in
// milliseconds (from the call until the list is painted), the number of rows
// listed, and the peak resident memory before the first opening and after the
// last, in KiB. Not part of ctest.
//
//     brivanto_reading FILE [openings, default 5]

#include "bench/Settle.h"
#include "ui/Form2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    if (argc < 2) {
        std::fprintf(stderr, "usage: brivanto_reading FILE [openings]\n");
        return 2;
    }
    const QString file = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const int openings = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    // "Materiali.txt" in a folder of its own, a link to the file.
    QTemporaryDir dir;
    if (!dir.isValid() || !QFile::link(file, dir.filePath("Materiali.txt")))
        return 2;
    QDir::setCurrent(dir.path());

    // A window shown and closed first, so that fonts and styles are loaded.
    {
        QWidget warm;
        warm.show();
        brivanto::bench::settle();
    }
    const long peakBefore = peakKilobytes();
    brivanto::Form2 form2;
    std::vector<double> ms;
    int rows = 0;
    for (int i = 0; i < openings; ++i) {
        const auto start = std::chrono::steady_clock::now();
        form2.Show();
        brivanto::bench::settle();
        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        rows = form2.isLoaded() ? form2.controls().List1->count() : -1;
        if (QWidget* window = form2.window())
            window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        brivanto::bench::settle();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%.2f %.2f %d %ld %ld\n", ms[ms.size() / 2], ms.front(), rows, peakBefore,
                peakKilobytes());
    return 0;
}
