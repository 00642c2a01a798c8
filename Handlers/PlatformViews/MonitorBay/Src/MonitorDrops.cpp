// What the monitor takes from a drag over its picture: clips, which the
// menu then places over the picture from the playhead (picture in
// picture: smaller than the frame, ending with the clip it was dropped
// over), an effect, which goes onto the clip the picture shows, and a
// title template, placed over the picture from the playhead.
#include <vector>

#include "BE/IAction.h"
#include "BE/IComponent.h"
#include "BE/ISelection.h"
#include "BE/ITrackItem.h"
#include "BE/ITrackItemTiming.h"
#include "BE/MediaFactory.h"
#include "BaySupport/DraggedItems.h"
#include "BaySupport/PanelClips.h"
#include "CoachMarks/GEMessages.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectActions.h"
#include "Dravo/SequenceActions.h"
#include "MonitorBay/FrameTarget.h"
#include "MonitorBay/MonitorCommandIDs.h"
#include "MonitorBay/MonitorControls.h"
#include "MonitorBay/MonitorView.h"
#include "Pell/ParamValue.h"
#include "Tuvex/PopupMenu.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/messaging/Messaging.h"
#include "Varn/FilterParams.h"
#include "Varn/MatchNames.h"
#include "qelui/utility/OS_Menu.h"

namespace MonitorBay {

namespace {
using BaySupport::ClipList;
using BaySupport::DraggedClips;
using BaySupport::DraggedEffect;
using BaySupport::DraggedTitles;
using qelmediatypes::TickTime;

bool Spans(const BE::Ref<BE::ITrackItem>& item, TickTime time) {
    return item && item->GetType() == BE::kTrackItemType_Clip && item->GetStart() <= time && time < item->GetEnd();
}

// A picture in picture is a smaller picture over the background: half the
// frame's size, in its middle, where the user moves and sizes it.
constexpr float kPictureInPictureScale = 50.0f;

// Where the picture the overlay is dropped over ends: the clip shown at the
// time on the tracks below the overlay's; the movie's end when none is.
TickTime BackgroundEnd(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackGroup>& group,
                       std::int32_t overlayTrack, TickTime at) {
    for (std::int32_t index = overlayTrack - 1; index >= 0; --index) {
        const auto track = group->GetTrack(index);
        const auto item = track ? track->GetTrackItem(BE::kTrackItemType_Clip, at) : BE::Ref<BE::ITrackItem>();
        const BE::Ref<BE::IClipTrackItem> clip{item};
        if (Spans(item, at) && clip && !clip->IsDisabled()) return item->GetEnd();
    }
    return sequence->GetEnd();
}

// After the items went in (the same step): each picture smaller, and each
// item (its sound too) ending with the picture under it, so the overlay
// never runs past the movie and its end can be dragged on over what follows.
void ShapePictureInPicture(const BE::Ref<BE::ICompoundAction>& compound, const BE::Ref<BE::ITrackItemGroup>& items,
                           TickTime at, TickTime backgroundEnd) {
    for (const auto& item : items->GetItems(BE::kMediaType_Video)) {
        const auto motion = FindClipComponent(item, Varn::kMatchnameMotion);
        const auto scale = motion ? motion->FindParam(qelcore::utility::PlatformString(Varn::kMotionScale))
                                  : BE::Ref<BE::IComponentParam>();
        if (!scale) continue;
        Pell::ParamValue<float> smaller;
        smaller.SetValue(kPictureInPictureScale);
        compound->AddAction(scale->CreateSetValueAction(smaller));
    }
    for (const auto& item : items->GetAllItems()) {
        const BE::Ref<BE::ITrackItemTiming> timing{item};
        if (!timing || item->GetStart() + at >= backgroundEnd || item->GetEnd() + at <= backgroundEnd) continue;
        compound->AddAction(timing->CreateSetStartAndEndAction(item->GetStart() + at, backgroundEnd, false, false, false));
    }
}
}  // namespace

std::int32_t MonitorView::DragEnterSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods,
                                        const Tuvex::Point& point) {
    return DragOverSelf(data, mods, point);
}

std::int32_t MonitorView::DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers, const Tuvex::Point& point) {
    if (!mSequence || !mPicture.GetBounds().Contains(point)) return Tuvex::kDropEffectNone;
    return DraggedClips(data) || DraggedEffect(data) || DraggedTitles(data) ? Tuvex::kDropEffectCopy
                                                                            : Tuvex::kDropEffectNone;
}

