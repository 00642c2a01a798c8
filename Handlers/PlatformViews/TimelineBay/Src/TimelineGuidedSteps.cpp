#include "TimelineBay/TimelineGuidedSteps.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ISequence.h"
#include "CoachMarks/CoachMarksManager.h"

namespace TimelineBay {

namespace {
namespace Steps = GE::Steps;
using enum GuidedTarget;

constexpr GuidedTrack kVideo1{true, 0};
constexpr GuidedTrack kVideo2{true, 1};
constexpr GuidedTrack kVideo3{true, 2};
constexpr GuidedTrack kAudio1{false, 0};
constexpr GuidedTrack kAnyAudio{false, kAnyTrack};
constexpr GuidedTrack kSoundtrack{false, kSoundtrackTrack};
constexpr GE::ArrowDirection kDown = GE::kArrowDown;
constexpr GE::ArrowDirection kLeft = GE::kArrowLeft;

// The playhead's head is in the ruler, so its arrow comes from above; a
// track's header is pointed at from its right.
constexpr TimelineGuidedStep kTimelineSteps[] = {
    {Steps::GettingStarted::kHighlightCTI, kPlayhead, kDown, kVideo1},
    {Steps::GettingStarted::kHighlightClipEdges, kClipEndEdge, kDown, kVideo1},
    {Steps::GettingStarted::kHighlightSplitIcon, kScissors, kDown, kVideo1},
    {Steps::GettingStarted::kOpenTransitionPanel, kClipEndEdge, kDown, kVideo1, GuidedUse::kTransitionDrop},
    {Steps::AddTransition::kOpenTransitionPanel, kClipEndEdge, kDown, kVideo1, GuidedUse::kTransitionDrop},
    {Steps::AddPip::kHighlightCTI, kPlayhead, kDown, kVideo1},
    {Steps::AddPip::kPipDuration, kClipEndEdge, kDown, kVideo2},
    {Steps::TrimClips::kTrimFromBeginning, kClipStartEdge, kDown, kVideo1},
    {Steps::TrimClips::kTrimFromEnd, kClipEndEdge, kDown, kVideo1},
    {Steps::TrimClips::kHighlightSplitIcon, kScissors, kDown, kVideo1},
    {Steps::TrimClips::kTrimFromMiddle, kClip, kDown, kVideo1},
    // The black video goes on 'Video 2' above the clip, the title on
    // 'Video 3' above the black video; the effect is dropped on the black
    // video (the panels the drags start from point the arrow).
    {Steps::VideoTitle::kDragBlackVideo, kTrackArea, kDown, kVideo2, GuidedUse::kDrop},
    {Steps::VideoTitle::kBlackVideoDuration, kClipEndEdge, kDown, kVideo2},
    {Steps::VideoTitle::kOpenTitlePanel, kTrackArea, kDown, kVideo3, GuidedUse::kTitleDrop, false},
    {Steps::VideoTitle::kTitleDuration, kClipEndEdge, kDown, kVideo3},
    {Steps::VideoTitle::kDragDropTitle, kClip, kDown, kVideo3},
    {Steps::VideoTitle::kOpenEffectsPanel, kClip, kDown, kVideo2, GuidedUse::kEffectDrop, false},
    // The black video to select again before its applied effects.
    {Steps::VideoTitle::kDragDropEffects, kClip, kDown, kVideo2},
    {Steps::EffectMask::kEffectMask, kClip, kDown, kVideo1, GuidedUse::kEffectsMask},
    {Steps::EffectMask::kOpenEffectsPanel, kClip, kDown, kVideo1, GuidedUse::kEffectDrop},
    {Steps::AdjustColorContrast::kSelectClip, kClip, kDown, kVideo1},
    {Steps::ColorPop::kSelectClip, kClip, kDown, kVideo1},
    {Steps::ColorPop::kOpenEffectsPanel, kClip, kDown, kVideo1, GuidedUse::kEffectDrop, false},
    {Steps::AdjustmentLayer::kDragProjectAsset, kTrackArea, kDown, kVideo2, GuidedUse::kDrop},
    {Steps::AdjustmentLayer::kResizeLayerRight, kClipEndEdge, kDown, kVideo2},
    {Steps::MTFreezeFrame::kHighlightCTI, kPlayhead, kDown, kVideo1},
    {Steps::MTFreezeFrame::kHighlightSplitIcon, kScissors, kDown, kVideo1},
    {Steps::MTFreezeFrame::kOpenTitlePanel, kTrackArea, kDown, kVideo2, GuidedUse::kTitleDrop},
    // "Drag it onto the timeline": a title on any video track will do.
    {Steps::AddTitle::kOpenTitlePanel, kTrackArea, kDown, kVideo2, GuidedUse::kTitleDropDone, true, nullptr, nullptr, true},
    {Steps::SocialPostable::kHighlightCTI, kPlayhead, kDown, kVideo1},
    {Steps::SocialPostable::kTrimClipLeft, kClipStartEdge, kDown, kVideo1},
    {Steps::SocialPostable::kTrimClipRight, kClipEndEdge, kDown, kVideo1},
    {Steps::BounceBack::kSelectClip, kClip, kDown, kVideo1},
    {Steps::BounceBack::kDeleteAudio, kClip, kDown, kVideo1, GuidedUse::kDeleteAudio},
    {Steps::BounceBack::kTrimLeft, kClipStartEdge, kDown, kVideo1},
    {Steps::BounceBack::kTrimRight, kClipEndEdge, kDown, kVideo1},
    {Steps::BounceBack::kTimeStretchFirst, kClip, kDown, kVideo1, GuidedUse::kTimeStretch},
    {Steps::BounceBack::kCopyClip, kClip, kDown, kVideo1, GuidedUse::kCopy},
    {Steps::BounceBack::kPasteClip, kClip, kDown, kVideo1, GuidedUse::kPaste},
    // The second clip: the copy pasted behind the first, which stays selected.
    {Steps::BounceBack::kTimeStretchSecond, kNextClip, kDown, kVideo1, GuidedUse::kTimeStretch},
    {Steps::GlassPan::kDragProjectAsset, kTrackArea, kDown, kVideo2, GuidedUse::kDrop},
    {Steps::GlassPan::kOpenGraphicsPanel, kTrackArea, kDown, kVideo3},
    {Steps::GlassPan::kOpenEffectsPanelMatte, kClip, kDown, kVideo2, GuidedUse::kEffectDrop, false},
    {Steps::GlassPan::kOpenEffectsPanelBlur, kClip, kDown, kVideo1, GuidedUse::kEffectDrop},
    {Steps::LumaKeyTransition::kApplyTransition, kPlayhead, kDown, kVideo1, GuidedUse::kTransitionImage},
    {Steps::BackgroundFade::kDragProjectAsset, kTrackArea, kDown, kVideo2, GuidedUse::kDrop},
    // The user's own media on 'Video 1', under the copy just dropped on 'Video 2'.
    {Steps::BackgroundFade::kSelectTrackItem, kClipUnderSelection, kDown, kVideo1, GuidedUse::kClipSelect},
    {Steps::BackgroundFade::kOpenEffectsPanelBlur, kClip, kDown, kVideo1, GuidedUse::kEffectDrop, false},
    {Steps::SkyReplacement::kOpenEffectsZentrixKey, kClip, kDown, kVideo2, GuidedUse::kEffectDrop, false},
    {Steps::SkyReplacement::kTrim, kClipEndEdge, kDown, kVideo2, GuidedUse::kTrim},
    {Steps::SloMo::kSelectClip, kClip, kDown, kVideo1},
    {Steps::SloMo::kCreateTZButton, kPlayhead, kDown, kVideo1},
    {Steps::ActionCam::kSelectClip, kClip, kDown, kVideo1},
    {Steps::ActionCam::kOpenEffectsPanel, kClip, kDown, kVideo1, GuidedUse::kEffectDrop, false},
    {Steps::Timelapse::kRemoveAudio, kClip, kDown, kVideo1, GuidedUse::kDeleteAudio},
    {Steps::Timelapse::kOpenTimeStretch, kClip, kDown, kVideo1, GuidedUse::kTimeStretch},
    {Steps::Timelapse::kChangeDuration, kClip, kDown, kVideo1, GuidedUse::kClipSpeed},
    {Steps::Timelapse::kOpenTitlePanel, kTrackArea, kDown, kVideo2, GuidedUse::kTitleDrop},
    {Steps::Timelapse::kChangeTitleDuration, kClipEndEdge, kDown, kVideo2},
    {Steps::Timelapse::kOpenMusicPanel, kTrackArea, kDown, kAudio1, GuidedUse::kMusicDrop},
    // The score goes onto "the soundtrack", framed and named so (the arrow
    // stays at the Music panel's score); a score on any audio track does.
    // Its settings' steps frame the score, where a double click opens them
    // again; the arrow goes there while they are closed.
    {Steps::AddScore::kOpenAudioPanel, kTrackArea, kDown, kSoundtrack, GuidedUse::kMusicDrop, false, nullptr,
     "Soundtrack"},
    {Steps::AddScore::kAdjustIntensity, kScore, kDown, kAnyAudio},
    {Steps::AddScore::kAdjustFitToVideo, kScore, kDown, kAnyAudio},
    {Steps::AddSortedMedia::kDragSortavelAsset, kTrackArea, kDown, kVideo1, GuidedUse::kDrop},
    {Steps::AddSortedMedia::kDragProjectAsset, kTrackArea, kDown, kVideo1, GuidedUse::kDrop},
    // The animated sky takes its photo on 'Video 2', over the background it
    // puts on 'Video 1' later; the arrow stays at Project Assets' photo.
    {Steps::AddMedia::kDragProjectAsset, kTrackArea, kDown, kVideo2, GuidedUse::kDrop, false, "SkyReplacement"},
    {Steps::AddMedia::kDragProjectAsset, kTrackArea, kDown, kVideo1, GuidedUse::kDrop},
};

// How far from its edge an edge's target reaches: no further than a press
// takes the edge (the timeline grabs an edge within four pixels).
constexpr int kEdgeReach = 4;
constexpr int kScissorsSize = 14;
constexpr int kPlayheadHalfWidth = 6;

bool IsClipBox(const ItemBox& box) { return box.kind != ItemKind::kTransition; }
}  // namespace

std::span<const TimelineGuidedStep> TimelineGuidedSteps() { return kTimelineSteps; }

const TimelineGuidedStep* FindTimelineGuidedStep(GE::Steps::StepID step, std::string_view workflow) {
    for (const auto& row : kTimelineSteps)
        if (row.step == step && (!row.workflow || row.workflow == workflow)) return &row;
    return nullptr;
}

const TimelineGuidedStep* FindTimelineGuidedStep(GE::Steps::StepID step) {
    const auto manager = GE::CoachMarksManager::Instance();
    const char* name = manager ? manager->GetCurrentWorkflowName() : nullptr;
    return FindTimelineGuidedStep(step, name ? std::string_view(name) : std::string_view());
}

int RowOfTrack(const TimelineLayout& layout, GuidedTrack track) {
    const auto& rows = layout.Rows();
    int lastOfKind = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].video != track.video) continue;
        if (track.index == kSoundtrackTrack) {
            if (const BE::Ref<BE::ITrack> kind{rows[i].track}; kind && kind->GetKind() == BE::TrackKind::kSoundtrack)
                return int(i);
            lastOfKind = int(i);
        } else if (track.index == kAnyTrack || rows[i].index == track.index) {
            return int(i);
        }
    }
    return lastOfKind;
}

