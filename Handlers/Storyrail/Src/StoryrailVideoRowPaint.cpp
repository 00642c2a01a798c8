// The video row's painting: cells with thumbnails and badges, junctions,
// the title drop cell and the Add Media box.
#include <algorithm>
#include <cstdio>
#include <exception>

#include "BE/IClip.h"
#include "BE/ISequence.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/ClipQueries.h"
#include "DravoMedia/StaticImageFactory.h"
#include "Localize.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailDrawing.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailTransitionTrackItem.h"
#include "StoryrailBay/StoryrailVideoTrackItem.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "Tuvex/Font.h"
#include "Tuvex/Input.h"
#include "Tuvex/Scale.h"
#include "VideoCellLayout.h"
#include "Widgetry/VideoFrameBlit.h"
#include "qelcore/utility/Timer.h"

namespace StoryrailBay {

namespace {

using internal::CellPartKind;
using internal::VideoSizes;

const Tuvex::Color kCellFill(245, 245, 245);
const Tuvex::Color kWhite(255, 255, 255);
const Tuvex::Color kSelectionBlue(78, 124, 191);
const Tuvex::Color kEmptyThumbnail(153, 153, 153);
const Tuvex::Color kBlack(0, 0, 0);
const Tuvex::Color kTitleDropFill(50, 100, 255);
const Tuvex::Color kTextShadow(10, 10, 10);
const Color kSelectionFrame{78, 124, 191};
// Upper bound of the scaled picture cache. ScaledThumbnail drops the oldest entry once 64 are
// held, which keeps a long scroll from piling up bitmaps.
constexpr std::size_t kScaledPicturesKept = 64;
// Media time counts 254016000000 ticks to the second, so this is 508032000000 ticks.
constexpr std::int64_t kTwoSeconds = 2 * 254016000000LL;
constexpr char kDropTitleHere[] = "$$$/Tesk/StoryRail/StoryRailWelcomeTitleText=Drop title here";

// Turns a model rect into a view rect by taking the scroll offset q off x; y does not scroll. A
// cell at x 500 with q 320 lands at 180. The subtraction is done in 64 bits and then clamped, so
// extreme values cannot overflow.
Rect Shifted(const Rect& r, std::int32_t q) {
    return Rect(ClampCoordinate(std::int64_t(r.x) - q), r.y, r.width, r.height);
}

// A state outside 0 to 2 falls back to the first picture instead of indexing past the triple.
const Tuvex::Bitmap& Pick(const StoryrailVideoTrackView::ImageTriple& images, std::int32_t state) {
    return images[std::size_t(state >= 0 && state <= 2 ? state : 0)];
}

// The frame to show: the in point, two seconds in for clips that long in
// their media (a slowed-down clip lasts longer in the sequence than between
// its in and out points, and no frame lies beyond the out point).
BE::TickTime FrameTimeOf(const BE::Ref<BE::ITrackItem>& trackItem) {
    const BE::Ref<BE::IClipTrackItem> clipItem{trackItem};
    if (!clipItem) throw qelcore::classref::NullInterfaceException();
    const auto child = clipItem->GetChildClip();
    if (!child) throw qelcore::classref::NullInterfaceException();
    const auto clip = child->GetClip();
    if (!clip) throw qelcore::classref::NullInterfaceException();
    BE::TickTime t = clip->GetMediaInPoint();
    // An in point of 10 s with an out point of 15 s shows the frame at 12 s; with an out point of
    // 11.5 s the span is too short and the frame at 10 s is shown.
    if ((clip->GetMediaOutPoint() - t).GetTicks() >= kTwoSeconds) t = t + BE::TickTime(kTwoSeconds);
    return t;
}

// A Trimwise result shows the first video clip of the sequence inside it;
// empty for any other clip, or when that sequence holds no video clip.
qelcore::classref::InterfaceRef<> NestedMomentTrimSource(const BE::Ref<BE::ITrackItem>& trackItem) {
    const BE::Ref<BE::IClipTrackItem> clipItem{trackItem};
    const auto child = clipItem ? clipItem->GetChildClip() : nullptr;
    const auto master = child ? child->GetMasterClip() : nullptr;
    const auto clip = child ? child->GetClip() : nullptr;
    // All of these must hold before the search goes inside: the master is a sequence, the item
    // passes the MT test and the clip's count is above one. The empty answer tells
    // RequestThumbnail to keep the item itself as its source.
    if (!master || !clip || master->GetContentType() != BE::ContentType::kSequence ||
        !Dravo::MTUtils::IsMTTrackItem(trackItem) || clip->GetCount() <= 1)
        return {};
    const auto nested = master->GetSequence();
    const auto group = nested ? nested->GetTrackGroup(BE::kMediaType_Video) : nullptr;
    // Tracks are searched from index 0 up, so the first clip on the lowest track wins even if a
    // higher track has one that starts earlier. A null group ends the loop at once.
    for (std::int32_t i = 0; group && i < group->GetTrackCount(); ++i) {
        const auto track = group->GetTrack(i);
        if (!track) continue;
        for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, false)) {
            const BE::Ref<BE::IClipTrackItem> inner{item};
            if (item && item->GetType() == BE::kTrackItemType_Clip && inner && inner->GetChildClip())
                return qelcore::classref::InterfaceRef<>(inner->GetChildClip().get());
        }
    }
    return {};
}

}  // namespace

