#pragma once
// What reached DebugTrace, for tests (a ring unless recording is on).
#include <string>

#include "qelcore/testing/Recorder.h"

namespace qelcore::testing {

Recorder<std::string>& GetDebugTraceRecorder();

}  // namespace qelcore::testing
