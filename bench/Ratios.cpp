// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Ratios.h"

#include <cstdio>

namespace brivanto::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        // With repetitions the median stands for the benchmark; otherwise its only run.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median)
            continue;
        const std::string& name = run.run_name.function_name;
        if (median || !seconds_.contains(name))
            seconds_[name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
}

void RatioReporter::printRatios(std::span<const Pair> pairs) const {
    std::printf("\n%-44s %12s %12s %7s\n", "ratio", "measured", "floor", "ratio");
    for (const Pair& pair : pairs) {
        const auto subject = seconds_.find(pair.subject);
        const auto floor = seconds_.find(pair.floor);
        if (subject == seconds_.end() || floor == seconds_.end())
            continue; // filtered out of this run
        std::printf("%-44s %9.3f us %9.3f us %7.2f\n", pair.what, subject->second * 1e6,
                    floor->second * 1e6, subject->second / floor->second);
    }
}

} // namespace brivanto::bench
