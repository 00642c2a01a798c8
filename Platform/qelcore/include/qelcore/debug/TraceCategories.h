#pragma once
// Trace categories: switched on by name. Every switch bumps a change count,
// so a caller on a hot path can cache its answer between changes. The
// statements themselves go through Trace (qelcore/debug/Trace.h).
#include <cstdint>
#include <string>

namespace qelcore::debug {

bool TraceEnabled(const char* category);
void SetTraceEnabled(const std::string& category, bool enabled);
std::uint32_t TraceChangeCount();

}  // namespace qelcore::debug
