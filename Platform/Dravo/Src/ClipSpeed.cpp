/*
 * Changes the speed of the selected clips through a dialog. QueryClipSpeed decides whether the
 * selection qualifies, and DoClipSpeed asks it again before it fills the dialog, checks the answer
 * and executes one action for the whole selection. A single unsuitable item refuses the lot.
 */
#include "Dravo/ClipSpeed.h"

#include <cmath>

#include "BE/IClip.h"
#include "BE/ITrackItem.h"
#include "Dravo/Dravo.h"
#include "Dravo/TrimActions.h"
#include "qelcore/config/Localizer.h"

namespace Dravo {

namespace {
BE::Ref<BE::IClip> ClipOf(const BE::Ref<BE::ITrackItem>& item) {
    BE::Ref<BE::IClipTrackItem> clipItem{item};
    auto child = clipItem ? clipItem->GetChildClip() : BE::Ref<BE::IChildClip>();
    return child ? child->GetClip() : BE::Ref<BE::IClip>();
}

bool IsStretchable(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& item) {
    if (item->GetType() != BE::kTrackItemType_Clip) return true;  // transitions go along
    BE::Ref<BE::IClipTrackItem> clipItem{item};
    auto child = clipItem ? clipItem->GetChildClip() : BE::Ref<BE::IChildClip>();
    auto master = child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
    // An item that says it is a clip but leads to no master clip is refused, since its content
    // type cannot be known.
    if (!master) return false;
    switch (master->GetContentType()) {
        case BE::ContentType::kStill:
        case BE::ContentType::kTitle:
        case BE::ContentType::kSequence:
            return false;
        default:
            break;
    }
    // The item's media type picks the track group and its index the track; a missing group or
    // track refuses just as a locked track does.
    auto group = sequence->GetTrackGroup(item->GetMediaType());
    BE::Ref<BE::ITrack> track{group ? group->GetTrack(item->GetTrackIndex()) : BE::Ref<BE::IClipTrack>()};
    return track && !track->IsLocked();
}
}  // namespace

bool QueryClipSpeed(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItemSelection>& selection) {
    BE::Ref<BE::ITrackItemGroup> group{selection};
    if (!sequence || !group) return false;
    bool anyClip = false;
    for (const auto& item : group->GetAllItems()) {
        if (!IsStretchable(sequence, item)) return false;
        // Transitions pass the test above but do not count as clips: a clip with a transition
        // gives true, while a transition alone or an empty selection gives false.
        anyClip = anyClip || item->GetType() == BE::kTrackItemType_Clip;
    }
    return anyClip;
}

bool DoClipSpeed(void*, const BE::Ref<BE::IProject>&, const BE::Ref<BE::ISequence>& sequence,
                 const BE::Ref<BE::ITrackItemSelection>& selection, bool, IClipSpeedDialog& dialog) {
    if (!QueryClipSpeed(sequence, selection)) return false;
    ClipSpeedChoice choice;
    for (const auto& item : BE::Ref<BE::ITrackItemGroup>{selection}->GetAllItems())
        if (auto clip = ClipOf(item)) {
            // The dialog starts from the first item that has a clip. Direction travels in its own
            // flag, so a speed of -2.0 is shown as 2.0.
            choice.speed = std::fabs(clip->GetSpeed());
            choice.reversed = clip->IsReversed();
            break;
        }
    if (!dialog.Run(choice)) return false;
    // The choice is checked again after the dialog, so zero, negative, infinite and NaN speeds
    // never reach the action.
    if (!std::isfinite(choice.speed) || choice.speed <= 0.0) return false;
    BE::Ref<BE::ISequenceEditor> editor{sequence};
    auto action = editor->CreateClipSpeedAction(selection, choice.speed, choice.reversed, choice.ripple);
    return ExecuteAction(BE::Ref<BE::IExecutor>{sequence}, action, SequenceActions::kAction_ClipSpeed,
                         qelcore::config::Localizer::Get()->Localize("$$$/Dravo/TimeStretchActionName=Time Stretch"));
}

}  // namespace Dravo