bool IsGuidedTrack(GuidedTrack row, GuidedTrack used) {
    return row.video == used.video && (row.index < 0 || row.index == used.index);
}

int GuidedClipBox(const TimelineLayout& layout, const BE::Ref<BE::ITrackItemSelection>& selection, GuidedTrack track,
                  int playheadX) {
    const int row = RowOfTrack(layout, track);
    const auto& items = layout.Items();
    int onTrack = -1, selectedOnTrack = -1, underPlayhead = -1, anySelected = -1, any = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemBox& box = items[i];
        if (!IsClipBox(box)) continue;
        const bool selected = selection && IsSelected(selection, box.item);
        const bool here = row >= 0 && box.row == std::size_t(row);
        if (here && selected && selectedOnTrack < 0) selectedOnTrack = int(i);
        if (here && onTrack < 0) onTrack = int(i);
        if (here && underPlayhead < 0 && box.rect.x <= playheadX && playheadX < box.rect.x + box.rect.width)
            underPlayhead = int(i);
        if (selected && anySelected < 0) anySelected = int(i);
        if (any < 0) any = int(i);
    }
    for (const int found : {selectedOnTrack, underPlayhead, onTrack, anySelected, any})
        if (found >= 0) return found;
    return -1;
}

namespace {
BE::Ref<BE::IMasterClip> MasterOf(const BE::Ref<BE::ITrackItem>& item) {
    const auto child = ChildClipOf(item);
    return child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
}

// The track's clip under a clip selected on another row: one of the same
// media first, else the one sharing the most time with it; -1 when nothing
// is selected elsewhere or nothing of the track lies under it.
int ClipUnderSelectionBox(const TimelineLayout& layout, const BE::Ref<BE::ITrackItemSelection>& selection,
                          GuidedTrack track) {
    const int row = RowOfTrack(layout, track);
    if (row < 0 || !selection) return -1;
    const auto& items = layout.Items();
    int found = -1;
    bool foundSame = false;
    std::int64_t foundShared = 0;
    for (const ItemBox& chosen : items) {
        if (!IsClipBox(chosen) || chosen.row == std::size_t(row) || !IsSelected(selection, chosen.item)) continue;
        const auto media = MasterOf(chosen.item);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ItemBox& box = items[i];
            if (!IsClipBox(box) || box.row != std::size_t(row)) continue;
            const auto theirs = MasterOf(box.item);
            const bool same = media && theirs && media->GetUnknown() == theirs->GetUnknown();
            const std::int64_t shared =
                std::min(box.item->GetEnd(), chosen.item->GetEnd()).GetTicks() -
                std::max(box.item->GetStart(), chosen.item->GetStart()).GetTicks();
            if (!same && shared <= 0) continue;
            const bool better =
                found < 0 || (same && !foundSame) || (same == foundSame && shared > foundShared);
            if (!better) continue;
            found = int(i);
            foundSame = same;
            foundShared = shared;
        }
    }
    return found;
}