bool MonitorView::DropSelf(const Tuvex::DataObject& data, std::int32_t, const Tuvex::Point& point) {
    if (!mSequence || !mPicture.GetBounds().Contains(point)) return false;
    if (const auto* effect = DraggedEffect(data)) {
        const BE::Ref<Varn::IFilterModule> module = *effect;
        if (!ApplyEffectAtPlayhead(module)) return false;
        if (WaitsForEffectDrop(mGuidedMarks.GetStep()))
            qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEDragNDropDoneMessage(1));
        return true;
    }
    if (const ClipList* titles = DraggedTitles(data)) {
        // The list belongs to the drag's source: copied before the edit runs.
        const ClipList dropped = *titles;
        BaySupport::AddMissingToProject(dropped);
        if (!PlaceOverlay(dropped, Overlay::kTitle)) return false;
        // The guided edit waiting for a title drop (there may be none) moves on.
        qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEDragNDropDoneMessage(1));
        return true;
    }
    const ClipList* clips = DraggedClips(data);
    if (!clips) return false;
    // The list belongs to the drag's source: copied before the menu runs.
    const ClipList dropped = *clips;
    auto menu = qelui::utility::OS_Menu::Create();
    menu->AppendItem(kCommand_PictureInPicture,
                     qelcore::config::Localize("$$$/Tesk/Monitor/PictureInPicture=Picture in Picture"));
    Tuvex::Point screen = point;
    ClientToScreen(screen);
    // The step waiting for the drop asks for the option while the menu
    // shows, and for the drop again once it closed unpicked.
    const bool reported = WaitsForOverlayOption(mGuidedMarks.GetStep());
    if (reported)
        qelcore::messaging::BroadcastMessage(GE::GetGEManagerStation(),
                                             GE::GEUpdateInfoPanelMessage(kCommand_PictureInPicture));
    const bool picked = Tuvex::TrackPopupMenu(menu, screen, this) == kCommand_PictureInPicture;
    if (!picked) {
        if (reported) qelcore::messaging::BroadcastMessage(GE::GetGEManagerStation(), GE::GEUpdateInfoPanelMessage(0));
        return false;
    }
    if (!PlaceOverlay(dropped, Overlay::kPictureInPicture)) return false;
    mGuidedMarks.Use(kControl_Picture);
    return true;
}

bool MonitorView::PlaceOverlay(const ClipList& clips, Overlay kind) {
    const BE::Ref<BE::ISequenceEditor> editor{mSequence};
    const auto group = mSequence ? mSequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    if (!editor || !group || !mPlayer) return false;
    const auto rate = mSequence->GetVideoFrameRate();
    const auto sources = qelcore::classref::CreateClassInstanceRef<BE::ISourceFactory>(BE::kSourceFactoryClassID);
    const auto selection =
        BE::TrackItemSelectionFactory::CreateSelection(clips, rate, BE::Ref<>(sources), true, true, mSequence, false);
    const BE::Ref<BE::ITrackItemGroup> items{selection};
    if (!selection || !items || items->GetItemCount() == 0) return false;
    const TickTime at = mPlayer->GetCurrentPosition().AlignToFrame(rate);
    for (std::int32_t track = 1; track < group->GetTrackCount(); ++track) {
        bool overwriteCheck = true;
        if (editor->CanAddItems(selection, at, track, track, BE::kMediaType_Any, &overwriteCheck) != BE::kAddItems_OK)
            continue;
        // Only the receiving tracks move: the picture under it stays.
        if (kind == Overlay::kTitle)
            return Dravo::SequenceActions::AddItems(mSequence, selection, at, track, track, true, true, true, true,
                                                    false, {}, false, false, {}, false, false) == 0;
        Dravo::SequenceActions::AddIntrinsicFilters(mSequence, selection);
        const auto compound = BE::NewCompoundAction();
        compound->AddAction(
            editor->CreateInsertItemsAction(selection, at, track, track, true, true, true, BE::kMediaType_Any, false));
        ShapePictureInPicture(compound, items, at, BackgroundEnd(mSequence, group, track, at));
        return Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{mSequence}, BE::Ref<BE::IAction>{compound},
                                    Dravo::SequenceActions::kAction_AddItems,
                                    qelcore::config::Localize("$$$/Dravo/DravoInsertActionName=Insert"));
    }
    return false;
}

bool MonitorView::ApplyEffectAtPlayhead(const BE::Ref<Varn::IFilterModule>& effect) {
    const auto group = mSequence ? mSequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    if (!group || !mPlayer || !effect || effect->GetMediaType() != BE::kMediaType_Video) return false;
    const TickTime at = mPlayer->GetCurrentPosition();
    BE::Ref<BE::IClipTrack> target;
    // The selected clip under the playhead, else the lowest one there.
    const BE::Ref<BE::ITrackItemGroup> selected{mSequence->GetCurrentSelection()};
    if (selected)
        for (const auto& item : selected->GetItems(BE::kMediaType_Video))
            if (Spans(item, at)) {
                target = group->GetTrack(item->GetTrackIndex());
                break;
            }
    for (std::int32_t track = 0; !target && track < group->GetTrackCount(); ++track) {
        const auto candidate = group->GetTrack(track);
        if (candidate && Spans(candidate->GetTrackItem(BE::kTrackItemType_Clip, at), at)) target = candidate;
    }
    if (!target) return false;
    return Dravo::SequenceActions::AppendTrackItemFilter(mSequence, target, effect, at) == 0;
}

}  // namespace MonitorBay
