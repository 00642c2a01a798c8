// The storyboard view as the target of drags: which row a drag aims at, the
// frozen picture with the drop feedback on it, the cursor, and the hand-over
// of the decision and the drop to the mouse event handler.
#include <algorithm>
#include <limits>
#include <memory>

#include "ActiveModel.h"
#include "CoachMarks/CoachMarksManager.h"
#include "DragData.h"
#include "DroppedClips.h"
#include "GuidedEditState.h"
#include "GuidedStepReactions.h"
#include "Dravo/ClipKinds.h"
#include "StoryrailBay/StoryrailAudioTrackView.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailDVDMarkersView.h"
#include "StoryrailBay/StoryrailDrawing.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailTitleTrackView.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/DC.h"
#include "Tesk/Import.h"
#include "Tuvex/PlayerControl.h"
#include "Tuvex/Scale.h"
#include "Widgetry/VoskApplication.h"

namespace StoryrailBay {

namespace {

using internal::Model;
using internal::OffersAny;
using RowList = std::vector<std::shared_ptr<StoryrailGenericTrackView>>;

// The application state in which the storyboard takes no drags.
constexpr int kDragsRefusedState = 3;
// The frozen picture is composed piece by piece as feedback needs it, up to
// this many pieces; then whole.
constexpr std::size_t kDragBasePiecesBeforeWhole = 4;
// Farther than this from every candidate row, a drag aims at none.
constexpr std::uint32_t kFarFromRows = 10000;  // not-an-id: pixels

// The outside data the storyboard opens a gesture for, in the order tested.
constexpr std::string_view kOutsideDragTypes[] = {
    Tuvex::kDataTypeName_Files,
    Tuvex::kDataTypeName_MasterClipVector,
    Tuvex::kDataTypeName_Transition,
    Tuvex::kDataTypeName_FilterPresetVector,
    Tuvex::kDataTypeName_FilterVector,
    Tuvex::kDataTypeName_MovieLooksFilterPreset,
    Tuvex::kDataTypeName_TitleTemplateSelection,
    Tuvex::kDataTypeName_OnlineTitleTemplateSelection,
    Tuvex::kDataTypeName_RichTitleTemplateSelection,
    Tuvex::kDataTypeName_OnlineRichTitleTemplateSelection,
    Tuvex::kDataTypeName_ClipArtSelection,
    Tuvex::kDataTypeName_OnlineClipArtSelection,
    Tuvex::kDataTypeName_EmbeddedYqAssets,
    Tuvex::kDataTypeName_SortavelItemsSelection,
};

bool IsItemDragAction(std::int32_t action) { return action == kDragActionItem || action == kDragActionItemModified; }
bool IsOutsideDragAction(std::int32_t action) {
    return action == kDragActionOutside || action == kDragActionOutsideEffect;
}

std::uint32_t GuidedStep() { return internal::ActiveGuidedEditStep().value_or(0); }

// Whether some clip of the list the item points at has video.
bool SomeClipHasVideo(const Tuvex::DataObject& data, std::string_view type) {
    const auto* clips = internal::ReadPointer<const internal::MasterClipList>(data, type);
    if (!clips) return false;
    for (const auto& clip : *clips)
        if (clip && clip->HasMediaType(BE::kMediaType_Video)) return true;
    return false;
}

// Makes the drag surface one of the view's size and scale, keeping the one
// there if it already is (a new one of the view's size is a large
// allocation, and every drag over the storyboard wants one); true when the
// surface is new.
bool KeepDragSurface(std::unique_ptr<Tuvex::DC>& dc, const Rect& client) {
    const float scale = float(Tuvex::GetScaleFactor());
    if (dc && dc->IsValid() && dc->GetSize() == Tuvex::Extent(client.width, client.height) && dc->GetScale() == scale)
        return false;
    // The old surface goes first: two of them never live at once.
    dc.reset();
    dc = std::make_unique<Tuvex::DC>(client.width, client.height, scale);
    return true;
}

bool IsTitleLike(const std::shared_ptr<StoryrailGenericTrackItem>& item) {
    const auto trackItem = item ? item->GetTrackItem() : nullptr;
    return trackItem &&
           (StoryrailBackend::HasMediaInterface(trackItem) || Dravo::RichTitles::IsRichTitlesTrackItem(trackItem));
}

}  // namespace

bool StoryrailView::AreDraggedFilesAudioOnly(const Tuvex::DataObject& data) const {
    if (mDraggedFilesAudioOnly) return *mDraggedFilesAudioOnly;
    return data.IsDataAvailable(Tuvex::kDataTypeName_Files) &&
           StoryrailBackend::AreAudioFileNames(Tesk::GetAllPossiblePaths(data.GetFiles())) == 0;
}

std::shared_ptr<StoryrailGenericTrackView> StoryrailView::FindDropTargetRow(const Tuvex::DataObject& data,
                                                                            const Point& point,
                                                                            std::int32_t draggedRowKind) const {
    if (internal::IsForeignPointerDrag(data)) return nullptr;
    const auto video = GetRowView(kRowVideo), title = GetRowView(kRowTitle), audio = GetRowView(kRowAudio);
    RowList rows;
    const auto has = [&](std::string_view type) { return data.IsDataAvailable(type); };
    if (has(Tuvex::kDataTypeName_Files)) {
        rows = {audio};
        if (!AreDraggedFilesAudioOnly(data)) rows.push_back(video);
    } else if (has(Tuvex::kDataTypeName_MasterClipVector) &&
               (has(Tuvex::kDataTypeName_TunewellScores) || has(Tuvex::kDataTypeName_OnlineTunewellScoreSelection))) {
        rows = {audio};
    } else if (has(Tuvex::kDataTypeName_MasterClipVector) || has(Tuvex::kDataTypeName_SortavelItemsSelection)) {
        rows = {audio};
        const auto type = has(Tuvex::kDataTypeName_MasterClipVector) ? Tuvex::kDataTypeName_MasterClipVector
                                                                      : Tuvex::kDataTypeName_SortavelItemsSelection;
        if (SomeClipHasVideo(data, type)) rows.push_back(video);
    } else if (has(Tuvex::kDataTypeName_Transition)) {
        rows = {video};
    } else if (OffersAny(data, internal::kEffectDataTypes) || OffersAny(data, internal::kTitleTemplateDataTypes)) {
        rows = {video, title};
    } else if (has(Tuvex::kDataTypeName_ClipArtSelection) || has(Tuvex::kDataTypeName_OnlineClipArtSelection)) {
        rows = {video};
    } else if (has(Tuvex::kDataTypeName_TrackItemSelection)) {
        if (draggedRowKind == kRowTitle) {
            rows = {title, video};
        } else if (draggedRowKind == kRowAudio) {
            rows = {audio};
        } else if (draggedRowKind == kRowVideo) {
            rows = {video};
            const auto selection = GetSelectionHandler();
            const auto selected = selection ? selection->GetSelectedItemsOfKind(kRowVideo) : nullptr;
            bool allTitles = true;
            if (selected)
                for (const auto& item : *selected) allTitles &= IsTitleLike(item);
            if (allTitles) rows.push_back(title);
        }
    } else if (has(Tuvex::kDataTypeName_EmbeddedYqAssets)) {
        rows = {audio};
        if (!internal::AreCatalogueAssetsAudioOnly(data)) rows.push_back(video);
    }
    return PickNearestRow(point, rows);
}

std::shared_ptr<StoryrailGenericTrackView> StoryrailView::PickNearestRow(const Point& point, const RowList& rows) const {
    std::shared_ptr<StoryrailGenericTrackView> best;
    std::uint32_t bestDistance = kFarFromRows;
    for (const auto& row : rows) {
        if (!row) continue;
        const Rect r = row->ClientRect(true);
        // Inside, 0; above or below, the distance to the nearer edge, whether
        // or not the point lies beside the row; beside it at its own height
        // (left or right of every row) counts as unreachable.
        const bool inside = r.width > 0 && r.height > 0 && point.x >= r.x && point.x < std::int64_t(r.x) + r.width &&
                            point.y >= r.y && point.y < std::int64_t(r.y) + r.height;
        const std::int64_t d = inside            ? 0
                               : point.y < r.y ? std::int64_t(r.y) - point.y
                                               : std::int64_t(point.y) - r.y - r.height;
        const std::uint32_t distance =
            d < 0 ? std::numeric_limits<std::uint32_t>::max()
                  : std::uint32_t(std::min<std::int64_t>(d, std::numeric_limits<std::uint32_t>::max()));
        if (distance < bestDistance) {
            best = row;
            bestDistance = distance;
        }
    }
    return best;
}

void StoryrailView::ComposeDragBase(std::unique_ptr<Tuvex::DC>& dc) {
    const Rect r = ClientRect();
    dc = std::make_unique<Tuvex::DC>(r.width, r.height, float(Tuvex::GetScaleFactor()));
    ComposeDragBase(*dc, r);
}

void StoryrailView::ComposeDragBase(Tuvex::DC& dc, const Rect& area) {
    const Rect r = ClientRect();
    const float scale = float(Tuvex::GetScaleFactor());
    // Everything below is drawn within the area, over nothing: the pixels
    // are those of the whole picture there, whatever the context held.
    dc.Save();
    dc.ClipRect(area);
    dc.Clear();
    PaintBody(dc);
    const Rect strip = Model()->GetMarkerStripRect();
    const bool stripShown = mDiscMarkerStrip && r.width > 0 && strip.height > 0 &&
                            !area.Intersect(Rect(r.x, strip.y, r.width, strip.height)).IsEmpty();
    if (stripShown) {
        Tuvex::DC t(r.width, strip.height, scale);
        mDiscMarkerStrip->PaintBackground(t);
        dc.BitBlt(r.x, strip.y, r.width, strip.height, t, 0, 0, 1.0f);
    }
    const auto& handler = GetMouseEventHandler();
    const bool dim = IsItemDragAction(handler->GetDragRecord().dragAction);
    // Each row paints straight into the picture, moved to its place and held
    // within it: the same pixels as a row-sized picture laid over the body,
    // without making, filling and copying one per row and pass. A row outside
    // the area paints nothing.
    const auto blitRow = [&](RowKind kind, const auto& paint) {
        const auto row = GetRowView(kind);
        if (!row) return;
        const Rect q = row->ClientRect(true);
        if (q.width <= 0 || q.height <= 0 || q.Intersect(area).IsEmpty()) return;
        if (row->IsDoubleBuffered()) {
            // A row the platform paints through an off-screen of its own is
            // composed the same way: drawn at its own origin, then copied into
            // place. Drawn straight at its place, the smoothed edges of its
            // scaled pictures come out a shade apart at a fractional view
            // scale, and the feedback's old areas would not match the row.
            KeepDragSurface(mDragRow, Rect(0, 0, q.width, q.height));
            Tuvex::DC& t = *mDragRow;
            t.Save();
            t.ClipRect(area.Offset(-q.x, -q.y));
            t.Clear();
            paint(*row, t);
            t.Restore();
            dc.BitBlt(q.x, q.y, q.width, q.height, t, 0, 0, 1.0f);
            return;
        }
        dc.Save();
        dc.Translate(q.x, q.y);
        dc.ClipRect(Rect(0, 0, q.width, q.height));
        paint(*row, dc);
        dc.Restore();
    };
    for (const RowKind kind : {kRowVideo, kRowTitle, kRowAudio})
        blitRow(kind, [&](StoryrailGenericTrackView& row, Tuvex::DC& t) { row.PaintItems(t, true, false, false, dim); });
    PaintCurrentTimeIndicator(dc);
    if (stripShown) {
        Tuvex::DC t(r.width, strip.height, scale);
        mDiscMarkerStrip->PaintCurrentTimeThumb(t);
        dc.BitBlt(r.x, strip.y, r.width, strip.height, t, 0, 0, 1.0f);
    }
    for (const RowKind kind : {kRowVideo, kRowTitle, kRowAudio})
        blitRow(kind, [&](StoryrailGenericTrackView& row, Tuvex::DC& t) { row.PaintCurrentTimeLine(t); });
    dc.Restore();
}

const Tuvex::DC& StoryrailView::DragBase(const Rect& area) {
    const Rect client = ClientRect();
    if (KeepDragSurface(mDragBase, client)) mDragBaseAreas.clear();
    const Rect wanted = area.Intersect(client);
    const auto holds = [&](const Rect& done) { return done.Intersect(wanted) == wanted; };
    if (wanted.IsEmpty() || std::any_of(mDragBaseAreas.begin(), mDragBaseAreas.end(), holds)) return *mDragBase;
    // A drag that wanders over the storyboard asks for area after area:
    // after a few, the whole picture costs less than more pieces.
    if (mDragBaseAreas.size() < kDragBasePiecesBeforeWhole) {
        ComposeDragBase(*mDragBase, wanted);
        mDragBaseAreas.push_back(wanted);
    } else {
        ComposeDragBase(*mDragBase, client);
        mDragBaseAreas = {client};
    }
    return *mDragBase;
}

// The surfaces stay for the next drag; only what they hold is forgotten,
// and nothing is read from them before it is composed again.
void StoryrailView::DropDragBase() {
    mDragBaseAreas.clear();
    mFrameFeedback = {};
}

void StoryrailView::ReleaseDragSurfaces() {
    mDragBase.reset();
    mDragRow.reset();
    mDragFrame.reset();
    DropDragBase();
}

std::int32_t StoryrailView::DragEnterSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods,
                                          const Point& point) {
    auto* app = Tuvex::VoskApplication::Instance();
    if (app) app->NotifyStoryboardDragEntered();
    Tuvex::PlayerControl::StopAllPlayers();
    if (app && app->GetInteractionState() == kDragsRefusedState) return Tuvex::kDropEffectNone;
    // A foreign program's addresses are never read: its drag is refused whole.
    if (internal::IsForeignPointerDrag(data)) return Tuvex::kDropEffectNone;
    mDraggedFilesAudioOnly.reset();
    mDraggedFilesAudioOnly = AreDraggedFilesAudioOnly(data);
    const Point cp = Model()->ViewToContentPoint(point);
    // The frozen picture is composed when feedback first needs it: a drag
    // that is refused everywhere never pays for it.
    DropDragBase();
    const auto handler = GetMouseEventHandler();
    if (handler->IsDragActive()) {
        const auto& record = handler->GetDragRecord();
        if (IsItemDragAction(record.dragAction)) {
            const Rect r = ClientRect();
            const float scale = float(Tuvex::GetScaleFactor());
            mDragImage = std::make_unique<Tuvex::DC>(r.width, r.height, scale);
            const auto selection = GetSelectionHandler();
            for (const RowKind kind : {kRowVideo, kRowTitle, kRowAudio}) {
                const auto row = GetRowView(kind);
                if (!row || !selection || !selection->HasSelectedItemsOfKind(kind)) continue;
                std::unique_ptr<Tuvex::DC> picture;
                row->PaintSelectionImage(picture);
                if (!picture || !picture->IsValid()) continue;
                const Rect q = row->ClientRect(true);
                mDragImage->BitBlt(q.x, q.y, q.width, q.height, *picture, 0, 0, kDraggedItemsOpacity);
            }
            if (const auto start = GetRowView(RowKind(record.rowKind)); start && mReorderBitmap.IsValid()) {
                const std::int32_t side = std::int32_t(10 * Tuvex::GetViewScaleFactor());
                const Point at(ToViewX(record.pressX), start->ClientRect(true).y + record.pressY);
                mDragImage->DrawImage(mReorderBitmap, at.x, at.y, side, side, 1.0f);
            }
        }
    } else if (OffersAny(data, kOutsideDragTypes)) {
        const auto row = FindRowViewAt(cp);
        StoryrailItemDragRecord record;
        record.dragAction = OffersAny(data, internal::kEffectDataTypes) ? kDragActionOutsideEffect : kDragActionOutside;
        if (row) {
            record.pressX = cp.x;
            record.pressY = cp.y - row->ClientRect(true).y;
            record.rowKind = row->GetRowKind();
        }
        handler->BeginDrag(record);
    }
    return DragOverSelf(data, mods, point);
}