bool IsScoreBox(const ItemBox& box) {
    const auto master = box.kind == ItemKind::kAudioClip ? MasterOf(box.item) : BE::Ref<BE::IMasterClip>();
    return master && master->GetFlags().soundScore;
}

// The selected score's box, else the latest placed score's; -1 for none.
int ScoreBox(const TimelineLayout& layout, const BE::Ref<BE::ITrackItemSelection>& selection) {
    const auto& items = layout.Items();
    int latest = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!IsScoreBox(items[i])) continue;
        if (selection && IsSelected(selection, items[i].item)) return int(i);
        if (latest < 0 || items[i].item->GetStart() >= items[std::size_t(latest)].item->GetStart()) latest = int(i);
    }
    return latest;
}

// The clip right after the box's clip on its row when that clip is selected;
// the box itself otherwise.
int NextClipBox(const TimelineLayout& layout, const BE::Ref<BE::ITrackItemSelection>& selection, int box) {
    const auto& items = layout.Items();
    const ItemBox& from = items[std::size_t(box)];
    if (!selection || !IsSelected(selection, from.item)) return box;
    int next = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemBox& other = items[i];
        if (!IsClipBox(other) || other.row != from.row || other.rect.x < from.rect.x + from.rect.width) continue;
        if (next < 0 || other.rect.x < items[std::size_t(next)].rect.x) next = int(i);
    }
    return next >= 0 ? next : box;
}
}  // namespace