void StoryrailVideoTrackView::PaintItems(Tuvex::DC& dc, bool fillBackground, bool selectedOnly,
                                         bool alignToFirstSelected, bool dimSelected) {
    const auto model = GetCommonInfo();
    // Returns before the dirty flag is looked at, so a layout change made during a drag-over stays
    // pending and the caches are emptied at the next paint that gets past here.
    if (!model || model->IsDragOverActive()) return;
    if (IsLayoutDirty()) {
        // The generator forgets what it made and what waits; so do we.
        if (mGenerator) mGenerator->Reset();
        mRequests.Clear();
        mScaledPictures.clear();
        SetLayoutDirty(false);
    }
    try {
        PaintAll(dc, fillBackground, selectedOnly, alignToFirstSelected, dimSelected);
    } catch (const std::exception&) {
        std::fputs("Error occurred.\n", stdout);
        return;
    }
    // Set only by a paint that finished. OnThumbnailGenerated measures from this moment when it
    // decides whether another repaint is due.
    mLastPaintTime = qelcore::utility::HighPrecisionTime::GetCurrentTime();
}

// Paints back to front: background, cells, junctions, then the end cells. All positions come from
// model rects shifted left by q. With selectedOnly, unselected cells and junctions and the end
// cells are left out.
void StoryrailVideoTrackView::PaintAll(Tuvex::DC& dc, bool fillBackground, bool selectedOnly, bool alignToFirstSelected,
                                       bool dimSelected) {
    const auto model = GetCommonInfo();
    const internal::VideoRowSizes& z = VideoSizes();
    const Rect client = ClientRect();
    if (client.height < z.u20 || client.width <= z.u20) return;
    std::int32_t q = ScrollPosition();
    if (fillBackground) {
        unsigned char rgb[3];
        model->GetAccentColor(rgb);
        dc.FillRect(client, Tuvex::Color(rgb[0], rgb[1], rgb[2]), 255);
    }
    const auto items = model->GetVideoItems();
    const auto selection = GetSelectionHandler();
    auto isSelected = [&](const std::shared_ptr<StoryrailGenericTrackItem>& item) {
        return item && selection && selection->IsTrackItemSelected(item);
    };
    if (alignToFirstSelected && items)
        for (const auto& item : *items)
            if (isSelected(item)) {
                // Replaces the scroll offset with the first selected cell's x, so that cell is
                // painted at x 0: a cell at 640 gives q 640, and one at 900 then lands at 260.
                q = item->GetRect().x;
                break;
            }
    const auto hovered = GetHoverItem();
    // Stands in for the last cell when the row is empty, so the end cells have something to be
    // placed after.
    Rect last(ClampCoordinate(std::int64_t(client.x) - q), client.y, z.u11, client.height);
    Rect lastSelected(0, 0, 0, 0);
    const bool any = items && !items->empty();
    // The cells run left to right: only those in view are looked at, so a
    // paint costs what the row shows, not what the story holds.
    const Rect visible = GetVisibleModelRect();
    const auto inView = [&visible](const Rect& r) {
        return !(std::int64_t(r.x) + r.width < visible.x || std::int64_t(visible.x) + visible.width < r.x);
    };
    if (any) {
        // A binary search, which needs the cells in left to right order. With the view starting at
        // 1000 and cells 400 wide at 0, 400 and 800, the right edges are 400, 800 and 1200, so
        // painting starts at the third.
        const auto first = std::partition_point(items->begin(), items->end(), [&visible](const auto& item) {
            return !item || std::int64_t(item->GetRect().x) + item->GetRect().width < visible.x;
        });
        for (auto it = first; it != items->end(); ++it) {
            const auto& item = *it;
            if (!item) continue;
            // Since the cells are ordered, the first one that starts beyond the right edge ends
            // the walk.
            if (std::int64_t(visible.x) + visible.width < item->GetRect().x) break;
            if (!inView(item->GetRect())) continue;
            const Rect r = Shifted(item->GetRect(), q);
            if (isSelected(item)) {
                PaintClipCell(dc, item, q, dimSelected, true);
                // Overwritten by each selected cell in view, so it ends as the rightmost of them
                // and is passed on to PaintEndCells.
                lastSelected = r;
                // Drawn after the cell so the blue frame lies on top of the thumbnail and overlay.
                DrawFrame(dc, r, kSelectionFrame, z.u3);
            } else {
                if (!selectedOnly) PaintClipCell(dc, item, q, false, false);
                if (item == hovered) DrawFocusFrame(dc, true, r);
            }
        }
        // The end cells follow the story's last cell, which may be out of view, so this looks from
        // the back of the whole list and skips null entries.
        for (auto it = items->rbegin(); it != items->rend(); ++it)
            if (*it) {
                last = Shifted((*it)->GetRect(), q);
                break;
            }
    }
    // An extra item, when there is one, takes the place of the last cell, so the end cells are set
    // after it.
    if (const auto extra = model->GetExtraVideoItem()) last = Shifted(extra->GetRect(), q);
    // A junction's glyphs sit on the cells either side of its edit, so they
    // run left to right with the cells: the same look at those in view.
    if (const auto transitions = model->GetTransitionItems(0)) {
        const auto firstJunction =
            std::partition_point(transitions->begin(), transitions->end(), [&visible](const auto& t) {
                return !t || std::int64_t(t->GetRightRect().x) + t->GetRightRect().width < visible.x;
            });
        for (auto it = firstJunction; it != transitions->end(); ++it) {
            const auto& t = *it;
            if (t && std::int64_t(visible.x) + visible.width < t->GetLeftRect().x) break;
            // Either half being in view is enough, because a junction's two rects lie on different
            // cells and one may be scrolled away.
            if (!t || !(inView(t->GetLeftRect()) || inView(t->GetRightRect()))) continue;
            const bool selected = isSelected(t);
            if (selectedOnly && !selected) continue;
            PaintTransitionJunction(dc, t, q, dimSelected, selected, t == hovered);
        }
    }
    // PaintEndCells also writes rects into the view state and the guiding box; a selectedOnly
    // paint skips it and so leaves those values alone.
    if (!selectedOnly) PaintEndCells(dc, client, last, any, q, lastSelected);
}

