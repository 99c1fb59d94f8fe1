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

int RatioReporter::printRatios(std::span<const Goal> goals) const {
    int missed = 0;
    std::printf("\n%-44s %12s %12s %7s %6s\n", "ratio", "measured", "floor", "ratio", "goal");
    for (const Goal& goal : goals) {
        const auto subject = seconds_.find(goal.subject);
        const auto floor = seconds_.find(goal.floor);
        if (subject == seconds_.end() || floor == seconds_.end())
            continue; // filtered out of this run
        const double ratio = subject->second / floor->second;
        const bool met = ratio <= goal.atMost;
        missed += met ? 0 : 1;
        std::printf("%-44s %9.3f us %9.3f us %7.2f %6.2f %s\n", goal.what, subject->second * 1e6,
                    floor->second * 1e6, ratio, goal.atMost, met ? "met" : "MISSED");
    }
    return missed;
}

} // namespace brivanto::bench