Tuvex::Rect ScissorsRect(int playheadX, int tracksTop) {
    return {playheadX - kScissorsSize / 2, tracksTop, kScissorsSize, kScissorsSize};
}

namespace {
int GuidedTargetBox(const TimelineGuidedStep& row, const TimelineLayout& layout,
                    const BE::Ref<BE::ITrackItemSelection>& selection, int playheadX) {
    if (row.target == kClipUnderSelection)
        if (const int under = ClipUnderSelectionBox(layout, selection, row.track); under >= 0) return under;
    const int box = GuidedClipBox(layout, selection, row.track, playheadX);
    return row.target == kNextClip && box >= 0 ? NextClipBox(layout, selection, box) : box;
}

bool IsClipTarget(GuidedTarget target) {
    return target == kClip || target == kNextClip || target == kClipUnderSelection || target == kClipStartEdge ||
           target == kClipEndEdge;
}
}  // namespace

BE::Ref<BE::ITrackItem> GuidedTargetItem(const TimelineGuidedStep& row, const TimelineLayout& layout,
                                         const BE::Ref<BE::ITrackItemSelection>& selection, int playheadX) {
    if (!IsClipTarget(row.target)) return {};
    const int box = GuidedTargetBox(row, layout, selection, playheadX);
    return box < 0 ? BE::Ref<BE::ITrackItem>() : layout.Items()[std::size_t(box)].item;
}

