/*
 * Holds a sequence's video and audio track groups and offers lookups, consistency checks and the
 * entry points for edits. A sequence either belongs to a project, which runs its actions and keeps
 * the undo history, or is a preview, which runs them in a local transaction with no undo.
 * RequireTransaction chooses between the two and notes the sequence in the transaction, so the
 * executor can tell which sequences an action touched. A detached sequence is neither, and refuses
 * actions.
 */
#include "Sequence.h"

#include <algorithm>

#include "Actions.h"
#include "Project.h"
#include "BE/SequenceChangedMessage.h"
#include "TrackItemSelection.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace BE::Model {

using qelcore::classref::MakeRef;

// Null for a null item as well as for one of another type.
ClipTrackItem* AsClip(ITrackItem* item) { return dynamic_cast<ClipTrackItem*>(item); }
TransitionTrackItem* AsTransition(ITrackItem* item) { return dynamic_cast<TransitionTrackItem*>(item); }

// The project must already have its settings: both track groups take their frame rates from them
// here.
Sequence::Sequence(Project* project, PlatformString name)
    : mProject(project),
      mName(std::move(name)),
      mVideo(MakeRef<TrackGroup>(kMediaType_Video,
                                 project->GetSettings()->GetVideoSettings()->GetFrameRate())),
      mAudio(MakeRef<TrackGroup>(kMediaType_Audio,
                                 project->GetSettings()->GetAudioSettings()->GetFrameRate())),
      mSelection(MakeRef<TrackItemSelection>()),
      mMarkers(MakeRef<DVDMarkers>(this)),
      mStation(qelcore::messaging::RegisterUniqueStation()) {
    // Needs the track groups and the station, so it runs after the members are built.
    AddDefaultTracks();
}

// A preview: it has no project, and mIsPreview is what lets ExecuteAction run actions without one.
Sequence::Sequence(PlatformString name, qelmediatypes::FrameRate videoRate, qelmediatypes::FrameRate audioRate)
    : mProject(nullptr),
      mIsPreview(true),
      mName(std::move(name)),
      mVideo(MakeRef<TrackGroup>(kMediaType_Video, videoRate)),
      mAudio(MakeRef<TrackGroup>(kMediaType_Audio, audioRate)),
      mSelection(MakeRef<TrackItemSelection>()),
      mMarkers(MakeRef<DVDMarkers>(this)),
      mStation(qelcore::messaging::RegisterUniqueStation()) {
    AddDefaultTracks();
}

// The third argument is the insert position, so the order matters: video gets normal tracks at 0
// and 1 and a title track at 2; audio gets normal tracks at 0 to 2, narration at 3 and soundtrack
// at 4.
void Sequence::AddDefaultTracks() {
    mProperties.SetWarningStation(mStation);
    AddTracks(kMediaType_Video, 2, 0, TrackKind::kNormal);
    AddTracks(kMediaType_Video, 1, 2, TrackKind::kTitle);
    AddTracks(kMediaType_Audio, 3, 0, TrackKind::kNormal);
    AddTracks(kMediaType_Audio, 1, 3, TrackKind::kNarration);
    AddTracks(kMediaType_Audio, 1, 4, TrackKind::kSoundtrack);
}

Sequence::~Sequence() {
    // Detaching comes first, while the station still exists.
    DetachFromProject();
    qelcore::messaging::DisposeStation(mStation);
}

// Tracks and markers were given a pointer to this sequence and may be held by others after it is
// gone, so they are detached. Clearing mIsPreview along with mProject makes ExecuteAction refuse
// from then on, instead of treating the sequence as a preview.
void Sequence::DetachFromProject() {
    if (mSelection) mSelection->Clear();
    if (mMarkers) mMarkers->Detach();
    mVideo->Detach();
    mAudio->Detach();
    mProject = nullptr;
    mIsPreview = false;
}

void Sequence::PruneSelection() {
    if (mSelection) mSelection->PruneDetached();
}

// Checks that each clip points back to its track, has a positive length and does not start before
// the previous one ends, and that each transition is still valid. Clips may touch: after [0,5),
// [5,10) passes and [4,10) fails.
bool Sequence::IsSound() const {
    for (auto* t : AllTracks()) {
        TickTime last = qelmediatypes::kTime_Min;
        for (const auto& c : t->GetClips()) {
            if (c->GetTrack() != t || !(c->GetStart() < c->GetEnd()) || c->GetStart() < last) return false;
            last = c->GetEnd();
        }
        for (const auto& tr : t->GetTransitions())
            if (!t->IsTransitionValid(*tr)) return false;
    }
    return true;
}

