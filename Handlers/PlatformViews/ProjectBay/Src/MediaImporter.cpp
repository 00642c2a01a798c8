/*
 * Imports files into the open project and places clips in the active sequence. Start expands the
 * given paths into a queue, and Step works through it file by file within a time budget, sorting
 * the outcomes into mImported and mFailures. PlaceImported is a separate step that takes finished
 * clips: it gathers inserts and trims for pictures and sounds in one compound action and executes
 * that once. Until then the sequence is unchanged, so the code itself keeps count of the room its
 * queued items will take.
 */
#include "ProjectBay/MediaImporter.h"

#include <algorithm>
#include <filesystem>

#include "BE/IBinItems.h"
#include "BE/ISelection.h"
#include "BE/MediaFactory.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectActions.h"
#include "Dravo/Project.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/SharedPlayer.h"
#include "Tesk/Import.h"
#include "Tesk/ImportRefusals.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/UTF.h"

namespace ProjectBay {

// Replaces the queue and the earlier outcome without asking whether an import is running;
// ImportStatus::Import makes that check first.
void MediaImporter::Start(const std::vector<qelcore::utility::PlatformString>& paths) {
    mPaths = Tesk::GetAllPossiblePaths(paths);
    mNext = 0;
    mImported.clear();
    mFailures.clear();
}

// Takes at least one file per call while any are left, even with a budget of zero, so the import
// always moves on. With a budget of 30 ms and files of 12 ms each, three are done, as the clock is
// read after each file. Returns whether files remain.
bool MediaImporter::Step(std::chrono::milliseconds budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    do {
        if (!IsRunning()) return false;
        ImportOne(mPaths[mNext++]);
    } while (std::chrono::steady_clock::now() < until);
    return IsRunning();
}

// Cuts the queue down to the files already taken: with ten paths and mNext at 4, four remain and
// none is left to do. The outcomes so far are kept.
void MediaImporter::Cancel() { mPaths.resize(mNext); }

void MediaImporter::ImportOne(const qelcore::utility::PlatformString& path) {
    // An empty reason means that the check on disk found nothing against the file. Only then is
    // the import tried, and it may fill in a reason of its own.
    std::string reason = Tesk::RefusalReasonOnDisk(path);
    BE::Ref<BE::IMasterClip> clip;
    if (reason.empty()) clip = Tesk::ImportFile(path, reason);
    if (!clip) {
        mFailures.push_back({path, reason.empty() ? "it could not be imported" : reason});
        return;
    }
    const auto project = Dravo::GetProject();
    if (!project) {
        mFailures.push_back({path, "no project is open"});
        return;
    }
    // A clip the project already has gets no second bin item, yet still counts as imported.
    if (!Dravo::Project(project).FindMasterClip(clip, true)) {
        if (auto item = BE::ProjectItemFactory::CreateClipProjectItem(clip, false))
            Dravo::ProjectActions::AddImportedFilesToProject(project, {}, qelcore::utility::Guid(), {item}, false,
                                                             false);
    }
    mImported.push_back(clip);
}

namespace {

using BE::Ref;
using qelmediatypes::TickTime;

constexpr char kInsertName[] = "$$$/Dravo/DravoInsertActionName=Insert";

Ref<BE::ITrackItemSelection> NewItems(const std::vector<Ref<BE::IMasterClip>>& clips, qelmediatypes::FrameRate rate,
                                      bool pictures, const Ref<BE::ISequence>& sequence) {
    const auto sources = qelcore::classref::CreateClassInstanceRef<BE::ISourceFactory>(BE::kSourceFactoryClassID);
    return BE::TrackItemSelectionFactory::CreateSelection(clips, rate, Ref<>(sources), pictures, true, sequence, false);
}

// Each sound on the music track, in the free room from `from` on: after any
// music lying there, and up to the next music and, when the movie has
// pictures, to their end, cut to fit. What finds no room stays in the bin.
void PlaceSounds(const Ref<BE::ISequence>& sequence, const std::vector<Ref<BE::IMasterClip>>& sounds, TickTime from,
                 TickTime picturesEnd, qelmediatypes::FrameRate rate, const Ref<BE::ICompoundAction>& compound) {
    const auto music = Dravo::SequenceActions::GetBackgroundTrack(sequence);
    const Ref<BE::ITrack> info{music};
    const Ref<BE::ISequenceEditor> editor{sequence};
    if (!music || !info || info->IsLocked() || !editor) return;
    // With `from` at 10 s and music lying at 8-15 s and 15-20 s, `at` moves to 15 and then to 20.
    // If the next music starts at 26 s, a sound of 9 s is cut to 6 s.
    TickTime at = from;
    for (const auto& sound : sounds) {
        while (const auto lying = music->GetTrackItem(BE::kTrackItemType_Clip, at)) at = lying->GetEnd();
        TickTime limit = picturesEnd > qelmediatypes::kTime_Zero ? picturesEnd : qelmediatypes::kTime_Max;
        for (const auto& next : music->GetTrackItemsInRange(BE::kTrackItemType_Clip, at, limit))
            limit = std::min(limit, next->GetStart());
        // `at` only moves forward, so the sounds after this one would find no room either.
        if (!(at < limit)) return;
        const auto selection = NewItems({sound}, rate, false, sequence);
        const Ref<BE::ITrackItemGroup> group{selection};
        const auto items = group ? group->GetItems(BE::kMediaType_Audio) : std::vector<Ref<BE::ITrackItem>>();
        if (items.size() != 1 || !items.front()) continue;
        const auto item = items.front();
        const TickTime length = std::min(item->GetDuration(), limit - at);
        Dravo::SequenceActions::AddIntrinsicFilters(sequence, selection);
        compound->AddAction(editor->CreateInsertItemsAction(selection, at, 0, info->GetIndex(), false, true, true,
                                                            BE::kMediaType_Audio, false));
        if (length < item->GetDuration()) {
            // Cut once it lies in the track, in the same step.
            auto own = BE::TrackItemSelectionFactory::CreateSelection();
            own->Add(item);
            // The change at the end is negative: 6 s of room for a sound of 9 s gives -3 s.
            compound->AddAction(editor->CreateTrimItemsAction(own, qelmediatypes::kTime_Zero,
                                                              length - item->GetDuration(), BE::kMediaType_Audio));
        }
        // The insert is only queued and the track does not show it yet, so the next sound must be
        // moved past it here.
        at = at + length;
    }
}

}  // namespace

bool PlaceImported(const std::vector<Ref<BE::IMasterClip>>& clips) {
    const auto sequence = Dravo::GetActiveSequence();
    const Ref<BE::ISequenceEditor> editor{sequence};
    if (!sequence || !editor) return false;
    // Video is tested first: a clip with both picture and sound goes with the pictures and is not
    // placed on the music track as well.
    std::vector<Ref<BE::IMasterClip>> pictures, sounds;
    for (const auto& clip : clips)
        if (clip && clip->HasMediaType(BE::kMediaType_Video))
            pictures.push_back(clip);
        else if (clip && clip->HasMediaType(BE::kMediaType_Audio))
            sounds.push_back(clip);
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    const auto rate = group ? group->GetFrameRate() : sequence->GetVideoFrameRate();
    const auto firstTrack = group && group->GetTrackCount() > 0 ? group->GetTrack(0) : Ref<BE::IClipTrack>();
    // The pictures go after the storyboard's last picture, not after music
    // that runs on past it.
    TickTime picturesEnd = firstTrack ? firstTrack->GetEnd().AlignToFrame(rate) : qelmediatypes::kTime_Zero;
    const auto compound = BE::NewCompoundAction();
    if (!pictures.empty()) {
        const auto selection = NewItems(pictures, rate, true, sequence);
        const Ref<BE::ITrackItemGroup> items{selection};
        // If the pictures cannot be added they are left out, and the sounds are still tried.
        bool overwriteCheck = true;
        if (selection && items && items->GetItemCount() > 0 &&
            editor->CanAddItems(selection, picturesEnd, 0, 0, BE::kMediaType_Any, &overwriteCheck) ==
                BE::kAddItems_OK) {
            Dravo::SequenceActions::AddIntrinsicFilters(sequence, selection);
            compound->AddAction(editor->CreateInsertItemsAction(selection, picturesEnd, 0, 0, true, true, true,
                                                                BE::kMediaType_Any, false));
            // Counts in the pictures just queued, so that the sounds may run to the new end: 20 s
            // of storyboard and 10 s of new pictures give 30 s.
            picturesEnd = picturesEnd + (items->GetEnd() - items->GetStart());
        }
    }
    // The sound from the playhead while it stands in the movie, else from the start.
    const auto player = Dravo::GetSharedPlayer(sequence);
    // With pictures up to 30 s, a playhead at 12 s starts the sounds there; one at 30 s or later
    // starts them at 0.
    const TickTime playhead = player ? player->GetCurrentPosition() : qelmediatypes::kTime_Zero;
    const TickTime from = playhead > qelmediatypes::kTime_Zero && playhead < picturesEnd ? playhead.AlignToFrame(rate)
                                                                                         : qelmediatypes::kTime_Zero;
    PlaceSounds(sequence, sounds, from, picturesEnd, rate, compound);
    // With nothing queued no action is executed, and the caller learns that nothing was placed.
    if (compound->IsEmpty()) return false;
    return Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, Ref<BE::IAction>{compound},
                                Dravo::SequenceActions::kAction_AddItems, qelcore::config::Localize(kInsertName));
}

}  // namespace ProjectBay
