/*
 * Switches the shortcut manager to a view's context and keeps the names applied, for tests to read
 * and clear; without a manager or a name it neither switches nor records.
 */
#include "Tesk/HandlerView.h"

#include "Tuvex/ShortcutManager.h"
#include "qelcore/testing/Recorder.h"

namespace Tesk {

namespace {
qelcore::testing::Recorder<std::string>& Applied() {
    // Never deleted, so it is still usable while other statics are destroyed.
    static auto* recorder = new qelcore::testing::Recorder<std::string>();
    return *recorder;
}
}  // namespace

void HandlerViewBase::ApplyKeyboardShortcutContext() {
    Tuvex::ShortcutManager* manager = Tuvex::ShortcutManager::Instance();
    if (!manager || mContextName.empty()) return;
    manager->SetActiveContext(mContextName, false);
    Applied().Append(mContextName);
}

namespace Testing {
std::vector<std::string> GetAppliedShortcutContexts() { return Applied().Snapshot(); }
void ClearAppliedShortcutContexts() { Applied().Clear(); }
}  // namespace Testing

}  // namespace Tesk