void StoryrailVideoTrackView::PaintClipCell(Tuvex::DC& dc, const std::shared_ptr<StoryrailVideoTrackItem>& item,
                                            std::int32_t q, bool dimmed, bool selected) {
    const auto& trackItem = item->PeekTrackItem();
    if (!item->IsEnabled() || !trackItem || trackItem->GetType() == BE::kTrackItemType_Empty) return;
    const float a = dimmed ? 0.3f : 1.0f;
    const Rect r = Shifted(item->GetRect(), q);
    if (!selected) dc.FrameRect(r, kWhite, float(std::int32_t(a)), 1.0f);
    dc.Save();
    // Keeps the thumbnail and the overlay parts from spilling over the neighbouring cells; Restore
    // at the end lifts the clip again, so it must be reached before the next cell is painted.
    dc.ClipRect(r);
    dc.FillRect(r, kCellFill, 255);
    const BE::TickTime t = FrameTimeOf(trackItem);
    const Rect& tr = item->GetThumbnailRect();
    // The thumbnail rect is stored relative to its cell, so the cell's shifted corner is added: a
    // cell at 180 with a thumbnail at 8 paints it at 188.
    const Rect thumb(r.x + tr.x, r.y + tr.y, tr.width, tr.height);
    // No picture is requested for a thumbnail that starts beyond its cell or is out of view.
    // IsRectVisible takes model coordinates here, hence q is added back to the x that was shifted
    // earlier.
    if (thumb.x < std::int64_t(r.x) + r.width &&
        IsRectVisible(Rect(ClampCoordinate(std::int64_t(thumb.x) + q), thumb.y, thumb.width, thumb.height))) {
        const Frix::VideoFrameRef frame = RequestThumbnail(trackItem, t, thumb);
        BlitThumbnail(dc, thumb, frame, true, a);
    }
    PaintClipOverlay(dc, *item, r, selected);
    dc.Restore();
}

