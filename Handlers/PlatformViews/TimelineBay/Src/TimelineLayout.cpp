/*
 * Turns a sequence into rows and item boxes in view pixels, then answers hit tests and lookups
 * against them. Build does the mapping: TimeScale converts ticks to x, KindOf sorts the items, and
 * the results stay in mRows and mItems. The searches walk those lists and return an index into
 * them, or -1 for no match, so an index holds only until the next Build. The guided steps place
 * their targets through the same indices.
 */
#include "TimelineBay/TimelineLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "Tuvex/Scale.h"

namespace TimelineBay {

namespace {
// Half the int range leaves X room to add its left offset without overflow. Flooring keeps pixels
// even across zero, so -0.5 gives -1. NaN, the one value unequal to itself, gives 0, since casting
// it to int is undefined.
int ClampToInt(double value) {
    constexpr double kLow = std::numeric_limits<int>::min() / 2;
    constexpr double kHigh = std::numeric_limits<int>::max() / 2;
    if (!(value == value)) return 0;
    return static_cast<int>(std::clamp(std::floor(value), kLow, kHigh));
}
}  // namespace

// Subtracts as doubles, where times far apart cannot overflow. With left 72, base 1000 and 100
// ticks per pixel, time 1250 gives 2.5, floored to 2, so x is 74; TimeAt(74) returns 1200, the
// start of that pixel.
int TimeScale::X(TickTime time) const {
    const double ticks = static_cast<double>(time.GetTicks()) - static_cast<double>(base.GetTicks());
    return left + ClampToInt(ticks / (ticksPerPixel > 0 ? ticksPerPixel : 1.0));
}

TickTime TimeScale::TimeAt(int x) const {
    const double ticks = static_cast<double>(base.GetTicks()) + double(x - left) * ticksPerPixel;
    return TickTime(static_cast<std::int64_t>(std::clamp(ticks, 0.0, double(qelmediatypes::kTime_Max.GetTicks()))));
}

// Transitions are picked out before the media type is read, so one on an audio track is still
// kTransition. A null item counts as a video clip.
ItemKind KindOf(const BE::Ref<BE::ITrackItem>& item) {
    if (!item) return ItemKind::kVideoClip;
    if (item->GetType() == BE::kTrackItemType_Transition) return ItemKind::kTransition;
    if (item->GetMediaType() == BE::kMediaType_Audio) return ItemKind::kAudioClip;
    const auto child = ChildClipOf(item);
    const auto master = child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
    if (master && master->GetContentType() == BE::ContentType::kTitle) return ItemKind::kTitle;
    return ItemKind::kVideoClip;
}

BE::Ref<BE::IChildClip> ChildClipOf(const BE::Ref<BE::ITrackItem>& item) {
    const BE::Ref<BE::IClipTrackItem> clip{item};
    return clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
}

bool IsSelected(const BE::Ref<BE::ITrackItemSelection>& selection, const BE::Ref<BE::ITrackItem>& item) {
    const BE::Ref<BE::ITrackItemGroup> group{selection};
    return group && item && group->Contains(item);
}

void TimelineLayout::Build(const BE::Ref<BE::ISequence>& sequence, const TimeScale& scale, int top, int width,
                           int scroll) {
    // Cleared ahead of the null check, so that building without a sequence leaves an empty layout,
    // not the previous boxes.
    mRows.clear();
    mItems.clear();
    mScale = scale;
    mTop = top;
    if (!sequence) return;
    // Scrolling moves the rows up: with top 40 and scroll 30 the first row starts at y 10, partly
    // under the time bar.
    int y = top - std::max(scroll, 0);
    const auto addTracks = [&](const BE::MediaType& type, bool video) {
        const auto group = sequence->GetTrackGroup(type);
        if (!group) return;
        auto tracks = group->GetTracks();
        if (video) std::reverse(tracks.begin(), tracks.end());
        for (const auto& track : tracks) {
            if (!track) continue;
            const BE::Ref<BE::ITrack> described{track};
            mRows.push_back({track, video, described ? described->GetIndex() : 0, Tuvex::Rect(0, y, width, kRowHeight)});
            y += kRowHeight + kRowGap;
        }
    };
    addTracks(BE::kMediaType_Video, true);
    addTracks(BE::kMediaType_Audio, false);

    // Clips first, so that transitions, added after, are found first by the
    // reverse search of ItemAt and drawn over them.
    std::vector<ItemBox> transitions;
    for (std::size_t row = 0; row < mRows.size(); ++row) {
        const Tuvex::Rect& r = mRows[row].rect;
        for (const auto& item : mRows[row].track->GetTrackItems(BE::kListClipsAndGaps | BE::kListTransitions, false)) {
            if (!item || item->GetType() == BE::kTrackItemType_Empty) continue;
            // A clip starting left of the view is cut one pixel inside the header. One lying
            // wholly there shrinks to a single pixel at HeaderWidth() - 1, which ItemAt rejects.
            const int x0 = std::max(scale.X(item->GetStart()), HeaderWidth() - 1);
            const int x1 = std::max(scale.X(item->GetEnd()), x0);
            const ItemKind kind = KindOf(item);
            if (kind == ItemKind::kTransition)
                transitions.push_back({item, kind, row,
                                       Tuvex::Rect(x0, r.y + r.height - kTransitionHeight, std::max(x1 - x0, 3),
                                                   kTransitionHeight)});
            else
                mItems.push_back({item, kind, row, Tuvex::Rect(x0, r.y + 2, std::max(x1 - x0, 1), r.height - 4)});
        }
    }
    mItems.insert(mItems.end(), transitions.begin(), transitions.end());
}

// Measured from the first row's top to the last row's bottom, so the scroll offset cancels out and
// no gap is counted after the last row.
int TimelineLayout::ContentHeight() const {
    if (mRows.empty()) return 0;
    return mRows.back().rect.y + mRows.back().rect.height - mRows.front().rect.y;
}

int TimelineLayout::RowAt(int y) const {
    // Rows scrolled up under the time bar are out of reach.
    if (y < mTop) return -1;
    for (std::size_t i = 0; i < mRows.size(); ++i)
        if (y >= mRows[i].rect.y && y < mRows[i].rect.y + mRows[i].rect.height) return int(i);
    return -1;
}

// Grows with the view scale but never drops below 72: a factor of 1.5 gives 108, 0.75 still gives
// 72.
int TimelineLayout::HeaderWidth() {
    constexpr int kAtScaleOne = 72;
    return std::max(kAtScaleOne, static_cast<int>(std::lround(kAtScaleOne * Tuvex::GetViewScaleFactor())));
}

Tuvex::Rect TimelineLayout::RecorderRect(const TrackRow& row) {
    if (row.video) return {};
    return Tuvex::Rect(HeaderWidth() - kRecorderSize - 4, row.rect.y + (row.rect.height - kRecorderSize) / 2,
                       kRecorderSize, kRecorderSize);
}

int TimelineLayout::RecorderAt(const Tuvex::Point& point) const {
    for (std::size_t i = 0; i < mRows.size(); ++i)
        if (RecorderRect(mRows[i]).Contains(point)) return int(i);
    return -1;
}

// Right and bottom borders are exclusive: a box at x 100 of width 50 ends at 149, and x 150
// belongs to the clip that follows.
int TimelineLayout::ItemAt(const Tuvex::Point& point) const {
    if (point.x < HeaderWidth() || point.y < mTop) return -1;
    for (std::size_t i = mItems.size(); i-- > 0;) {
        const Tuvex::Rect& r = mItems[i].rect;
        if (point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height) return int(i);
    }
    return -1;
}

int TimelineLayout::RowOf(const BE::Ref<BE::IClipTrack>& track) const {
    for (std::size_t i = 0; i < mRows.size(); ++i)
        if (track && mRows[i].track && mRows[i].track->GetUnknown() == track->GetUnknown()) return int(i);
    return -1;
}

// Matches by GetUnknown, the object's identity, not by position. GuidedTargetRect finds its pinned
// item this way and picks a new target when this returns -1.
int TimelineLayout::BoxOf(const BE::Ref<BE::ITrackItem>& item) const {
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (item && mItems[i].item && mItems[i].item->GetUnknown() == item->GetUnknown()) return int(i);
    return -1;
}

}  // namespace TimelineBay
