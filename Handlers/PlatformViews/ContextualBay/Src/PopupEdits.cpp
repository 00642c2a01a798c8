/*
 * Carries out the edits behind the pop-up's controls and answers the questions they ask about an
 * item, such as its level, its fades or whether it is still in the sequence. Edits check IsPlaced
 * before changing anything, because a pop-up can outlive its item through an undo, and they return
 * false when there is nothing to do. Most act on a selection of the item with its linked clips,
 * while removal, rotation and level changes act on the item alone. A length change gathers its
 * steps in one compound action, so they are executed and undone together.
 */
#include "ContextualBay/PopupEdits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "BE/IAction.h"
#include "BE/IClip.h"
#include "BE/IComponent.h"
#include "BE/ITrackItemTiming.h"
#include "Dravo/ClipSpeed.h"
#include "Dravo/ComponentChainActions.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/TrimActions.h"
#include "Tesk/Dialogs.h"
#include "Tesk/Fades.h"
#include "Varn/MatchNames.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/UTF.h"

namespace ContextualBay {

namespace {

qelcore::utility::PlatformString EditName(const char* key) { return qelcore::config::Localizer::Get()->Localize(key); }

Ref<BE::ICompoundAction> NewCompound() {
    return qelcore::classref::CreateClassInstanceRef<BE::ICompoundAction>(BE::kCompoundActionClassID);
}

bool IsClipItem(const Ref<BE::ITrackItem>& item) { return item && item->GetType() == BE::kTrackItemType_Clip; }

// The level of a sound clip: its intrinsic volume's parameter.
Ref<BE::IComponentParam> LevelParam(const Ref<BE::ITrackItem>& item) {
    const Ref<BE::IComponentOwner> owner{item};
    const auto chain = owner && IsClipItem(item) ? owner->GetComponentChain() : Ref<BE::IComponentChain>();
    if (!chain) return {};
    // Takes the first intrinsic component with the volume match name, so a volume effect added by
    // hand is passed over. A clip without one yields a null param, which callers must test.
    for (const auto& component : chain->GetComponents())
        if (component && component->IsIntrinsic() && component->GetMatchName() == Varn::kMatchnameVolume)
            return component->FindParam(u"Level");
    return {};
}

// The clips that begin at or after the time on the unlocked tracks, but
// those of the group.
Ref<BE::ITrackItemSelection> ClipsFrom(const Ref<BE::ISequence>& sequence, TickTime time,
                                       const Ref<BE::ITrackItemGroup>& group) {
    auto later = BE::TrackItemSelectionFactory::CreateSelection();
    for (const BE::MediaType& type : {BE::kMediaType_Video, BE::kMediaType_Audio}) {
        const auto tracks = sequence->GetTrackGroup(type);
        for (const auto& track : tracks ? tracks->GetTracks() : std::vector<Ref<BE::IClipTrack>>{}) {
            // Clips on locked tracks are left out and therefore stay where they are when the
            // others shift.
            if (const Ref<BE::ITrack> plain{track}; !plain || plain->IsLocked()) continue;
            // The start is tested as well as the range, so a clip that began before the time and
            // runs on past it is not taken. Members of the group are skipped because they are
            // being trimmed and must not be shifted too.
            for (const auto& clip : track->GetTrackItemsInRange(BE::kTrackItemType_Clip, time, qelmediatypes::kTime_Max))
                if (clip->GetStart() >= time && !(group && group->Contains(clip))) later->Add(clip);
        }
    }
    return later;
}

}  // namespace

// Gives null when the item is not a clip track item or has no child clip, so callers need not test
// the item's type first.
Ref<BE::IMasterClip> MasterClipOf(const Ref<BE::ITrackItem>& item) {
    const Ref<BE::IClipTrackItem> clip{item};
    const auto child = clip ? clip->GetChildClip() : nullptr;
    return child ? child->GetMasterClip() : nullptr;
}

bool IsPlaced(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item) {
    // A negative track index means the item is on no track, and it could not be used for the
    // lookup below.
    if (!sequence || !item || item->GetTrackIndex() < 0) return false;
    // An item an undo took out keeps the track it was on: it is placed only
    // while that track holds it.
    const auto group = sequence->GetTrackGroup(item->GetMediaType());
    const auto track = group ? group->GetTrack(item->GetTrackIndex()) : Ref<BE::IClipTrack>();
    const auto there = track ? track->GetTrackItem(item->GetType(), item->GetStart()) : Ref<BE::ITrackItem>();
    // The lookup is by type and start, so another item may now occupy that place. Comparing the
    // underlying objects tells them apart, even when the two refs were reached through different
    // interfaces.
    return there && there->GetUnknown() == item->GetUnknown();
}

Ref<BE::ITrackItemSelection> SelectionWithLinks(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item) {
    auto selection = BE::TrackItemSelectionFactory::CreateSelection();
    // Only clips are asked for a link group. Other items, and clips without links, are added
    // singly, and a null item leaves the selection empty.
    const auto group = IsClipItem(item) && sequence ? sequence->GetLinkGroup(item, true) : Ref<BE::ITrackItemGroup>();
    if (group) selection->AddGroup(group);
    else if (item) selection->Add(item);
    return selection;
}

bool FadeItem(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item, bool fadeIn) {
    if (!IsPlaced(sequence, item)) return false;
    return Tesk::ApplyFade(sequence, SelectionWithLinks(sequence, item), fadeIn, true, true, false, {});
}

bool RemoveFades(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item) {
    // Without fades on the item this returns early, so no empty edit is attempted.
    if (!IsPlaced(sequence, item) || !HasFades(item)) return false;
    return Tesk::RemoveFadeInFadeOut(sequence, SelectionWithLinks(sequence, item), {});
}

bool HasFade(const Ref<BE::ITrackItem>& item, bool fadeIn) {
    // Fades are opacity or level keyframes at the clip's ends, at nothing.
    const Ref<BE::IComponentOwner> owner{item};
    const auto chain = owner && IsClipItem(item) ? owner->GetComponentChain() : Ref<BE::IComponentChain>();
    if (!chain) return false;
    for (const auto& component : chain->GetComponents()) {
        if (!component || !component->IsIntrinsic()) continue;
        const bool video = component->GetMatchName() == Varn::kMatchnameOpacity;
        if (!video && component->GetMatchName() != Varn::kMatchnameVolume) continue;
        const auto param = component->FindParam(video ? u"Opacity" : u"Level");
        const auto keys = param ? param->GetKeyframeValues() : std::vector<BE::Keyframe>{};
        // A fade needs at least two keyframes, one at nothing and one to rise to or fall from, so
        // a lone key at zero does not count.
        if (keys.size() < 2) continue;
        const BE::Keyframe& end = fadeIn ? keys.front() : keys.back();
        // Key times are compared as offsets from the clip's start. In a 5 s clip with opacity 0 at
        // 0 s and 1 at 1 s, the first key makes a fade-in, but the last is neither zero nor at 5
        // s, so there is no fade-out. The match is exact, so a fade-out is no longer recognised
        // once the clip's length changes.
        if (end.value == 0.0f && end.time == (fadeIn ? qelmediatypes::kTime_Zero : item->GetDuration())) return true;
    }
    return false;
}

bool HasFades(const Ref<BE::ITrackItem>& item) { return HasFade(item, true) || HasFade(item, false); }

bool RotateItem(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item, bool left) {
    const Ref<BE::IComponentOwner> owner{item};
    // Sound items are refused, as rotation is built from the component chain of a video item.
    if (!IsPlaced(sequence, item) || !owner || item->GetMediaType() != BE::kMediaType_Video) return false;
    const auto compound = NewCompound();
    compound->AddAction(Dravo::ComponentChainActions::RotateAction(owner->GetComponentChain(), left));
    return Dravo::ComponentChainActions::ExecuteRotateActions(sequence, compound, left);
}

bool StretchItem(Tuvex::Commander* commander, const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item) {
    if (!IsPlaced(sequence, item)) return false;
    // The dialog lives on the stack for the length of this call, and DoClipSpeed shows it and
    // applies the outcome.
    Tesk::ClipSpeedDialog dialog;
    return Dravo::DoClipSpeed(commander, Dravo::GetProject(), sequence, SelectionWithLinks(sequence, item), false,
                              dialog);
}

// Sets the clip's length by moving its end, and shifts the later clips by the same amount so that
// gaps and order are kept. The callback may add more steps to the compound; it runs once, just
// before execution, and not at all when the request is refused.
bool SetItemDuration(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item, TickTime duration,
                     const std::function<void(const Ref<BE::ICompoundAction>&)>& alsoDo) {
    const Ref<BE::ISequenceEditor> editor{sequence};
    if (!editor || !IsPlaced(sequence, item) || !IsClipItem(item)) return false;
    // The shortest length allowed is one video frame, and the floor of one tick keeps that limit
    // positive whatever the frame rate reports.
    const TickTime frame(std::max<std::int64_t>(1, sequence->GetVideoFrameRate().GetTicksPerFrame()));
    if (duration < frame) return false;
    const TickTime delta = duration - item->GetDuration();
    if (delta == qelmediatypes::kTime_Zero) return false;
    const auto clip = SelectionWithLinks(sequence, item);
    // Collected from the item's old end, before any change. With clips at 0 to 5 s and 5 to 8 s,
    // this finds the second one.
    const auto later = ClipsFrom(sequence, item->GetEnd(), Ref<BE::ITrackItemGroup>{clip});
    const auto compound = NewCompound();
    // Fades are taken out before the trim, since their keyframes belong to the old ends. The
    // removal goes into the compound, so undoing the new length brings the fades back.
    if (HasFades(item)) Tesk::RemoveFadeInFadeOut(sequence, clip, compound);
    const auto trim = editor->CreateTrimItemsAction(clip, qelmediatypes::kTime_Zero, delta, BE::kMediaType_Any);
    const Ref<BE::ITrackItemGroup> laterItems{later};
    // With no later clips the shift stays null and both tests below skip it.
    const auto shift = laterItems && laterItems->GetItemCount() > 0 ? editor->CreateShiftItemsAction(later, delta, 0, 0)
                                                                    : Ref<BE::IAction>();
    // Longer: the later clips make room first; shorter: they close up after.
    if (shift && delta > qelmediatypes::kTime_Zero) compound->AddAction(shift);
    compound->AddAction(trim);
    if (shift && delta < qelmediatypes::kTime_Zero) compound->AddAction(shift);
    if (alsoDo) alsoDo(compound);
    return Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, Ref<BE::IAction>{compound},
                                Dravo::SequenceActions::kAction_TrimItems,
                                EditName("$$$/ContextualBay/Duration=Duration"));
}

