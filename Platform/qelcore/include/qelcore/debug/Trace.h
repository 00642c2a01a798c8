#pragma once
// Trace output by category. Categories are switched on by name; every switch
// bumps a change count so that callers can cache their answer between
// changes. Written lines go to standard error and are kept for tests.
#include <cstdint>
#include <string>
#include <vector>

namespace qelcore::debug {

bool TraceEnabled(const char* category);
void SetTraceEnabled(const std::string& category, bool enabled);
std::uint32_t TraceChangeCount();
void Trace(const std::string& text);

// The lines written since the last clear.
std::vector<std::string> GetTraceLines();
void ClearTraceLines();

}  // namespace qelcore::debug
