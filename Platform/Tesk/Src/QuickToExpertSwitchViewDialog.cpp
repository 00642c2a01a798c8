/*
 * Stands in for the dialog: a launch shows nothing, counts itself and returns a preset answer. The
 * Testing functions set that answer, read the count and restore both. They share one static state
 * with the launch, and each access to its fields is made under its mutex.
 */
#include "Tesk/QuickToExpertSwitchViewDialog.h"

#include <mutex>

namespace Tesk {

namespace {
struct DialogState {
    std::mutex mutex;
    bool answer = true;
    int launches = 0;
};
DialogState& TheDialogState() {
    static DialogState state;
    return state;
}
}  // namespace

bool QuickToExpertSwitchViewDialog::LaunchQuickToExpertSwitchViewDialog(const BE::Ref<BE::ISequence>&,
                                                                        Tuvex::OSWindow*) {
    auto& s = TheDialogState();
    std::lock_guard lock(s.mutex);
    ++s.launches;
    return s.answer;
}

namespace Testing {
void SetQuickToExpertAnswer(bool answer) {
    std::lock_guard lock(TheDialogState().mutex);
    TheDialogState().answer = answer;
}
int GetQuickToExpertLaunchCount() {
    std::lock_guard lock(TheDialogState().mutex);
    return TheDialogState().launches;
}
void ResetQuickToExpertDialog() {
    std::lock_guard lock(TheDialogState().mutex);
    TheDialogState().answer = true;
    TheDialogState().launches = 0;
}
}  // namespace Testing

}  // namespace Tesk
