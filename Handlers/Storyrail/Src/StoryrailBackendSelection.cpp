// Selection operations, the selection-changed notice and the move-edit notice.
#include "BackendSupport.h"
#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/EditMessages.h"
#include "Dravo/Messages.h"
#include "Dravo/SequenceUtils.h"
#include "Localize.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "TransitionIndex.h"
#include "Tuvex/Types.h"
#include "qelcore/config/ErrorManager.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace Steps = GE::Steps;

namespace StoryrailBay::StoryrailBackend {

using namespace internal;

namespace {

// Track indexes count separately within each media type, so the group is chosen by the item's type
// first. A missing group or track throws, which lets callers use the result without a check.
Ref<BE::ITrack> TrackView(const SequenceRef& sequence, const Ref<BE::ITrackItem>& item) {
    const auto group = sequence->GetTrackGroup(item->GetMediaType());
    if (!group) throw qelcore::classref::NullInterfaceException();
    const Ref<BE::ITrack> track{group->GetTrack(item->GetTrackIndex())};
    if (!track) throw qelcore::classref::NullInterfaceException();
    return track;
}

// Adds the items of the tracks of one media type that lie inside the span of
// the selected video items, except on the track of the given index.
void CompleteOnTracks(const SequenceRef& sequence, const BE::MediaType& type, std::int32_t trackIndex,
                      const std::vector<Ref<BE::ITrackItem>>& video, TickTime spanStart, TickTime spanEnd,
                      const Ref<BE::ITrackItemSelection>& selection, const Ref<BE::ITrackItemGroup>& selected,
                      bool skipBackgroundAudio) {
    const auto group = sequence->GetTrackGroup(type);
    if (!group) return;
    const auto tracks = group->GetTracks();
    for (const auto& item : video) {
        const TickTime s = item->GetStart(), e = item->GetEnd();
        for (std::size_t j = 0; j < tracks.size(); ++j) {
            // The index is skipped whatever the media type, so with trackIndex 0 the audio pass
            // leaves out audio track 0 just as the video pass leaves out video track 0.
            if (static_cast<std::int32_t>(j) == trackIndex) continue;
            if (skipBackgroundAudio && type == BE::kMediaType_Audio &&
                Dravo::SequenceActions::IsBackgroundTrack(tracks[j]))
                continue;
            for (const auto& candidate : tracks[j]->GetTrackItemsInRange(BE::kTrackItemType_Clip, s, e)) {
                // The bounds are those of the whole span, not of the single clip. With selected
                // clips at 10 to 20 and 20 to 30, a candidate at 15 to 25 passes although it fits
                // inside neither, while one at 5 to 15 is dropped. The test against the selection
                // also passes over candidates already added under an earlier clip.
                if (candidate->GetStart() < spanStart || candidate->GetEnd() > spanEnd || selected->Contains(candidate))
                    continue;
                const Ref<BE::IClipTrackItem> clip{candidate};
                const auto link = clip && clip->IsLinked() ? sequence->GetLinkGroup(candidate, true) : nullptr;
                // A linked candidate brings its entire link group, and the members are not tested
                // against the span or the skipped track.
                if (link)
                    selection->AddGroup(link);
                else
                    selection->Add(candidate);
            }
        }
    }
}

}  // namespace

// Adds the widest unit that applies: the item's group, else its link group, else the item alone. A
// null modKeys pointer means that no key is held.
void AddToSelectionInBackend(SequenceRef sequence, const Ref<BE::ITrackItem>& item, const std::uint8_t* modKeys) {
    if (!sequence || !item) return;
    const auto selection = sequence->GetCurrentSelection();
    const std::uint8_t keys = modKeys ? *modKeys : 0;
    // Alt without Control picks the single item and ignores groups and links. With both held the
    // masked value differs from Alt alone, so the normal path is taken. Other modifier keys are
    // masked out and have no effect.
    if ((keys & (Tuvex::kKeyModControl | Tuvex::kKeyModAlt)) == Tuvex::kKeyModAlt ||
        item->GetType() == BE::kTrackItemType_Transition) {
        selection->Add(item);
        return;
    }
    const Ref<BE::IClipTrackItem> clip{item};
    if (!clip) {
        // Reported once, then the caller learns of it by the exception.
        qelcore::debug::ReportInputContractViolation("clipTrackItem != NULL", __FILE__, __func__);
        throw qelcore::classref::NullInterfaceException();
    }
    // Groups are tried before links, so a clip that is both grouped and linked selects its group.
    // If no group is found despite the flag, control falls through to the link test and then to
    // the single item.
    if (clip->IsGrouped()) {
        if (const auto group = sequence->GetGroup(item)) {
            // False from the helper means that no track was locked and nothing was added yet, so
            // the whole group is added here. True means the helper has already dealt with the
            // group.
            if (!SelectGroupSkippingLockedTracks(group, sequence, selection)) selection->AddGroup(group);
            return;
        }
    }
    if (clip->IsLinked()) {
        if (const auto link = sequence->GetLinkGroup(item, true)) {
            if (!SelectGroupSkippingLockedTracks(link, sequence, selection)) selection->AddGroup(link);
            return;
        }
    }
    selection->Add(item);
}

// Runs over the items twice, first to learn whether any track is locked and then to add the items
// on unlocked ones. If all of them are locked it adds nothing and still returns true, so the
// caller does not add the group after all.
bool SelectGroupSkippingLockedTracks(const Ref<BE::ITrackItemGroup>& group, SequenceRef sequence,
                                     const Ref<BE::ITrackItemSelection>& selection) {
    const auto items = group->GetAllItems();
    bool anyLocked = false;
    for (const auto& item : items) anyLocked = anyLocked || TrackView(sequence, item)->IsLocked();
    // Leaves the selection untouched, which the callers rely on when they add the group as a
    // whole.
    if (!anyLocked) return false;
    const Ref<BE::ITrackItemGroup> selected{selection};
    for (const auto& item : items)
        if (!TrackView(sequence, item)->IsLocked() && !(selected && selected->Contains(item))) selection->Add(item);
    return true;
}

// The selection reference goes in and out: a null one is replaced by the sequence's current
// selection, and it is reset before a normal return. A caller that still needs the selection must
// hold a reference of its own.
void SyncOtherVideoTracksWithSelection(SequenceRef sequence, std::int32_t trackIndex,
                                       Ref<BE::ITrackItemSelection>& selection, bool skipBackgroundAudio) {
    if (!selection) selection = sequence->GetCurrentSelection();
    const Ref<BE::ITrackItemGroup> group{selection};
    if (!group) throw qelcore::classref::NullInterfaceException();
    if (group->GetItemCount() != 0) {
        // This list is a copy taken before anything is added, so items picked up in the video pass
        // neither widen the span nor serve as a starting point in the audio pass.
        const auto video = group->GetItems(BE::kMediaType_Video);
        if (!video.empty()) {
            // Taking the span from the first start and the last end relies on the group listing
            // its video items in order of time.
            const TickTime spanStart = video.front()->GetStart(), spanEnd = video.back()->GetEnd();
            CompleteOnTracks(sequence, BE::kMediaType_Video, trackIndex, video, spanStart, spanEnd, selection, group,
                             false);
            // The option to skip background tracks matters for audio only, so the video pass above
            // is given false.
            CompleteOnTracks(sequence, BE::kMediaType_Audio, trackIndex, video, spanStart, spanEnd, selection, group,
                             skipBackgroundAudio);
        }
    }
    selection.Reset();
}

// Adds transitions of one video track that belong to the edits under the selected clips. The
// selection reference is treated as in SyncOtherVideoTracksWithSelection: null means the current
// selection, and it is reset at the end.
void CollectTrackItemsUnderSelection(SequenceRef sequence, std::int32_t trackIndex,
                                     Ref<BE::ITrackItemSelection>& selection) {
    if (!selection) selection = sequence->GetCurrentSelection();
    const Ref<BE::ITrackItemGroup> group{selection};
    if (!group) throw qelcore::classref::NullInterfaceException();
    if (group->GetItemCount() != 0) {
        const auto video = group->GetItems(BE::kMediaType_Video);
        const auto track = TrackOf(sequence, BE::kMediaType_Video, trackIndex);
        const TransitionIndex transitions(track);
        // Filled during the scan and added only afterwards, so the selection does not change while
        // it is being examined.
        std::vector<Ref<BE::ITrackItem>> toAdd;
        for (const auto& selected : video) {
            // Without such a track nothing is collected, but the reference is still reset below.
            if (!track) break;
            // The transitions at the ends of the selected clips; a selected
            // transition spans no clips of its own.
            if (selected->GetType() != BE::kTrackItemType_Clip) continue;
            // The selected clip may lie on another track and cover several items of this one. If
            // it runs from 0 to 30 above items at 0 to 10 and 10 to 30, the edits at 10 and 30 are
            // checked.
            for (const auto& item :
                 track->GetTrackItemsInRange(BE::kTrackItemType_Clip, selected->GetStart(), selected->GetEnd())) {
                if (item->GetType() == BE::kTrackItemType_Empty) continue;
                const auto transition = internal::FindTransitionAtEdit(transitions, item->GetEnd(), false);
                if (!transition) continue;
                bool already = false;
                for (const auto& v : video) already = already || v == transition;
                if (!already) toAdd.push_back(transition);
            }
        }
        for (const auto& transition : toAdd) selection->Add(transition);
    }
    selection.Reset();
}

bool IsSingleClipSelection(SequenceRef sequence) {
    if (!sequence) return false;
    // The call below reports the item and its group through these two. Only the yes or no answer
    // is used here.
    Ref<BE::ITrackItem> item;
    Ref<BE::ITrackItemGroup> group;
    return Dravo::SequenceUtils::IsSingleClipSelection(sequence, &item, &group, false);
}

namespace {

// The guided-edit steps whose information text follows the selection: one
// text while a single title is selected, another otherwise.
struct SelectionStepTexts {
    std::uint32_t step;
    // This and the two texts below are kept unlocalized in the table and go through Localize only
    // when they are put into the window.
    const char* heading;
    // Used when exactly one video item is selected and that item is a title. Any other selection
    // gets the next text.
    const char* titleSelected;
    const char* otherwise;
};

// To have another step follow the selection, add a row here. The lookup does not stop at a match
// but keeps the last one, so each step should have only one row.
constexpr SelectionStepTexts kSelectionStepTexts[] = {
    {Steps::MTFreezeFrame::kDone, "$$$/Coachline/MTFreezeFrame/HandleDone/DescHeadingStr=You're done",
     "$$$/Coachline/MTFreezeFrame/HandleDone/DescStr=Click the Play button to see the results.",
     "$$$/Coachline/MTFreezeFrame/HandleDone/DescStr1=Click the Play button to see the "
     "results.\n\n\n\nSelect the title to go back and edit."},
    {Steps::SocialPostable::kResizeTitle,
     "$$$/Coachline/SocialPostable/HandleResizeStep/DescHeadingStr=Resize or move the title",
     "$$$/Coachline/SocialPostable/HandleResizeStep/DescStr=Right click on the monitor and "
     "click 'Select > Title name'.\nResize/move the title to different location.",
     "$$$/Coachline/SocialPostable/HandleResizeStep/DescStr1=Right click on the monitor and "
     "click 'Select > Title name'.\nResize/move the title to different "
     "location.\n\n\n\nSelect the title to go back and edit."},
};

}  // namespace

// Sends the selection notices first and then updates the text of a running guided edit. The early
// returns below skip only that second part, so listeners are told in any case.
void NotifySelectionChanged(SequenceRef sequence) {
    const Ref<BE::INotification> notification{sequence};
    if (!notification) throw qelcore::classref::NullInterfaceException();
    qelcore::messaging::BroadcastMessage(notification->GetStationID(),
                                         Dravo::SequenceClipSelectionChangedMessage(sequence));
    Dravo::SequenceUtils::NotifyInfoSelectionChanged(sequence, false);

    const auto manager = GE::CoachMarksManager::Instance();
    if (!manager || !manager->IsActive()) return;
    const std::uint32_t step = manager->GetWorkflowStepID();
    const SelectionStepTexts* texts = nullptr;
    for (const auto& row : kSelectionStepTexts)
        if (row.step == step) texts = &row;
    if (!texts) return;
    const auto video = SelectionGroup(sequence)->GetItems(BE::kMediaType_Video);
    // A motion title, or a title of the Titles panel (the guided edits' title test).
    const auto isTitle = [](const BE::Ref<BE::ITrackItem>& item) {
        // Motion titles are recognised from the item itself. For the rest the path goes from clip
        // to child clip to master clip, and a link missing on the way simply means that it is not
        // a title.
        if (Dravo::RichTitles::IsRichTitlesTrackItem(item)) return true;
        const BE::Ref<BE::IClipTrackItem> clip{item};
        const auto child = clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
        const auto master = child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
        return master && master->GetContentType() == BE::ContentType::kTitle;
    };
    // Only video items are counted, so a title selected together with an audio clip still
    // qualifies, while two titles do not.
    const bool qualifies = video.size() == 1 && isTitle(video.front());
    const auto window = manager->GetInfoWindow();
    if (!window) return;
    window->SetDescriptionText(Localize(texts->heading), Localize(qualifies ? texts->titleSelected : texts->otherwise));
    // Follows the same test as the text, so the button state agrees with the hint that the title
    // must be selected to go back and edit.
    window->SetBackButtonState(qualifies);
}

void FillEditOccurringInfo(SequenceRef sequence, std::int32_t kind, const BE::MediaType& mediaType, std::int64_t value,
                           qelcore::classref::Unknown* reference, StoryrailEditOccurringInfo& info) {
    // With a null sequence the info is left exactly as the caller passed it.
    // BroadcastMoveEditOccurring also does nothing for null, so the two can be called in a row
    // without a check in between.
    if (!sequence) return;
    info.kind = kind;
    // A new, empty selection of its own, separate from the sequence's current selection, so
    // changes to one do not reach the other.
    info.selection = BE::TrackItemSelectionFactory::CreateSelection();
    info.mediaType = mediaType;
    info.value = value;
    info.reference = reference;
    info.sequence = sequence;
    info.frameAlignment = Dravo::SequenceActions::GetFrameAlignment(sequence);
}

// Sends the info unchanged, so it has to be filled in beforehand, as FillEditOccurringInfo does.
// The message goes out on the station of the sequence passed here, not of the one stored in the
// info, so both should be the same.
void BroadcastMoveEditOccurring(SequenceRef sequence, const StoryrailEditOccurringInfo& info, bool flag1, bool flag2) {
    if (!sequence) return;
    const Ref<BE::INotification> notification{sequence};
    if (!notification) throw qelcore::classref::NullInterfaceException();
    qelcore::messaging::BroadcastMessage(notification->GetStationID(),
                                         Dravo::MoveEditOccurringMessage(info, flag1 ? 1 : 0, flag2 ? 1 : 0));
}

}  // namespace StoryrailBay::StoryrailBackend