bool Sequence::IsWithinTimeLimits() const {
    // The clips of a track are in time order: its ends are the first and last.
    for (auto* t : AllTracks()) {
        const auto& clips = t->GetClips();
        if (clips.empty()) continue;
        if (clips.front()->GetStart() < qelmediatypes::kTime_Zero) return false;
        // The end must stay below kTime_Max itself, and the last clip must have a positive length.
        // Tracks without clips pass.
        if (clips.back()->GetEnd() >= qelmediatypes::kTime_Max || clips.back()->GetStart() >= clips.back()->GetEnd())
            return false;
    }
    return true;
}

void Sequence::PostChanged() {
    qelcore::messaging::PostMessageToUIThread(mStation, SequenceChangedMessage(Ref<ISequence>(this)));
}

// Null for another media type or an index outside the list, so callers can pass unchecked numbers
// and test the result.
Track* Sequence::FindTrack(const MediaType& type, std::int32_t index) const {
    if (type != kMediaType_Video && type != kMediaType_Audio) return nullptr;
    const auto& tracks = Group(type).Tracks();
    if (index < 0 || index >= static_cast<std::int32_t>(tracks.size())) return nullptr;
    return tracks[static_cast<std::size_t>(index)].get();
}

// Video tracks first, then audio, each in index order. The pointers are borrowed from the track
// groups.
std::vector<Track*> Sequence::AllTracks() const {
    std::vector<Track*> out;
    out.reserve(mVideo->Tracks().size() + mAudio->Tracks().size());
    for (const auto& t : mVideo->Tracks()) out.push_back(t.get());
    for (const auto& t : mAudio->Tracks()) out.push_back(t.get());
    return out;
}

std::vector<ClipTrackItem*> Sequence::LinkedClips(std::uint32_t id, bool group) const {
    std::vector<ClipTrackItem*> out;
    // Id 0 marks a clip without a link or group; without this test all such clips would count as
    // linked to each other.
    if (id == 0) return out;
    for (auto* t : AllTracks())
        for (const auto& c : t->GetClips())
            if ((group ? c->GetState().group : c->GetState().link) == id) out.push_back(c.get());
    return out;
}

std::size_t Sequence::CountLinked(std::uint32_t id, bool group) const { return LinkedClips(id, group).size(); }

IProject* Sequence::GetProject() const { return mProject; }

Ref<ITrackGroup> Sequence::GetTrackGroup(const MediaType& type) const {
    if (type == kMediaType_Video) return Ref<ITrackGroup>(mVideo.get());
    if (type == kMediaType_Audio) return Ref<ITrackGroup>(mAudio.get());
    return {};
}

Ref<ITrackItemSelection> Sequence::GetCurrentSelection() const { return Ref<ITrackItemSelection>(mSelection.get()); }

// Answers only for a clip that is in a track of this sequence. The id is taken from the clip's
// group or link, depending on the flag.
Ref<ITrackItemGroup> Sequence::MakeLinkGroup(const Ref<ITrackItem>& item, bool includeSelf, bool group) const {
    auto* clip = AsClip(item.get());
    if (!clip || !clip->IsInTrack() || clip->GetTrack()->GetSequence() != this) return {};
    const auto& s = clip->GetState();
    const auto members = LinkedClips(group ? s.group : s.link, group);
    // A clip left alone with its id counts as unlinked. With two members and includeSelf false,
    // the result holds just the other one.
    if (members.size() < 2) return {};
    std::vector<Ref<ITrackItem>> items;
    for (auto* m : members)
        if (includeSelf || m != clip) items.emplace_back(m);
    return Ref<ITrackItemGroup>(MakeRef<TrackItemGroup>(std::move(items)).get());
}

Ref<ITrackItemGroup> Sequence::GetLinkGroup(const Ref<ITrackItem>& item, bool includeSelf) const {
    return MakeLinkGroup(item, includeSelf, false);
}

Ref<ITrackItemGroup> Sequence::GetGroup(const Ref<ITrackItem>& item) const { return MakeLinkGroup(item, true, true); }

// The latest end over all tracks, or zero for an empty sequence.
TickTime Sequence::GetEnd() const {
    TickTime end = qelmediatypes::kTime_Zero;
    for (auto* t : AllTracks()) end = std::max(end, t->GetEnd());
    return end;
}

qelmediatypes::FrameRate Sequence::GetVideoFrameRate() const { return mVideo->GetFrameRate(); }
qelmediatypes::FrameRate Sequence::GetAudioFrameRate() const { return mAudio->GetFrameRate(); }

