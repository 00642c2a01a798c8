/*
 * Draws one row of items with its guiding box and frames, tests points against the row's
 * transitions and turns pinches into zoom requests. Items, selection and scroll position are
 * fetched from the shared model and selection handler on each call, so painting follows their
 * current state. Item rectangles are in row coordinates: painting takes a shift off them, while
 * hit tests add the scroll position to the point. A paint goes through PaintItems, which draws
 * background, items, guiding box and frames in that order. FinishCreateSelf and DestroySelf pair
 * up over the message listeners and the tooltip.
 */
#include "StoryrailBay/StoryrailGenericTrackView.h"

#include <cmath>

#include "Dravo/EditMessages.h"
#include "Dravo/Stations.h"
#include "Kasp/Language.h"
#include "Localize.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailDrawing.h"
#include "StoryrailBay/StoryrailGenericTrackItem.h"
#include "StoryrailBay/StoryrailMessages.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "StoryrailBay/StoryrailNormalTooltip.h"
#include "StoryrailBay/StoryrailResources.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailTransitionTrackItem.h"
#include "StoryrailBay/StoryrailTrimmer.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tesk/TitlerMessages.h"
#include "Tuvex/Command.h"
#include "Tuvex/Scale.h"
#include "Tuvex/StatusBar.h"
#include "Tuvex/ToolTipView.h"
#include "qelcore/messaging/Messaging.h"

namespace StoryrailBay {

namespace {

using internal::Localize;
using qelcore::utility::PlatformString;

// The guiding box's label colour and the width of the box by language.
constexpr Color kGuidingTextColor{83, 35, 104};
// Both widths are unscaled; PaintGuidingBox passes the chosen one through Scaled.
constexpr float kGuidingBoxWidth = 134.0f;
constexpr float kGuidingBoxWidthJapanese = 155.0f;

std::int32_t Scaled(float n) { return ScaledSize(n, float(Tuvex::GetViewScaleFactor())); }

// Right and bottom edges are exclusive, so x 10 with width 5 holds 10 through 14 and neighbours
// never share a pixel. An empty rectangle holds nothing.
bool Holds(const Rect& r, const Point& p) {
    return r.width > 0 && r.height > 0 && r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}

Tuvex::Color ToTuvex(const Color& c) { return Tuvex::Color(c.red, c.green, c.blue); }

}  // namespace

StoryrailGenericTrackView::StoryrailGenericTrackView(Tuvex::ViewBase* parent, RowKind rowKind)
    : Tuvex::SubView(parent),
      mDefaultFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(1, 0))),
      mRowKind(rowKind),
      mTrimSnapshot(std::make_unique<Tuvex::DC>(0, 0, 1.0f)),
      mNormalTooltip(std::make_shared<StoryrailNormalTooltip>(nullptr)),
      mGuidingFont(Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.kasp.normal.medium"))) {
    auto* resources = GetResourceCollection();
    // The order of the states matters: PaintGuidingBox picks images by index, 0 for plain, 1 for
    // hovered and 2 for pressed.
    for (const char* state : {"N", "R", "S"}) {
        mGuidingLeftImages.Add(Tuvex::Bitmap::LoadBitmapW(resources, std::string("GuidingRectLeft_") + state + ".png"));
        mGuidingRightImages.Add(Tuvex::Bitmap::LoadBitmapW(resources, std::string("GuidingRectRight_") + state + ".png"));
        mGuidingMiddleImages.Add(
            Tuvex::Bitmap::LoadBitmapW(resources, std::string("GuidingRectCenter_") + state + ".png"));
    }
}

StoryrailGenericTrackView::~StoryrailGenericTrackView() = default;

// While a pass object lives on the title row, AllTitlesEditable answers from the value taken here
// instead of asking the model each time. Other rows, or a missing model, leave the value unset.
StoryrailGenericTrackView::PartPass::PartPass(StoryrailGenericTrackView& row) : mRow(row) {
    const auto model = GetCommonInfo();
    if (row.mRowKind == kRowTitle && model) row.mPassTitlesEditable = model->DeselectReadOnlyTitleItems();
}

