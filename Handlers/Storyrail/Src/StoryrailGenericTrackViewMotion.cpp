// The rows' motion handlers: hover tracking, the item drag that hands the
// selection to the platform's drag and drop, scrubbing while the player
// plays, leaving the row and the cursor.
#include "BE/ISelection.h"
#include "Dravo/ClipKinds.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailDragPayload.h"
#include "StoryrailBay/StoryrailGenericTrackItem.h"
#include "StoryrailBay/StoryrailGenericTrackView.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailTransitionTrackItem.h"
#include "StoryrailBay/StoryrailTrimwise.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tesk/Player.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Input.h"
#include "Tuvex/PlayerControl.h"

namespace StoryrailBay {

namespace {

// The scrub position stays this far inside the row's edges.
constexpr std::int32_t kScrubEdge = 5;
constexpr Tuvex::KeyModifiers kShiftKey = 0x02;
constexpr std::int32_t kCopyOrMoveEffects = 5;
// The grab offset of the title and audio rows' drag image.
constexpr std::int32_t kGrabInset = 15;

// Accepts a null item and an item without a track item; both count as not being a clip.
bool HasClipTrackItem(const std::shared_ptr<StoryrailGenericTrackItem>& item) {
    return item && item->PeekTrackItem() && item->PeekTrackItem()->GetType() == BE::kTrackItemType_Clip;
}

// Left and top edges belong to the rectangle, right and bottom do not: x 10 with width 5 holds 10
// to 14. The far edges are computed in 64 bits so that a large origin cannot overflow, and an
// empty rectangle holds nothing.
bool ClientHolds(const Rect& r, const Point& p) {
    return r.width > 0 && r.height > 0 && r.x <= p.x && p.x < std::int64_t(r.x) + r.width && r.y <= p.y &&
           p.y < std::int64_t(r.y) + r.height;
}

}  // namespace

// Sends each move to one of three places: hover tracking, the start of an item drag, or scrubbing.
// The point arrives in client coordinates and p is its model counterpart.
bool StoryrailGenericTrackView::MouseMoveSelf(const Point& point, Tuvex::KeyModifiers mods) {
    // A repeated event at the same spot is dropped. Passing it on would reach SetHoverPart and
    // restart the tip delay although the pointer is at rest.
    if (point == mLastMousePoint) return true;
    const auto model = GetCommonInfo();
    if (!model || model->IsDragOverActive()) return true;
    const Point p = ModelPoint(point);
    std::shared_ptr<StoryrailGenericTrackItem> under;
    model->SetPointerOverEmptySpace(!(model->HitTestItem(p, mRowKind, under) && under));
    // During an active split drag the row keeps just the position up to date; hover state and tips
    // are left alone.
    if (HasMouseEventHandler() && GetMouseEventHandler()->GetDragRecord().dragAction == kDragActionSplit &&
        GetMouseEventHandler()->IsDragActive()) {
        mLastMousePoint = point;
        return true;
    }
    std::shared_ptr<StoryrailGenericTrackItem> pressed;
    // The press point is held in model coordinates, so it is compared with p and not with point. A
    // drag also needs an item under the press, so pulling from empty space remains plain hovering.
    const bool drag = mLeftGesture && IsMouseCaptured() && model->HitTestItem(mMouseDownPoint, mRowKind, pressed) &&
                      pressed && Tuvex::IsBeyondDragThreshold(mMouseDownPoint, p);
    if (!drag)
        TrackHover(p, point);
    else if (!mScrubbing)
        StartItemDrag(p, mods);
    else
        Scrub(p, point);
    // Replaces the position SetHoverPart read from the screen with the one from this event,
    // because the next event is compared with it.
    mLastMousePoint = point;
    return true;
}

// Works out the part under the pointer in steps, with g as the running answer. A Trimwise section
// beats the item parts, a transition placeholder replaces either, and the guiding box replaces
// everything before it. The item and the part are then stored separately.
void StoryrailGenericTrackView::TrackHover(const Point& p, const Point& point) {
    const auto model = GetCommonInfo();
    std::int32_t g = kItemPartNone;
    std::shared_ptr<StoryrailGenericTrackItem> hit;
    model->HitTestItem(p, mRowKind, hit);
    if (hit && IsTrimwiseModeOn()) {
        qelmediatypes::TickTime t;
        model->PixelToTime(t, p.x);
        BE::Ref<Dravo::Trimwise::TrimmableSection> section;
        if (GetTrimwiseSectionAt(t, hit, section) && section) g = kItemPartTrimwiseSection;
    }
    if (model->GetActiveSequence()) {
        const PartPass pass(*this);
        // Title items that are not clips take part only when all titles are editable; in other
        // rows an item must be a clip.
        const bool allTitles = mRowKind == kRowTitle && AllTitlesEditable();
        if (const auto items = model->GetItemsOfKind(mRowKind))
            for (const auto& item : *items) {
                if (!item || (!allTitles && !HasClipTrackItem(item))) continue;
                std::int32_t part = kItemPartNone;
                // Every item is asked, so that those the pointer left drop their hover state.
                if (!HitTestItemPart(p, item, kHitModeHover, part, false) || g != kItemPartNone) continue;
                const auto t = item->GetTrackItem();
                const bool stillImage = StoryrailBackend::IsStillItem(t) && !StoryrailBackend::HasMediaInterface(t);
                const bool plain =
                    !Dravo::RichTitles::IsRichTitlesTrackItem(t) && !StoryrailBackend::HasMediaInterface(t);
                // Splits the two general icon codes into the ones the tip table knows. The still
                // image test comes first, so a still without a media interface gets the image code
                // even in an audio row. A rich title in the video row is neither still nor plain
                // by these tests unless IsStillItem accepts it, and then ends as none.
                if (part == kItemPartMediaIcon)
                    part = stillImage              ? kItemPartMediaIconImage
                           : mRowKind == kRowAudio ? kItemPartMediaIconAudio
                           : plain                 ? kItemPartMediaIconVideo
                                                   : kItemPartNone;
                else if (part == kItemPartDurationIcon)
                    part = stillImage ? kItemPartDurationIconImage : plain ? kItemPartDurationIconVideo : kItemPartNone;
                g = part;
            }
    }
    std::shared_ptr<StoryrailTransitionTrackItem> transition;
    // The transition test takes the client point, unlike the item tests. A real transition leaves
    // g as it was; one without a transition turns it into the placeholder.
    if (HitTestTransition(point, transition) && transition && transition->HasNoTransition())
        g = kItemPartTransitionPlaceholder;
    bool changed = false;
    Point screen = point;
    ClientToScreen(screen);
    // The box is kept in screen coordinates, hence the conversion above. While the pointer is
    // inside, changed is set on each move, so the row is refreshed each time.
    if (ClientHolds(mGuidingBoxScreenRect, screen)) {
        mGuidingBoxHovered = true;
        changed = true;
        g = mRowKind == kRowAudio ? kItemPartAudioGuidingBox : kItemPartGuidingBox;
    } else if (mGuidingBoxHovered) {
        mGuidingBoxHovered = false;
        changed = true;
    }
    std::shared_ptr<StoryrailGenericTrackItem> h = transition ? transition : hit;
    bool update = false;
    if (h) {
        if (!mHoverItem) {
            update = true;
        } else {
            // The whole-item tip needs an item that was already hovered. Coming from empty space,
            // the first move only records the item and leaves g at none; the second move turns
            // none into kItemPartItem and arms the delay. Going straight from one item to another
            // does so at once.
            if (g == kItemPartNone) g = kItemPartItem;
            update = h != mHoverItem || changed;
        }
    } else {
        update = mHoverItem || changed;
    }
    if (update) {
        SetHoverItem(h);
        Refresh();
    }
    // Comes after SetHoverItem, and runs even without an update, so that the delay restarts on
    // each move and the tip text finds the matching item.
    SetHoverPart(g);
}

// Turns a press and pull into a platform drag of the sequence's current selection. The selection
// is first made to include the pressed item, then the drag is recorded with the mouse event
// handler, and only then is the data handed over.
void StoryrailGenericTrackView::StartItemDrag(const Point& p, Tuvex::KeyModifiers mods) {
    const auto model = GetCommonInfo();
    const auto selection = GetSelectionHandler();
    std::shared_ptr<StoryrailGenericTrackItem> pressed;
    model->HitTestItem(mMouseDownPoint, mRowKind, pressed);
    // A selection across several kinds of rows is not dragged as a whole; it shrinks to the
    // pressed item.
    if (selection && selection->SelectionSpansSeveralKinds()) {
        selection->ClearSelection();
        selection->SelectTrackItem(pressed, mods);
    }
    Tuvex::PlayerControl::StopAllPlayers();
    const auto sequence = model->GetActiveSequence();
    if (!sequence) return;
    // Pressing an item that is already selected keeps the other selected items in the drag.
    if (selection && !selection->IsTrackItemSelected(pressed)) selection->SelectTrackItem(pressed, mods);
    const BE::Ref<BE::ITrackItemSelection> items = sequence->GetCurrentSelection();
    if (!items || items->IsEmpty()) return;
    const BE::Ref<BE::ITrack> track{model->GetBackgroundTrack(mRowKind)};
    const std::int32_t trackIndex = track ? track->GetIndex() : 0;
    std::int32_t action = kDragActionItem;
    if (mRowKind == kRowVideo) {
        // An empty list makes both complete the sequence's own selection, which
        // the drop moves: the items above the clips and the transitions at
        // their ends go with them.
        BE::Ref<BE::ITrackItemSelection> own;
        // Without Shift the other video tracks are brought in and the action is marked as
        // modified. With Shift the action stays kDragActionItem, which matches the status bar hint
        // about rearranging within one track.
        if ((mods & kShiftKey) == 0) {
            action = kDragActionItemModified;
            StoryrailBackend::SyncOtherVideoTracksWithSelection(sequence, trackIndex, own, true);
        }
        StoryrailBackend::CollectTrackItemsUnderSelection(sequence, trackIndex, own);
    }
    StoryrailItemDragRecord record;
    record.pressX = mMouseDownPoint.x;
    record.pressY = mMouseDownPoint.y;
    record.rowKind = mRowKind;
    record.dragAction = action;
    record.button = 0;
    // Measured from the left edge of the first selected item: with its left edge at 200 and the
    // press at 230, the offset is 200 - 230 - 15 = -45. Video rows leave the field at its default.
    if (mRowKind != kRowVideo && selection) {
        const auto selected = selection->GetSelectedItemsOfKind(mRowKind);
        if (selected && !selected->empty() && selected->front())
            record.grabOffset = selected->front()->GetRect().x - mMouseDownPoint.x - kGrabInset;
    }
    const auto handler = GetMouseEventHandler();
    handler->BeginDrag(record);
    mItemDragStarted = true;
    StoryrailDragPayload payload;
    payload.sequence = qelcore::classref::InterfaceRef<>(sequence.get());
    // The payload gets a clone, so it does not share the selection object that the sequence goes
    // on using.
    const auto copy = items->Clone();
    if (!copy) throw qelcore::classref::NullInterfaceException();
    payload.selection = qelcore::classref::InterfaceRef<>(copy.get());
    // The data item consists of the pointer's own bytes, not the payload's contents. The payload
    // lives on this stack frame, so it must outlast every read during the drag, and a receiver has
    // to read the data as a pointer to StoryrailDragPayload.
    const StoryrailDragPayload* address = &payload;
    auto source = GetDataSource();
    source.AddItem(Tuvex::kDataTypeName_TrackItemSelection, &address, sizeof(address));
    source.DoDragAndDrop(kCopyOrMoveEffects);
    // Once the drag call is back, the handler receives a target with no row kind that is marked as
    // handled elsewhere, and any auto scroll still running is stopped.
    StoryrailDropTarget end;
    end.rowKind = kRowKindNone;
    end.handledElsewhere = true;
    handler->ShowItemContextMenu(end);
    if (model->IsInAutoScrollMode()) model->StopAutoScroll();
}

// Moves the current time to the pointer. Nothing happens, not even scrolling, when the position
// found already equals the current one.
void StoryrailGenericTrackView::Scrub(const Point& p, const Point& point) {
    const auto model = GetCommonInfo();
    std::int32_t x = model->FindVideoItemAtX(p.x);
    if (x == model->GetCurrentTimeX()) return;
    const Rect client = ClientRect();
    // With a width of 400, a pointer at 396 or beyond scrubs to client x 395, and one at 5 or less
    // to 5. The auto scroll is given the outermost positions, 399 and 1, instead of the real
    // pointer.
    if (point.x > client.width - kScrubEdge) {
        x = ModelPoint(Point(client.width - kScrubEdge, 0)).x;
        // Near the right edge the storyboard scrolls towards the end.
        model->UpdateAutoScroll(client.width - 1, client.width);
    } else if (point.x <= kScrubEdge) {
        x = ModelPoint(Point(kScrubEdge, 0)).x;
        model->UpdateAutoScroll(1, client.width);
    } else {
        model->UpdateAutoScroll(point.x, client.width);
    }
    // While the storyboard scrolls by itself, the time is not set from here.
    if (model->IsInAutoScrollMode()) return;
    qelmediatypes::TickTime t;
    model->PixelToTime(t, x);
    MoveCurrentTime(t);
}

// Ends scrubbing, lets the clips drop their hover state and clears the hovered item. The scrubbing
// flag is reset even if there is no model or player left.
void StoryrailGenericTrackView::MouseLeaveSelf() {
    const auto model = GetCommonInfo();
    if (mScrubbing && model)
        if (const auto player = model->GetPlayer(); player && player->IsScrubbing()) player->LeaveScrubMode();
    mScrubbing = false;
    if (model && model->GetActiveSequence())
        if (const auto items = model->GetItemsOfKind(mRowKind)) {
            const PartPass pass(*this);
            for (const auto& item : *items) {
                std::int32_t part = 0;
                // The call is made for its effect on the item in leave mode; the point is a dummy
                // and the part that comes back is ignored.
                if (HasClipTrackItem(item)) HitTestItemPart(Point(0, 0), item, kHitModeLeft, part, false);
            }
        }
    // With nothing hovered there is no status text to clear and nothing to redraw.
    if (!mHoverItem && !mGuidingBoxHovered) return;
    SetHoverItem(nullptr);
    const Rect client = ClientRect();
    Rect screenRect = client;
    ClientToScreen(screenRect);
    const Point mouse = Tuvex::GetGlobalMousePosition();
    // The pointer can still be within the row's screen area when this runs. The refresh is then
    // skipped, unless the guiding box was lit and has to be redrawn without its highlight.
    if (client.width <= 0 || client.height <= 0 || !ClientHolds(screenRect, mouse) || mGuidingBoxHovered) {
        mGuidingBoxHovered = false;
        Refresh();
    }
}

// Shows the arrow whatever part or modifier is involved; both arguments are ignored.
bool StoryrailGenericTrackView::SetCursorSelf(const Point&, Tuvex::KeyModifiers) {
    Tuvex::Cursor::SetArrowCursor();
    return false;
}

}  // namespace StoryrailBay
