#pragma once
// Sequences, their track groups and tracks.
//
// Interface id choice: {277F0EEA-1177-44A2-8A8D-BDD3B4862B5D} is asked of a
// sequence for its editing interface and of a selection for its copy
// operation. ISequenceEditor owns it; a selection copies itself through
// ITrackItemSelection::Clone instead.
#include <vector>

#include "BE/ModelTypes.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelmediatypes/FrameRate.h"
#include "Varn/EffectModules.h"

namespace BE {

class IAction;
class IProject;
class ITrackItem;
class ITrackItemGroup;
class ITrackItemSelection;
class ITransitionTrackItem;
class IClipTrack;
class IMasterClip;

// What a track is for, besides its media type.
enum class TrackKind : std::int32_t { kNormal = 0, kTitle = 1, kNarration = 2, kSoundtrack = 3 };

class ITrack : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual std::int32_t GetIndex() const = 0;
    virtual MediaType GetMediaType() const = 0;
    virtual TrackKind GetKind() const = 0;
    virtual bool IsLocked() const = 0;
    // Not undoable.
    virtual void SetLocked(bool locked) = 0;
    // A muted track is heard or shown no more; not undoable.
    virtual bool IsMuted() const = 0;
    virtual void SetMuted(bool muted) = 0;
};

// Flags of IClipTrack::GetTrackItems.
inline constexpr std::int32_t kListClipsAndGaps = 1;
inline constexpr std::int32_t kListTransitions = 2;

class IClipTrack : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // The items in time order. With kListClipsAndGaps: clips and the empty
    // stretches between them, starting at zero; withTrailing adds one empty
    // item from the track's end to kTime_Max (so an empty track lists one
    // item). With kListTransitions the transitions are merged in by start.
    // Listing again without an edit gives the same objects.
    virtual std::vector<Ref<ITrackItem>> GetTrackItems(std::int32_t flags, bool withTrailing) const = 0;
    // The item of a type whose span holds the time (the one that starts there
    // at an edit); for kTrackItemType_Empty the gap there. Empty when none.
    virtual Ref<ITrackItem> GetTrackItem(TrackItemType type, TickTime time) const = 0;
    // Items of a type overlapping [start, end).
    virtual std::vector<Ref<ITrackItem>> GetTrackItemsInRange(TrackItemType type, TickTime start,
                                                              TickTime end) const = 0;
    // End of the last clip; zero when the track is empty.
    virtual TickTime GetEnd() const = 0;
};

class ITrackGroup : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual MediaType GetMediaType() const = 0;
    virtual std::int32_t GetTrackCount() const = 0;
    virtual Ref<IClipTrack> GetTrack(std::int32_t index) const = 0;
    virtual std::vector<Ref<IClipTrack>> GetTracks() const = 0;
    virtual qelmediatypes::FrameRate GetFrameRate() const = 0;
};

// The station a sequence announces its changes on.
class INotification : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual qelcore::utility::ImmutableString GetStationID() const = 0;
};

class ISequence : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual PlatformString GetName() const = 0;
    virtual IProject* GetProject() const = 0;
    // Empty when the sequence has no track of that type.
    virtual Ref<ITrackGroup> GetTrackGroup(const MediaType& type) const = 0;
    // The sequence's own selection (not undoable; sends nothing by itself).
    virtual Ref<ITrackItemSelection> GetCurrentSelection() const = 0;
    // The clips linked with the item (itself included); empty when it is not
    // linked. includeSelf false leaves the item out.
    virtual Ref<ITrackItemGroup> GetLinkGroup(const Ref<ITrackItem>& item, bool includeSelf) const = 0;
    virtual Ref<ITrackItemGroup> GetGroup(const Ref<ITrackItem>& item) const = 0;
    virtual TickTime GetEnd() const = 0;
    virtual qelmediatypes::FrameRate GetVideoFrameRate() const = 0;
    virtual qelmediatypes::FrameRate GetAudioFrameRate() const = 0;
    // 0: edits may fall between frames; 1: edit times are aligned to video frames.
    virtual std::uint32_t GetFrameAlignment() const = 0;
    virtual void SetFrameAlignment(std::uint32_t alignment) = 0;
    virtual TickTime GetZeroPoint() const = 0;
    // Not undoable. Inserts count tracks of a type at index (clamped).
    virtual void AddTracks(const MediaType& type, std::int32_t count, std::int32_t index, TrackKind kind) = 0;
};