std::int32_t StoryrailView::DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods, const Point& point) {
    const std::uint32_t step = GuidedStep();
    if (internal::ReactsAt(step, internal::kRefuseDrops)) {
        Tuvex::Cursor::Set(Tuvex::Cursor::kMoveCopyNo);
        return Tuvex::kDropEffectNone;
    }
    const auto model = Model();
    const Point cp = model->ViewToContentPoint(point);
    const auto handler = GetMouseEventHandler();
    const auto record = handler->GetDragRecord();
    std::shared_ptr<StoryrailGenericTrackView> target;
    if (IsItemDragAction(record.dragAction)) {
        target = FindDropTargetRow(data, point, record.rowKind);
    } else if (IsOutsideDragAction(record.dragAction)) {
        target = FindDropTargetRow(data, point, kRowKindNone);
        if (target && target->GetRowKind() != kRowVideo && internal::ReactsAt(step, internal::kOutsideDropsOnVideoOnly)) {
            Tuvex::Cursor::Set(Tuvex::Cursor::kDirectSelectNo);
            return Tuvex::kDropEffectNone;
        }
    }
    if (!target) {
        mDragCursorShown = false;
        Tuvex::Cursor::Set(Tuvex::Cursor::kMoveCopyNo);
        return Tuvex::kDropEffectNone;
    }
    const Rect client = ClientRect();
    if (model->UpdateAutoScroll(point.x, client.width)) DropDragBase();

    const Rect targetRect = target->ClientRect(true);
    const auto result =
        handler->OnDragOver({target->GetRowKind(), cp.x, cp.y - targetRect.y}, data, mods);
    const Rect marker(model->ContentToViewRect(
        Rect(result.rect.x, result.rect.y + targetRect.y, result.rect.width, result.rect.height)));
    Rect feedback;
    const Tuvex::DC* frame = nullptr;
    if (result.resultCode == 1) {
        const DropFeedback planned = PlanDropFeedback(data, *target, marker);
        KeepDragSurface(mDragFrame, client);
        // The window is given the old feedback's area and the new one's:
        // the frame holds the frozen picture there before the new feedback
        // is drawn on it.
        for (const Rect& area : {mFrameFeedback, mLastFeedback, planned.area}) {
            const Rect r = area.Intersect(client);
            if (!r.IsEmpty()) mDragFrame->BitBlt(r.x, r.y, r.width, r.height, DragBase(r), r.x, r.y, 1.0f);
        }
        PaintDropFeedback(*mDragFrame, planned);
        feedback = planned.area;
        mFrameFeedback = feedback;
        frame = mDragFrame.get();
        if (IsOutsideDragAction(record.dragAction)) {
            mDragCursorShown = false;
            Tuvex::Cursor::Set(Tuvex::Cursor::kTuvexInsert);
        } else if (!mDragCursorShown) {
            if (const auto start = GetRowView(RowKind(record.rowKind)); start && mDragImage) {
                const Point down = start->GetMouseDownPoint();
                DisplayDragCursorImage(*mDragImage, ToViewX(down.x), start->ClientRect(true).y + down.y);
                ++mDragCursorImageCount;
            }
            mDragCursorShown = true;
        }
    } else if (result.resultCode == 0) {
        mDragCursorShown = false;
        Tuvex::Cursor::Set(Tuvex::Cursor::kMoveCopyNo);
    }
    PresentDragFrame(frame, feedback);
    return result.resultCode;
}

