// The video row's life, messages, pulse, part hit test and geometry queries.
#include "StoryrailBay/StoryrailVideoTrackView.h"

#include "BE/ISelection.h"
#include "CoachMarks/CoachMarksManager.h"
#include "Dravo/ClipKinds.h"
#include "GuidedStepReactions.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailDrawing.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailResources.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailTransitionTrackItem.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tesk/Launchers.h"
#include "Tuvex/Color.h"
#include "Tuvex/Font.h"
#include "VideoCellLayout.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/utility/Timer.h"
#include "qelui/utility/ModKeys.h"

namespace StoryrailBay {

namespace {

using internal::VideoSizes;

Tuvex::Bitmap RowPicture(const char* name) {
    return Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string(name));
}

StoryrailVideoTrackView::ImageTriple Triple(const char* normal, const char* hover, const char* pressed) {
    return {RowPicture(normal), RowPicture(hover), RowPicture(pressed)};
}

// The left and top edges count as inside, the right and bottom do not: x 100 with width 50 holds
// 149 but not 150, so adjoining rects never both claim a point. The sums are 64-bit to keep wide
// rects from overflowing.
bool InsideRect(const Rect& r, const Point& p) {
    return r.x <= p.x && p.x < std::int64_t(r.x) + r.width && r.y <= p.y && p.y < std::int64_t(r.y) + r.height;
}

// Besides filtering out gaps, a true answer guarantees a non-null item and track item, which the
// geometry queries below rely on when they dereference both.
bool IsClipItem(const std::shared_ptr<StoryrailGenericTrackItem>& item) {
    return item && item->PeekTrackItem() && item->PeekTrackItem()->GetType() == BE::kTrackItemType_Clip;
}

// Selects the item alone, with the modifier keys held now.
void SelectAlone(const std::shared_ptr<StoryrailGenericTrackItem>& item) {
    auto selection = GetSelectionHandler();
    if (!selection) return;
    const Tuvex::KeyModifiers keys = qelui::utility::GetCurrentModKeys();
    // Cleared before selecting, so held modifier keys find no earlier selection to extend.
    selection->ClearSelection();
    selection->SelectTrackItem(item, keys);
}

using internal::HighlightFrame;

// One pulse cycle: twelve steps of the pulse timer.
constexpr float kPulseOpacity[12] = {1.0f, 1.0f, 1.0f, 1.0f, 0.8f, 0.7f, 0.6f, 0.7f, 0.8f, 1.0f, 1.0f, 1.0f};

void PostOpenView(const qelcore::utility::PlatformString& viewID) {
    qelcore::messaging::PostMessageToUIThread(WSP::kStation_Workspace, WSP::OpenViewMessage(viewID));
}

}  // namespace

// Loads the pictures and takes a private station for thumbnail completions. Each triple is ordered
// by part state, 0 to 2; where there is no separate hover or pressed picture, another is repeated
// so that every state has one.
StoryrailVideoTrackView::StoryrailVideoTrackView(Tuvex::ViewBase* parent)
    : StoryrailGenericTrackView(parent, kRowVideo),
      mGenerator(Tesk::GetThumbnailGenerator()),
      mRowStation(qelcore::messaging::RegisterUniqueStation()),
      mAdjustImages(Triple("Adjust_N.png", "Adjust_H.png", "Adjust_S.png")),
      mAppliedEffectsImages(Triple("AppliedEffects_N.png", "AppliedEffects_H.png", "AppliedEffects_S.png")),
      mReadyreelImages(Triple("Readyreel_N.png", "Readyreel_H.png", "Readyreel_H.png")),
      mDropDownImages(
          Triple("Contextual_Dropdown.png", "Contextual_DropdownHover.png", "Contextual_DropdownHover.png")),
      mVideoIconImages(Triple("video.png", "video.png", "video.png")),
      mVideoTrimIconImages(Triple("video_trim.png", "video_trimHover.png", "video_trimHover.png")),
      mStillIconImages(Triple("image.png", "image.png", "image.png")),
      mPanIconImages(Triple("image_pan.png", "image_panHover.png", "image_panHover.png")),
      mHighlightSpanStart(qelmediatypes::kTime_Zero),
      mHighlightSpanEnd(qelmediatypes::kTime_Zero) {
    SetName("StoryrailVideoTrackView");
    // The order matters: PaintEndCells draws index 0 at rest and index 1 when the box is hovered.
    mGuidingBoxImages.Add(RowPicture("Media.png"));
    mGuidingBoxImages.Add(RowPicture("Media-hover.png"));
    // The callback captures this, so the listener must not outlive the view; the destructor
    // releases it before anything else.
    mStationListener = std::make_unique<qelcore::messaging::ScopedListener>(
        mRowStation, [this](const qelcore::messaging::Message& m) { ListenToMessage(m); });
}

