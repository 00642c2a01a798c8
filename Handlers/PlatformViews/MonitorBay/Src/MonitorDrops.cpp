// What the monitor takes from a drag over its picture: clips, which the
// menu then places over the picture from the playhead (picture in
// picture), an effect, which goes onto the clip the picture shows, and a
// title template, placed over the picture from the playhead.
#include <vector>

#include "BE/ISelection.h"
#include "BE/MediaFactory.h"
#include "BaySupport/DraggedItems.h"
#include "BaySupport/PanelClips.h"
#include "CoachMarks/GEMessages.h"
#include "Dravo/EffectActions.h"
#include "Dravo/SequenceActions.h"
#include "MonitorBay/MonitorCommandIDs.h"
#include "MonitorBay/MonitorControls.h"
#include "MonitorBay/MonitorView.h"
#include "Tuvex/PopupMenu.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/messaging/Messaging.h"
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
        if (!PlaceOverlay(dropped)) return false;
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
    if (Tuvex::TrackPopupMenu(menu, screen, this) != kCommand_PictureInPicture) return false;
    if (!PlaceOverlay(dropped)) return false;
    mGuidedMarks.Use(kControl_Picture);
    return true;
}

bool MonitorView::PlaceOverlay(const ClipList& clips) {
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
        return Dravo::SequenceActions::AddItems(mSequence, selection, at, track, track, true, true, true, true, false,
                                                {}, false, false, {}, false, false) == 0;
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