// Ends the caching, so the next question goes to the model again.
StoryrailGenericTrackView::PartPass::~PartPass() { mRow.mPassTitlesEditable.reset(); }

bool StoryrailGenericTrackView::AllTitlesEditable() const {
    if (mPassTitlesEditable) return *mPassTitlesEditable;
    const auto model = GetCommonInfo();
    return model && model->DeselectReadOnlyTitleItems();
}

void StoryrailGenericTrackView::SetOwnerView(StoryrailView* owner) { mOwnerView = owner; }
StoryrailView* StoryrailGenericTrackView::GetOwnerView() const { return mOwnerView.Get(); }

// The model's offset has the opposite sign: an offset of -120 means that the row is scrolled by
// 120 pixels. Without a model the row counts as unscrolled.
std::int32_t StoryrailGenericTrackView::ScrollPosition() const {
    const auto model = GetCommonInfo();
    return model ? -model->scrollOffset() : 0;
}

// Only stores the text; it shows at the next paint, and the flag is ignored.
void StoryrailGenericTrackView::SetGuidingText(bool, const PlatformString& text) { mGuidingText = text; }
void StoryrailGenericTrackView::SetGuidingCommand(std::int32_t commandID) { mGuidingCommand = commandID; }

void StoryrailGenericTrackView::FinishCreateSelf(const Rect& bounds) {
    qelcore::messaging::AddListener(Dravo::kStation_TitleViewClose, this);
    qelcore::messaging::AddListener(Dravo::kStation_TitlerRightPanel, this);
    // The owner is set before the tooltip window is created as a child of this row.
    mNormalTooltip->SetOwnerView(this);
    mNormalTooltip->Create(this, Rect(bounds.x, bounds.y, 1, 1));
    SetTimer(kHoverWatchTimer, kHoverWatchMilliseconds);
}

void StoryrailGenericTrackView::DestroySelf() {
    // The tooltip object exists from construction on, but its window only after FinishCreateSelf,
    // hence the test.
    if (mNormalTooltip->IsCreated()) mNormalTooltip->Destroy();
    if (mTrimwiseToolTipView) {
        mTrimwiseToolTipView->DestroyToolTipWindow();
        mTrimwiseToolTipView.reset();
    }
    qelcore::messaging::RemoveListener(Dravo::kStation_TitleViewClose, this);
    qelcore::messaging::RemoveListener(Dravo::kStation_TitlerRightPanel, this);
}

void StoryrailGenericTrackView::SetBoundsSelf(const Rect&) {
    if (mNormalTooltip->IsCreated()) mNormalTooltip->SetBounds(Rect(0, 0, 1, 1));
}

// Both stations joined in FinishCreateSelf deliver here; messages other than the closing one are
// ignored.
void StoryrailGenericTrackView::ListenToMessage(const qelcore::messaging::Message& message) {
    if (message.Is<Dravo::TitleViewClosingMessage>()) PostTitleViewClosed();
}

void StoryrailGenericTrackView::PostTitleViewClosed() { PostCommand(Tuvex::Command(kCmdTitleViewClosed)); }

// Opposite pinches of equal size cancel out. If the size times kPinchFactor is 0.25, a negative
// pinch multiplies the time per pixel by 1.25 and a positive one by 0.8, and 1.25 times 0.8 is 1.
bool StoryrailGenericTrackView::GestureMagnifySelf(double magnification) {
    double factor = std::fabs(magnification) * kPinchFactor + 1.0;
    if (magnification > 0) factor = 1.0 / factor;
    const auto model = GetCommonInfo();
    if (!model) return true;
    // The row does not set the zoom itself; it broadcasts the wanted time per pixel and leaves the
    // change to the station's listeners.
    qelcore::messaging::BroadcastMessage(qelcore::utility::ImmutableString(kStoryrailStation),
                                         ZoomOnGestureMessage(model->GetTimePerPixel() * factor));
    return true;
}