StoryrailVideoTrackView::~StoryrailVideoTrackView() {
    // Leave the station first: nothing may reach the requests once they go.
    mStationListener.reset();
    qelcore::messaging::DisposeStation(mRowStation);
    mRequests.Clear();
}

void StoryrailVideoTrackView::FinishCreateSelf(const Rect& bounds) {
    StoryrailGenericTrackView::FinishCreateSelf(bounds);
    EnableDoubleBuffering(true, false);
}

// The base's teardown runs: no listener or tip child of the base may outlive
// the row's time on the screen.
void StoryrailVideoTrackView::DestroySelf() { StoryrailGenericTrackView::DestroySelf(); }

void StoryrailVideoTrackView::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* done = message.As<Tesk::ThumbnailGenerationCompleted>()) OnThumbnailGenerated(*done);
    // Other messages, the title view's closing among them, mean nothing here.
}

void StoryrailVideoTrackView::OnThumbnailGenerated(const Tesk::ThumbnailGenerationCompleted& message) {
    // A cookie the request list does not accept is ignored, without a repaint. The call comes
    // before the frame test so that a request that produced no frame is still reported to the
    // list.
    if (!mRequests.Complete(message.GetRequestCookie())) return;
    if (!message.GetFrame()) return;
    const double since = double(qelcore::utility::HighPrecisionTime::ConvertToNanos(
                             qelcore::utility::HighPrecisionTime::GetCurrentTime() - mLastPaintTime)) /
                         1e9;
    // Limits repaints while many thumbnails arrive: a completion soon after a paint is held back,
    // but the one that empties the list always repaints, so pictures that were held back still
    // appear.
    if (since >= kCompletionRepaintSeconds || mRequests.Empty()) {
        if (auto* owner = GetOwnerView()) owner->SetRefreshState(3);
        if (IsCreated()) Invalidate();
    }
}

void StoryrailVideoTrackView::SetPaintHighlight(bool on) {
    StoryrailGenericTrackView::SetPaintHighlight(on);
    // Restarts the pulse from full opacity on every call, even when the highlight was already on.
    mPulseStep = 0;
    // mPulseTimerOn mirrors the timer, so repeated calls neither start it twice nor remove one
    // that is not running.
    if (on && !mPulseTimerOn) {
        SetTimer(kPulseTimer, kPulseMilliseconds);
        mPulseTimerOn = true;
    } else if (!on && mPulseTimerOn) {
        RemoveTimer(kPulseTimer);
        mPulseTimerOn = false;
    }
    if (IsCreated()) Invalidate();
}

bool StoryrailVideoTrackView::TimerNotifySelf(int timerID) {
    if (timerID == kPulseTimer) {
        // The tick only asks for a repaint; the pulse step moves on in the painting code, and so
        // also with repaints that have another cause.
        Invalidate();
        return true;
    }
    return StoryrailGenericTrackView::TimerNotifySelf(timerID);
}

void StoryrailVideoTrackView::RefreshAfterScroll() {
    // Nothing to do unless a drag is under way with the title cell showing, since that cell's
    // place is worked out during painting and has to follow the scroll.
    if (!HasMouseEventHandler() || !GetMouseEventHandler()->IsDragActive() || !mTitleDropCellShown) return;
    if (auto model = GetCommonInfo()) model->ViewState().SetTitleDropShown(mTitleDropCellShown);
    if (IsCreated()) Redraw();
}

void StoryrailVideoTrackView::ShowTitleDropCell(bool show, bool force) {
    // During a drag the cell keeps its present state unless the caller forces the change.
    if (!force && HasMouseEventHandler() && GetMouseEventHandler()->IsDragActive()) return;
    if (show == mTitleDropCellShown) return;
    mTitleDropCellShown = show;
    if (auto model = GetCommonInfo()) model->ViewState().SetTitleDropShown(show);
    if (IsCreated()) Invalidate();
}

