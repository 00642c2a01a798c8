// Titles the storyboard cannot edit (spanning several clips, or sharing one)
// must not stay selected, and the rest of the editor is told whether any exist.
#include <memory>
#include <vector>

#include "BE/Backend.h"
#include "BE/Preferences/IProperties.h"
#include "Dravo/ToolMessages.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailTitleTrackItem.h"
#include "StoryrailBay/StoryrailTrackItemRecord.h"
#include "qelcore/messaging/Messaging.h"
#include "qelui/utility/ModKeys.h"

namespace StoryrailBay {

namespace {

constexpr std::int32_t kReadOnlyTitle = 2;

}  // namespace

bool StoryrailCommonInfo::DeselectReadOnlyTitleItems() {
    bool valid = true;
    // Every paint of the title row asks: the row is walked in place, and only
    // the read-only titles (few) are kept, since a deselection may rebuild it.
    std::vector<std::shared_ptr<StoryrailGenericTrackItem>> readOnly;
    if (const auto titles = GetTitleItems())
        for (const auto& title : *titles)
            if (title && title->GetTitleKind() == kReadOnlyTitle) readOnly.push_back(title);
    if (!readOnly.empty()) {
        valid = false;
        const auto handler = GetSelectionHandler();
        for (const auto& item : readOnly) {
            if (handler && handler->IsTrackItemSelected(item))
                handler->RemoveFromSelectionInBackend(item, qelui::utility::GetCurrentModKeys());
        }
    }

    const BE::Ref<BE::IProperties> properties{BE::GetBackend()};
    if (!properties) throw qelcore::classref::NullInterfaceException();
    const qelcore::utility::ImmutableString key(Dravo::kPrefsQuickStoryRailIsValid);
    // Hover moves ask on every move: only a changed answer is written (or warned about).
    BE::SerializeableValue stored(!valid);
    if (properties->GetValue(key, stored) && stored == BE::SerializeableValue(valid)) return valid;
    if (properties->IsReadOnly(key))
        qelcore::messaging::PostMessageToUIThread(properties->GetWarningStation(),
                                                  BE::OverrideReadOnlyPropertyWarningMessage());
    else
        properties->SetValue(key, BE::SerializeableValue(valid), false);
    return valid;
}

}  // namespace StoryrailBay
