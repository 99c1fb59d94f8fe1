// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every benchmark and prints each against its floor, for information.
// Not part of ctest:
// build/default/bench/brivanto_bench [Google Benchmark options].

#include "bench/Ratios.h"

#include <QApplication>
#include <QStyleFactory>

#include <benchmark/benchmark.h>

#include <array>

namespace {

using brivanto::bench::Pair;

constexpr std::array kPairs{
    Pair{"computation, 6 layers / 15 conversions", "Computation6Layers", "FifteenConversions"},
    Pair{"computation+caption / 15 conversions", "ComputationAndCaption6Layers",
         "FifteenConversions"},
    Pair{"catalogue opening / 1000 rows appended", "CatalogueOpening", "ListAppendFloor"},
};

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform says this of every window it shows; it tells nothing here.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char* argv[]) {
    // No display is needed: the windows paint into memory unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    // The program's look, for the floors as much as for the program.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    brivanto::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatios(kPairs);
    return 0;
}