// Answers true only for a click on the arrow beside the box's picture, which opens the welcome
// menu. Any other click answers false and, outside a drag, also puts the title drop cell away.
bool StoryrailVideoTrackView::HandleGuidingBoxClick(const Point& point) {
    Rect c = GetGuidingBoxScreenRect();
    ScreenToClient(c);
    const Tuvex::Extent image = mGuidingBoxImages.Size();
    // Mirrors the arrow rect in PaintEndCells: the picture is centred in the box and the arrow
    // follows it after a gap of u5. A box at 700, 160 wide, with a picture 40 wide and u5 at 5
    // puts the arrow at 805.
    const Rect d(c.x + (c.width - image.width) / 2 + image.width + VideoSizes().u5, c.y + c.height / 2,
                 VideoSizes().u18, VideoSizes().u18);
    if (InsideRect(d, point)) {
        Point screen = point;
        ClientToScreen(screen);
        Tesk::ContextualControlLauncher::LaunchStoryrailWelcomeContextualControl(this, screen);
        return true;
    }
    if (!(HasMouseEventHandler() && GetMouseEventHandler()->IsDragActive()) && mTitleDropCellShown)
        ShowTitleDropCell(false, true);
    return false;
}

void StoryrailVideoTrackView::RefreshPart(const Rect& modelRect) {
    if (auto* owner = GetOwnerView()) owner->SetRefreshState(3);
    // The rect comes in model coordinates, so the scroll offset is taken off to invalidate the
    // right place on screen.
    if (IsCreated())
        InvalidateRect(Rect(ClampCoordinate(std::int64_t(modelRect.x) - ScrollPosition()), modelRect.y, modelRect.width,
                            modelRect.height));
}

// Sets the state of the part under the point to the given mode and returns the others to rest,
// repainting just those that changed. The point must be in model coordinates, like the item's
// rect. The answer says whether a part was hit; with activate set, a hit on certain badges also
// selects the clip and may open a view.
bool StoryrailVideoTrackView::HitTestItemPart(const Point& point, std::shared_ptr<StoryrailGenericTrackItem> item,
                                              StoryrailHitMode mode, std::int32_t& part, bool activate) {
    part = kItemPartNone;
    auto video = std::dynamic_pointer_cast<StoryrailVideoTrackItem>(item);
    if (!video || !IsClipItem(item)) return false;
    const auto model = GetCommonInfo();
    if (!model) return false;
    const Rect r = video->GetRect();
    // Every part lies inside the cell: a point outside leaves a cell at rest alone.
    const auto& st = video->PartStates();
    // If some part is still lit, the method goes on even for a point outside, because the loop
    // below is what puts that part back to rest.
    if (!InsideRect(r, point) && st.adjust == 0 && st.appliedEffects == 0 && st.trimmed == 0 && st.mt == 0 &&
        st.readyreel == 0 && st.dropDown == 0 && st.selectedTypeIcon == 0 && st.durationBox == 0)
        return false;
    std::int32_t textWidth = 0;
    // Cells narrower than u24 skip the formatting and measuring and are laid out with a text width
    // of zero.
    if (r.width >= VideoSizes().u24) {
        qelcore::utility::PlatformString text;
        StoryrailBackend::FormatItemTimeText(model->GetActiveSequence(), video->GetTrackItem(), text);
        textWidth = std::int32_t(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(3, 2)).StringWidth(text));
    }
    // The state pointers in these parts lead into the video item, so a write below is what
    // PaintClipOverlay reads at the next paint.
    const auto parts = internal::LayoutCellParts(*video, r, false, true, textWidth);
    const bool richTitle = Dravo::RichTitles::IsRichTitlesTrackItem(video->GetTrackItem());
    bool answer = false;
    for (const auto& p : parts) {
        // PaintClipOverlay draws no type icon on rich titles, so there is none to hit.
        if (p.kind == internal::CellPartKind::kTypeIcon && richTitle) continue;
        if (!p.state) continue;
        if (InsideRect(p.hit, point)) {
            // Repaints only on a change, so moving the mouse within one part does not redraw it
            // again and again.
            if (*p.state != std::int32_t(mode)) {
                *p.state = std::int32_t(mode);
                RefreshPart(p.hit);
            }
            // The part code is reported for hover alone; in other modes part stays kItemPartNone
            // even when the answer is true.
            if (mode == kHitModeHover) part = p.code;
            if (activate) {
                if (p.code == kItemPartAdjustmentsIcon) {
                    // Selected before the view is asked to open, so the clip is already the
                    // selection when the view appears.
                    SelectAlone(item);
                    PostOpenView(WSP::kAdjustPropertiesViewID);
                } else if (p.code == kItemPartAppliedEffectsIcon) {
                    SelectAlone(item);
                    PostOpenView(WSP::kAppliedEffectsViewID);
                } else if (p.code == kItemPartTrimwiseClipIcon) {
                    SelectAlone(item);
                }
            }
            answer = true;
            // A hit on the type icon ends the walk here, so parts listed after it keep their
            // state.
            if (p.kind == internal::CellPartKind::kTypeIcon) return true;
        } else if (*p.state != 0) {
            *p.state = 0;
            RefreshPart(p.hit);
        }
    }
    return answer;
}