Frix::VideoFrameRef StoryrailVideoTrackView::RequestThumbnail(const BE::Ref<BE::ITrackItem>& trackItem, BE::TickTime t,
                                                              const Rect& cell) {
    if (!mGenerator) return {};
    // The item itself, so the picture shows turned as the clip is.
    qelcore::classref::InterfaceRef<> source(trackItem.get());
    // For a nested result the inner clip supplies the picture, while the request still names the
    // outer track item.
    if (auto inner = NestedMomentTrimSource(trackItem)) source = std::move(inner);
    // The row's own station goes along with the request; ListenToMessage listens on that station
    // and passes completions to OnThumbnailGenerated.
    const auto answer = mRequests.Request(
        *mGenerator, source, trackItem, t, cell, mRowStation,
        [](const qelcore::classref::InterfaceRef<>& s) { return Dravo::StaticImageFactory::SourceUsesStaticImage(s); });
    return answer.frame;
}

// Returns a picture of the frame at exactly this size, from the cache or freshly drawn, or null
// when the size is empty or drawing fails. The pointer leads into mScaledPictures, so use it
// before the next call, which may erase or move entries; BlitThumbnail draws from it at once.
const Tuvex::Bitmap* StoryrailVideoTrackView::ScaledThumbnail(const Frix::VideoFrameRef& frame, const Rect& t) {
    if (t.width <= 0 || t.height <= 0) return nullptr;
    // Matches by frame identity and size. The same frame at 120 by 68 and at 160 by 90 takes two
    // entries, so a resized cell never shows a stretched picture.
    for (const auto& kept : mScaledPictures)
        if (kept.frame.get() == frame.get() && kept.width == t.width && kept.height == t.height) return &kept.picture;
    Tuvex::DC scaled(t.width, t.height, float(Tuvex::GetScaleFactor()));
    bool drawn = false;
    try {
        drawn = Tuvex::VideoFrameBlit::BlitFrame(frame, frame->GetBounds(), scaled, Rect(0, 0, t.width, t.height),
                                                 qelmediatypes::FieldType(0), false, 1.0f);
    } catch (const qelcore::classref::NullInterfaceException&) {
        // A missing interface counts as a failed draw, so the caller fills the grey placeholder
        // and the rest of the row still paints.
        drawn = false;
    }
    if (!drawn || !scaled.IsValid()) return nullptr;
    // Makes room before adding, so the count stays at 64 or below. The first entry is the oldest,
    // because new ones go to the back; a cache hit does not renew an entry's place.
    if (mScaledPictures.size() >= kScaledPicturesKept) mScaledPictures.erase(mScaledPictures.begin());
    mScaledPictures.push_back({frame, t.width, t.height, scaled.ToBitmap()});
    return &mScaledPictures.back().picture;
}

void StoryrailVideoTrackView::BlitThumbnail(Tuvex::DC& dc, const Rect& t, const Frix::VideoFrameRef& frame,
                                            bool leftEdge, float a) {
    const internal::VideoRowSizes& z = VideoSizes();
    bool drawn = false;
    if (frame)
        if (const Tuvex::Bitmap* picture = ScaledThumbnail(frame, t)) {
            dc.DrawImage(*picture, t.x, t.y, t.width, t.height, a);
            drawn = true;
        }
    // Shown while no picture is ready. The divisor is 1/255, turning an opacity of 0 to 1 into the
    // 0 to 255 scale: 0.3 becomes 76.
    if (!drawn) dc.FillRect(t, kEmptyThumbnail, int(a / 0.003921569f));
    dc.FillRect(Rect(t.x, t.y, t.width, z.u1), kWhite, 255);
    // The side strips start below the top strip and stop above the bottom one, so no corner is
    // filled twice. For a thumbnail 100 high and a line of 1, they are 98 high.
    dc.FillRect(Rect(t.x + t.width - z.u1, t.y + z.u1, z.u1, t.height - 2 * z.u1), kWhite, 255);
    dc.FillRect(Rect(t.x, t.y + t.height - z.u1, t.width, z.u1), kWhite, 255);
    if (leftEdge) dc.FillRect(Rect(t.x, t.y + z.u1, z.u1, t.height - 2 * z.u1), kWhite, 255);
}

