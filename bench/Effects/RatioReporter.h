#pragma once
// The console report, and beside it every run's time kept by name, so the
// closing table can set each effect against its peer and its floor.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace EffectsBench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    struct Times {
        double minMs = 0;
        double medianMs = 0;
        // CPU time: the calling thread's, or every thread's for a run that
        // measures the process.
        double cpuMinMs = 0;
        double cpuMedianMs = 0;
    };
    // False when the benchmark did not run (filtered out or failed).
    bool Find(const std::string& name, Times& times) const;

private:
    struct Series {
        std::vector<double> iterations;
        double min = -1;  // from the "min" and "median" aggregates, when repeated
        double median = -1;
        bool Empty() const { return iterations.empty() && (min < 0 || median < 0); }
        void Into(double& minMs, double& medianMs) const;
    };
    struct Entry {
        Series real;
        Series cpu;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace EffectsBench
