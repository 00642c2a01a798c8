/*
 * Answers trim queries with a fixed no: both methods ignore the point, zero the caller's edge or
 * cursor kind, and UpdateCursor also empties the section, so no stale value from an earlier call
 * survives.
 */
#include "StoryrailBay/StoryrailTrimmer.h"

#include "StoryrailBay/StoryrailCommonInfo.h"

namespace StoryrailBay {

bool StoryrailTrimmer::CanStartTrim(const Point&, std::int32_t, std::int32_t& edgeKind) {
    { const auto sequence = StoryrailCommonInfo::Instance()->GetActiveSequence(); }
    edgeKind = 0;
    return false;
}

bool StoryrailTrimmer::UpdateCursor(const Point&, std::int32_t, std::shared_ptr<StoryrailGenericTrackItem>&,
                                    std::int32_t& cursorKind, bool, BE::Ref<Dravo::Trimwise::TrimmableSection>& section) {
    { const auto sequence = StoryrailCommonInfo::Instance()->GetActiveSequence(); }
    cursorKind = 0;
    section.Reset();
    return false;
}

}  // namespace StoryrailBay
