/*
 * Gathers benchmark times in milliseconds while passing every report on to the console. ReportRuns
 * files iteration times and aggregates under a trimmed name, and Series::Into later reduces them
 * to a minimum and a median. Find therefore answers only for names whose runs have already been
 * reported.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <string_view>

namespace EffectsBench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        std::string name = run.run_name.str();
        // The order matters: "x/process_time/real_time" loses both endings and is kept as "x".
        for (const std::string_view suffix : {"/real_time", "/process_time"})
            if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
        // The multiplier is units per second, so microseconds give 1e3 / 1e6 = 0.001 ms each.
        const double toMs = 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        Entry& entry = entries_[name];
        const std::pair<Series*, double> series[] = {{&entry.real, run.GetAdjustedRealTime() * toMs},
                                                     {&entry.cpu, run.GetAdjustedCPUTime() * toMs}};
        for (const auto& [into, ms] : series) {
            if (run.run_type == Run::RT_Iteration)
                into->iterations.push_back(ms);
            else if (run.aggregate_name == "min")
                into->min = ms;
            else if (run.aggregate_name == "median")
                into->median = ms;
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Series::Into(double& minMs, double& medianMs) const {
    if (!iterations.empty()) {
        std::vector<double> sorted = iterations;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        minMs = sorted.front();
        // An even count averages the middle pair: 1, 2, 4, 9 gives 3.
        medianMs = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    // A reported aggregate replaces the computed value; -1 means none came.
    if (min >= 0) minMs = min;
    if (median >= 0) medianMs = median;
}

bool RatioReporter::Find(const std::string& name, Times& times) const {
    const auto found = entries_.find(name);
    if (found == entries_.end() || found->second.real.Empty()) return false;
    found->second.real.Into(times.minMs, times.medianMs);
    found->second.cpu.Into(times.cpuMinMs, times.cpuMedianMs);
    return true;
}

}  // namespace EffectsBench
