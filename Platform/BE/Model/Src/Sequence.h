#pragma once
// A sequence: video and audio track groups, its own selection and station,
// and the edits that its actions perform.
#include <vector>

#include "BE/IAction.h"
#include "BE/IDVDMarkers.h"
#include "DVDMarkers.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "PropertyStore.h"
#include "Track.h"

namespace BE::Model {

class Project;
class TrackItemSelection;

class Sequence final
    : public UnknownImpl<ISequence, INotification, IExecutor, ISequenceEditor, IDVDMarkerOwner, PropertiesImpl> {
public:
    Sequence(Project* project, PlatformString name);
    // A sequence of no project (a preview): edits run in its own
    // transaction and leave no undo step.
    Sequence(PlatformString name, qelmediatypes::FrameRate videoRate, qelmediatypes::FrameRate audioRate);
    ~Sequence() override;

    void DetachFromProject();
    Project* GetProjectImpl() const { return mProject; }
    // The transaction of the action being executed; throws when none runs.
    EditTransaction& RequireTransaction();
    // Drops from the selection the items no longer in the sequence.
    void PruneSelection();
    // Every track's clips in order without overlap, every transition anchored.
    bool IsSound() const;
    // No clip starts before zero or ends at or past kTime_Max.
    bool IsWithinTimeLimits() const;
    // Posts SequenceChangedMessage on the sequence's station.
    void PostChanged();
    TrackGroup& Group(const MediaType& type) { return type == kMediaType_Audio ? *mAudio : *mVideo; }
    const TrackGroup& Group(const MediaType& type) const { return type == kMediaType_Audio ? *mAudio : *mVideo; }
    Track* FindTrack(const MediaType& type, std::int32_t index) const;
    std::vector<Track*> AllTracks() const;
    // Clips (in a track) carrying the link (or group) id.
    std::size_t CountLinked(std::uint32_t id, bool group) const;
    std::vector<ClipTrackItem*> LinkedClips(std::uint32_t id, bool group) const;
    std::uint32_t NewLinkId() const { return ++mLastLinkId; }

    // Edits; each runs inside the project's open transaction.
    // With linkedFollow, a ripple also moves the linked partners of the clips
    // it moves on the tracks the removal leaves alone (when they fit).
    bool RemoveItems(const std::vector<Ref<ITrackItem>>& items, bool ripple, bool linkedFollow = false);
    bool Split(TickTime time, const MediaType& type, std::int32_t trackIndex, bool linked);
    bool ApplyTransition(Track* track, const Ref<Varn::ITransitionModule>& definition, TickTime edit,
                         TickTime duration, float alignment);
    bool RemoveTransition(TransitionTrackItem* transition);
    bool Rotate(ClipTrackItem* clip, bool left);
    bool InsertCopies(const std::vector<Ref<ITrackItem>>& items, TickTime time, bool targetTracksOnly);
    // Puts the clips at time, each on the track of its media type's index
    // destination + (its index - the first index of that type); items in no
    // sequence go in themselves unless copy. Linked clips get new links.
    // With ripple the tracks make room; without, the clips overwrite what
    // lies under them and nothing moves. With targetTracksOnly and
    // pushLinked the linked partners of what the target tracks push are cut
    // and pushed along on their own tracks.
    bool PlaceItems(const std::vector<ClipTrackItem*>& clips, TickTime time, std::int32_t videoTrack,
                    std::int32_t audioTrack, bool targetTracksOnly, bool copy, bool ripple = true,
                    bool pushLinked = false);
    // Takes the clips out (closing their room) and puts them back timeShift
    // later on the shifted tracks (making room). What the block passes over
    // moves by its length on every other unlocked track too, or with
    // targetTracksOnly only on the tracks of the linked partners of the
    // clips that this moves: no clip leaves its linked sound behind.
    bool MoveBlock(const std::vector<ClipTrackItem*>& clips, TickTime timeShift, std::int32_t videoShift,
                   std::int32_t audioShift, bool targetTracksOnly);
    bool ShiftItems(const std::vector<ClipTrackItem*>& clips, TickTime timeShift, std::int32_t videoShift,
                    std::int32_t audioShift);
    bool AddTransitionAt(TransitionTrackItem* transition, TickTime time);
    // Trims (SequenceTrim.cpp): the clips' start and end move by the
    // deltas; false when a clip would leave its limits.
    bool TrimClips(const std::vector<ClipTrackItem*>& clips, TickTime headDelta, TickTime tailDelta);
    bool ChangeClipSpeed(const std::vector<ClipTrackItem*>& clips, double speed, bool reversed, bool ripple);
    bool BreakApart(ClipTrackItem* clip);
    bool ReplaceTitle(ClipTrackItem* clip, const Ref<IMasterClip>& replacement);
    bool ReplaceScore(ClipTrackItem* clip, const Ref<IMasterClip>& replacement);
    bool ReplaceMaster(ClipTrackItem* clip, const Ref<IMasterClip>& replacement, bool (*kind)(const Ref<IMasterClip>&));
    // Drops what the edit left broken (transitions whose anchoring changed).
    void Normalize(EditTransaction& txn);
    // Adds a clip for building sequences directly; inside a transaction.
    Ref<ClipTrackItem> PlaceClip(EditTransaction& txn, Track* track, const Ref<IMasterClip>& master,
                                 const PlatformString& name, TickTime start, TickTime end, TickTime mediaIn);

    // ISequence
    PlatformString GetName() const override { return mName; }
    IProject* GetProject() const override;
    Ref<ITrackGroup> GetTrackGroup(const MediaType& type) const override;
    Ref<ITrackItemSelection> GetCurrentSelection() const override;
    Ref<ITrackItemGroup> GetLinkGroup(const Ref<ITrackItem>& item, bool includeSelf) const override;
    Ref<ITrackItemGroup> GetGroup(const Ref<ITrackItem>& item) const override;
    TickTime GetEnd() const override;
    qelmediatypes::FrameRate GetVideoFrameRate() const override;
    qelmediatypes::FrameRate GetAudioFrameRate() const override;
    std::uint32_t GetFrameAlignment() const override { return mFrameAlignment; }
    void SetFrameAlignment(std::uint32_t alignment) override { mFrameAlignment = alignment; }
    TickTime GetZeroPoint() const override { return qelmediatypes::kTime_Zero; }
    void AddTracks(const MediaType& type, std::int32_t count, std::int32_t index, TrackKind kind) override;

    // IDVDMarkerOwner
    Ref<IDVDMarkers> GetDVDMarkers() const override { return Ref<IDVDMarkers>(mMarkers.get()); }

    // INotification
    qelcore::utility::ImmutableString GetStationID() const override { return mStation; }

    // IExecutor (the project's history)
    bool ExecuteAction(const Ref<IAction>& action, ActionKind kind, const PlatformString& undoName,
                       bool undoable) override;
    bool CanUndo() const override;
    bool CanRedo() const override;
    bool Undo() override;
    bool Redo() override;
    Ref<IUndoStack> GetUndoStack() override;

    // ISequenceEditor
    Ref<IAction> CreateRemoveItemsAction(const Ref<ITrackItemSelection>& selection, bool ripple, const MediaType& type,
                                         bool alignToFrames) override;
    TickTime GetAllowedTrim(const Ref<ITrackItemSelection>& selection, std::int32_t edge, TickTime amount, bool flag1,
                            bool flag2, bool flag3, bool flag4, bool flag5, bool flag6, const MediaType& type,
                            std::int32_t value) const override;
    Ref<IAction> CreateTrimItemsAction(const Ref<ITrackItemSelection>& selection, TickTime headDelta,
                                       TickTime tailDelta, const MediaType& type) override;
    Ref<IAction> CreateClipSpeedAction(const Ref<ITrackItemSelection>& selection, double speed, bool reversed,
                                       bool ripple) override;
    Ref<IAction> CreateBreakApartAction(const Ref<ITrackItem>& clip) override;
    Ref<IAction> CreateSplitAction(TickTime time, const MediaType& type, std::int32_t trackIndex, bool linked) override;
    std::int32_t QueryApplyTransition(const Ref<IClipTrack>& track, TickTime editTime, TickTime duration,
                                      float alignment) const override;
    Ref<IAction> CreateApplyTransitionAction(const Ref<IClipTrack>& track,
                                             const Ref<Varn::ITransitionModule>& definition,
                                             TickTime editTime, TickTime duration, float alignment) override;
    Ref<IAction> CreateRemoveTransitionAction(const Ref<ITrackItem>& transition) override;
    Ref<IAction> CreateRotateAction(const Ref<ITrackItem>& clip, bool left) override;
    Ref<ITrackItemSelection> CopyItems(const Ref<ITrackItemSelection>& selection) const override;
    Ref<IAction> CreateInsertCopiesAction(const Ref<ITrackItemSelection>& items, TickTime time,
                                          bool targetTracksOnly) override;
    std::int32_t CanAddItems(const Ref<ITrackItemSelection>& items, TickTime time, std::int32_t videoTrack,
                             std::int32_t audioTrack, const MediaType& type, bool* overwriteCheck) const override;
    Ref<IAction> CreateInsertItemsAction(const Ref<ITrackItemSelection>& items, TickTime time, std::int32_t videoTrack,
                                         std::int32_t audioTrack, bool ripple, bool linked, bool targetTracksOnly,
                                         const MediaType& type, bool flag) override;
    Ref<IAction> CreateMoveAction(const Ref<ITrackItemSelection>& items, TickTime timeShift, std::int32_t videoTrackShift,
                                  std::int32_t audioTrackShift, bool flag1, bool flag2, bool flag3, bool flag4,
                                  const MediaType& type) override;
    Ref<IAction> CreateShiftItemsAction(const Ref<ITrackItemSelection>& items, TickTime timeShift,
                                        std::int32_t videoTrackShift, std::int32_t audioTrackShift) override;
    Ref<IAction> CreateAddTransitionAction(const Ref<ITrackItem>& transition, TickTime time, bool flag1,
                                           const MediaType& type, bool flag2) override;
    // Preview building (SequencePreviewEdits.cpp).
    Ref<IAction> CreateAddTrackAction(const Ref<IClipTrack>& track, std::int32_t index) override;
    Ref<IAction> CreatePlaceSelectionAction(const Ref<ITrackItemSelection>& selection, TickTime time,
                                            std::int32_t videoTrack, std::int32_t audioTrack,
                                            std::vector<Ref<ITrackItem>>& placed, bool flag1, bool flag2, bool flag3,
                                            const MediaType& type, bool flag4) override;
    // Grouping (SequenceGroupEdits.cpp).
    Ref<IAction> CreateGroupItemsAction(const Ref<ITrackItemSelection>& items) override;
    // Titles (SequenceTitleEdits.cpp).
    Ref<IAction> CreateReplaceTitleAction(const Ref<ITrackItem>& title, const Ref<IMasterClip>& replacement) override;
    Ref<IAction> CreateReplaceScoreAction(const Ref<ITrackItem>& score, const Ref<IMasterClip>& replacement) override;


private:
    EditTransaction& Txn() { return RequireTransaction(); }
    void AddDefaultTracks();
    Ref<ITrackItemGroup> MakeLinkGroup(const Ref<ITrackItem>& item, bool includeSelf, bool group) const;

    Project* mProject;
    bool mIsPreview = false;
    EditTransaction* mOpen = nullptr;  // a preview's own transaction
    PlatformString mName;
    Ref<TrackGroup> mVideo;
    Ref<TrackGroup> mAudio;
    Ref<TrackItemSelection> mSelection;
    Ref<DVDMarkers> mMarkers;
    qelcore::utility::ImmutableString mStation;
    std::uint32_t mFrameAlignment = 1;
    mutable std::uint32_t mLastLinkId = 0;
};

// The model object behind a track item reference; null for a foreign one.
ClipTrackItem* AsClip(ITrackItem* item);
TransitionTrackItem* AsTransition(ITrackItem* item);

}  // namespace BE::Model
