#pragma once
// The user-action recorder. Nothing is sent: the actions are kept in order
// for tests.
#include <cstdint>
#include <vector>

namespace HbActionRecorder {
enum HbAction : std::int32_t {
    kExpertWorkspaceOpened = 1000,
    kQuickWorkspaceOpened = 1001,
    kMomentTrimming = 1002,
    kSnapfind = 1003,
    kNewStory = 1100,
    kReadyreelPanel = 1101,
    kNewCollage = 1102,
};
}  // namespace HbActionRecorder

namespace Quist {
void recordAction(HbActionRecorder::HbAction action);

namespace Testing {
std::vector<std::int32_t> GetRecordedActions();
void ClearRecordedActions();
}  // namespace Testing
}  // namespace Quist