// Only what changed reaches the window: the old feedback's area (back to the
// frozen picture) and the new one's, each on its own, so that nothing between
// them need be composed.
void StoryrailView::PresentDragFrame(const Tuvex::DC* frame, const Rect& feedback) {
    const Rect old = mLastFeedback;
    mLastFeedback = feedback;
    const auto window = GetDC();
    if (!window) return;
    const Rect client = ClientRect();
    for (const Rect& changed : {old, feedback}) {
        const Rect area = changed.Intersect(client);
        if (area.IsEmpty()) continue;
        const Tuvex::DC& source = frame ? *frame : DragBase(area);
        window->BitBlt(area.x, area.y, area.width, area.height, source, area.x, area.y, 1.0f);
    }
}

StoryrailView::DropFeedback StoryrailView::PlanDropFeedback(const Tuvex::DataObject& data,
                                                            const StoryrailGenericTrackView& target,
                                                            const Rect& marker) {
    const bool transition = data.IsDataAvailable(Tuvex::kDataTypeName_Transition);
    const bool effect = !transition && OffersAny(data, internal::kEffectDataTypes);
    const bool music = !transition && !effect && target.GetRowKind() == kRowAudio;
    // The highlight frame reaches a little outside the rectangle it marks.
    const std::int32_t margin = std::int32_t(4 * Tuvex::GetViewScaleFactor()) + 2;
    const auto grown = [&](const Rect& r) { return Rect(r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin); };
    const Rect targetRect = target.ClientRect(true);
    const auto model = Model();
    DropFeedback planned;
    if (effect && target.GetRowKind() == kRowVideo) {
        planned.kind = DropFeedback::Kind::kActiveHighlights;
        qelmediatypes::TickTime t = qelmediatypes::kTime_Zero;
        model->GetInsertionMarkerRect(model->ViewToContentPoint({marker.x + marker.width / 2, marker.y - targetRect.y + marker.height / 2}), t, false, true, false);
        const auto selection = GetSelectionHandler();
        const auto selectedList = selection ? selection->GetSelectedItemsOfKind(kRowVideo) : nullptr;
        const std::vector<std::shared_ptr<StoryrailGenericTrackItem>> none;
        const auto& selected = selectedList ? *selectedList : none;
        bool overSelection = false;
        for (const auto& item : selected) {
            const auto trackItem = item ? item->GetTrackItem() : nullptr;
            overSelection |= trackItem && trackItem->GetStart() <= t && t < trackItem->GetEnd();
        }
        if (overSelection) {
            for (const auto& item : selected) {
                if (!item) continue;
                const Rect r = item->GetRect();
                const Rect v = model->ContentToViewRect(Rect(r.x, r.y + targetRect.y, r.width, r.height));
                planned.marks.push_back(v);
                planned.area = planned.area.Union(grown(v));
            }
            return planned;
        }
        planned.marks = {marker};
        planned.area = grown(marker);
        return planned;
    }
    if (effect) {
        planned.kind = DropFeedback::Kind::kActiveHighlights;
        planned.marks = {marker};
        planned.area = grown(marker);
        return planned;
    }
    if (music) {
        const float s = float(Tuvex::GetViewScaleFactor());
        const std::int32_t five = std::int32_t(5 * s), two = std::int32_t(2 * s);
        const Rect client = ClientRect();
        planned.kind = DropFeedback::Kind::kMusicZone;
        planned.marks = {Rect(client.x + five, marker.y + two, client.width - 2 * five, marker.height - 2 * two)};
        // The zone's veil darkens the whole frame, not only the audio band:
        // all of it is restored from the frozen picture afterwards.
        planned.area = client;
        return planned;
    }
    planned.transition = transition;
    planned.marks = {marker};
    planned.area = grown(marker);
    return planned;
}

