/*
 * Paints the cells of the rail: a clip becomes two nested frames round a filled area, with a music
 * score strip or a remix badge on top where one applies, and a transition becomes a centred glyph.
 * Both Paint methods subtract the given origin from stored rectangles to get drawing coordinates,
 * and both take their sizes from one set of scaled metrics. Dimming reaches only the frames and
 * the fill; the images are drawn at full opacity.
 */
#include <cstdint>
#include <cstdlib>

#include "BE/IClip.h"
#include "BE/ITrackItem.h"
#include "CTL/Remix.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/ScoreAssets.h"
#include "StoryrailBay/StoryrailDrawing.h"
#include "StoryrailBay/StoryrailGenericTrackItem.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "StoryrailBay/StoryrailResources.h"
#include "StoryrailBay/StoryrailTransitionTrackItem.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/DC.h"
#include "Tuvex/Scale.h"

namespace StoryrailBay {

namespace {

// Sizes in pixels, already multiplied by the view's scale factor.
struct ItemMetrics {
    std::int32_t outerFrame;
    std::int32_t innerFrame;
    std::int32_t scoreMargin;
    std::int32_t edgeAllowance;  // the sum of the two transition edge allowances
    std::int32_t glyph;
};

// The metrics are worked out on the first call and kept, so a later change of the scale factor
// does not reach them.
const ItemMetrics& Item() {
    static const ItemMetrics metrics = [] {
        const float s = Tuvex::GetViewScaleFactor();
        // The two edge allowances are scaled one by one and then added, so any rounding applies to
        // each edge.
        return ItemMetrics{ScaledSize(1, s), ScaledSize(1, s), ScaledSize(6, s), ScaledSize(2, s) + ScaledSize(2, s),
                           ScaledSize(18, s)};
    }();
    return metrics;
}
// Makes the calculation happen at load time, which means GetViewScaleFactor is called during
// static initialization.
[[maybe_unused]] const ItemMetrics& kItemMetricsAtLoad = Item();

Tuvex::Bitmap OwnPicture(const char* name) {
    return Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string(name));
}

// A cheap test (unsigned, as the widths may be negative) before any drawing.
bool Wider(std::int32_t width, std::uint32_t than) { return std::uint32_t(std::abs(width)) > than; }

// The left, middle pieces repeated and right piece of a music score item.
// Returns false when the assets wait for relinking (then the badge test runs).
bool PaintScoreStrip(Tuvex::DC& dc, const Rect& inner, std::int32_t outerFrame) {
    const auto left = OwnPicture("E_ScoreTrackItemLeft.png");
    const auto right = OwnPicture("E_ScoreTrackItemRight.png");
    const auto middle = OwnPicture("E_ScoreTrackItemMiddle.png");
    const auto lw = left.GetSize().width;
    const auto rw = right.GetSize().width;
    const auto mw = middle.GetSize().width;
    const std::int32_t m = Item().scoreMargin;
    // A piece without width would never fill the strip: draw none.
    if (lw <= 0 || rw <= 0 || mw <= 0) return true;
    if (!Wider(inner.width, std::uint32_t(lw + rw + 2 * m))) return true;
    // Middle pieces are not cut, so the leftover is split between both ends. With an inner width
    // of 200, a margin of 6, end pieces of 20 and middle pieces of 30, the rest is 148, q is 28
    // and h is 14. The left piece starts at 20, four middle pieces cover 40 to 160, and the right
    // piece starts at 160.
    const std::int64_t rest = std::int64_t(inner.width) - 2 * m - rw - lw;
    const std::int64_t q = rest % mw;
    const std::int64_t h = q / 2;
    const std::int32_t y = inner.y + outerFrame;
    dc.DrawImage(left, Tuvex::Point(std::int32_t(inner.x + h + m), y), 1.0f);
    std::int64_t rightX = std::int64_t(inner.x) + inner.width - rw - h - m;
    // An odd leftover loses a pixel in the halving, which would show as a gap before the right
    // piece, so that piece moves left by the frame width.
    if (q % 2 != 0) rightX -= outerFrame;
    dc.DrawImage(right, Tuvex::Point(std::int32_t(rightX), y), 1.0f);
    std::int64_t x = std::int64_t(inner.x) + lw + h + m;
    // What remains is a whole multiple of mw, and mw is above zero by the test at the top, so the
    // loop ends exactly at the right piece.
    for (std::int64_t remaining = rest - q; remaining > 0; remaining -= mw, x += mw)
        dc.DrawImage(middle, Tuvex::Point(std::int32_t(x), y), 1.0f);
    return true;
}

// Fills a strip at the right end of the cell, 32 units wide before scaling, and centres the icon
// in it: an icon of 20 in a strip of 32 gets 6 pixels on either side. A cell no wider than the
// icon gets no badge.
void PaintRemixBadge(Tuvex::DC& dc, const Rect& inner) {
    const auto icon = OwnPicture("SRRemixIcon.png");
    const auto size = icon.GetSize();
    if (!Wider(inner.width, std::uint32_t(size.width))) return;
    const std::int32_t right = inner.x + inner.width;
    const auto stripX = std::int32_t(float(right) - 32.0f * Tuvex::GetViewScaleFactor());
    const Rect strip(stripX, inner.y, right - stripX, inner.height);
    dc.FillRect(strip, Tuvex::Color(0x23, 0x6C, 0x62), 255);
    dc.DrawImage(icon,
                 Tuvex::Point(strip.x + (strip.width - size.width) / 2, strip.y + (strip.height - size.height) / 2),
                 1.0f);
}

Tuvex::Color ToColor(const Color& c) { return Tuvex::Color(c.red, c.green, c.blue); }

}  // namespace

