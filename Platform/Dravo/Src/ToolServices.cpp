// Object tracking, the automatic fix and the help centre of the stand-in.
#include <mutex>
#include <set>

#include "BE/IClip.h"
#include "BE/IComponent.h"
#include "BE/ITrackItem.h"
#include "Dravo/AutoFix.h"
#include "Dravo/HelpCenter.h"
#include "Dravo/Notices.h"
#include "Dravo/ObjectTracking.h"
#include "Dravo/Testing/CallLog.h"
#include "Dravo/ToolMessages.h"
#include "ItemQueries.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/UTF.h"

namespace Dravo {

using Dravo::internal::VideoClips;

const qelcore::utility::ImmutableString Trimwise::kStation_Trimwise("Dravo.Trimwise");

namespace {

// Shared by object tracking, the automatic fix and the help pages. One mutex serves all three, and
// each has its own reset function below.
struct ToolState {
    std::recursive_mutex mutex;
    // Filled only while tracking is on; switching it off empties the reference, so the clip is not
    // kept alive.
    BE::Ref<BE::ITrackItem> tracked;
    bool tracking = false;
    AutoFix::Testing::AutoFixAnswers autoFix;
    std::set<const void*> fixed;  // clips (their model objects) the fix was applied to
    std::vector<qelcore::utility::PlatformString> helpPages;
};
ToolState& TheToolState() {
    static ToolState state;
    return state;
}

// GetUnknown gives the same pointer whichever interface the object was reached through, so it can
// serve as a key. The item must not be null.
const void* Identity(const BE::Ref<BE::ITrackItem>& item) { return item->GetUnknown(); }

}  // namespace

// The sequence is ignored, and the two flags reach only the call log. The mode is stored even
// though no object is followed, so IsObjectTrackingOn gives true after a call with on set.
void ObjectTrackingHelper::SetObjectTrackingMode(const BE::Ref<BE::ISequence>&, const BE::Ref<BE::ITrackItem>& item,
                                                 bool on, bool flag1, bool flag2) {
    auto& s = TheToolState();
    {
        // The lock covers just the two assignments and is released before the notice, so other
        // threads do not wait while that is shown.
        std::lock_guard lock(s.mutex);
        s.tracking = on;
        s.tracked = on ? item : BE::Ref<BE::ITrackItem>();
    }
    Testing::RecordCall(std::string("ObjectTrackingHelper::SetObjectTrackingMode(") + (item ? "item, " : "none, ") +
                        (on ? "true, " : "false, ") + (flag1 ? "true, " : "false, ") + (flag2 ? "true)" : "false)"));
    // Following an object through a clip needs the platform's tracker.
    if (on) {
        auto* localizer = qelcore::config::Localizer::Get();
        ShowNotice(localizer->Localize("$$$/Dravo/ObjectTracking/NotHere=Motion tracking is not available in this "
                                       "editor."),
                   localizer->Localize("$$$/Dravo/ObjectTracking/Title=Motion Tracking"));
    }
}

bool ObjectTrackingHelper::IsObjectTrackingOn() { return TheToolState().tracking; }

BE::Ref<BE::ITrackItem> ObjectTrackingHelper::GetTrackedItem() {
    // Held until the reference has been copied into the return value.
    std::lock_guard lock(TheToolState().mutex);
    return TheToolState().tracked;
}

void Testing::ResetObjectTracking() {
    auto& s = TheToolState();
    std::lock_guard lock(s.mutex);
    s.tracking = false;
    s.tracked = {};
}

// The selection has no influence; the answer is the one a test has set.
bool AutoFix::IsAutoAnalysisForAutoFixDone(const BE::Ref<BE::ITrackItemSelection>&) {
    return TheToolState().autoFix.analysisDone;
}

// True when at least one video clip in the selection is still unmarked: with three clips, two of
// them marked, the result is true. It is false without a sequence, without video clips, or while
// the required answer is off.
bool AutoFix::CheckAutoFixRequired(const BE::Ref<BE::ISequence>& sequence,
                                   const BE::Ref<BE::ITrackItemSelection>& selection) {
    auto& s = TheToolState();
    std::lock_guard lock(s.mutex);
    if (!sequence || !s.autoFix.required) return false;
    for (const auto& item : VideoClips(selection))
        if (!s.fixed.contains(Identity(item))) return true;
    return false;
}

bool AutoFix::CheckIfAutoFixedForAllItems(const BE::Ref<BE::ITrackItemSelection>& selection) {
    auto& s = TheToolState();
    std::lock_guard lock(s.mutex);
    const auto clips = VideoClips(selection);
    // No clips means false, so this is not the opposite of CheckAutoFixRequired: for an empty
    // selection both give false.
    if (clips.empty()) return false;
    for (const auto& item : clips)
        if (!s.fixed.contains(Identity(item))) return false;
    return true;
}

namespace {
class FixAction final : public qelcore::classref::UnknownImpl<BE::IAction> {
public:
    explicit FixAction(std::vector<BE::Ref<BE::ITrackItem>> clips) : mClips(std::move(clips)) {}
    bool Do() override {
        auto& s = TheToolState();
        std::lock_guard lock(s.mutex);
        // The marks form a set, so running the action again adds nothing, though it is logged
        // again.
        for (const auto& item : mClips) s.fixed.insert(Identity(item));
        Testing::RecordCall("AutoFix::Apply(" + std::to_string(mClips.size()) + ")");
        return true;
    }

private:
    // Holds references, so the clips exist for as long as the action does.
    std::vector<BE::Ref<BE::ITrackItem>> mClips;
};
}  // namespace

BE::Ref<BE::IAction> AutoFix::CreateActionToApplyAutoFix(const BE::Ref<BE::ISequence>& sequence,
                                                         const BE::Ref<BE::ITrackItemSelection>& selection) {
    // With nothing to fix the result is an empty reference, which the caller has to test for.
    if (!CheckAutoFixRequired(sequence, selection)) return {};
    // The fix is a real preset on each clip (so it is an undo step of the
    // model's), and marks the clips fixed.
    const auto clips = VideoClips(selection);
    BE::Ref<BE::ICompoundAction> fix{qelcore::classref::CreateClassInstanceRef(BE::kCompoundActionClassID)};
    const auto preset =
        BE::FilterPresetFactory::CreatePreset(u"Auto Fix", u"AutoFix", u"AutoFix", BE::kMediaType_Video, {});
    // Each clip gets its own apply action made from the one preset, all gathered in a single
    // compound action.
    for (const auto& item : clips)
        if (BE::Ref<BE::IComponentOwner> owner{item})
            fix->AddAction(owner->GetComponentChain()->CreateApplyPresetAction(preset));
    // Marking is an action of its own, so clips count as fixed only once it is carried out;
    // building the compound action leaves the set unchanged.
    fix->AddAction(BE::Ref<BE::IAction>(qelcore::classref::MakeRef<FixAction>(clips).get()));
    return BE::Ref<BE::IAction>{fix};
}

// A live reference. ResetAutoFix assigns over the same object, so the reference stays valid after
// a reset.
AutoFix::Testing::AutoFixAnswers& AutoFix::Testing::Answers() { return TheToolState().autoFix; }

void AutoFix::Testing::ResetAutoFix() {
    auto& s = TheToolState();
    std::lock_guard lock(s.mutex);
    s.autoFix = {};
    s.fixed.clear();
}

void QuendorHelpCenter::OpenHelpPage(const qelcore::utility::PlatformString& pageID) {
    // An empty id is dropped here, before it is stored or logged, and shows no notice.
    if (pageID.empty()) return;
    {
        auto& s = TheToolState();
        std::lock_guard lock(s.mutex);
        s.helpPages.push_back(pageID);
    }
    // The log takes narrow strings, hence the conversion to UTF-8.
    Testing::RecordCall("QuendorHelpCenter::OpenHelpPage(" + qelcore::utility::UTF16to8(pageID) + ")");
    // The help pages are the outside platform's and ship without this editor.
    auto* localizer = qelcore::config::Localizer::Get();
    ShowNotice(localizer->Localize("$$$/Dravo/Help/NotHere=The help pages are not part of this editor."),
               localizer->Localize("$$$/Dravo/Help/Title=Help"));
}

// Returns a copy made under the lock, so the caller can go through it while more pages are opened.
std::vector<qelcore::utility::PlatformString> Testing::GetOpenedHelpPages() {
    std::lock_guard lock(TheToolState().mutex);
    return TheToolState().helpPages;
}

void Testing::ResetHelpCenter() {
    std::lock_guard lock(TheToolState().mutex);
    TheToolState().helpPages.clear();
}

}  // namespace Dravo