void StoryrailVideoTrackView::PaintClipOverlay(Tuvex::DC& dc, const StoryrailVideoTrackItem& constItem, const Rect& r,
                                               bool selected) {
    // The layout takes a mutable item because its parts carry pointers to the item's own states;
    // painting only reads through them.
    auto& item = const_cast<StoryrailVideoTrackItem&>(constItem);
    const auto model = GetCommonInfo();
    qelcore::utility::PlatformString text;
    StoryrailBackend::FormatItemTimeText(model->GetActiveSequence(), item.GetTrackItem(), text);
    // HitTestItemPart measures the same text with the same font ID, 3 and 2. Change both together,
    // or the duration box will be hit at a different place than it is drawn.
    const Tuvex::Font font = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(3, 2));
    const auto textWidth = std::int32_t(font.StringWidth(text));
    const auto& states = item.PartStates();
    // Parts are drawn in the order the layout lists them, so that order decides which one covers
    // another.
    for (const auto& part : internal::LayoutCellParts(item, r, selected, false, textWidth)) {
        switch (part.kind) {
            case CellPartKind::kBadge: {
                const auto& images = part.code == kItemPartAdjustmentsIcon      ? mAdjustImages
                                     : part.code == kItemPartAppliedEffectsIcon ? mAppliedEffectsImages
                                                                                : mReadyreelImages;
                // The state pointer is read without a test, so the layout must supply one for
                // every badge, and likewise for the type icon below.
                const Tuvex::Bitmap& image = Pick(images, *part.state);
                dc.DrawImage(image, part.paint.x, part.paint.y, part.paint.width, part.paint.height, 1.0f);
                break;
            }
            case CellPartKind::kDropDown:
                dc.DrawImage(Pick(mDropDownImages, states.dropDown), part.paint.x, part.paint.y, part.paint.width,
                             part.paint.height, 1.0f);
                break;
            case CellPartKind::kBand: dc.FillRect(part.paint, selected ? kSelectionBlue : kCellFill, 255); break;
            case CellPartKind::kDurationBox: {
                const bool hover = states.durationBox == 1;
                const Tuvex::Color frame =
                    hover ? (selected ? kWhite : Tuvex::Color(68, 68, 68)) : Tuvex::Color(173, 173, 173);
                // On hover the text takes the frame's colour; at rest it is light blue on a
                // selected cell and grey on an unselected one.
                const Tuvex::Color ink = hover      ? frame
                                         : selected ? Tuvex::Color(178, 221, 255)
                                                    : Tuvex::Color(112, 112, 112);
                dc.FrameRect(part.paint, frame, 1.0f, 1.0f);
                const std::int32_t inset = VideoSizes().u5;
                dc.DrawString(font,
                              Rect(part.paint.x + inset, part.paint.y, part.paint.width - 2 * inset, part.paint.height),
                              text, ink, Tuvex::Align::kLeft, Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kNone,
                              false, kTextShadow, 1.0f, 1.0f, 90);
                break;
            }
            case CellPartKind::kTypeIcon: {
                const auto trackItem = item.GetTrackItem();
                // Rich titles and items with a media interface get no type icon. The break leaves
                // the switch alone, so the cell's remaining parts are still drawn.
                if (Dravo::RichTitles::IsRichTitlesTrackItem(trackItem) ||
                    StoryrailBackend::HasMediaInterface(trackItem))
                    break;
                const bool still = StoryrailBackend::IsStillItem(trackItem);
                // A selected cell swaps the plain icon for its pan or trim counterpart, which has
                // a separate hover picture; the plain triples repeat one picture for all states.
                const auto& images = selected ? (still ? mPanIconImages : mVideoTrimIconImages)
                                              : (still ? mStillIconImages : mVideoIconImages);
                dc.DrawImage(Pick(images, *part.state), part.paint.x, part.paint.y, part.paint.width, part.paint.height,
                             1.0f);
                break;
            }
        }
    }
}