// Makes the sequence's edit actions; nothing changes until one is executed.
class ISequenceEditor : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // Removes the selected clips and transitions of the media type (kMediaType_Any
    // for all). With ripple, each track that lost items closes the room they
    // took. Items on locked tracks stay.
    virtual Ref<IAction> CreateRemoveItemsAction(const Ref<ITrackItemSelection>& selection, bool ripple,
                                                 const MediaType& type, bool alignToFrames) = 0;
    // How far the selected clips' edge (0 the start, 1 the end) may move by
    // amount together without overlapping a clip that stays, leaving a clip
    // shorter than a video frame or, for media with a length, reaching past
    // the media: amount itself, or the part of it that every clip allows
    // (kTime_Zero when none). Clips on locked tracks allow nothing. The flags
    // and the last value are the caller's.
    virtual TickTime GetAllowedTrim(const Ref<ITrackItemSelection>& selection, std::int32_t edge, TickTime amount,
                                    bool flag1, bool flag2, bool flag3, bool flag4, bool flag5, bool flag6,
                                    const MediaType& type, std::int32_t value) const = 0;
    // Moves the start of every selected clip by headDelta and its end by
    // tailDelta (the media in point follows the start); refused when a clip
    // would break the limits of GetAllowedTrim.
    virtual Ref<IAction> CreateTrimItemsAction(const Ref<ITrackItemSelection>& selection, TickTime headDelta,
                                               TickTime tailDelta, const MediaType& type) = 0;
    // Plays the selected clips at speed (1.0 normal), reversed or not: each
    // keeps its start and the media it shows, so its length becomes the media
    // used over the speed (at least a frame). With ripple the later clips of
    // its track follow its end; without, refused when it would reach a clip.
    virtual Ref<IAction> CreateClipSpeedAction(const Ref<ITrackItemSelection>& selection, double speed,
                                               bool reversed, bool ripple) = 0;
    // Puts in place of a clip made from a nested sequence (with its linked
    // clips) the nested sequence's clips that it shows, each cut to the
    // part shown, on the clip's tracks at the same times. Refused for any
    // other clip or when a receiving track is missing or locked.
    virtual Ref<IAction> CreateBreakApartAction(const Ref<ITrackItem>& clip) = 0;
    // Splits the clip on the track at the time; with linked, its linked clips
    // too, and their right parts form a new link group. Splitting at an
    // existing edit or where no clip lies changes nothing.
    virtual Ref<IAction> CreateSplitAction(TickTime time, const MediaType& type, std::int32_t trackIndex,
                                           bool linked) = 0;
    // 0 when the transition may be applied at the edit; else a refusal code.
    virtual std::int32_t QueryApplyTransition(const Ref<IClipTrack>& track, TickTime editTime, TickTime duration,
                                              float alignment) const = 0;
    virtual Ref<IAction> CreateApplyTransitionAction(const Ref<IClipTrack>& track,
                                                     const Ref<Varn::ITransitionModule>& module,
                                                     TickTime editTime, TickTime duration, float alignment) = 0;
    virtual Ref<IAction> CreateRemoveTransitionAction(const Ref<ITrackItem>& transition) = 0;
    // Turns the clip's motion by 90 degrees.
    virtual Ref<IAction> CreateRotateAction(const Ref<ITrackItem>& clip, bool left) = 0;
    // Inserts copies of the items at time. Every unlocked track shifts right
    // by the items' span from that time on (only the tracks that receive
    // items with targetTracksOnly); a clip across the time is split first.
    // Copies of the selected clips that belong to no sequence: same times,
    // the track indexes they came from, links kept among the copies.
    virtual Ref<ITrackItemSelection> CopyItems(const Ref<ITrackItemSelection>& selection) const = 0;
    virtual Ref<IAction> CreateInsertCopiesAction(const Ref<ITrackItemSelection>& items, TickTime time,
                                                  bool targetTracksOnly) = 0;

    // 0 when the items can be inserted at time with their first video
    // (audio) item on that track index; else kAddItems_*. The media type and
    // the overwrite check are the caller's.
    virtual std::int32_t CanAddItems(const Ref<ITrackItemSelection>& items, TickTime time, std::int32_t videoTrack,
                                     std::int32_t audioTrack, const MediaType& type, bool* overwriteCheck) const = 0;
    // Inserts the items at time: items in no sequence go in themselves,
    // others as copies; each keeps its offset in time and in tracks from the
    // first item of its media type, which lands on the given track. A clip
    // across the time on a receiving track is split; every unlocked track
    // (only the receiving ones with targetTracksOnly) moves later by the
    // items' span from that time; a clip across the time on another track
    // stays. Without ripple nothing moves: each item overwrites what lies
    // under it on its track (clips across its ends are cut there). Linked
    // items form a new link group. Refused (false) when a receiving track is
    // missing or locked, or the result leaves the time limits.
    virtual Ref<IAction> CreateInsertItemsAction(const Ref<ITrackItemSelection>& items, TickTime time,
                                                 std::int32_t videoTrack, std::int32_t audioTrack, bool ripple,
                                                 bool linked, bool targetTracksOnly, const MediaType& type,
                                                 bool flag) = 0;
    // Takes the items out closing the gaps on their tracks, then inserts them
    // (the same objects) on the receiving tracks, at their old start +
    // timeShift (less their span when that lies after the old start), the
    // tracks moved by the shifts. What the items pass over moves by their
    // span on every other unlocked track as well, or with flag4 (the moved
    // tracks only) on the tracks of the linked partners of the clips that
    // move, so no clip leaves its linked sound behind; a track where that
    // would land a clip on one that stays is left as it is. A move that
    // moves nothing changes nothing.
    virtual Ref<IAction> CreateMoveAction(const Ref<ITrackItemSelection>& items, TickTime timeShift,
                                          std::int32_t videoTrackShift, std::int32_t audioTrackShift, bool flag1,
                                          bool flag2, bool flag3, bool flag4, const MediaType& type) = 0;
    // Moves only the given clips by timeShift (and the track shifts); refused
    // when one would overlap a clip that does not move.
    virtual Ref<IAction> CreateShiftItemsAction(const Ref<ITrackItemSelection>& items, TickTime timeShift,
                                                std::int32_t videoTrackShift, std::int32_t audioTrackShift) = 0;
    // Puts a transition that an earlier action took out back on the edit at
    // time of its track (the same object, its duration and alignment kept).
    virtual Ref<IAction> CreateAddTransitionAction(const Ref<ITrackItem>& transition, TickTime time, bool flag1,
                                                   const MediaType& type, bool flag2) = 0;
    // Puts a track of TrackFactory (its media type) into the sequence at the
    // index among that type's tracks (clamped); the default tracks stay.
    virtual Ref<IAction> CreateAddTrackAction(const Ref<IClipTrack>& track, std::int32_t index) = 0;
    // Places the selection's items (in no sequence) with their first video
    // (audio) item on that track index, at time (kTime_Min: the start of the
    // sequence). placed receives the items of the media type now. The flags
    // are the caller's.
    virtual Ref<IAction> CreatePlaceSelectionAction(const Ref<ITrackItemSelection>& selection, TickTime time,
                                                    std::int32_t videoTrack, std::int32_t audioTrack,
                                                    std::vector<Ref<ITrackItem>>& placed, bool flag1, bool flag2,
                                                    bool flag3, const MediaType& type, bool flag4) = 0;
    // Puts the selection's clips that lie in this sequence into one new
    // group (leaving any group they were in), so they select and move as one.
    // Refused (false) when fewer than two such clips are given.
    virtual Ref<IAction> CreateGroupItemsAction(const Ref<ITrackItemSelection>& items) = 0;
    // Shows the replacement title in place of the title clip's: same times,
    // media in point, speed and effects; the clip item stays the same object.
    // Refused (false) when the item is no clip of this sequence, its track is
    // locked, or either master clip is not a title.
    virtual Ref<IAction> CreateReplaceTitleAction(const Ref<ITrackItem>& title, const Ref<IMasterClip>& replacement) = 0;
    // The same for a score: the clip plays the replacement score (another
    // composition of it) from the same place, its times, fades and level
    // kept. Refused (false) as above when either master clip is no score.
    virtual Ref<IAction> CreateReplaceScoreAction(const Ref<ITrackItem>& score, const Ref<IMasterClip>& replacement) = 0;
};

// Answers of ISequenceEditor::CanAddItems.
inline constexpr std::int32_t kAddItems_OK = 0;
inline constexpr std::int32_t kAddItems_BadTime = 1;
inline constexpr std::int32_t kAddItems_NoTrack = 2;
inline constexpr std::int32_t kAddItems_Locked = 3;
inline constexpr std::int32_t kAddItems_Empty = 4;

namespace SequenceFactory {
// A sequence of no project (previews): the template's frame rates (the
// project defaults without one) and the default tracks. Its edits run
// without undo. The source factory and flag are the caller's.
Ref<ISequence> CreateSequence(const PlatformString& name, const Ref<ISequence>& templateSequence,
                              const Ref<>& sourceFactory = {}, bool flag = false);
}  // namespace SequenceFactory

// Refusal codes of QueryApplyTransition.
inline constexpr std::int32_t kTransition_OK = 0;
inline constexpr std::int32_t kTransition_NoClip = 1;
inline constexpr std::int32_t kTransition_TooShort = 2;
inline constexpr std::int32_t kTransition_Locked = 3;

}  // namespace BE
