/*
 * Decides whether Trimwise may start on the selected clip. Validate uses the selection captured at
 * construction for the empty and several-item cases; an inner check then reads the active
 * sequence's selection again and goes from timeline item to child clip to master clip. For an
 * invalid selection the check shows nothing itself, and Validate picks the closing box by
 * application mode. A Trimwise clip is judged by the source in its nested sequence, other clips by
 * their own media type.
 */
#include "Workflow/MomentTrimmingValidator.h"

#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "ClipChecks.h"
#include "Dravo/ClipQueries.h"
#include "Dravo/Dravo.h"
#include "Messages.h"
#include "Tuvex/Application.h"

namespace WF {

namespace {

namespace msg = detail::msg;

// kRefused means the user has already seen a box, so no other may follow; kInvalidSelection means
// nothing was shown yet and Validate still owes one.
enum class Outcome { kPass, kRefused, kInvalidSelection };

// The one video item of the active sequence's selection, read afresh.
BE::Ref<BE::ITrackItem> SingleSelectedVideoItem(const BE::Ref<BE::ISequence>& sequence) {
    if (!sequence) return {};
    BE::Ref<BE::ITrackItemGroup> group(sequence->GetCurrentSelection());
    if (!group) return {};
    auto items = group->GetItems(BE::kMediaType_Video);
    // Anything but exactly one item gives a null ref, which the check reports as an invalid
    // selection.
    return items.size() == 1 ? items.front() : BE::Ref<BE::ITrackItem>();
}

// The clip the Trimwise clip's moments came from is the first item of its
// nested sequence's first video track.
Outcome CheckTrimwiseSource(const BE::Ref<BE::IMasterClip>& master) {
    auto nested = BE::MasterClipUtils::GetSequence(master);
    // A missing nested sequence, track group or track throws, so Validate then ends without an
    // answer or a box.
    if (!nested) throw qelcore::classref::NullInterfaceException();
    auto group = nested->GetTrackGroup(BE::kMediaType_Video);
    if (!group) throw qelcore::classref::NullInterfaceException();
    auto track = group->GetTrack(0);
    if (!track) throw qelcore::classref::NullInterfaceException();
    // Gaps are listed too, so a deleted source shows up as a leading gap and a later clip cannot
    // be taken for it.
    const auto items = track->GetTrackItems(BE::kListClipsAndGaps, true);
    // A gap, or the track's trailing empty stretch, where the source was.
    if (items.empty() || !BE::Ref<BE::IClipTrackItem>(items.front())) {
        detail::ShowMessage(msg::kMTMissingText, msg::kMTMissingTitle, 16);
        return Outcome::kRefused;
    }
    auto sourceChild = detail::ChildClipOf(items.front());
    if (!sourceChild) throw qelcore::classref::NullInterfaceException();
    if (Dravo::ProjectItemHelpers::IsMediaOffline(sourceChild->GetMasterClip())) {
        detail::ShowMessage(msg::kMTOfflineText, msg::kMTOfflineTitle, 16);
        return Outcome::kRefused;
    }
    return Outcome::kPass;
}

}  // namespace

bool MomentTrimmingValidator::Validate(qelcore::utility::PlatformString) {
    if (NoActiveSequence() || IsSelectionEmpty()) {
        detail::ShowMessage(msg::kMTNoClipText, msg::kMTNoClipTitle, 64);
        return false;
    }
    if (HasSeveralItems()) {
        detail::ShowMessage(msg::kMTMoreClipsText, msg::kMTMoreClipsTitle, 64);
        return false;
    }

    // Set only when the speed test is the one that fails. An adjustment layer at speed 2.0 is
    // turned away earlier, leaves this false and gets the general text.
    bool timeStretched = false;
    const auto check = [&]() -> Outcome {
        auto sequence = Dravo::GetActiveSequence();
        auto item = SingleSelectedVideoItem(sequence);
        if (!item) return Outcome::kInvalidSelection;
        BE::Ref<BE::IClipTrackItem> clipItem(item);
        if (!clipItem) return Outcome::kInvalidSelection;
        // Before every clip-type test: a switched-off clip says so whatever it is.
        if (clipItem->IsDisabled()) {
            detail::ShowMessage(msg::kMTDisabledText, msg::kMTDisabledTitle, 16);
            return Outcome::kRefused;
        }
        auto child = clipItem->GetChildClip();
        if (!child) return Outcome::kInvalidSelection;

        auto clip = detail::RequireClip(child);
        auto component = Dravo::Component::Create(sequence, clip->GetTimeRemapping());
        auto param = component->GetParam(0);
        if (!param) throw qelcore::classref::NullInterfaceException();
        // The range spans all representable times, so no keyframe escapes the count. Two keyframes
        // still pass; a third makes the clip count as remapped.
        if (param->GetKeyframes(-qelmediatypes::kTime_Max, qelmediatypes::kTime_Max).size() > 2)
            return Outcome::kInvalidSelection;  // time-remapped

        auto master = detail::RequireMasterClip(child);
        if (master->IsAdjustmentLayer()) return Outcome::kInvalidSelection;
        if (!detail::IsNormalSpeed(clip->GetSpeed())) {
            timeStretched = true;
            return Outcome::kInvalidSelection;
        }
        // The source test replaces the plain-media test for a Trimwise clip; titles and stills are
        // stopped by the second branch.
        if (Dravo::MTUtils::IsMTTrackItem(item)) {
            if (CheckTrimwiseSource(master) == Outcome::kRefused) return Outcome::kRefused;
        } else if (!detail::IsPlainVideoMedia(master)) {
            return Outcome::kInvalidSelection;
        }

        // The question is asked only if effects were found, and declining needs no second box.
        if (Dravo::Utilities::TrackItemHasEffectsApplied(item, sequence, false) &&
            !detail::AskYesNo(msg::kMTEffectsText, msg::kMTEffectsTitle))
            return Outcome::kRefused;
        // The user may agree to lose the effects and still be refused here.
        if (Dravo::ProjectItemHelpers::IsMediaOffline(master)) {
            detail::ShowMessage(msg::kMTOfflineText, msg::kMTOfflineTitle, 16);
            return Outcome::kRefused;
        }
        return Outcome::kPass;
    };

    switch (check()) {
        case Outcome::kPass: return true;
        case Outcome::kRefused: return false;
        case Outcome::kInvalidSelection: break;
    }
    // Without an application instance the mode counts as not quick, so the expert text is shown.
    const Tuvex::Application* application = Tuvex::Application::Instance();
    const bool quickMode = application && application->IsQuickMode();
    if (quickMode && timeStretched) {
        detail::ShowMessage(msg::kMTStretchedQuickText, msg::kMTStretchedQuickTitle, 64);
    } else {
        detail::ShowMessage(quickMode ? msg::kMTInvalidQuickText : msg::kMTInvalidExpertText, msg::kMTInvalidTitle, 64);
    }
    return false;
}

}  // namespace WF