// Expects row coordinates. A rectangle that only touches an edge still counts as visible, and the
// sums are made in 64 bits because x plus width could overflow 32.
bool StoryrailGenericTrackView::IsRectVisible(const Rect& rect) const {
    const Rect visible = GetVisibleModelRect();
    return !(std::int64_t(rect.x) + rect.width < visible.x || std::int64_t(visible.x) + visible.width < rect.x);
}

// Moves the client rectangle into row coordinates: scrolled by 120, a client x of 0 becomes 120.
// Only x changes.
Rect StoryrailGenericTrackView::GetVisibleModelRect() const {
    Rect r = ClientRect();
    r.x = ClampCoordinate(std::int64_t(r.x) + ScrollPosition());
    return r;
}

// Reports no hit for any point and leaves the number argument as it was.
bool StoryrailGenericTrackView::HitTestItemPart(const Point&, std::shared_ptr<StoryrailGenericTrackItem> item,
                                                StoryrailHitMode, std::int32_t&, bool) {
    item.reset();
    return false;
}

// Takes a client point. The item is written only on a hit, so on false the caller still holds its
// earlier value.
bool StoryrailGenericTrackView::HitTestTransition(const Point& point,
                                                  std::shared_ptr<StoryrailTransitionTrackItem>& item) const {
    const auto model = GetCommonInfo();
    if (!model) return false;
    const Point p(ClampCoordinate(std::int64_t(point.x) + ScrollPosition()), point.y);
    const auto transitions = model->GetTransitionItems(mRowKind);
    if (!transitions) return false;
    for (const auto& t : *transitions) {
        if (!t) continue;
        // A side rectangle counts only while its flag is set; the bounds always count. The first
        // match in list order wins where transitions overlap.
        if ((t->GetLeftFlag() && Holds(t->GetLeftRect(), p)) || (t->GetRightFlag() && Holds(t->GetRightRect(), p)) ||
            Holds(t->GetBounds(), p)) {
            item = t;
            return true;
        }
    }
    return false;
}

void StoryrailGenericTrackView::PaintSelf(Tuvex::DC& dc) {
    const Rect client = ClientRect();
    if (client.width <= 0 || client.height <= 0) return;
    PaintItems(dc, true, false, false, false);
}

void StoryrailGenericTrackView::PaintItems(Tuvex::DC& dc, bool fillBackground, bool selectedOnly,
                                           bool alignToFirstSelected, bool dimSelected) {
    const auto model = GetCommonInfo();
    if (!model) return;
    const Rect client = ClientRect();
    // The audio row is painted without the scroll shift.
    std::int32_t shift = mRowKind == kRowAudio ? 0 : ScrollPosition();
    if (fillBackground) {
        unsigned char rgb[3];
        model->GetAccentColor(rgb);
        dc.FillRect(client, Tuvex::Color(rgb[0], rgb[1], rgb[2]), 255);
    }
    const auto items = model->GetItemsOfKind(mRowKind);
    const auto selection = GetSelectionHandler();
    auto selected = [&](const std::shared_ptr<StoryrailGenericTrackItem>& item) {
        return selection && selection->IsTrackItemSelected(item);
    };
    // Replaces the shift so that the first selected item starts at x 0.
    if (alignToFirstSelected && items)
        for (const auto& item : *items)
            if (item && selected(item)) {
                shift = item->GetRect().x;
                break;
            }
    const Rect visible = GetVisibleModelRect();
    const Rect* last = nullptr;
    Rect lastRect;
    if (items) {
        for (const auto& item : *items) {
            if (!item) continue;
            const Rect r = item->GetRect();
            // Noted before the visibility test, because the guiding box follows the last item of
            // the row even when that item is scrolled out of view.
            lastRect = r;
            last = &lastRect;
            const bool inView = std::int64_t(r.x) + r.width >= visible.x && r.x <= std::int64_t(visible.x) + visible.width;
            // Audio items are painted even when they lie outside the visible part.
            if (!inView && mRowKind != kRowAudio) continue;
            if (selected(item))
                item->Paint(dc, Point(shift, 0), dimSelected, false, true, {});
            else if (!selectedOnly)
                item->Paint(dc, Point(shift, 0), false, false, false, {});
        }
    }
    if (!selectedOnly) PaintGuidingBox(dc, client, shift, last);
    PaintFrames(dc, shift);
}

