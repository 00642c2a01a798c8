// Clipboard, delete and close the gap, deleting audio, and the split.
#include "BE/Backend.h"
#include "BE/IMasterClip.h"
#include "BE/Preferences/IProperties.h"
#include "BackendSupport.h"
#include "Dravo/ClipQueries.h"
#include "Dravo/Messages.h"
#include "Dravo/Sequence.h"
#include "Dravo/SequenceUtils.h"
#include "Dravo/ToolMessages.h"
#include "Localize.h"
#include "Preferences.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace StoryrailBay::StoryrailBackend {

using namespace internal;

// A null sequence counts as handled and gives true, while the matching query below gives false for
// it. Cut and paste keep to the same pattern.
bool CopyItems(SequenceRef sequence) {
    if (!sequence) return true;
    return Dravo::Sequence(sequence).CopyItems();
}

bool CanCopyItems(SequenceRef sequence) {
    if (!sequence) return false;
    return Dravo::Sequence(sequence).CanCopyItems();
}

bool CutItems(SequenceRef sequence) {
    if (!sequence) return true;
    // The alignment flag is read at the time of the call, and CanCutItems reads it the same way,
    // so query and command work under the same setting.
    const bool zero = ZeroAlignment(sequence);
    return Dravo::Sequence(sequence).CutItems(Dravo::GetProject(), true, zero);
}

bool CanCutItems(SequenceRef sequence) {
    if (!sequence) return false;
    const bool zero = ZeroAlignment(sequence);
    return Dravo::Sequence(sequence).CanCutItems(false, zero);
}

bool PasteItems(SequenceRef sequence, TickTime time) {
    if (!sequence) return true;
    const bool zero = ZeroAlignment(sequence);
    return Dravo::Sequence(sequence).PasteItems(time, false, false, zero, Dravo::GetProject());
}

bool CanPasteItems(SequenceRef sequence, TickTime time) {
    if (!sequence) return false;
    const bool zero = ZeroAlignment(sequence);
    // The call needs somewhere to write this flag. Its value is not used here, only the returned
    // answer.
    bool outFlag = false;
    return Dravo::Sequence(sequence).CanPasteItems(time, false, zero, &outFlag, Dravo::GetProject());
}

// On a false return, start and end keep whatever the caller put in them, so they may be read as a
// clipboard span only after true.
bool GetClipboardSelection(SequenceRef sequence, TickTime& start, TickTime& end) {
    if (!sequence) return false;
    const auto clipboard = Dravo::Sequence(sequence).GetClipboardTrackItemSelection();
    if (!clipboard || clipboard->IsEmpty()) return false;
    if (const Ref<BE::ITrackItemGroup> group{clipboard}) start = group->GetStart();
    if (const Ref<BE::ITrackItemGroup> group{clipboard}) end = group->GetEnd();
    return true;
}

// The sequence must not be null, as it is used without a check. The removal and the transition
// change go into one compound, and a single ExecuteAction call carries out both.
bool RippleDeleteSelection(SequenceRef sequence) {
    const auto selection = sequence->GetCurrentSelection();
    const auto group = SelectionGroup(sequence);
    // With nothing selected the function leaves before building any action, so neither an undo
    // step nor a notice results.
    if (group->GetItemCount() == 0) return false;
    const auto compound = CreateCompound();
    const Ref<BE::ISequenceEditor> editor{sequence};
    if (!editor) throw qelcore::classref::NullInterfaceException();
    compound->AddAction(editor->CreateRemoveItemsAction(selection, true, BE::kMediaType_Video, false));

    const auto videoGroup = sequence->GetTrackGroup(BE::kMediaType_Video);
    const auto selectedVideo = group->GetItems(BE::kMediaType_Video);
    // Without a selected video item there is no removed range to close onto.
    if (videoGroup && videoGroup->GetTrackCount() > 0 && !selectedVideo.empty()) {
        // The clip before the gap is looked up one frame ahead of the first selected video item,
        // since a lookup at the start itself could meet the selected item. With a start at frame
        // 100 the lookup is at frame 99. A start at zero is left alone, which keeps the time from
        // becoming negative.
        TickTime before = selectedVideo.front()->GetStart();
        if (before > qelmediatypes::kTime_Zero) before = before.AddFrames(-1, ProjectVideoFrameRate());
        // Only track 0 is searched for the preceding clip, whichever track the selected video lies
        // on. The search runs before the compound is executed, so it still sees the times from
        // before the removal.
        const auto first = videoGroup->GetTrack(0);
        if (const auto previous = first->GetTrackItem(BE::kTrackItemType_Clip, before)) {
            if (const Ref<BE::IClipTrackItem> clip{previous})
                compound->AddAction(clip->CreateTailTransitionAction(nullptr));
        }
    }
    Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, Ref<BE::IAction>{compound},
                         Dravo::SequenceActions::kAction_RemoveItems,
                         Localize("$$$/Dravo/DravoRippleDeleteActionName=Delete and Close Gap"));
    // Both notices follow the execution, so listeners that read the sequence find it already
    // edited.
    Dravo::SequenceUtils::NotifyInfoSelectionChanged(sequence, false);
    const Ref<BE::INotification> notification{sequence};
    if (!notification) throw qelcore::classref::NullInterfaceException();
    qelcore::messaging::BroadcastMessage(notification->GetStationID(),
                                         Dravo::SequenceClipSelectionChangedMessage(sequence));
    return true;
}