std::optional<Tuvex::Rect> GuidedTargetRect(const TimelineGuidedStep& row, const TimelineLayout& layout,
                                            const BE::Ref<BE::ITrackItemSelection>& selection, int playheadX,
                                            int barHeight, int tracksTop, int width,
                                            const BE::Ref<BE::ITrackItem>& pinned) {
    const bool playheadShown = playheadX >= TimelineLayout::HeaderWidth() && playheadX < width;
    switch (row.target) {
        case kPlayhead:
            if (!playheadShown) return std::nullopt;
            return Tuvex::Rect(playheadX - kPlayheadHalfWidth, 0, 2 * kPlayheadHalfWidth + 1, barHeight);
        case kScissors:
            if (!playheadShown) return std::nullopt;
            return ScissorsRect(playheadX, tracksTop);
        case kTrackHeader:
        case kTrackArea: {
            const int index = RowOfTrack(layout, row.track);
            if (index < 0) return std::nullopt;
            const Tuvex::Rect r = layout.Rows()[std::size_t(index)].rect;
            if (row.target == kTrackHeader) return Tuvex::Rect(0, r.y, TimelineLayout::HeaderWidth(), r.height);
            return Tuvex::Rect(TimelineLayout::HeaderWidth(), r.y, std::max(width - TimelineLayout::HeaderWidth(), 1),
                               r.height);
        }
        case kScore: {
            const int box = ScoreBox(layout, selection);
            if (box < 0) return std::nullopt;
            const Tuvex::Rect r = layout.Items()[std::size_t(box)].rect;
            const int left = std::max(r.x, TimelineLayout::HeaderWidth());
            const int right = std::min(r.x + r.width, width);
            if (right <= left) return std::nullopt;
            return Tuvex::Rect(left, r.y, right - left, r.height);
        }
        case kClip:
        case kNextClip:
        case kClipUnderSelection:
        case kClipStartEdge:
        case kClipEndEdge: {
            const int pinnedBox = pinned ? layout.BoxOf(pinned) : -1;
            const int box = pinnedBox >= 0 ? pinnedBox : GuidedTargetBox(row, layout, selection, playheadX);
            if (box < 0) return std::nullopt;
            Tuvex::Rect r = layout.Items()[std::size_t(box)].rect;
            // Only what lies right of the headers is on screen.
            const int left = std::max(r.x, TimelineLayout::HeaderWidth());
            const int right = std::min(r.x + r.width, width);
            if (right <= left) return std::nullopt;
            if (row.target != kClipStartEdge && row.target != kClipEndEdge)
                return Tuvex::Rect(left, r.y, right - left, r.height);
            const auto edgeOf = [&](const Tuvex::Rect& box) {
                return row.target == kClipStartEdge ? box.x : box.x + box.width;
            };
            const auto inView = [&](int x) { return x >= TimelineLayout::HeaderWidth() && x <= width; };
            int edge = edgeOf(r);
            // A clip taken for where the playhead stands (not one the user
            // selected) whose edge lies out of view gives way to the clip of
            // its track whose edge shows nearest the playhead: a movie
            // played to its end leaves the playhead on the last clip, whose
            // end a zoomed view does not show, and the step would point
            // nowhere.
            const auto& items = layout.Items();
            const std::size_t chosen = std::size_t(box);
            if (!inView(edge) && !(selection && IsSelected(selection, items[chosen].item))) {
                int nearest = -1;
                for (std::size_t i = 0; i < items.size(); ++i) {
                    if (!IsClipBox(items[i]) || items[i].row != items[chosen].row || !inView(edgeOf(items[i].rect)))
                        continue;
                    if (nearest < 0 || std::abs(edgeOf(items[i].rect) - playheadX) <
                                           std::abs(edgeOf(items[std::size_t(nearest)].rect) - playheadX))
                        nearest = int(i);
                }
                if (nearest >= 0) {
                    r = items[std::size_t(nearest)].rect;
                    edge = edgeOf(r);
                }
            }
            if (!inView(edge)) return std::nullopt;
            // Across the edge and within a press's reach of it, its middle a
            // pixel inside the clip: where two clips meet, a press there
            // takes this clip's edge, not its neighbour's.
            const int from = row.target == kClipStartEdge ? edge - (kEdgeReach - 2) : edge - kEdgeReach;
            return Tuvex::Rect(from, r.y, 2 * kEdgeReach - 1, r.height);
        }
    }
    return std::nullopt;
}

}  // namespace TimelineBay
