/*
 * Finds the clip at a given time whose box can be dragged in the monitor, and writes a dragged box
 * back to it. At picks a selected title first, then the topmost overlay or effects mask above the
 * lowest track, and reads its box from the Motion or mask component at the clip's own time. Apply
 * does the reverse for the same item and time, collecting the parameter changes into one compound
 * action so that a drag is a single undo step. The helpers pass empty references along, so a
 * missing component reads as its default values.
 */
#include "MonitorBay/FrameTarget.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "BE/IAction.h"
#include "BE/IClip.h"
#include "BE/IComponent.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Varn/EffectMaskParams.h"
#include "Varn/FilterParams.h"
#include "Varn/MatchNames.h"
#include "qelcore/config/Localizer.h"

namespace MonitorBay {

namespace {
using qelmediatypes::TickTime;
using qelcore::utility::PlatformString;

// An item that owns no components gives an empty chain, which Find treats as nothing found.
BE::Ref<BE::IComponentChain> ChainOf(const BE::Ref<BE::ITrackItem>& item) {
    const BE::Ref<BE::IComponentOwner> owner{item};
    return owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
}

BE::Ref<BE::IComponent> Find(const BE::Ref<BE::IComponentChain>& chain, std::u16string_view matchName) {
    if (!chain) return {};
    // The first match in chain order wins if a component occurs twice.
    for (const auto& component : chain->GetComponents())
        if (component && component->GetMatchName() == matchName) return component;
    return {};
}

float ValueOf(const BE::Ref<BE::IComponent>& component, std::u16string_view name, float fallback, TickTime at) {
    const auto param = component ? component->FindParam(PlatformString(name)) : BE::Ref<BE::IComponentParam>();
    // A missing component or parameter gives the fallback, so a clip without the component still
    // has a box to show.
    return param ? param->GetValueAt(at) : fallback;
}

BE::Ref<BE::IMasterClip> MasterOf(const BE::Ref<BE::ITrackItem>& item) {
    const BE::Ref<BE::IClipTrackItem> clip{item};
    const auto child = clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
    // Empty as soon as one link from item to child clip to master is missing, so callers need just
    // one test.
    return child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
}

// The parameter's value at the time: its keyframe there when it is animated.
void SetAt(const BE::Ref<BE::ICompoundAction>& compound, const BE::Ref<BE::IComponent>& component,
           std::u16string_view name, TickTime at, double value) {
    const auto param = component->FindParam(PlatformString(name));
    if (!param) return;
    const float wanted = static_cast<float>(value);
    // Values that hardly differ add no action; a drag that ends where it began leaves the compound
    // empty, and Apply then makes no undo step.
    if (std::abs(param->GetValueAt(at) - wanted) < 1e-4f) return;
    auto keyframes = param->GetKeyframeValues();
    // Without keyframes the parameter is constant, and one new value holds for the whole clip.
    if (keyframes.empty()) {
        Pell::ParamValue<float> set;
        set.SetValue(wanted);
        compound->AddAction(param->CreateSetValueAction(set));
        return;
    }
    // A keyframe already at this time is replaced, not doubled, and the list is sorted again
    // because the new one is appended at the end. Keys at 0 and 2 seconds with a change at 1
    // second become three keys in time order.
    std::erase_if(keyframes, [&](const BE::Keyframe& k) { return k.time == at; });
    keyframes.push_back({at, wanted});
    std::sort(keyframes.begin(), keyframes.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    compound->AddAction(param->CreateSetKeyframesAction(std::move(keyframes)));
}
}  // namespace

BE::Ref<BE::IComponent> FindClipComponent(const BE::Ref<BE::ITrackItem>& item, std::u16string_view matchName) {
    return Find(ChainOf(item), matchName);
}

std::vector<BE::Ref<BE::ITrackItem>> TitlesAt(const BE::Ref<BE::ISequence>& sequence, TickTime time) {
    std::vector<BE::Ref<BE::ITrackItem>> titles;
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    if (!group) return titles;
    // From the top track down, so the title drawn in front comes first in the list.
    for (std::int32_t index = group->GetTrackCount() - 1; index >= 0; --index) {
        const auto track = group->GetTrack(index);
        const auto item = track ? track->GetTrackItem(BE::kTrackItemType_Clip, time) : BE::Ref<BE::ITrackItem>();
        const auto master = MasterOf(item);
        // The end is exclusive: a title that ends exactly at the time doesn't count.
        if (item && item->GetStart() <= time && time < item->GetEnd() && master &&
            master->GetContentType() == BE::ContentType::kTitle)
            titles.push_back(item);
    }
    return titles;
}

namespace {
// A title's box is its Motion's, as an overlay's is.
FrameBox MotionBox(const BE::Ref<BE::IComponentChain>& chain, TickTime clipTime) {
    const auto motion = Find(chain, Varn::kMatchnameMotion);
    const double scale = ValueOf(motion, Varn::kMotionScale, 100.0f, clipTime);
    const double x = ValueOf(motion, Varn::kMotionPositionX, 50.0f, clipTime);
    const double y = ValueOf(motion, Varn::kMotionPositionY, 50.0f, clipTime);
    // Position is the centre and scale the side, both in percent of the frame, so the box has
    // equal sides: scale 50 at 50, 50 gives 25 to 75. Without a Motion the defaults give 0 to 100,
    // the whole frame.
    return {x - scale / 2, y - scale / 2, x + scale / 2, y + scale / 2};
}
}  // namespace

FrameTarget FrameTarget::At(const BE::Ref<BE::ISequence>& sequence, TickTime time) {
    FrameTarget target;
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    if (!group) return target;
    // A title chosen (the monitor's Select, the timeline) is moved and sized
    // here while it shows.
    const BE::Ref<BE::ITrackItemGroup> selected{sequence->GetCurrentSelection()};
    for (const auto& title : TitlesAt(sequence, time)) {
        if (!selected || !selected->Contains(title)) continue;
        const auto track = group->GetTrack(title->GetTrackIndex());
        // A locked title ends the title search, and the overlays below are tried instead.
        if (const BE::Ref<BE::ITrack> info{track}; info && info->IsLocked()) break;
        target.mItem = title;
        // Parameters are read and written in time counted from the item's start: 12 seconds in the
        // sequence is 2 seconds into a title starting at 10. The clamp keeps it within the item.
        target.mClipTime = std::clamp(time - title->GetStart(), qelmediatypes::kTime_Zero, title->GetDuration());
        target.mKind = Kind::kOverlay;
        target.mBox = MotionBox(ChainOf(title), target.mClipTime);
        return target;
    }
    // Stops at track 1: a clip on track 0 is the background picture and gets no box.
    for (std::int32_t index = group->GetTrackCount() - 1; index >= 1; --index) {
        const auto track = group->GetTrack(index);
        const auto item = track ? track->GetTrackItem(BE::kTrackItemType_Clip, time) : BE::Ref<BE::ITrackItem>();
        const BE::Ref<BE::IClipTrackItem> clip{item};
        if (!item || !clip || clip->IsDisabled()) continue;
        const auto master = MasterOf(item);
        // Titles are left to the selection loop above; an unselected one is passed over here, so
        // the overlay under it can still be reached.
        if (!master || master->IsAdjustmentLayer() || master->GetContentType() == BE::ContentType::kTitle) continue;
        // A locked track ends the search with no target, so a drag can't reach through the locked
        // clip to one beneath it.
        if (const BE::Ref<BE::ITrack> info{track}; info && info->IsLocked()) return target;
        target.mItem = item;
        target.mClipTime = std::clamp(time - item->GetStart(), qelmediatypes::kTime_Zero, item->GetDuration());
        const auto chain = ChainOf(item);
        if (Dravo::EffectsMask::IsEffectsMaskMasterClip(master)) {
            const auto mask = Find(chain, Varn::kMatchnameEffectMasking);
            const auto& d = Varn::kEffectMaskParams;
            target.mKind = Kind::kMask;
            // The table's first four entries have to stand in the box's own order of left, top,
            // right, bottom, since they are read by index here while Apply writes them by name.
            target.mBox = {ValueOf(mask, d[0].name, d[0].fallback, target.mClipTime),
                           ValueOf(mask, d[1].name, d[1].fallback, target.mClipTime),
                           ValueOf(mask, d[2].name, d[2].fallback, target.mClipTime),
                           ValueOf(mask, d[3].name, d[3].fallback, target.mClipTime)};
            return target;
        }
        target.mKind = Kind::kOverlay;
        target.mBox = MotionBox(chain, target.mClipTime);
        return target;
    }
    return target;
}

bool FrameTarget::SameItem(const FrameTarget& other) const {
    // Compares the objects behind the references, not the references themselves. Two targets
    // without an item don't count as the same.
    return mItem && other.mItem && mItem->GetUnknown() == other.mItem->GetUnknown();
}

bool FrameTarget::Apply(const BE::Ref<BE::ISequence>& sequence, const FrameBox& box) const {
    const auto chain = ChainOf(mItem);
    if (!sequence || !chain || mKind == Kind::kNone) return false;
    const auto compound = BE::NewCompoundAction();
    const char* undoName = nullptr;
    if (mKind == Kind::kOverlay) {
        // Added to the chain directly, ahead of the compound, because SetAt needs an existing
        // parameter to read and to build its action from.
        if (!Find(chain, Varn::kMatchnameMotion)) chain->AddIntrinsicComponents();
        const auto motion = Find(chain, Varn::kMatchnameMotion);
        if (!motion) return false;
        // The reverse of MotionBox: the width becomes the scale and the centre the position. A box
        // from 25 to 90 both ways gives scale 65 at 57.5, 57.5. The height isn't read, so the box
        // must have equal sides, as DragOverlay leaves it.
        SetAt(compound, motion, Varn::kMotionScale, mClipTime, box.right - box.left);
        SetAt(compound, motion, Varn::kMotionPositionX, mClipTime, (box.left + box.right) / 2);
        SetAt(compound, motion, Varn::kMotionPositionY, mClipTime, (box.top + box.bottom) / 2);
        undoName = "$$$/Tesk/Monitor/ChangeMotion=Change Motion";
    } else {
        // A mask made before masks had a rectangle gets one, set up at once
        // (no step of its own): the drag's step then moves it.
        if (!Find(chain, Varn::kMatchnameEffectMasking)) chain->AddEffect(PlatformString(Varn::kMatchnameEffectMasking));
        const auto mask = Find(chain, Varn::kMatchnameEffectMasking);
        if (!mask) return false;
        SetAt(compound, mask, Varn::kMaskLeft, mClipTime, box.left);
        SetAt(compound, mask, Varn::kMaskTop, mClipTime, box.top);
        SetAt(compound, mask, Varn::kMaskRight, mClipTime, box.right);
        SetAt(compound, mask, Varn::kMaskBottom, mClipTime, box.bottom);
        undoName = "$$$/Tesk/Monitor/AdjustEffectsMask=Adjust Effects Mask";
    }
    // False here means nothing changed, which the caller can't tell from a failed edit.
    if (compound->IsEmpty()) return false;
    return Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{sequence}, BE::Ref<BE::IAction>{compound},
                                Dravo::kAction_ComponentParamSetValue, qelcore::config::Localize(undoName));
}

}  // namespace MonitorBay