Rect StoryrailVideoTrackView::ClipCellRect(std::size_t index, bool& found) const {
    found = false;
    const auto model = GetCommonInfo();
    const auto items = model ? model->GetVideoItems() : nullptr;
    if (!items) return {};
    std::size_t seen = 0;
    for (const auto& item : *items) {
        if (!IsClipItem(item)) continue;
        // The index counts clips from zero and passes over gaps: in a row of clip, gap, clip,
        // index 1 is the third item. An index past the last clip leaves found false.
        if (seen++ != index) continue;
        found = true;
        return item->GetRect();
    }
    return {};
}

// Gives the cell in model coordinates, without the scroll offset, unlike GetClipEdgeRect and
// GetTimeSpanRect; a missing clip yields an all-zero rect.
void StoryrailVideoTrackView::GetClipRect(Rect& out, std::size_t index) const {
    bool found = false;
    out = ClipCellRect(index, found);
    if (!found) out = Rect(0, 0, 0, 0);
}

bool StoryrailVideoTrackView::GetClipEdgeTime(BE::TickTime& out, std::size_t index, bool end) const {
    const auto model = GetCommonInfo();
    const auto items = model ? model->GetVideoItems() : nullptr;
    if (!items) return false;
    std::size_t seen = 0;
    for (const auto& item : *items) {
        if (!IsClipItem(item)) continue;
        if (seen++ != index) continue;
        // Written only when the clip exists; on a false answer the caller's value is unchanged.
        out = end ? item->PeekTrackItem()->GetEnd() : item->PeekTrackItem()->GetStart();
        return true;
    }
    return false;
}

bool StoryrailVideoTrackView::GetClipEdgeRect(Rect& out, std::size_t index, bool rightEdge) const {
    bool found = false;
    const Rect r = ClipCellRect(index, found);
    if (!found) return false;
    const std::int32_t u12 = ScaledSize(12, VideoSizes().scale);
    // Centres a strip on the chosen edge in view coordinates. At scale 1, a cell at 300, 200 wide,
    // scrolled by 100, has its right edge at 400; the strip starts at 388 and, being 24 wide, ends
    // at 412.
    const std::int64_t x = std::int64_t(r.x) - ScrollPosition() + (rightEdge ? r.width : 0) - u12;
    out = Rect(ClampCoordinate(x), r.y - 10, VideoSizes().u24, r.height + 20);
    const Rect client = ClientRect();
    // Touching the client area's border counts as visible here, whereas GetTimeSpanRect wants a
    // real overlap.
    return std::int64_t(out.x) <= std::int64_t(client.x) + client.width &&
           std::int64_t(client.x) <= std::int64_t(out.x) + out.width &&
           std::int64_t(out.y) <= std::int64_t(client.y) + client.height &&
           std::int64_t(client.y) <= std::int64_t(out.y) + out.height;
}