void StoryrailGenericTrackView::PaintGuidingBox(Tuvex::DC& dc, const Rect& client, std::int32_t shift,
                                                const Rect* lastItem) {
    const std::int32_t m = Scaled(5);
    const std::int32_t s = Scaled(11);
    const Tuvex::Extent image = mGuidingLeftImages.Size();
    const std::int32_t w0 = image.width;
    const std::int32_t h0 = image.height;
    // The box stands behind the last item: x 500, width 100, shift 200 and m 5 give 500 - 200 +
    // 100 + 20 = 420. In an empty row it starts s + m from the left edge, less the shift.
    const std::int64_t x64 = lastItem ? std::int64_t(lastItem->x) - shift + lastItem->width + 4 * m
                                      : std::int64_t(client.x) - shift + s + m;
    const std::int32_t x = ClampCoordinate(x64);
    const std::int32_t y = client.y + (client.height - h0) / 2;
    const bool japanese = Kasp::GetPrimaryLanguageID() == Kasp::kLanguage_Japanese;
    const std::int32_t width = Scaled(japanese ? kGuidingBoxWidthJapanese : kGuidingBoxWidth);
    Rect screen(x, y, width, h0);
    ClientToScreen(screen);
    // Renewed with each paint, so it is only as current as the last one.
    mGuidingBoxScreenRect = screen;
    // Pressed takes precedence over hovered.
    const std::size_t index = mGuidingBoxPressed ? 2 : mGuidingBoxHovered ? 1 : 0;
    mGuidingLeftImages.Draw(dc, index, x, y);
    // A missing image has width 0 and would keep this loop from ending. With x 0, width 134 and w0
    // 20, tiles start at 20, 40, 60, 80 and 100; the last one reaches 120, and the right image,
    // drawn afterwards from 114, covers the overlap.
    if (w0 > 0)
        for (std::int64_t mx = std::int64_t(x) + w0; mx <= std::int64_t(x) + width - w0; mx += w0)
            mGuidingMiddleImages.Draw(dc, index, int(mx), y);
    mGuidingRightImages.Draw(dc, index, x + width - w0, y);
    if (mGuidingText.empty()) return;
    const auto textWidth = static_cast<std::uint32_t>(mGuidingFont.StringWidth(mGuidingText));
    const std::int64_t room = std::int64_t(width) - 2 * m;
    // The room is tested for being positive first, since a negative value would turn huge in the
    // unsigned comparison. With width 134 and m 5 the room is 124: text of 123 stays on one line,
    // text of 124 goes to the multiline call.
    if (room > 0 && textWidth < std::uint64_t(room)) {
        dc.DrawString(mGuidingFont, Rect(x, y, width, h0), mGuidingText, ToTuvex(kGuidingTextColor),
                      Tuvex::Align::kCenter, Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kNone, false,
                      Tuvex::Color(10, 10, 10), 1.0f, 1.0f, 90);
    } else {
        dc.DrawMultilineString(mGuidingFont, Rect(x + m, y, width - 2 * m, h0), mGuidingText,
                               ToTuvex(kGuidingTextColor), Tuvex::Align::kCenter);
    }
}

