// The timeline's drawing: rows with their headers, the items to scale, the
// outlines of a drag and the playhead.
#include <algorithm>
#include <cmath>

#include "BE/IClip.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/UTF.h"

namespace TimelineBay {

namespace {
constexpr Tuvex::Color kRowColour{46, 46, 46};
constexpr Tuvex::Color kHeaderColour{64, 64, 64};
constexpr Tuvex::Color kVideoColour{78, 124, 191};
constexpr Tuvex::Color kAudioColour{72, 146, 96};
constexpr Tuvex::Color kTitleColour{150, 96, 170};
constexpr Tuvex::Color kTransitionColour{220, 150, 60};
constexpr Tuvex::Color kEdgeColour{20, 20, 20};
constexpr Tuvex::Color kSelectedColour{255, 196, 0};
// Blue, as the ruler's head of the playhead: the marker guided edits name.
constexpr Tuvex::Color kPlayheadColour{30, 144, 255};
constexpr Tuvex::Color kTextColour{235, 235, 235};
constexpr Tuvex::Color kRecordColour{220, 40, 40};

// The trailing space is part of the label: PaintRows appends the track's number straight after it.
const char* const kVideoTrackText = "$$$/Tesk/Timeline/VideoTrack=Video ";
const char* const kAudioTrackText = "$$$/Tesk/Timeline/AudioTrack=Audio ";

// The video case leaves the switch for the shared return, so a value outside the named kinds is
// also drawn in the video colour.
Tuvex::Color FillOf(ItemKind kind) {
    switch (kind) {
        case ItemKind::kAudioClip: return kAudioColour;
        case ItemKind::kTitle: return kTitleColour;
        case ItemKind::kTransition: return kTransitionColour;
        case ItemKind::kVideoClip: break;
    }
    return kVideoColour;
}

// An item without a child clip gives an empty name rather than a null access.
qelcore::utility::PlatformString NameOf(const BE::Ref<BE::ITrackItem>& item) {
    const auto child = ChildClipOf(item);
    return child ? child->GetName() : qelcore::utility::PlatformString();
}
}  // namespace

// Paints back to front, so each step covers the ones before it: rows, items, drag outlines, then
// the playhead and the guided target. The last two come after Restore and so are not held to the
// track area's clip.
void TimelineView::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, Tuvex::ColorManager::GetColor(Tuvex::kColor_Base));
    // The corner left of the time bar, which starts at HeaderWidth; it also runs down through the
    // gap GetTracksTop leaves under the bar.
    dc.FillRect(Tuvex::Rect(0, 0, TimelineLayout::HeaderWidth(), GetTracksTop()), kHeaderColour);
    // Rows scrolled up stay under the time bar.
    dc.Save();
    dc.ClipRect(Tuvex::Rect(0, GetTracksTop(), client.width, TrackAreaHeight()));
    PaintRows(dc);
    PaintItems(dc);
    PaintDrag(dc);
    dc.Restore();
    PaintPlayhead(dc);
    PaintGuidedTarget(dc);
}

void TimelineView::PaintRows(Tuvex::DC& dc) const {
    const Tuvex::Font font = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(1, 0));
    for (const TrackRow& row : mLayout.Rows()) {
        dc.FillRect(row.rect, kRowColour);
        const Tuvex::Rect header(0, row.rect.y, TimelineLayout::HeaderWidth(), row.rect.height);
        dc.FillRect(header, kHeaderColour);
        // Track indexes count from zero, the labels from one: index 0 is shown as 1.
        const auto name = qelcore::config::Localize(row.video ? kVideoTrackText : kAudioTrackText) +
                          qelcore::utility::UTF8to16(std::to_string(row.index + 1));
        const Tuvex::Rect recorder = TimelineLayout::RecorderRect(row);
        // The name starts 6 pixels in, and the 8 taken off covers that and a gap at the end. With
        // a recorder at x = 80 the width is 70, so the text ends at 76; without one it ends 2
        // pixels short of the header's edge.
        const int nameWidth = (recorder.width > 0 ? recorder.x - 2 : TimelineLayout::HeaderWidth()) - 8;
        dc.DrawString(font, Tuvex::Rect(6, row.rect.y, nameWidth, row.rect.height), name, kTextColour,
                      Tuvex::Align::kLeft, Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kEnd);
        // An empty rectangle means the row has no record button.
        if (recorder.width > 0) PaintRecorder(dc, recorder);
    }
}

// A record button: a red dot on a dark plate.
void TimelineView::PaintRecorder(Tuvex::DC& dc, const Tuvex::Rect& r) const {
    dc.FillRect(r, kRowColour);
    dc.FrameRect(r, kEdgeColour, 1.0f);
    // The dot in one-pixel spans.
    const double radius = r.width / 4.0, cx = r.x + r.width / 2.0, cy = r.y + r.height / 2.0;
    // Each pixel row is measured at its centre, hence the 0.5. For a 16 by 16 plate at 0, 0 the
    // radius is 4 and the centre 8: row 4 has dy = -3.5 and fills x 6 to 9, row 7 has dy = -0.5
    // and fills x 4 to 11.
    for (int y = r.y; y < r.y + r.height; ++y) {
        const double dy = y + 0.5 - cy;
        // Also keeps the square root's argument from going negative.
        if (std::abs(dy) > radius) continue;
        const double half = std::sqrt(radius * radius - dy * dy);
        const int left = static_cast<int>(std::lround(cx - half)), right = static_cast<int>(std::lround(cx + half));
        if (right > left) dc.FillRect(Tuvex::Rect(left, y, right - left, 1), kRecordColour);
    }
}