void StoryrailView::PaintDropFeedback(Tuvex::DC& frame, const DropFeedback& feedback) {
    switch (feedback.kind) {
        case DropFeedback::Kind::kActiveHighlights:
            for (const Rect& mark : feedback.marks) PaintDropHighlight(frame, mark, true, false);
            break;
        case DropFeedback::Kind::kMusicZone:
            Model()->SetDragOverActive(true);
            PaintMusicDropZone(frame, feedback.marks.front(), ClientRect());
            break;
        case DropFeedback::Kind::kHighlight:
            PaintDropHighlight(frame, feedback.marks.front(), false, feedback.transition);
            break;
    }
}

void StoryrailView::DragLeaveSelf() {
    const auto model = Model();
    const auto handler = GetMouseEventHandler();
    if (handler->IsDragActive()) {
        if (IsItemDragAction(handler->GetDragRecord().dragAction)) {
            if (model->IsInAutoScrollMode()) model->UpdateAutoScroll(1, 1);
            const auto sequence = model->GetActiveSequence();
            StoryrailEditOccurringInfo info;
            StoryrailBackend::FillEditOccurringInfo(sequence, 2, BE::kMediaType_Any, 0, nullptr, info);
            StoryrailBackend::BroadcastMoveEditOccurring(sequence, info, false, false);
            DestroyEditOccurringInfo(info);
        } else {
            if (model->IsInAutoScrollMode()) model->StopAutoScroll();
            handler->ShowItemContextMenu({kRowKindNone, -1, -1, true, -1, -1});
        }
    }
    EndDragFeedback();
}

