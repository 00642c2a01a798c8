/*
 * Draws the shared pieces of the track rows, such as drop highlights, selection frames, the music
 * drop zone and drag cursors, and shows the dialog for files a track refuses. The painting
 * functions hold no state of their own and draw straight to the DC they are given. Line widths and
 * margins mostly come from one set of scaled sizes, computed once and read through M. The centring
 * helpers only calculate rects, which they write to the caller's object and also return.
 */
#include "StoryrailBay/StoryrailDrawing.h"

#include <algorithm>
#include <cstdint>

#include "Localize.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "Tesk/GenericListErrorDialog.h"
#include "Tuvex/Commander.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "qelui/utility/Cursor.h"

namespace StoryrailBay {

namespace {

struct DrawingMetrics {
    float s;
    std::int32_t s1, s2, s4, s18, s2plus1, s4plus1;
};

// The view scale is read on the first call only, so a later change of scale does not reach these
// sizes. The reference below makes that first call while the module's statics are set up.
const DrawingMetrics& M() {
    static const DrawingMetrics metrics = [] {
        const float s = Tuvex::GetViewScaleFactor();
        const auto s1 = ScaledSize(1, s), s2 = ScaledSize(2, s), s4 = ScaledSize(4, s);
        // The last two are sums of sizes already scaled, not 3 and 5 scaled directly, so they
        // match lines drawn with the separate parts.
        return DrawingMetrics{s, s1, s2, s4, ScaledSize(18, s), s2 + s1, s4 + s1};
    }();
    return metrics;
}
[[maybe_unused]] const DrawingMetrics& kMetricsAtLoad = M();

Tuvex::Color C(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Tuvex::Color(r, g, b); }

// Grows every side by d: (10, 10, 20, 20) with d = 2 becomes (8, 8, 24, 24).
Rect Grow(const Rect& r, std::int32_t d) { return Rect(r.x - d, r.y - d, r.width + 2 * d, r.height + 2 * d); }

}  // namespace

void DrawDropLine(Tuvex::DC& dc, const Point& from, const Point& to) { dc.DrawLine(from, to, C(255, 0, 0), 1.0f); }

void PaintDropHighlight(Tuvex::DC& dc, const Rect& rect, bool active, bool narrow) {
    if (active) {
        dc.FrameRect(Grow(rect, 2), C(0, 170, 0), 2.0f, 1.0f);
        return;
    }
    Rect r = rect;
    if (narrow) {
        const auto& m = M();
        const std::int32_t x = std::int32_t(float(rect.x) - 3.0f * m.s);
        // Makes a bar just below the middle of the rect. At scale 1, with the sizes at their
        // nominal values, (100, 50, 60, 40) gives x = 97, y = 70 + 2 = 72, width = 160 - 2 - 97 =
        // 61 and height = 18 - 4 = 14.
        r = Rect(x, (2 * rect.y + rect.height) / 2 + m.s2, rect.x + rect.width - m.s2 - x, m.s18 - 2 * m.s2);
    }
    dc.PaintVerticalGradient(r, C(0, 119, 0), C(0, 187, 0));
    dc.FrameRect(Grow(r, M().s1), C(255, 255, 255), float(M().s1), 1.0f);
}

void DrawFrame(Tuvex::DC& dc, const Rect& rect, const Color& color, int width) {
    dc.FrameRect(rect, C(color.red, color.green, color.blue), float(width), 1.0f);
}

// Inverts a frame around r as four strips that meet at the corners without overlapping, since a
// pixel inverted twice would show its old colour. For (10, 10, 20, 20) and t = 3 they are (7, 7,
// 3, 23), (10, 7, 23, 3), (30, 10, 3, 23) and (7, 30, 23, 3). The clip limits the frame
// horizontally only.
void InvertRects(Tuvex::DC& dc, const Rect& r, const Rect& clip, bool selected) {
    const std::int32_t t = selected ? M().s4plus1 : M().s2plus1;
    const std::int32_t clipRight = clip.x + clip.width;
    if (r.x > clip.x) dc.InvertRect(Rect(r.x - t, r.y - t, t, r.height + t));
    const std::int32_t topLeft = std::max(r.x, clip.x);
    dc.InvertRect(Rect(topLeft, r.y - t, std::min(clipRight, r.x + r.width + t) - topLeft, t));
    if (r.x + r.width < clipRight) dc.InvertRect(Rect(r.x + r.width, r.y, t, r.height + t));
    const std::int32_t bottomLeft = std::max(r.x - t, clip.x);
    dc.InvertRect(Rect(bottomLeft, r.y + r.height, std::min(clipRight, r.x + r.width) - bottomLeft, t));
}

void PaintMusicDropZone(Tuvex::DC& dc, const Rect& zone, const Rect& area) {
    // The surroundings are darkened first so that the zone, painted over them, stays bright.
    dc.FillRect(area, C(0, 0, 0), 190);
    dc.PaintVerticalGradient(zone, C(179, 212, 255), C(179, 212, 255));
    const auto font = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(1, 0));
    dc.DrawString(font, zone, internal::Localize("$$$/Handlers/Storyrail/StoryrailAudioTrackView/WelcomeString=Drop the music here"),
                  C(0, 0, 0), Tuvex::Align::kCenter, Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kNone, false,
                  C(10, 10, 10), 1.0f, 1.0f, 90);
}