void TimelineView::PaintItems(Tuvex::DC& dc) const {
    const Tuvex::Font font = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(1, 0));
    const auto selection = mSequence ? mSequence->GetCurrentSelection() : BE::Ref<BE::ITrackItemSelection>();
    dc.Save();
    // Narrower than the clip set in PaintSelf: items reaching left of the visible range must not
    // cover the headers, nor those on the right the scroll bar's column.
    dc.ClipRect(Tuvex::Rect(TimelineLayout::HeaderWidth(), GetTracksTop(),
                            std::max(TrackAreaRight() - TimelineLayout::HeaderWidth(), 0), TrackAreaHeight()));
    for (const ItemBox& box : mLayout.Items()) {
        dc.FillRect(box.rect, FillOf(box.kind));
        const bool selected = selection && IsSelected(selection, box.item);
        dc.FrameRect(box.rect, selected ? kSelectedColour : kEdgeColour, selected ? 2.0f : 1.0f);
        // The text box is 8 pixels narrower than the item, so at a width of 12 only 4 are left for
        // the name.
        if (box.kind == ItemKind::kTransition || box.rect.width < 12) continue;
        const Tuvex::Rect text(box.rect.x + 4, box.rect.y + 2, box.rect.width - 8, 16);
        dc.DrawString(font, text, NameOf(box.item), kTextColour, Tuvex::Align::kLeft, Tuvex::VerticalAlignment::kTop,
                      Tuvex::Truncate::kEnd);
    }
    dc.Restore();
}

void TimelineView::PaintDrag(Tuvex::DC& dc) const {
    // MouseMoveSelf sets moving once the pointer passes the drag threshold, so a plain click draws
    // no outline.
    if (!mDrag || !mDrag->moving || !mSequence) return;
    if (mDrag->kind != DragKind::kMove) {
        // The trimmed edge where it would land.
        const int x = mDrag->now.x;
        const auto& rows = mLayout.Rows();
        // A rebuild during the drag can leave fewer rows than when it began, so the stored row is
        // checked before use.
        if (mDrag->row >= 0 && std::size_t(mDrag->row) < rows.size()) {
            const Tuvex::Rect r = rows[std::size_t(mDrag->row)].rect;
            dc.FillRect(Tuvex::Rect(x - 1, r.y, 2, r.height), kTextColour);
        }
        return;
    }
    const auto selection = mSequence->GetCurrentSelection();
    if (!selection) return;
    const int dx = mDrag->now.x - mDrag->start.x;
    const auto& rows = mLayout.Rows();
    const std::int32_t shift = DragTrackShift();
    // DragTrackShift gives 0 for a row out of range, but the lookup below needs its own check.
    if (mDrag->row < 0 || std::size_t(mDrag->row) >= rows.size()) return;
    const bool video = rows[std::size_t(mDrag->row)].video;
    for (const ItemBox& box : mLayout.Items()) {
        if (box.kind == ItemKind::kTransition || !IsSelected(selection, box.item)) continue;
        const TrackRow& from = rows[box.row];
        // The outline keeps its own height unless a target row is found: items of the other kind
        // move in time only, and so does one whose target track has no row. With a shift of 1, a
        // clip on video index 1 looks for index 2.
        int y = box.rect.y;
        if (from.video == video) {
            // The row of the same kind shift tracks away, when shown.
            for (const TrackRow& to : rows)
                if (to.video == from.video && to.index == from.index + shift) y = to.rect.y + 2;
        }
        // The same pixel distance that DragTimeShift turns into ticks on release.
        dc.FrameRect(Tuvex::Rect(box.rect.x + dx, y, box.rect.width, box.rect.height), kTextColour, 1.0f);
    }
}

void TimelineView::PaintPlayhead(Tuvex::DC& dc) const {
    if (!mSequence) return;
    // Without a player GetPlayheadTime gives zero, so the line then stands at the sequence's
    // start.
    const int x = mLayout.Scale().X(GetPlayheadTime());
    // GetScissorsRect makes the same test, so line and scissors show or hide together.
    if (x < TimelineLayout::HeaderWidth() || x >= GetBounds().width) return;
    dc.FillRect(Tuvex::Rect(x, GetTracksTop(), 1, std::max(GetBounds().height - GetTracksTop(), 0)), kPlayheadColour);
    // The scissors on the playhead: two crossed blades over a small plate.
    if (const auto scissors = GetScissorsRect()) {
        const Tuvex::Rect r = *scissors;
        dc.FillRect(r, kHeaderColour);
        dc.FrameRect(r, kPlayheadColour, 1.0f);
        // The 4 allows for the last pixel being at width - 1: on a plate 16 wide the blades run
        // from 3 to 12, 3 pixels clear on both sides.
        dc.DrawLine(Tuvex::Point(r.x + 3, r.y + 3), Tuvex::Point(r.x + r.width - 4, r.y + r.height - 4), kTextColour, 1.0f);
        dc.DrawLine(Tuvex::Point(r.x + r.width - 4, r.y + 3), Tuvex::Point(r.x + 3, r.y + r.height - 4), kTextColour, 1.0f);
    }
}

}  // namespace TimelineBay
