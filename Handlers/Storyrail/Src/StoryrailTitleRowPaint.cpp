// The title row's painting (speech bubbles, icons, the read-only band) and
// its icon hit test.
#include <cstddef>
#include <optional>
#include <vector>

#include "BE/ITrackItem.h"
#include "Dravo/ClipKinds.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailTitleTrackItem.h"
#include "StoryrailBay/StoryrailTitleTrackView.h"
#include "StoryrailBay/StoryrailView.h"
#include "TitleRowSizes.h"
#include "Tuvex/Color.h"

namespace StoryrailBay {

namespace {

using internal::TitleSizes;

// Kinds as GetTitleKind reports them: an empty caption shows the add-text picture, an editable one
// the three icons. A caption of another kind gets its bubble without pictures and has no part to
// hit.
constexpr std::int32_t kCaptionKindEmpty = 0;
constexpr std::int32_t kCaptionKindEditable = 1;

const Tuvex::Color kCaptionBlue(78, 124, 191);
const Tuvex::Color kCaptionBlack(0, 0, 0);
const Tuvex::Color kCaptionWhite(255, 255, 255);
const Tuvex::Color kReadOnlyBandColor(219, 197, 154);

// The right and bottom edges lie outside: x 10 with width 5 holds 10 to 14. The sums are made in
// 64 bits so that a rectangle near the coordinate limit does not wrap, and one without width or
// height holds no point.
bool CaptionRectHolds(const Rect& r, const Point& p) {
    return r.width >= 1 && r.height >= 1 && r.x <= p.x && p.x < std::int64_t(r.x) + r.width && r.y <= p.y &&
           p.y < std::int64_t(r.y) + r.height;
}

// Index 0 is the plain picture and 1 the hover picture. The flag holds a hit state rather than a
// bool, so each non-zero value selects the hover picture.
const Tuvex::Bitmap& PairImage(const StoryrailTitleTrackView::ImagePair& pair, std::int32_t flag) {
    return pair[flag != 0 ? 1 : 0];
}

// Where the three icons of a caption body (x, y, w) lie; the sizes are those
// of the plain pictures, whichever picture is drawn.
struct CaptionIcons {
    Rect duration;
    Rect edit;
    Rect menu;
};

// Painting and hit testing both place the icons here, so a change moves the pictures and their
// active areas together. With body x 100 and width 200, u3 3, u4 4, an edit icon 20 wide starts at
// 100 + 100 - 10 = 190, and a menu icon 10 wide at 300 - 3 - 4 - 10 = 283. The menu icon sits u3
// lower than the other two.
CaptionIcons PlaceCaptionIcons(const Rect& body, Tuvex::Extent duration, Tuvex::Extent edit, Tuvex::Extent menu) {
    const auto& z = TitleSizes();
    CaptionIcons icons;
    icons.duration = Rect(body.x + z.u4, body.y + z.u3, duration.width, duration.height);
    icons.edit = Rect(body.x + body.width / 2 - edit.width / 2, body.y + z.u3, edit.width, edit.height);
    icons.menu = Rect(body.x + body.width - z.u3 - z.u4 - menu.width, body.y + z.u3 + z.u3, menu.width, menu.height);
    return icons;
}

}  // namespace

// Paints either the read-only band or the captions, and nothing while a drag is over the
// storyboard. Before drawing captions it brings their enabled flags up to date if the model says
// they are stale, because the drawing loop and the hit test both skip disabled titles.
void StoryrailTitleTrackView::PaintItems(Tuvex::DC& dc, bool fillBackground, bool selectedOnly, bool, bool) {
    const auto model = GetCommonInfo();
    if (!model || model->IsDragOverActive()) return;
    const auto& z = TitleSizes();
    const Rect client = ClientRect();
    const std::int32_t offset = ScrollPosition();
    // Asked once per paint: the answer also writes a preference.
    if (!model->DeselectReadOnlyTitleItems()) {
        PaintReadOnlyBand(dc, client);
        return;
    }
    if (client.height < z.u20 || client.width <= z.u20) return;
    if (fillBackground) {
        unsigned char rgb[3];
        model->GetAccentColor(rgb);
        dc.FillRect(client, Tuvex::Color(rgb[0], rgb[1], rgb[2]), 255);
    }
    const auto selection = GetSelectionHandler();
    // Counted once a title's clip is found selected, and only up to two: a
    // paint must not walk the whole video row.
    std::optional<std::size_t> selectedClips;
    // The limit of 2 is enough to tell one selected clip from several. The count is kept for the
    // rest of this paint, and without a selection handler it is 0, so the answer is no.
    const auto oneClipSelected = [&] {
        if (!selectedClips) selectedClips = selection ? selection->CountSelectedItemsOfKind(kRowVideo, 2) : 0;
        return *selectedClips == 1;
    };
    const auto titles = model->GetTitleItems();
    if (!titles) return;
    const auto sequence = model->GetActiveSequence();
    // Set again only when the selection, the model or the cells changed
    // since: a current-time move repaints the row without any of them.
    if (!model->AreTitlesEnabledForTheSelection()) {
        for (const auto& title : *titles) {
            if (!title) continue;
            const auto clip = title->GetClipTrackItem();
            if (!clip) continue;
            const bool onlySelectedPlainClip = model->IsTrackItemInSelection(sequence, clip) && oneClipSelected() &&
                                               !Dravo::RichTitles::IsRichTitlesTrackItem(clip) &&
                                               !StoryrailBackend::HasMediaInterface(clip);
            title->SetEnabled(onlySelectedPlainClip || title->GetTitleKind() == kCaptionKindEditable);
        }
        model->NoteTitlesEnabledForTheSelection();
    }
    const auto hovered = GetHoverItem();
    Rect lastSelected(0, 0, 0, 0);
    for (const auto& title : *titles) {
        if (!title || !title->IsEnabled() || !IsRectVisible(title->GetRect())) continue;
        const auto& trackItem = title->PeekTrackItem();
        if (!trackItem) continue;
        const auto type = trackItem->GetType();
        if (type != BE::kTrackItemType_Empty && type != BE::kTrackItemType_Clip) continue;
        const bool isHovered = hovered && hovered.get() == title.get();
        // Cell rectangles are in content coordinates; the scroll offset is taken off to get the
        // place in the view. When several titles are selected, the last one painted supplies the
        // rectangle kept for the view state.
        if (selection && selection->IsTrackItemSelected(title)) {
            PaintCaption(dc, *title, offset, true, isHovered);
            const Rect r = title->GetRect();
            lastSelected = Rect(ClampCoordinate(std::int64_t(r.x) - offset), r.y, r.width, r.height);
        } else if (!selectedOnly) {
            PaintCaption(dc, *title, offset, false, isHovered);
        }
    }
    // The all-zero rectangle means that no selected title was painted, in which case the stored
    // rectangle is left as it was.
    if (lastSelected != Rect(0, 0, 0, 0)) model->ViewState().SetSelectedCellRect(lastSelected);
}

// Uses the model without a null check, so the caller must have made sure there is one, as
// PaintItems does.
void StoryrailTitleTrackView::PaintReadOnlyBand(Tuvex::DC& dc, const Rect& client) {
    const auto model = GetCommonInfo();
    const auto& z = TitleSizes();
    Rect band = model->ContentToViewRect(Rect(client.x, client.y, ReadOnlyBandWidth(), client.height));
    band.height -= z.u6;
    // The left edge moves in and the width shrinks by the same amount, so the right edge stays: x
    // 0 and width 300 with u18 18 become x 18 and width 282, still ending at 300.
    band.x += z.u18;
    band.width -= z.u18;
    dc.FillRect(band, kReadOnlyBandColor, 255);
    dc.DrawImage(mAlertImage, band.x, client.y, z.u14, z.u14, 1.0f);
}

// Draws one bubble: outline, body, tail, then the pictures on top. The cell's height includes the
// tail, so the body is u6 shorter: a cell 60 high with u6 6 has a body edge at 54 and the tail's
// tip at 60. The later fills cover the inside of the outline, which is why the order matters.
void StoryrailTitleTrackView::PaintCaption(Tuvex::DC& dc, const StoryrailTitleTrackItem& item, std::int32_t offset,
                                           bool selected, bool hovered) {
    const auto& z = TitleSizes();
    const Rect rect = item.GetRect();
    const std::int32_t x = ClampCoordinate(std::int64_t(rect.x) - offset);
    const std::int32_t y = rect.y;
    const std::int32_t b = z.u6;
    const std::int32_t t = z.u1;
    const std::int32_t h = rect.height - b;
    // A selected caption that is not hovered gets no outline. Hovering draws it in blue whether or
    // not the caption is selected.
    if (hovered || !selected) {
        const std::vector<Point> outline = {Point(x, y),          Point(x, y + h),          Point(x + b, y + h + b),
                                            Point(x + 2 * b, y + h), Point(x + rect.width, y + h), Point(x + rect.width, y)};
        dc.Polygon(outline, hovered ? kCaptionBlue : kCaptionBlack, 1.0f);
    }
    const Tuvex::Color fill = selected ? kCaptionBlue : kCaptionWhite;
    // Inset by u1 on each side so that the fill leaves the outline visible.
    const Rect body(x + t, y + t, rect.width - 2 * t, h - 2 * t);
    dc.FillRect(body, fill, 255);
    // The tail's inside, one row at a time: a triangle narrowing downwards.
    const std::int32_t tailTop = body.y + body.height;
    // Each row starts one unit further right and is two narrower. With u6 6 and u1 1 there are
    // five rows, 11, 9, 7, 5 and 3 wide.
    const std::int32_t tailWidth = 2 * b - t;
    for (std::int32_t row = 0; row < b - t; ++row) {
        const std::int32_t inset = row;
        const std::int32_t w = tailWidth - 2 * inset;
        if (w <= 0) break;
        dc.FillRect(Rect(body.x + inset, tailTop + row, w, 1), fill, 255);
    }
    const auto& hover = item.Hover();
    if (item.GetTitleKind() == kCaptionKindEditable) {
        const auto icons = PlaceCaptionIcons(body, mDurationImages[0].GetSize(), mEditImages[0].GetSize(),
                                             mMenuImages[0].GetSize());
        const auto& duration = selected ? mSelectedDurationImages : mDurationImages;
        const auto& edit = selected ? mSelectedEditImages : mEditImages;
        const auto& menu = selected ? mSelectedMenuImages : mMenuImages;
        const auto draw = [&](const Tuvex::Bitmap& image, const Rect& r) {
            dc.DrawImage(image, r.x, r.y, r.width, r.height, 1.0f);
        };
        draw(PairImage(duration, hover.duration), icons.duration);
        draw(PairImage(edit, hover.edit), icons.edit);
        draw(PairImage(menu, hover.menu), icons.menu);
    } else if (item.GetTitleKind() == kCaptionKindEmpty) {
        // Taking half of the picture's size, u12, from the body's middle centres it.
        dc.DrawImage(PairImage(mAddTextImages, hover.addText), body.x + body.width / 2 - z.u12, body.y + z.u3, z.u24,
                     z.u24, 1.0f);
    }
}

// Finds which part of a caption lies under the point and updates the hover flags on the way. The
// point is compared with unscrolled cell rectangles, so it must be in content coordinates. While
// titles are not all editable, the function returns before touching part; after that check, part
// is reset to none.
bool StoryrailTitleTrackView::HitTestItemPart(const Point& point, std::shared_ptr<StoryrailGenericTrackItem> item,
                                              StoryrailHitMode mode, std::int32_t& part, bool) {
    const std::int32_t state = mode == kHitModePress ? 1 : std::int32_t(mode);
    if (!AllTitlesEditable()) return false;
    part = kItemPartNone;
    const auto title = std::dynamic_pointer_cast<StoryrailTitleTrackItem>(item);
    if (!title || !title->IsEnabled()) return false;
    const auto& z = TitleSizes();
    const Rect r = title->GetRect();
    auto& hover = title->Hover();
    if (title->GetTitleKind() == kCaptionKindEditable) {
        const auto icons =
            PlaceCaptionIcons(r, mDurationImages[0].GetSize(), mEditImages[0].GetSize(), mMenuImages[0].GetSize());
        bool any = false;
        // Run for all three icons even after a hit, because a miss is what clears the flag of an
        // icon the pointer has left. Should icons overlap in a narrow cell, the one tested last,
        // the edit icon, gives the part.
        const auto test = [&](const Rect& icon, std::int32_t code, std::int32_t& flag) {
            const bool hit = CaptionRectHolds(icon, point);
            if (hit) {
                part = code;
                any = true;
            }
            SetHoverFlag(flag, hit ? state : 0, icon);
        };
        test(icons.duration, kItemPartCaptionDurationIcon, hover.duration);
        test(icons.menu, kItemPartCaptionMenuIcon, hover.menu);
        test(icons.edit, kItemPartCaptionEditIcon, hover.edit);
        return any;
    }
    if (title->GetTitleKind() == kCaptionKindEmpty) {
        // The tail's strip at the bottom is left out, so pointing at the tail does not count as a
        // hit on an empty caption.
        const Rect body(r.x, r.y, r.width, r.height - z.u6);
        const bool hit = CaptionRectHolds(body, point);
        if (hit) part = kItemPartAddCaption;
        SetHoverFlag(hover.addText, hit ? state : 0, body);
        return hit;
    }
    return false;
}

// An unchanged flag returns at once, which keeps pointer moves inside one icon from causing
// repaints. The flag is stored before the check for a created view, so it stays correct without a
// window; the repaint is limited to the given rectangle, shifted from content to view coordinates.
void StoryrailTitleTrackView::SetHoverFlag(std::int32_t& flag, std::int32_t value, const Rect& modelRect) {
    if (flag == value) return;
    flag = value;
    if (auto* owner = GetOwnerView()) owner->SetRefreshState(3);
    if (!IsCreated()) return;
    if (const auto model = GetCommonInfo())
        InvalidateRect(Rect(ClampCoordinate(std::int64_t(modelRect.x) - ScrollPosition()), modelRect.y,
                            modelRect.width, modelRect.height));
}

}  // namespace StoryrailBay