void DrawFocusFrame(Tuvex::DC& dc, bool selected, const Rect& rect) {
    dc.FrameRect(rect, C(78, 124, 191), float(selected ? M().s2 : M().s1), 1.0f);
}

void DrawImageFrame(Tuvex::DC& dc, const Rect& r, bool selected, bool withHandles, Tuvex::Bitmap left,
                    Tuvex::Bitmap right) {
    const std::int32_t d = selected ? M().s4 : M().s2;
    // Widens the frame by its own line width on the left and right only; top and bottom stay at
    // the image's edges.
    dc.FrameRect(Rect(r.x - d, r.y, r.width + 2 * d, r.height), C(78, 124, 191), float(d), 1.0f);
    if (!withHandles) return;
    const auto ls = left.GetSize();
    const auto rs = right.GetSize();
    dc.DrawImage(left, Tuvex::Point(r.x - ls.width, r.y + (r.height - ls.height) / 2), 1.0f);
    dc.DrawImage(right, Tuvex::Point(r.x + r.width, r.y + (r.height - rs.height) / 2), 1.0f);
}

void FillTrackIconBackground(Tuvex::DC& dc, const Rect& r) {
    dc.FillRect(Rect(r.x, r.y, r.width, M().s1), C(241, 241, 241), 255);
    dc.FillRect(Rect(r.x, r.y + M().s1, r.width, r.height), C(155, 155, 155), 255);
}

// The size is what remains after equal margins, so an odd difference adds a pixel: 50 wanted in
// 101 gives a margin of 25 and a width of 51.
Rect& CenterRect(Rect& out, const Rect& wanted, const Rect& container) {
    const std::int32_t dx = (container.width - wanted.width) / 2;
    const std::int32_t dy = (container.height - wanted.height) / 2;
    out = Rect(container.x + dx, container.y + dy, container.width - 2 * dx, container.height - 2 * dy);
    return out;
}

Rect& CenterRectVertically(Rect& out, const Rect& rect, const Rect& container) {
    const std::int32_t dy = (container.height - rect.height) / 2;
    out = Rect(rect.x, container.y + dy, rect.width, container.height - 2 * dy);
    return out;
}

void DisplayDragCursorImage(Tuvex::DC& dc, std::int32_t x, std::int32_t y) {
    const qelui::pennik::Pennik pennik = dc.GetPennik();
    // A pennik on any other kind of surface has no image to take, so the cursor is left as it is.
    const auto os = std::dynamic_pointer_cast<qelui::pennik::OSSurface>(pennik.surface);
    if (!os) return;
    qelui::utility::DisplayCursorFromImage(os->GetImage(), std::int16_t(x), std::int16_t(y), true);
}

// Lists each file with the same reason. All three arguments are emptied at the end, so the caller
// must not read them afterwards.
void ShowUnsupportedMediaDialog(qelcore::utility::PlatformString& message, qelcore::utility::PlatformString& reason,
                                std::vector<qelcore::utility::PlatformString>& fileNames) {
    // Weak: the dialog runs the event loop, and the focused window may go meanwhile.
    const Tuvex::WeakRef<Tuvex::Commander> target(Tuvex::Commander::GetCurrentTarget());
    std::vector<Tesk::GenericListErrorRow> rows;
    rows.reserve(fileNames.size());
    for (const auto& name : fileNames) rows.emplace_back(name, reason);
    Tesk::DoGenericListErrorDialog(
        rows, message, internal::Localize("$$$/Handlers/StoryrailBay/UnsupportedMediaAddedOnTrackDialogTitleOne=File"),
        internal::Localize("$$$/Handlers/StoryrailBay/UnsupportedMediaAddedOnTrackDialogTitleTwo=Error"));
    if (Tuvex::Commander* back = target.Get()) Tuvex::Commander::SwitchTarget(back);
    message.clear();
    reason.clear();
    fileNames.clear();
}

}  // namespace StoryrailBay
