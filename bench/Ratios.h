// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every benchmark is paired with its floor: the console reporter keeps each
// result's real time, and after the run the pairs are printed side by side as
// ratios, for information.

#include <benchmark/benchmark.h>

#include <map>
#include <span>
#include <string>

namespace brivanto::bench {

struct Pair {
    const char* what;    // printed on the ratio line
    const char* subject; // benchmark name, as registered
    const char* floor;   // benchmark name of what it is compared with
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // One line per pair run.
    void printRatios(std::span<const Pair> pairs) const;

private:
    std::map<std::string, double> seconds_; // real time per iteration
};

} // namespace brivanto::bench
