#pragma once
// Where the timeline's tracks and items are: a plain value built from a
// sequence and a time scale, read by the painter and the pointer handlers
// alike. It reads no window, player or singleton.
#include <cstdint>
#include <vector>

#include "BE/ISequence.h"
#include "BE/IClip.h"
#include "BE/ISelection.h"
#include "BE/ITrackItem.h"
#include "Tuvex/Types.h"
#include "qelmediatypes/TickTime.h"

namespace TimelineBay {

using qelmediatypes::TickTime;

// Time to x and back over the track area: base is the time at its left edge.
struct TimeScale {
    TickTime base = qelmediatypes::kTime_Zero;
    double ticksPerPixel = 1.0;
    int left = 0;

    int X(TickTime time) const;
    TickTime TimeAt(int x) const;
};

enum class ItemKind { kVideoClip, kAudioClip, kTitle, kTransition };

struct TrackRow {
    BE::Ref<BE::IClipTrack> track;
    bool video = true;
    std::int32_t index = 0;  // the track's index within its media type
    Tuvex::Rect rect;        // the whole row, header included
};

struct ItemBox {
    BE::Ref<BE::ITrackItem> item;
    ItemKind kind = ItemKind::kVideoClip;
    std::size_t row = 0;
    Tuvex::Rect rect;
};

class TimelineLayout {
public:
    // The track headers' width, grown with the view scale as their names'
    // font is, so that every name shows whole beside an audio track's
    // recorder button.
    static int HeaderWidth();
    static constexpr int kRowHeight = 40;
    static constexpr int kRowGap = 2;
    // A transition is drawn as a band over the lower part of its edit.
    static constexpr int kTransitionHeight = 12;
    // The recorder button at the right of an audio track's header.
    static constexpr int kRecorderSize = 16;

    // Video tracks top-down from the highest, then audio tracks from the
    // first, in a track area starting at top and scrolled down by scroll
    // pixels (rows above top are out of view); an empty sequence gives no rows.
    void Build(const BE::Ref<BE::ISequence>& sequence, const TimeScale& scale, int top, int width, int scroll = 0);

    const std::vector<TrackRow>& Rows() const { return mRows; }
    const std::vector<ItemBox>& Items() const { return mItems; }
    const TimeScale& Scale() const { return mScale; }
    // The track area's top and the height of all its rows, shown or not.
    int Top() const { return mTop; }
    int ContentHeight() const;

    // The row under y; -1 when none or when y lies above the track area.
    int RowAt(int y) const;
    // An audio row's recorder button, which records a narration onto its
    // track (empty for a video row).
    static Tuvex::Rect RecorderRect(const TrackRow& row);
    // The row whose recorder button is under the point; -1 when none.
    int RecorderAt(const Tuvex::Point& point) const;
    // The item under the point, transitions before the clips they lie on;
    // -1 when none or above the track area.
    int ItemAt(const Tuvex::Point& point) const;
    // The first row of a track; -1 when it is not shown.
    int RowOf(const BE::Ref<BE::IClipTrack>& track) const;
    // The item box of a track item; -1 when it is not shown.
    int BoxOf(const BE::Ref<BE::ITrackItem>& item) const;

private:
    std::vector<TrackRow> mRows;
    std::vector<ItemBox> mItems;
    TimeScale mScale;
    int mTop = 0;
};

// What kind of item it is for drawing.
ItemKind KindOf(const BE::Ref<BE::ITrackItem>& item);
// The clip of a clip item; empty for other items.
BE::Ref<BE::IChildClip> ChildClipOf(const BE::Ref<BE::ITrackItem>& item);
// Whether the selection holds the item; false for an empty one.
bool IsSelected(const BE::Ref<BE::ITrackItemSelection>& selection, const BE::Ref<BE::ITrackItem>& item);

}  // namespace TimelineBay