// Clears audio by narrowing the live selection: the other items are taken out, what remains is
// cleared, and the others are put back. With a video clip and an audio clip selected, the audio
// clip is cleared and the video clip ends up selected again.
void ClearSelectedAudioItems(SequenceRef sequence) {
    const bool zero = ZeroAlignment(sequence);
    const auto selection = sequence->GetCurrentSelection();
    const auto group = SelectionGroup(sequence);
    if (group->GetItemCount() == 0) return;
    // Holds references to the items taken out, as the selection no longer lists them while the
    // audio is being cleared.
    std::vector<Ref<BE::ITrackItem>> kept;
    for (const auto& item : group->GetAllItems()) {
        if (item->GetMediaType() == BE::kMediaType_Audio) continue;
        kept.push_back(item);
        selection->Remove(item);
    }
    Dravo::Sequence facade(sequence);
    // The answer does not decide whether ClearItems runs. It is handed on as an argument, and the
    // call is made either way.
    const bool can = facade.CanClearItems(true, zero);
    facade.ClearItems(Dravo::GetProject(), can, zero);
    for (const auto& item : kept) selection->Add(item);
    // Sent once, after the kept items are back, so listeners do not see the narrowed selection
    // through this notice.
    NotifySelectionChanged(sequence);
}

bool SelectionHasAudioItems(SequenceRef sequence) {
    return !SelectionGroup(sequence)->GetItems(BE::kMediaType_Audio).empty();
}

namespace {

// Answers true at the first clip under the given time that qualifies, so the result is false only
// if no track has a clip there or the clips found are all stills or lack a master clip.
bool IsHintEligible(const SequenceRef& sequence, TickTime time) {
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    if (!group) return false;
    for (const auto& track : group->GetTracks()) {
        const auto item = track->GetTrackItem(BE::kTrackItemType_Clip, time);
        // The type of the found item is checked again although clips were asked for, so that a gap
        // or another kind of item is passed over.
        if (!item || item->GetType() != BE::kTrackItemType_Clip || item->GetMediaType() != BE::kMediaType_Video)
            continue;
        const auto master = MasterClipOf(item);
        if (!master) continue;
        // A content type other than 1 qualifies at once. For type 1 the video stream decides, and
        // missing media or a missing stream counts as not still, so it qualifies too.
        if (BE::MasterClipUtils::GetContentType(master) != 1) return true;
        const auto media = BE::MasterClipUtils::GetMedia(master, 0);
        const Ref<BE::IVideoStream> stream{media ? media->GetStream(BE::kMediaType_Video) : nullptr};
        if (!stream || !stream->IsStill()) return true;
    }
    return false;
}

void OfferTrimwiseHint(const SequenceRef& sequence, TickTime time) {
    const Ref<BE::IProperties> properties{BE::GetBackend()};
    if (!properties) return;
    BE::SerializeableValue shownValue(false);
    // A preference that cannot be read counts as not shown yet, so a fresh set of preferences
    // still gets the hint.
    const bool shownBefore =
        ReadPreference(properties, Dravo::kPrefsCutpicksTooltipShown, shownValue) && shownValue.GetBool();
    // The preference is tested first, which spares the walk over the tracks once the hint has been
    // shown.
    if (shownBefore || !IsHintEligible(sequence, time)) return;
    BE::SerializeableValue countValue(std::uint32_t{0});
    const std::uint32_t count =
        ReadPreference(properties, Dravo::kPrefsCutpicksTooltipShownCount, countValue) ? countValue.GetUInt32() : 0;
    // A second limit beside the shown flag: a stored count of 2 still lets the hint through, 3
    // does not.
    if (count >= 3) return;
    // Passed by address with the message and read right after the broadcast. It stays false if no
    // receiver sets it.
    bool shown = false;
    qelcore::messaging::BroadcastMessage(
        WSP::kStation_Workspace,
        WSP::ShowToolsTipMessage(
            WSP::kCmdMomentTrimming, Localize("$$$/Handlers/Storyrail/Cutpicks/ToolsTipHeader=Explore Trimwise"),
            Localize("$$$/Handlers/Storyrail/Cutpicks/ToolsTip=Try 'Trimwise' to choose best scenes from your clips at "
                     "once"),
            Localize("$$$/Handlers/Storyrail/Cutpicks/SCTooltipHeaderString=Select the video and click on 'Trimwise' "
                     "tool to extract best scenes"),
            &shown, 0x11, 0x11, 0x11, 4500));  // not-an-id: milliseconds shown
    // Nothing is stored unless the hint really appeared, so an attempt that showed nothing does
    // not use it up.
    if (!shown) return;
    WritePreference(properties, Dravo::kPrefsCutpicksTooltipShown, BE::SerializeableValue(true), false);
    WritePreference(properties, Dravo::kPrefsCutpicksTooltipShownCount, BE::SerializeableValue(count + 1), true);
}

}  // namespace

