#include "RatioReporter.h"

#include <algorithm>
#include <string_view>

namespace EffectsBench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    constexpr std::string_view kRealTime = "/real_time";
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        std::string name = run.run_name.str();
        if (name.size() > kRealTime.size() && name.ends_with(kRealTime)) name.resize(name.size() - kRealTime.size());
        const double ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        Entry& entry = entries_[name];
        if (run.run_type == Run::RT_Iteration)
            entry.iterations.push_back(ms);
        else if (run.aggregate_name == "min")
            entry.min = ms;
        else if (run.aggregate_name == "median")
            entry.median = ms;
    }
    ConsoleReporter::ReportRuns(runs);
}

bool RatioReporter::Find(const std::string& name, Times& times) const {
    const auto found = entries_.find(name);
    if (found == entries_.end()) return false;
    const Entry& entry = found->second;
    if (!entry.iterations.empty()) {
        std::vector<double> sorted = entry.iterations;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        times.minMs = sorted.front();
        times.medianMs = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    if (entry.min >= 0) times.minMs = entry.min;
    if (entry.median >= 0) times.medianMs = entry.median;
    return !entry.iterations.empty() || (entry.min >= 0 && entry.median >= 0);
}

}  // namespace EffectsBench