bool StoryrailVideoTrackView::GetTimeSpanRect(Rect& out, BE::TickTime a, BE::TickTime b) const {
    // The bounds may come in either order.
    if (b < a) std::swap(a, b);
    const auto model = GetCommonInfo();
    const auto items = model ? model->GetVideoItems() : nullptr;
    if (!items) return false;
    Rect united;
    bool any = false;
    for (const auto& item : *items) {
        if (!IsClipItem(item)) continue;
        const auto& t = item->PeekTrackItem();
        // A clip counts only if it lies wholly within the span, bounds included: for 5 s to 20 s,
        // a clip from 5 s to 12 s is taken and one from 18 s to 25 s is not.
        if (t->GetStart() < a || b < t->GetStart() || t->GetEnd() < a || b < t->GetEnd()) continue;
        const Rect r = item->GetRect();
        // The first clip seeds the union; starting from a default rect could draw it out towards
        // that rect's corner.
        if (!any) {
            united = r;
            any = true;
            continue;
        }
        const std::int64_t left = std::min(united.x, r.x), top = std::min(united.y, r.y);
        const std::int64_t right = std::max(std::int64_t(united.x) + united.width, std::int64_t(r.x) + r.width);
        const std::int64_t bottom = std::max(std::int64_t(united.y) + united.height, std::int64_t(r.y) + r.height);
        // The width comes from the outer edges: cells at 100, 50 wide, and at 200, 80 wide, join
        // into a rect at 100 that is 180 wide, gap included.
        united =
            Rect(std::int32_t(left), std::int32_t(top), ClampCoordinate(right - left), ClampCoordinate(bottom - top));
    }
    if (!any || united.width <= 0 || united.height <= 0) return false;
    out = Rect(ClampCoordinate(std::int64_t(united.x) - ScrollPosition()), united.y, united.width, united.height);
    const Rect client = ClientRect();
    // Only the horizontal overlap is tested. The result has already been written by now, so out
    // changes even when this answers false.
    return std::int64_t(out.x) < std::int64_t(client.x) + client.width && client.x < std::int64_t(out.x) + out.width;
}

void StoryrailVideoTrackView::PaintPulseFrame(Tuvex::DC& dc, const Rect& rect) {
    // Wrapped before use, so the step always indexes within the twelve opacities; after step 11
    // the pulse begins again at 0.
    if (mPulseStep >= 12) mPulseStep = 0;
    dc.FrameRect(rect, Tuvex::ColorManager::GetColor(Tuvex::kColor_CoachMarks), 5.0f, kPulseOpacity[mPulseStep]);
    ++mPulseStep;
}

void StoryrailVideoTrackView::PaintHighlight(Tuvex::DC& dc) {
    auto manager = GE::CoachMarksManager::Instance();
    const auto model = GetCommonInfo();
    if (!manager || !model) return;
    const std::uint32_t step = manager->GetWorkflowStepID();
    // The current guided step picks the frame to draw. Model rects are shifted into the view
    // either by the query called or in the case itself.
    const HighlightFrame frame = internal::ReactionAt(step).frame;
    Rect r;
    switch (frame) {
        case HighlightFrame::kUnselectedClips: {
            const auto items = model->GetVideoItems();
            const auto selection = GetSelectionHandler();
            // The sequence's own selection decides: items selected outside the
            // storyboard (a caption, music) stop the pulse too.
            const auto sequence = model->GetActiveSequence();
            const BE::Ref<BE::ITrackItemGroup> selected{sequence ? sequence->GetCurrentSelection() : nullptr};
            if (!items || items->empty() || !selection || (selected && selected->GetItemCount() != 0)) return;
            // All clips in one paint share a step, so it is wrapped before the loop and moved on
            // once after it; calling PaintPulseFrame for each clip would advance the pulse clip by
            // clip.
            if (mPulseStep >= 12) mPulseStep = 0;
            const Tuvex::Color color = Tuvex::ColorManager::GetColor(Tuvex::kColor_CoachMarks);
            for (const auto& item : *items) {
                if (!IsClipItem(item) || !IsRectVisible(item->GetRect()) || selection->IsTrackItemSelected(item))
                    continue;
                const Rect c = item->GetRect();
                // The frame stands 4 outside the cell on each side, so a cell 200 wide gets a
                // frame 208 wide.
                dc.FrameRect(
                    Rect(ClampCoordinate(std::int64_t(c.x) - ScrollPosition() - 4), c.y - 4, c.width + 8, c.height + 8),
                    color, 5.0f, kPulseOpacity[mPulseStep]);
            }
            ++mPulseStep;
            return;
        }
        case HighlightFrame::kRightEdge:
            // When the edge is out of view nothing is drawn and the pulse step stays where it is.
            if (GetClipEdgeRect(r, 0, true)) PaintPulseFrame(dc, r);
            return;
        case HighlightFrame::kLeftEdge:
            if (GetClipEdgeRect(r, 0, false)) PaintPulseFrame(dc, r);
            return;
        case HighlightFrame::kSpan:
            if (GetTimeSpanRect(r, mHighlightSpanStart, mHighlightSpanEnd)) PaintPulseFrame(dc, r);
            return;
        case HighlightFrame::kNone: return;
    }
}

}  // namespace StoryrailBay