void StoryrailVideoTrackView::PaintTransitionJunction(Tuvex::DC& dc,
                                                      const std::shared_ptr<StoryrailTransitionTrackItem>& item,
                                                      std::int32_t q, bool dimmed, bool selected, bool hover) {
    const auto& trackItem = item->PeekTrackItem();
    if (trackItem && trackItem->GetType() == BE::kTrackItemType_Transition)
        item->Paint(dc, Point(q, 0), dimmed, true, hover, {});
    else if (item->HasNoTransition())
        item->Paint(dc, Point(q, 0), dimmed, selected, hover, {});
}

void StoryrailVideoTrackView::PaintEndCells(Tuvex::DC& dc, const Rect& client, Rect last, bool anyItems, std::int32_t q,
                                            const Rect& lastSelected) {
    const internal::VideoRowSizes& z = VideoSizes();
    const auto model = GetCommonInfo();
    // Distance from the last cell's left edge to the next free place: its width plus a gap, three
    // times wider after real cells. With u6 at 6, a last cell at x 500 and 200 wide gives 218, so
    // the next cell starts at 718.
    const std::int64_t d = std::int64_t(last.width) + (anyItems ? 3 * z.u6 : z.u6);
    Rect c(ClampCoordinate(last.x + d), 0, std::int32_t(model->GetCellWidth()), model->GetVideoRowRect().height);
    if (mTitleDropCellShown) {
        model->ViewState().SetTitleDropShown(true);
        // The view state keeps model coordinates, so the scroll offset taken off for painting is
        // added back.
        model->ViewState().SetTitleDropRect(Rect(ClampCoordinate(std::int64_t(c.x) + q), c.y, c.width, c.height));
        dc.FrameRect(c, kBlack, 1.0f, 1.0f);
        dc.FillRect(c, kTitleDropFill, 255);
        dc.DrawString(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(1, 0)), c, internal::Localize(kDropTitleHere),
                      kBlack, Tuvex::Align::kCenter, Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kNone, false,
                      kTextShadow, 1.0f, 1.0f, 90);
        c.x = ClampCoordinate(std::int64_t(c.x) + d);
    }
    // An all-zero rect means no selected cell was painted, and the rect stored earlier is then
    // left as it is.
    if (lastSelected.width != 0 || lastSelected.height != 0 || lastSelected.x != 0 || lastSelected.y != 0)
        model->ViewState().SetSelectedCellRect(lastSelected);
    // An empty rect is stored when the box would start beyond the right edge of the view.
    model->ViewState().SetGuidingCellRect(c.x < std::int64_t(client.x) + client.width ? c : Rect(0, 0, 0, 0));
    // Kept in screen coordinates; HandleGuidingBoxClick converts it back to find the box, so
    // clicks go by the place of the last paint.
    Rect screen = c;
    ClientToScreen(screen);
    SetGuidingBoxScreenRect(screen);
    dc.FrameRect(c, kBlack, 1.0f, 1.0f);
    const std::size_t index = IsGuidingBoxHovered() ? 1 : 0;
    const Tuvex::Extent size = mGuidingBoxImages.Size();
    const std::int32_t ix = c.x + (c.width - size.width) / 2;
    mGuidingBoxImages.Draw(dc, index, ix, c.y + (c.height - size.height) / 2, 1.0f);
    // HandleGuidingBoxClick computes this same rect again for its hit test; a change to the offset
    // or size must be made in both places.
    const Rect dropDown(ix + size.width + z.u5, c.y + c.height / 2, z.u18, z.u18);
    // The pointer is read while painting, so the arrow's hover picture changes only when the row
    // is repainted.
    Point mouse = Tuvex::GetGlobalMousePosition();
    ScreenToClient(mouse);
    const bool over = dropDown.x <= mouse.x && mouse.x < dropDown.x + dropDown.width && dropDown.y <= mouse.y &&
                      mouse.y < dropDown.y + dropDown.height;
    dc.DrawImage(mDropDownImages[over ? 1 : 0], dropDown.x, dropDown.y, dropDown.width, dropDown.height, 1.0f);
}

}  // namespace StoryrailBay
