// Titles the storyboard cannot edit (spanning several clips, or sharing one)
// must not stay selected, and the rest of the editor is told whether any exist.
#include <memory>
#include <vector>

#include "BE/Backend.h"
#include "BE/ModelChanges.h"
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

constexpr std::int32_t kEditableTitle = 1;
constexpr std::int32_t kReadOnlyTitle = 2;

}  // namespace

StoryrailCommonInfo::TitleRowKey StoryrailCommonInfo::CurrentTitleRowKey() const {
    return {mLayout.CellsGeneration(), mTitleRowChanges, BE::ModelChangeCount(), mTitleKinds};
}

void StoryrailCommonInfo::ForgetTitleRowAnswers() {
    // The cells they name are gone, and with them the sequence they came from.
    mTitleKindsCounted.reset();
    mTitlesEnabledKey.reset();
    mDeselectedWalk.reset();
    mDeselectedGap.reset();
    mDeselectedSequence = {};
}

bool StoryrailCommonInfo::AreTitlesEnabledForTheSelection() const {
    return mTitlesEnabledKey == CurrentTitleRowKey();
}

void StoryrailCommonInfo::NoteTitlesEnabledForTheSelection() { mTitlesEnabledKey = CurrentTitleRowKey(); }

bool StoryrailCommonInfo::DeselectReadOnlyTitleItems() {
    // Every paint of the title row asks, and a current-time move repaints
    // it: the kinds are counted again only when the row or a kind changed.
    const KindsKey counted{mLayout.CellsGeneration(), mTitleRowChanges, StoryrailTitleTrackItem::KindChanges()};
    if (mTitleKindsCounted != counted) {
        TitleKindCounts kinds;
        if (const auto titles = GetTitleItems())
            for (const auto& title : *titles) {
                if (!title) continue;
                const auto kind = title->GetTitleKind();
                if (kind == kReadOnlyTitle) ++kinds.readOnly;
                else if (kind == kEditableTitle) ++kinds.editable;
            }
        mTitleKinds = kinds;
        mTitleKindsCounted = counted;
    }
    const TitleKindCounts kinds = mTitleKinds;
    const bool valid = kinds.readOnly == 0;
    if (!valid) {
        const auto handler = GetSelectionHandler();
        // None of them was left selected by the last walk: while nothing the
        // answer reads has changed since, none is now.
        const auto gap = handler ? handler->GetCurrentEmptyItem() : nullptr;
        const auto sequence = GetActiveSequence();
        if (!handler || mDeselectedWalk != CurrentTitleRowKey() || mDeselectedGap.lock() != gap ||
            mDeselectedSequence.get() != sequence.get()) {
            // Kept here (few): a deselection may rebuild the row.
            std::vector<std::shared_ptr<StoryrailGenericTrackItem>> readOnly;
            if (const auto titles = GetTitleItems())
                for (const auto& title : *titles)
                    if (title && title->GetTitleKind() == kReadOnlyTitle) readOnly.push_back(title);
            for (const auto& item : readOnly) {
                if (handler && handler->IsTrackItemSelected(item))
                    handler->RemoveFromSelectionInBackend(item, qelui::utility::GetCurrentModKeys());
            }
            if (handler) {
                mDeselectedWalk = CurrentTitleRowKey();
                mDeselectedGap = handler->GetCurrentEmptyItem();
                mDeselectedSequence = GetActiveSequence();
            }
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
