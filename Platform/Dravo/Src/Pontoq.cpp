/*
 * Records the launch request with its mode and flag in the call log and starts nothing.
 */
#include "Dravo/Pontoq.h"

#include <string>

#include "Dravo/Testing/CallLog.h"

namespace Dravo::Pontoq {
void Launch_Pontoq(int launchMode, bool flag) {
    Dravo::Testing::RecordCall("Dravo::Pontoq::Launch_Pontoq(" + std::to_string(launchMode) + ", " +
                               (flag ? "true" : "false") + ")");
}
}  // namespace Dravo::Pontoq
