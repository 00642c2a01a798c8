// Music and scores dropped on the audio row: a piece of the audio panel's
// music, a local score, or online scores downloaded first. A score goes in
// with the platform's compound for it, becomes the handler's last dropped
// item, and ends the guided-edit step that waits for it.
#include "ActiveModel.h"
#include "BackendSupport.h"
#include "CoachMarks/GEMessages.h"
#include "DragData.h"
#include "DropSupport.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "Dravo/ScoreAssets.h"
#include "Dravo/SequenceActions.h"
#include "GuidedEditState.h"
#include "GuidedStepReactions.h"
#include "Kasp/PathUtils.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailGenericTrackView.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "Tesk/Dialogs.h"
#include "Tesk/Import.h"
#include "Tesk/Scores.h"
#include "qelcore/messaging/Messaging.h"

namespace StoryrailBay {

namespace {

using BE::Ref;

// The kind of online content the audio panel's scores are.
constexpr char kOnlineScoreKind[] = "music_score";

// The steps that wait for a score to be placed on the soundtrack.
bool StepWaitsForScore() {
    return internal::ReactsAt(internal::ActiveGuidedEditStep(), internal::kAwaitScoreDrop);
}

}  // namespace

bool StoryrailMouseEventHandler::DropMusicOrScore(const StoryrailDropTarget& target, const Tuvex::DataObject& data) {
    // In a music drag the clip-list item holds the panel's record, never a
    // list of clips, so every music drag ends here.
    if (data.IsDataAvailable(Tuvex::kDataTypeName_TunewellScores)) {
        const bool score = internal::ReadFlag(data, Tuvex::kDataTypeName_TunewellScores);
        internal::MasterClipList clips;
        if (const auto* music = internal::ReadPointer<const Tesk::MusicItem>(data, Tuvex::kDataTypeName_MasterClipVector))
            if (auto clip = music->GetFullResMasterClip(Dravo::GetProject())) clips.push_back(std::move(clip));
        if (clips.empty()) return true;
        if (score)
            DropScore(target, data, clips);
        else
            DropMusic(target, data, clips);
        return true;
    }
    if (!data.IsDataAvailable(Tuvex::kDataTypeName_OnlineTunewellScoreSelection)) return false;
    if (!internal::ReadFlag(data, Tuvex::kDataTypeName_OnlineTunewellScoreSelection)) return true;
    auto* online = internal::ReadPointer<Tesk::OnlineContentDragData>(data, Tuvex::kDataTypeName_MasterClipVector);
    if (!online) return true;
    online->flag = 1;
    if (online->items.empty()) return true;
    internal::MasterClipList clips;
    if (!Tesk::DownloadOnlineContentDragItemsAndProvideMasterClips(kOnlineScoreKind, *online, clips)) {
        // The guided edit shows its guidance for the audio panel again.
        if (internal::GuidedEditActive())
            qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEDragNDropDoneMessage(0));
        internal::Model()->SetDragOverActive(false);
        return true;
    }
    std::erase_if(clips, [](const auto& clip) { return !clip; });
    DropScore(target, data, clips);
    return true;
}

void StoryrailMouseEventHandler::DropMusic(const StoryrailDropTarget& target, const Tuvex::DataObject& data,
                                           const internal::MasterClipList& clips) {
    internal::AddMissingClipsToProject(clips);
    const auto model = internal::Model();
    model->SetDragOverActive(false);
    const auto sequence = model->GetActiveSequence();
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(
        clips, internal::VideoGroupRate(sequence), internal::NewSourceFactory(), false, true, sequence, false);
    if (!internal::KeepSoundOnly(selection)) return;
    if (InsertOnAudioRow(target, selection, {})) {
        SelectDroppedItems(data, selection);
        Tesk::DoConformDialogForScore(selection);
    }
    const Ref<BE::ITrackItemGroup> group{selection};
    if (group->GetItemCount() == 1) internal::MovePlayerTo(group->GetStart());
}

void StoryrailMouseEventHandler::DropScore(const StoryrailDropTarget& target, const Tuvex::DataObject& data,
                                           const internal::MasterClipList& clips) {
    internal::Model()->SetDragOverActive(false);
    const auto compound = internal::CreateCompound();
    std::int32_t status = 0;
    const auto selection = Tesk::GetScoreMasterClipVectorForDragDrop(clips, compound, status);
    if (status < 0) {
        Dravo::SoundScoreUtils::AssetMissingForScore();
        return;
    }
    if (!internal::KeepSoundOnly(selection)) return;
    const bool inserted = InsertOnAudioRow(target, selection, compound);
    if (inserted) {
        SelectDroppedItems(data, selection);
        Tesk::DoConformDialogForScore(selection);
    }
    const Ref<BE::ITrackItemGroup> group{selection};
    if (group->GetItemCount() != 1) return;
    const auto item = group->GetAllItems().front();
    if (!item) return;
    // A refused score is no dropped item: the player still goes to where it
    // would have started, and nothing else happens.
    if (!inserted) {
        internal::MovePlayerTo(item->GetStart());
        return;
    }
    const auto master = internal::MasterClipOf(item);
    if (master && Dravo::SoundScoreUtils::GetMasterClipForScore(master->GetProjectItem())) {
        SetLastDroppedItem(qelcore::classref::InterfaceRef<>(item.get()));
        internal::MovePlayerTo(item->GetStart());
        if (StepWaitsForScore())
            qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEStepDoneMessage());
    } else {
        Dravo::SoundScoreUtils::OnlineAssetsMissingForScoreMessage(
            Kasp::PathUtils::GetFilePart(master ? Dravo::ProjectItemHelpers::GetFilePath(master) : qelcore::utility::PlatformString()));
    }
}

bool StoryrailMouseEventHandler::InsertOnAudioRow(const StoryrailDropTarget& target,
                                                  const Ref<BE::ITrackItemSelection>& selection,
                                                  const Ref<BE::ICompoundAction>& compound) {
    const auto model = internal::Model();
    const auto sequence = model->GetActiveSequence();
    const auto rowTrack = model->GetBackgroundTrack(kRowAudio);
    const Ref<BE::ISequenceEditor> editor{sequence};
    if (!sequence || !rowTrack || !editor || !selection) return false;
    qelmediatypes::TickTime time = qelmediatypes::kTime_Invalid;
    Rect marker;
    model->FindNearestEdit(marker, AdjustDropPoint({target.x, target.y}), time, kRowAudio, false, false);
    bool overwriteCheck = true;
    if (editor->CanAddItems(selection, time, 0, 0, BE::kMediaType_Any, &overwriteCheck) != BE::kAddItems_OK)
        return false;
    // An empty compound adds nothing to the step: the insertion runs alone.
    const Ref<BE::ICompoundAction> with = compound && !compound->IsEmpty() ? compound : Ref<BE::ICompoundAction>();
    return Dravo::SequenceActions::AddItems(sequence, selection, time, 0, internal::TrackIndexOf(rowTrack), true, true,
                                            true, true, false, {}, false, false, with, false, false) == 0;
}

}  // namespace StoryrailBay