float ItemLevel(const Ref<BE::ITrackItem>& item) {
    const auto param = LevelParam(item);
    // Without a level parameter the item counts as unchanged sound, a factor of 1.
    if (!param) return 1.0f;
    const auto keys = param->GetKeyframeValues();
    if (keys.empty()) return param->GetValueAt(qelmediatypes::kTime_Zero);
    float peak = 0.0f;
    // The peak stands for the clip's level because a faded clip has keys at zero on its ends,
    // which would make any single key misleading.
    for (const auto& key : keys) peak = std::max(peak, key.value);
    return peak;
}

bool SetItemLevel(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item, float level,
                  const qelcore::utility::PlatformString& undoName) {
    const auto param = LevelParam(item);
    // Written as a negated comparison so that a NaN level is refused along with negative ones.
    if (!IsPlaced(sequence, item) || !param || !(level >= 0.0f)) return false;
    const float now = ItemLevel(item);
    if (std::abs(now - level) < 1e-4f) return false;
    auto keys = param->GetKeyframeValues();
    Ref<BE::IAction> action;
    // With a peak of zero there is no ratio to scale by, and dividing would fail, so a plain value
    // is set, just as for a clip without keyframes.
    if (keys.empty() || now <= 0.0f) {
        action = param->CreateSetValueAction(Pell::ParamValue<float>(level));
    } else {
        // Fades keep their shape at the new level.
        for (auto& key : keys) key.value *= level / now;
        action = param->CreateSetKeyframesAction(std::move(keys));
    }
    return Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, action, Dravo::kActionKindName_ComponentParamSetValue,
                                undoName);
}

bool RemoveItem(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item) {
    if (!IsPlaced(sequence, item)) return false;
    // Only the item itself is selected, so clips linked to it are not added to the removal.
    auto selection = BE::TrackItemSelectionFactory::CreateSelection();
    selection->Add(item);
    return Dravo::SequenceActions::RemoveItems(sequence, selection, false, false, false, Dravo::GetProject());
}

qelcore::utility::PlatformString SecondsText(TickTime duration) {
    char text[32];
    // Rounded to one decimal, so a half-second step shows as "2.5 s"; snprintf keeps the text
    // within the buffer.
    std::snprintf(text, sizeof(text), "%.1f s", double(duration.GetTicks()) / double(qelmediatypes::kTicksPerSecond));
    return qelcore::utility::UTF8to16(text);
}

}  // namespace ContextualBay