// Inserts the new tracks side by side from index, which is clamped to the list: two tracks at
// index 1 of [a, b] give [a, new, new, b]. Existing tracks shift, hence the renumbering.
void Sequence::AddTracks(const MediaType& type, std::int32_t count, std::int32_t index, TrackKind kind) {
    if (type != kMediaType_Video && type != kMediaType_Audio) return;
    auto& tracks = Group(type).Tracks();
    index = std::clamp(index, 0, static_cast<std::int32_t>(tracks.size()));
    for (std::int32_t i = 0; i < count; ++i)
        tracks.insert(tracks.begin() + index + i, MakeRef<Track>(this, type, kind));
    Group(type).Renumber();
    // Listed gaps carry their track's index.
    for (auto& t : tracks) t->Touched();
}

// A project's sequence uses the project's open transaction, a preview its own mOpen. With no
// action running there is nowhere to record the edit, so it throws.
EditTransaction& Sequence::RequireTransaction() {
    EditTransaction* txn = mProject ? &mProject->RequireTransaction() : mOpen;
    if (!txn) throw std::logic_error("A model edit ran outside an executor.");
    txn->NoteSequence(this);
    return *txn;
}

// Goes over each track, and the removals are part of the caller's transaction.
void Sequence::Normalize(EditTransaction& txn) {
    for (auto* t : AllTracks()) t->DropBrokenTransitions(txn);
}

bool Sequence::ExecuteAction(const Ref<IAction>& action, ActionKind kind, const PlatformString& undoName,
                             bool undoable) {
    if (mProject) return mProject->ExecuteAction(action, kind, undoName, undoable);
    if (!mIsPreview || !action) return false;
    // Actions do not nest: a second one started while the first still runs is reported and
    // refused.
    if (mOpen) {
        qelcore::debug::BreakAfterContractDialog("An action was executed while another was executing", __FILE__,
                                                 __func__);
        return false;
    }
    // This transaction lives only for the call, so a preview's edits cannot be undone.
    EditTransaction txn;
    if (!RunAction(txn, mOpen, *action)) return false;
    // An action that succeeds without changing anything returns true but sends no message.
    if (!txn.IsEmpty()) PostChanged();
    return true;
}
// Without a project there is no history, so these answer false and GetUndoStack returns an empty
// reference.
bool Sequence::CanUndo() const { return mProject && mProject->CanUndo(); }
bool Sequence::CanRedo() const { return mProject && mProject->CanRedo(); }
bool Sequence::Undo() { return mProject && mProject->Undo(); }
bool Sequence::Redo() { return mProject && mProject->Redo(); }
Ref<IUndoStack> Sequence::GetUndoStack() { return mProject ? mProject->GetUndoStack() : Ref<IUndoStack>(); }

// The track must exist, and the caller makes sure the span is free, as ProjectTextBuilder::Clip
// does. mediaIn is where in the source the clip begins.
Ref<ClipTrackItem> Sequence::PlaceClip(EditTransaction& txn, Track* track, const Ref<IMasterClip>& master,
                                       const PlatformString& name, TickTime start, TickTime end, TickTime mediaIn) {
    txn.NoteSequence(this);
    auto clip = MakeRef<ClipTrackItem>(track->GetMediaType(), MakeRef<ChildClip>(master, name, mediaIn),
                                       ComponentChain::WithIntrinsics(track->GetMediaType()));
    ClipTrackItem::State s;
    s.start = start;
    s.end = end;
    // The span is set before the insert because a track keeps its clips in time order.
    clip->SetState(txn, s);
    track->InsertClip(txn, clip);
    return clip;
}

}  // namespace BE::Model

namespace BE {
// Makes a preview sequence with the default tracks. The template supplies only its two frame
// rates, none of its tracks or clips; without one the project defaults apply, the audio rate again
// being the ticks of one sample.
Ref<ISequence> SequenceFactory::CreateSequence(const PlatformString& name, const Ref<ISequence>& templateSequence,
                                               const Ref<>&, bool) {
    const ProjectDefaults defaults;
    const auto video = templateSequence ? templateSequence->GetVideoFrameRate() : defaults.frameRate;
    const auto audio = templateSequence ? templateSequence->GetAudioFrameRate()
                                        : qelmediatypes::FrameRate(qelmediatypes::kTicksPerSecond / defaults.audioSampleRate);
    return Ref<ISequence>(qelcore::classref::MakeRef<Model::Sequence>(name, video, audio).get());
}
}  // namespace BE