// Splits in two passes: first the selected items, then, if that gave nothing, the clips on all
// audio and video tracks. The splits are collected in one compound and executed together.
// splitTime is written only when true is returned.
bool SplitAtCurrentTime(SequenceRef sequence, TickTime time, TickTime& splitTime) {
    if (!sequence) return false;
    const auto newSelection = BE::TrackItemSelectionFactory::CreateSelection();
    const auto compound = CreateCompound();
    Dravo::EdgeSnapInfoSet snaps;
    // Everything below works with the snapped time, not the requested one, and splitTime hands it
    // back because the two may differ.
    const TickTime at = Dravo::Sequence(sequence).GetRazorSnapInfo(time, qelmediatypes::kTime_Zero, 0x1FF, snaps);
    const bool zero = ZeroAlignment(sequence);
    // A clip is split only strictly inside it: its own start or end is an
    // edit already, and splitting there would change nothing.
    auto strictlyInside = [&](const Ref<BE::ITrackItem>& item) { return item->GetStart() < at && at < item->GetEnd(); };

    // Set when a selected item off track 0 is excluded from splitting. Other selected items can
    // still be split, but the second pass is then barred, so the command does not fall back to
    // clips the user did not select.
    bool excludedSeen = false;
    const auto items = SelectionGroup(sequence)->GetAllItems();
    for (const auto& item : items) {
        if (item->GetTrackIndex() != 0) {
            const auto master = MasterClipOf(item);
            if (master && master->IsSplitExcluded()) {
                excludedSeen = true;
                continue;
            }
        }
        if (at < item->GetStart() || at > item->GetEnd()) continue;
        // For an item from 10 to 20, a split at 15 goes on, while one at 10 or 20 stops here.
        if (!strictlyInside(item)) continue;
        const std::int32_t index = item->GetTrackIndex();
        const BE::MediaType type = item->GetMediaType();
        if (type == BE::kMediaType_Video) Dravo::Utilities::CancelStabilizerEffect(item);
        bool linked = false;
        // Only track numbers are compared, not media types, so a video item on track 1 is matched
        // by a selected audio item on track 1. Without another selected item of the same track
        // number, the split is made as unlinked even if the clip has a link group.
        for (const auto& other : items) {
            if (other == item || other->GetTrackIndex() != index) continue;
            if (sequence->GetLinkGroup(item, true)) {
                linked = true;
                break;
            }
        }
        compound->AddAction(Dravo::SequenceActions::SplitClipAction(sequence, at, type, index, zero, linked));
        newSelection->Add(item);
    }
    if (!excludedSeen && compound->IsEmpty()) {
        // This lock has to be undone on every later way out, which is why both the empty return
        // and the end of a successful split call it with false.
        Dravo::SequenceActions::LockAdjustmentLayer(true, nullptr, nullptr);
        for (const BE::MediaType* type : {&BE::kMediaType_Video, &BE::kMediaType_Audio}) {
            const auto group = sequence->GetTrackGroup(*type);
            if (!group) continue;
            for (std::int32_t j = 0; j < group->GetTrackCount(); ++j) {
                const auto item = group->GetTrack(j)->GetTrackItem(BE::kTrackItemType_Clip, at);
                if (!item || item->GetType() != BE::kTrackItemType_Clip || !strictlyInside(item)) continue;
                if (item->GetMediaType() == BE::kMediaType_Video) Dravo::Utilities::CancelStabilizerEffect(item);
                const Ref<BE::IClipTrackItem> clip{item};
                // Here the link is taken from the clip itself, as this pass does not start from
                // selected items that could be compared with one another.
                const bool linked = clip && clip->IsLinked() && sequence->GetLinkGroup(item, true);
                compound->AddAction(Dravo::SequenceActions::SplitClipAction(sequence, at, *type, j, zero, linked));
                newSelection->Add(item);
            }
        }
    }
    // Reached when no item had the time strictly inside it, or when an excluded item barred the
    // second pass and no other selected item could be split.
    if (compound->IsEmpty()) {
        Dravo::SequenceActions::LockAdjustmentLayer(false, nullptr, nullptr);
        return false;
    }
    Dravo::SequenceActions::ExecuteSplitClipActions(sequence, compound, at, newSelection);
    splitTime = at;
    Dravo::SequenceActions::LockAdjustmentLayer(false, nullptr, nullptr);
    // Comes after the split is done and the lock is released, and uses the snapped time. Its
    // outcome does not affect the result.
    OfferTrimwiseHint(sequence, at);
    return true;
}

}  // namespace StoryrailBay::StoryrailBackend
