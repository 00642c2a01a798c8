#include "Tesk/QuickToExpertSwitchViewDialog.h"

#include <mutex>

namespace Tesk {

namespace {
struct DialogState {
    std::mutex mutex;
    bool answer = true;
    int launches = 0;
};
DialogState& State() {
    static DialogState state;
    return state;
}
}  // namespace

bool QuickToExpertSwitchViewDialog::LaunchQuickToExpertSwitchViewDialog(const BE::Ref<BE::ISequence>&,
                                                                         Tuvex::OSWindow*) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    ++s.launches;
    return s.answer;
}

namespace Testing {
void SetQuickToExpertAnswer(bool answer) {
    std::lock_guard lock(State().mutex);
    State().answer = answer;
}
int GetQuickToExpertLaunchCount() {
    std::lock_guard lock(State().mutex);
    return State().launches;
}
void ResetQuickToExpertDialog() {
    std::lock_guard lock(State().mutex);
    State().answer = true;
    State().launches = 0;
}
}  // namespace Testing

}  // namespace Tesk
