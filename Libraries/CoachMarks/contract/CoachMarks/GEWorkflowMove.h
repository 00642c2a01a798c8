#pragma once
// The direction in which a guided-edit step is left; passed with the step id
// to every view, action bar and the title bar.
#include <cstdint>

namespace GE {

enum GEWorkflowMove : std::int32_t {
    kGEWorkflowMoveNext = 0,
    kGEWorkflowMoveBack = 1,
};

}  // namespace GE
