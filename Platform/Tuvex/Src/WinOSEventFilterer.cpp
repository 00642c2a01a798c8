/*
 * Keeps one list of message filters, each a function with its user pointer, and offers a message
 * to them in order of registration until one returns true.
 */
#include "Tuvex/WinOSEventFilterer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Tuvex {

namespace {
using Entry = std::pair<WinOSEventFilterer::FilterProc, void*>;
std::vector<Entry>& Filters() {
    static std::vector<Entry> filters;
    return filters;
}
}  // namespace

void WinOSEventFilterer::RegisterFilter(FilterProc proc, void* user) {
    // The pair is the identity: the same function may be registered again with another user
    // pointer, but an identical pair is kept once.
    if (proc && !IsRegistered(proc, user)) Filters().emplace_back(proc, user);
}

void WinOSEventFilterer::UnregisterFilter(FilterProc proc, void* user) { std::erase(Filters(), Entry(proc, user)); }

bool WinOSEventFilterer::IsRegistered(FilterProc proc, void* user) {
    const auto& f = Filters();
    return std::find(f.begin(), f.end(), Entry(proc, user)) != f.end();
}

bool WinOSEventFilterer::Filter(const OSMessage& msg) {
    const std::vector<Entry> snapshot = Filters();  // a filter may unregister itself
    for (const auto& [proc, user] : snapshot)
        if (proc(msg, user)) return true;
    return false;
}

}  // namespace Tuvex
