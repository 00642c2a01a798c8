#include "RatioReporter.h"

#include <algorithm>

namespace EffectsBench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
        const double ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        milliseconds_[run.run_name.str()].push_back(ms);
    }
    ConsoleReporter::ReportRuns(runs);
}

bool RatioReporter::Find(const std::string& name, Times& times) const {
    const auto found = milliseconds_.find(name);
    if (found == milliseconds_.end() || found->second.empty()) return false;
    std::vector<double> sorted = found->second;
    std::sort(sorted.begin(), sorted.end());
    times.minMs = sorted.front();
    const std::size_t n = sorted.size();
    times.medianMs = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    return true;
}

}  // namespace EffectsBench