// Gathers neighbouring selected items into one run and frames the run as a whole; a hovered item
// is framed too. The run stays open across loop passes until no selected neighbour follows closely
// enough.
void StoryrailGenericTrackView::PaintFrames(Tuvex::DC& dc, std::int32_t shift) {
    const auto model = GetCommonInfo();
    const auto items = model ? model->GetItemsOfKind(mRowKind) : GenericItemList();
    if (!items) return;
    const auto selection = GetSelectionHandler();
    auto selected = [&](const std::shared_ptr<StoryrailGenericTrackItem>& item) {
        return item && selection && selection->IsTrackItemSelected(item);
    };
    Tuvex::Bitmap left, right;
    model->GetTrimHandleBitmaps(mRowKind != kRowVideo, left, right);
    const std::int32_t a = Scaled(1);
    const std::int32_t b = Scaled(4);
    const bool single = model->GetItemCount() == 1;
    Rect run;
    bool open = false;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const auto& item = (*items)[i];
        const bool isSelected = selected(item);
        if (!item || (!isSelected && item != mHoverItem)) continue;
        const Rect r = item->GetRect();
        if (!open) {
            run = r;
            open = true;
        } else {
            // Stretches the run from its first item's left edge to this item's right edge, gaps
            // included.
            run.width = ClampCoordinate(std::int64_t(r.x) + r.width - run.x);
        }
        const auto next = i + 1 < items->size() ? (*items)[i + 1] : nullptr;
        // With a 1 and b 4, gaps of up to 10 pixels are bridged: after an item ending at 100, a
        // selected one at 110 joins the run and one at 111 starts its own.
        if (next && selected(next) && next->GetRect().x <= std::int64_t(r.x) + r.width + 2 * (a + b)) continue;
        // Tested in row coordinates, so it has to come before the shift is taken off.
        if (IsRectVisible(run)) {
            const Rect drawn(ClampCoordinate(std::int64_t(run.x) - shift), run.y, run.width, run.height);
            // The item that ends the run decides the kind of frame.
            if (isSelected)
                DrawImageFrame(dc, drawn, true, single, left, right);
            else
                DrawFocusFrame(dc, false, drawn);
        }
        // Closed even when nothing was drawn, or the next item would extend a run that lies out of
        // view.
        open = false;
    }
}

// Draws nothing while no sequence is open. The model's x is in row coordinates and loses the
// scroll position here.
void StoryrailGenericTrackView::PaintCurrentTimeLine(Tuvex::DC& dc) {
    const auto model = GetCommonInfo();
    if (!model || !model->ViewState().IsSequenceOpen()) return;
    const std::int32_t x = ClampCoordinate(std::int64_t(model->GetCurrentTimeX()) - ScrollPosition());
    const Rect client = ClientRect();
    DrawDropLine(dc, Point(x, client.y), Point(x, client.y + client.height));
}

// Replaces the caller's context with a new one of the row's size, holding the selected items and
// the frames but no background or guiding box.
void StoryrailGenericTrackView::PaintSelectionImage(std::unique_ptr<Tuvex::DC>& dc) {
    const Rect client = ClientRect();
    dc = std::make_unique<Tuvex::DC>(client.width, client.height, float(Tuvex::GetScaleFactor()));
    PaintItems(*dc, false, true, false, false);
}

// The storyboard never starts an edge trim (StoryrailTrimmer), so there is
// never one to commit; what a commit resets is reset all the same.
void StoryrailGenericTrackView::CommitTrim() {
    if (!mTrimmer) return;
    // An empty snapshot like the constructor's takes the place of the old one, so the pointer is
    // not left null.
    mTrimSnapshot = std::make_unique<Tuvex::DC>(0, 0, 1.0f);
    mTrimEdge = 0;
    if (auto* owner = GetOwnerView()) owner->SetRefreshState(3);
    Invalidate();
    mTrimmer.reset();
    mTrimEdge = 0;
    mItemDragStarted = false;
}

}  // namespace StoryrailBay