bool StoryrailView::DropSelf(const Tuvex::DataObject& data, std::int32_t, const Point& point) {
    const auto model = Model();
    if (model->IsInAutoScrollMode()) model->StopAutoScroll();
    const Point cp = model->ViewToContentPoint(point);
    const auto handler = GetMouseEventHandler();
    const auto record = handler->GetDragRecord();
    std::shared_ptr<StoryrailGenericTrackView> target;
    if (IsItemDragAction(record.dragAction))
        target = FindDropTargetRow(data, point, record.rowKind);
    else if (IsOutsideDragAction(record.dragAction))
        target = FindDropTargetRow(data, point, kRowKindNone);
    if (target) {
        const Rect r = target->ClientRect(true);
        const std::int32_t middle = r.y + r.height / 2;
        mLastDropPoint = Point(point.x, middle);
        Point screen(point.x, middle);
        ClientToScreen(screen);
        handler->OnDrop({target->GetRowKind(), cp.x, middle - r.y, false, screen.x, screen.y}, data);
    } else if (handler->IsDragActive() && !IsItemDragAction(record.dragAction)) {
        // No row took it: the outside gesture ends here all the same.
        handler->ShowItemContextMenu({kRowKindNone, -1, -1, true, -1, -1});
    }
    EndDragFeedback();
    return true;
}

void StoryrailView::EndDragFeedback() {
    mDragCursorShown = false;
    mDraggedFilesAudioOnly.reset();
    mLastFeedback = {};
    DropDragBase();
    // The drag's picture goes with the drag (an empty paint context kept in
    // its place held the drawing library's memory from one drag to the next).
    mDragImage.reset();
    Model()->SetDragOverActive(false);
    SetRefreshState(3);
    Invalidate();
}

}  // namespace StoryrailBay
