#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "CommandVocabulary.h"

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEUsageActions.h"
#include "SharedPanes/SharedPanesCommandIDs.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "MomentTrimBay/MomentTrimCommandIDs.h"
#include "NarrationBay/NarrationCommandIDs.h"
#include "MonitorBay/MonitorCommandIDs.h"
#include "ProjectBay/ProjectCommandIDs.h"
#include "ShareBay/ShareCommandIDs.h"
#include "TimeRemapBay/TimeRemapCommandIDs.h"
#include "TimelineBay/TimelineCommandIDs.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Workspace/CommandIDs.h"

namespace EditorBench::Testing {

std::vector<std::int64_t> Repeated(std::vector<std::int64_t> values) {
    std::sort(values.begin(), values.end());
    std::vector<std::int64_t> repeated;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] == values[i - 1] && (repeated.empty() || repeated.back() != values[i]))
            repeated.push_back(values[i]);
    return repeated;
}

namespace {

std::vector<std::int64_t> AllSteps() {
    // Every named step lies in the span of its edit, so walking the spans
    // covers the names; the spans themselves must not overlap.
    std::vector<std::int64_t> steps;
    for (const auto& span : GE::Steps::kAllSpans)
        for (auto step = span.first; step <= span.last; ++step) steps.push_back(step);
    return steps;
}

template <typename Ids>
std::vector<std::int64_t> Values(const Ids& ids) {
    return std::vector<std::int64_t>(std::begin(ids), std::end(ids));
}

}  // namespace

// Each vocabulary as its header lists itself, so an id added to a table is
// checked without being named here.
std::vector<Vocabulary> Vocabularies() {
    return {
        {"Tuvex", Values(Tuvex::kAll)},
        {"WSP", Values(WSP::kAll)},
        {"WCV", Values(WCV::kAll)},
        {"GE commands", Values(GE::kAll)},
        {"StoryrailBay", Values(StoryrailBay::kAll)},
        {"ShareBay", Values(ShareBay::kAll)},
        {"MomentTrimBay", Values(MomentTrimBay::kAll)},
        {"MonitorBay", Values(MonitorBay::kAll)},
        {"NarrationBay", Values(NarrationBay::kAll)},
        {"ProjectBay", Values(ProjectBay::kAll)},
        {"TimelineBay", Values(TimelineBay::kAll)},
        {"TimeRemapBay", Values(TimeRemapBay::kAll)},
        {"GE steps", AllSteps(), false},
        {"GE usage actions", Values(GE::UsageActions::kAll), false},
    };
}

}  // namespace EditorBench::Testing
