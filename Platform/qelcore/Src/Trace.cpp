#include "qelcore/debug/Trace.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>

namespace qelcore::debug {

namespace {

struct TraceState {
    std::mutex mutex;
    std::set<std::string> enabled;
    std::vector<std::string> lines;
    std::atomic<std::uint32_t> changes{0};
};

TraceState& State() {
    static TraceState state;
    return state;
}

}  // namespace

bool TraceEnabled(const char* category) {
    if (!category) return false;
    TraceState& s = State();
    std::lock_guard lock(s.mutex);
    return s.enabled.count(category) != 0;
}

void SetTraceEnabled(const std::string& category, bool enabled) {
    TraceState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (enabled)
            s.enabled.insert(category);
        else
            s.enabled.erase(category);
    }
    ++s.changes;
}

std::uint32_t TraceChangeCount() { return State().changes.load(); }

void Trace(const std::string& text) {
    TraceState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.push_back(text);
    std::fputs(text.c_str(), stderr);
}

std::vector<std::string> GetTraceLines() {
    TraceState& s = State();
    std::lock_guard lock(s.mutex);
    return s.lines;
}

void ClearTraceLines() {
    TraceState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

}  // namespace qelcore::debug