// Draws a clip cell from the outside in. A gap draws nothing, while a missing track item, child
// clip or master clip throws before the first stroke, so no half-drawn cell is left.
void StoryrailGenericTrackItem::Paint(Tuvex::DC& dc, const Point& origin, bool dimmed, bool, bool,
                                      qelcore::classref::InterfaceRef<> reference) {
    const BE::Ref<BE::ITrackItem>& item = mTrackItem;
    if (!item) throw qelcore::classref::NullInterfaceException();
    if (item->GetType() == BE::kTrackItemType_Empty) return;
    const BE::Ref<BE::IClipTrackItem> clipItem{item};
    if (!clipItem) throw qelcore::classref::NullInterfaceException();
    const auto child = clipItem->GetChildClip();
    if (!child) throw qelcore::classref::NullInterfaceException();
    const auto master = child->GetMasterClip();
    if (!master) throw qelcore::classref::NullInterfaceException();

    const float alpha = dimmed ? 0.3f : 1.0f;
    const ItemMetrics& m = Item();
    Rect r(mRect.x - origin.x, mRect.y - origin.y, mRect.width, mRect.height);
    dc.FrameRect(r, ToColor(mOuterFrame), float(m.outerFrame), alpha);
    // Steps inwards by half the frame's thickness plus one pixel on each side. With frames one
    // pixel thick a cell 100 wide leaves 98 for the inner frame and 96 for the fill.
    const std::int32_t k1 = m.outerFrame / 2 + 1;
    r = Rect(r.x + k1, r.y + k1, r.width - 2 * k1, r.height - 2 * k1);
    dc.FrameRect(r, ToColor(mInnerFrame), float(m.innerFrame), alpha);
    const std::int32_t k2 = m.innerFrame / 2 + 1;
    const Rect inner(r.x + k2, r.y + k2, r.width - 2 * k2, r.height - 2 * k2);
    // The fill takes its opacity on a scale up to 255, so the dimmed 0.3 is converted to 76.
    dc.FillRect(inner, ToColor(mFill), int(alpha / 0.00392157f));

    if (Dravo::SoundScoreUtils::IsScoreTrackItem(item) && mRelinkComplete) {
        bool ok = false;
        const bool pending = Dravo::SoundScoreUtils::IsScoreAssetsRelinkPending(item, ok);
        // Once this turns false the score branch is skipped, and the relink query with it, on
        // later paints; nothing in this method sets it back to true.
        mRelinkComplete = !pending;
        if (!pending && ok && PaintScoreStrip(dc, inner, m.outerFrame)) return;
    }
    if (mKind == 2 && CTL::Remix::IsRemixItem(master)) PaintRemixBadge(dc, inner);
    reference = {};
}

// Draws the glyph in the middle of the area that runs from the left part's left edge to the right
// part's right edge.
void StoryrailTransitionTrackItem::Paint(Tuvex::DC& dc, const Point& origin, bool, bool highlighted, bool selected,
                                         qelcore::classref::InterfaceRef<> reference) {
    // The width is a difference of two stored positions, so the origin cancels out and is not
    // subtracted.
    const Rect span(mLeft.x - origin.x, mLeft.y - origin.y, mRight.x + mRight.width - mLeft.x, mRight.height);
    // A transition no wider than its two edge allowances together has no room between them and
    // shows no glyph.
    if (span.width > Item().edgeAllowance) {
        Rect glyph;
        CenterRect(glyph, Rect(0, 0, Item().glyph, Item().glyph), span);
        if (glyph.width != 0 && glyph.height != 0) {
            // Selection wins over highlighting, and a non-empty reference counts as highlighted.
            const Tuvex::Bitmap& image = selected                           ? mGlyphSelected
                                         : (highlighted || bool(reference)) ? mGlyphHighlighted
                                                                            : mGlyphNormal;
            dc.DrawImage(image, glyph.x, glyph.y, glyph.width, glyph.height, 1.0f);
        }
    }
    reference = {};
}

}  // namespace StoryrailBay
