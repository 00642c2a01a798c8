#pragma once
// What the timeline does at the guided-edit steps that point into it: one
// row per step, naming the target the arrow and highlight go to and the
// use of it the step waits for. The timeline takes presses while such a
// step shows; the rest of the window stays as the overlay's rule leaves it.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "CoachMarks/ArrowDirection.h"
#include "CoachMarks/GEStepIDs.h"
#include "TimelineBay/TimelineLayout.h"
#include "Tuvex/Types.h"

namespace TimelineBay {

// Where in the timeline a step points.
enum class GuidedTarget {
    kPlayhead,       // the playhead's head in the ruler
    kScissors,       // the scissors on the playhead, which split there
    kClip,           // the selected clip, else the first clip of the track
    kNextClip,       // the clip right after the selected one (its copy pasted behind it), else as kClip
    kClipStartEdge,  // that clip's left edge, dragged to trim its start
    kClipEndEdge,    // its right edge, dragged to trim its end
    kTrackHeader,    // the track's header ("Video 1")
    kTrackArea,      // the track's area right of its header, where media drops
    kScore,          // the selected score, else the latest placed
};

// The use of the target that finishes the step (the view reports it done
// to the guided edit, or reports the drop for the edits that move on at a
// drop); kNone leaves the step to Next or another view.
enum class GuidedUse {
    kNone,
    kEffectsMask,  // Clip > Effects Mask > Apply or Edit
    kDeleteAudio,  // Delete Audio
    kTimeStretch,  // Clip > Time Stretch opened
    kClipSpeed,    // a speed set in the time-stretch dialog
    kCopy,         // the selection copied (Copy, Ctrl+C)
    kPaste,        // the clipboard pasted at the playhead (Paste, Ctrl+V)
    kDrop,            // media dropped on the step's track
    kTransitionDrop,  // a transition dropped on an edit
    kTransitionImage,  // a Gradient Wipe dropped with its settings answered (asks the edit to move on)
    kEffectDrop,      // an effect dropped on a clip (a drop report of 1)
    kTitleDrop,       // a title of the Titles panel on the step's track (a drop report of 1)
    kTitleDropDone,   // the same, for a step that moves on at its done report
    kMusicDrop,       // music or a score of the audio panel on the step's track
    kClipSelect,      // a clip of the step's track chosen with a click
    kTrim,            // a clip of the step's track trimmed by an edge (an info-panel report)
};

// A track by kind and index within its kind ('Video 1' is video, 0). Two
// indexes stand for no one track: kAnyTrack, any of its kind (its first
// row where the step points), and kSoundtrackTrack, the audio track kept for
// the movie's soundtrack (BE::TrackKind::kSoundtrack) where the step points,
// while a use on any audio track answers it.
inline constexpr std::int32_t kAnyTrack = -1;
inline constexpr std::int32_t kSoundtrackTrack = -2;
struct GuidedTrack {
    bool video = true;
    std::int32_t index = 0;
};

struct TimelineGuidedStep {
    GE::Steps::StepID step;
    GuidedTarget target;
    GE::ArrowDirection direction;
    GuidedTrack track;
    GuidedUse use = GuidedUse::kNone;
    // False where the step's arrow is another view's (the panel a drag
    // starts from, told the step after the timeline): the timeline only
    // frames its target.
    bool pointsArrow = true;
    // The guided edit (its workflow name) the row is for while it runs; null
    // for every edit. A child's step its parents use differently has a row
    // for the parent before the general one.
    const char* workflow = nullptr;
    // The name the step's text gives the target, written in its frame where
    // no control carries it (the score edit's "soundtrack").
    const char* caption = nullptr;
};

// Every step that points into the timeline.
std::span<const TimelineGuidedStep> TimelineGuidedSteps();
// The step's row while the named guided edit runs (null or "" for none);
// null when the timeline does nothing at it.
const TimelineGuidedStep* FindTimelineGuidedStep(GE::Steps::StepID step, std::string_view workflow);
// The same while the guided edit the overlay runs now.
const TimelineGuidedStep* FindTimelineGuidedStep(GE::Steps::StepID step);

// The row of the layout showing the track (the first of its kind for any,
// the soundtrack's, else the last audio row, for the soundtrack); -1 when
// it is not shown.
int RowOfTrack(const TimelineLayout& layout, GuidedTrack track);
// Whether a use on a track answers a row's track (of the same kind, and the
// same one unless the row takes any).
bool IsGuidedTrack(GuidedTrack row, GuidedTrack used);
// The item box a clip target means: the selected clip on the track, else
// its clip under the playhead (at x; the edits put the playhead on the clip
// they mean), else its first clip, else the selected clip or first clip
// anywhere; -1 when the timeline shows none.
int GuidedClipBox(const TimelineLayout& layout, const BE::Ref<BE::ITrackItemSelection>& selection,
                  GuidedTrack track, int playheadX);

// The scissors on the playhead at x, just below the time bar.
Tuvex::Rect ScissorsRect(int playheadX, int tracksTop);
// The target's rectangle in the view's client area (the playhead's head in
// a ruler barHeight high), or nothing when it is not shown.
std::optional<Tuvex::Rect> GuidedTargetRect(const TimelineGuidedStep& row, const TimelineLayout& layout,
                                            const BE::Ref<BE::ITrackItemSelection>& selection, int playheadX,
                                            int barHeight, int tracksTop, int width);

}  // namespace TimelineBay
