/*
 * Builds and runs a container view holding three track rows and a disc marker strip, placed at
 * rectangles that the shared model supplies. The children are constructed with the view but
 * created on screen only in FinishCreateSelf, and only when there is an active sequence, so later
 * code tests IsCreated before it lays them out or forwards sequence events to the strip. While
 * created, the view is joined to message stations, and ListenToMessage turns incoming messages
 * into handler calls that change the model, the sequence or the rows. Handlers that alter what is
 * drawn usually end in FullRefresh. The player is attached when a sequence opens and detached when
 * it closes.
 */
#include "StoryrailBay/StoryrailView.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "BE/IAction.h"
#include "BE/ISelection.h"
#include "BE/ITrackItemTiming.h"
#include "CoachMarks/RefreshState.h"
#include "Dravo/BarMessages.h"
#include "Dravo/Dravo.h"
#include "Dravo/EditMessages.h"
#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "Dravo/ToolMessages.h"
#include "Dravo/TrimActions.h"
#include "Localize.h"
#include "StoryrailBay/StoryrailAudioTrackView.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailDVDMarkersView.h"
#include "StoryrailBay/StoryrailMessages.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailResources.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailTitleTrackView.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "Tesk/ViewMessages.h"
#include "Tuvex/Color.h"
#include "Tuvex/Commander.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ShortcutManager.h"
#include "Tuvex/ToolTipWindow.h"
#include "Varn/PlayerMessages.h"
#include "Workspace/CommandIDs.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/debug/DebugDatabase.h"
#include "qelcore/messaging/Messaging.h"
#include "qelui/utility/ModKeys.h"
#include "ActiveModel.h"

namespace StoryrailBay {

using internal::Model;

namespace {

using internal::Localize;
using qelcore::utility::ImmutableString;

// The count under this key lives in the debug database as text, so ParseCounter has to read it
// back before it can be compared.
constexpr char kRemoveFadesKey[] = "ShowRemoveFadesForDurationChange";
// The remove-fades tip is shown while the stored count is at most this.
constexpr std::int64_t kRemoveFadesShownUpTo = 3;
constexpr std::int32_t kRemoveFadesTipMilliseconds = 4500;  // not-an-id: a duration

constexpr char kAudioGuidingText[] = "$$$/StoryrailBay/StoryrailAudioTrackView/GuidedTrackText=Drop Audio Clips";
constexpr char kTitleGuidingText[] = "$$$/StoryrailBay/StoryrailTitleTrackView/GuidedTrackText=Drop Title";

// Built on first use, so nothing depends on the order in which static objects are initialised.
// Joining and leaving the station both go through this one object.
const ImmutableString& StoryrailStation() {
    static const ImmutableString station(kStoryrailStation);
    return station;
}

// The stations the view listens on while it is created, in the order joined.
const ImmutableString* const kViewStations[] = {
    &Dravo::kStation_TitlerItemActivation, &Dravo::kStation_TitleTrackChanges, &Dravo::kStation_TransitionApplied,
    &Dravo::kStation_TransitionPropsSaved, &Dravo::kStation_TitleViewClose,    &Dravo::Trimwise::kStation_Trimwise,
};

// Reaches the items by asking the selection for its group interface. The result is empty without a
// sequence, and also when the selection has no such interface. Callers still have to check each
// item for null.
std::vector<BE::Ref<BE::ITrackItem>> SelectedItems(const BE::Ref<BE::ISequence>& sequence) {
    if (!sequence) return {};
    const auto selection = sequence->GetCurrentSelection();
    const BE::Ref<BE::ITrackItemGroup> group{selection};
    return group ? group->GetAllItems() : std::vector<BE::Ref<BE::ITrackItem>>{};
}

// The stored count of the remove-fades tip: a decimal integer, 0 when it does
// not read as one, the largest value when it is too large to hold.
std::int64_t ParseCounter(const std::string& text) {
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // On overflow from_chars leaves n untouched, so the limit is picked from the sign in the text:
    // twenty nines give the largest value, the same with a leading minus the smallest.
    if (error == std::errc::result_out_of_range)
        return text.starts_with('-') ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    // Text that does not start with a number, such as an empty string or "abc", ends here. Leading
    // spaces are not skipped by from_chars either, so " 3" also gives 0.
    if (error != std::errc()) return 0;
    return n;
}

}  // namespace

// Both drawing surfaces start at zero size, so the pointers are valid before the real bounds are
// known. FinishCreateSelf and SetBoundsSelf replace the offscreen one with a surface of the view's
// size.
StoryrailView::StoryrailView(Tuvex::ViewBase* parent)
    : Tuvex::SubView(parent),
      mDragImage(std::make_unique<Tuvex::DC>(0, 0, 1.0f)),
      mOffscreen(std::make_unique<Tuvex::DC>(0, 0, 1.0f)) {
    SetName("StoryrailView");
    // The rows and the strip exist from here until the destructor, whether or not they are ever
    // created on screen. That is why handlers can call mVideoRow without a null check.
    mVideoRow = std::make_shared<StoryrailVideoTrackView>(this);
    mAudioRow = std::make_shared<StoryrailAudioTrackView>(this);
    mTitleRow = std::make_shared<StoryrailTitleTrackView>(this);
    mDiscMarkerStrip = std::make_shared<StoryrailDVDMarkersView>(this);
    mVideoRow->SetOwnerView(this);
    mAudioRow->SetOwnerView(this);
    mTitleRow->SetOwnerView(this);
    mDiscMarkerStrip->SetOwnerView(this);
    mReorderBitmap = Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string("E_reorder_cursor.png"));
}

// Listeners go first and the player next, so neither is still connected to the view while the
// children are being released. RemoveListeners does nothing here if DestroySelf has already run.
StoryrailView::~StoryrailView() {
    RemoveListeners();
    AttachToPlayer(nullptr);
    mVideoRow.reset();
    mAudioRow.reset();
    mTitleRow.reset();
    mDiscMarkerStrip.reset();
}

void StoryrailView::NowOnDuty() {
    if (auto* shortcuts = Tuvex::ShortcutManager::Instance()) shortcuts->SetActiveContext("storyrail", false);
}

void StoryrailView::AddListeners() {
    // The flag makes a second call harmless: joining twice would otherwise register the view twice
    // against a single removal.
    if (mListening) return;
    for (const auto* station : kViewStations) qelcore::messaging::AddListener(*station, this);
    qelcore::messaging::AddListener(StoryrailStation(), this);
    mListening = true;
}

void StoryrailView::RemoveListeners() {
    if (!mListening) return;
    // Leaves the stations this view joined, and only if it joined them, so a view that was created
    // without a sequence can pass through here as well.
    qelcore::messaging::RemoveListener(StoryrailStation(), this);
    for (const auto* station : kViewStations) qelcore::messaging::RemoveListener(*station, this);
    mListening = false;
}

// Sets the view up in a fixed order: refresh state, listeners, then each child created, given its
// guiding text or command, and shown. The order of the children's Create calls follows the strip,
// video, audio and title rows.
void StoryrailView::FinishCreateSelf(const Rect& bounds) {
    EnableDoubleBuffering(true, true);
    SetRefreshState(3);
    const auto model = Model();
    // Without a sequence there is nothing to show: no listener, no child.
    // The editor starts so when no project is open, which is no fault.
    const auto sequence = model->GetActiveSequence();
    // Leaving here keeps the zero-size offscreen surface from the constructor until SetBoundsSelf
    // makes a proper one.
    if (!sequence) return;
    AddListeners();
    model->EnsureVideoTracks(sequence);
    // The model decides only the vertical place and height of a child. Its left edge and width
    // come from the view: a model rectangle with x 0 and width 500 becomes x 10 and width 800 in
    // bounds that start at 10 and are 800 wide.
    auto withBounds = [&](Rect r) {
        r.x = bounds.x;
        r.width = bounds.width;
        return r;
    };
    mDiscMarkerStrip->Create(this, withBounds(model->GetMarkerStripRect()));
    mDiscMarkerStrip->Show();
    mVideoRow->Create(this, withBounds(model->GetVideoRowRect()));
    mVideoRow->SetGuidingCommand(WSP::kCmdAddMedia);
    mVideoRow->Show();
    mAudioRow->Create(this, withBounds(model->GetAudioRowRect()));
    mAudioRow->SetGuidingText(true, Localize(kAudioGuidingText));
    mAudioRow->SetGuidingCommand(kMusicPanelCommand);
    mAudioRow->Show();
    mTitleRow->Create(this, withBounds(model->GetTitleRowRect()));
    mTitleRow->SetGuidingText(true, Localize(kTitleGuidingText));
    mTitleRow->SetGuidingCommand(kTitlesPanelCommand);
    mTitleRow->Show();
    // The expert-edit button shows from the start when read-only captions are there already.
    RelayoutTitleTrackView();
    WantsDragAndDropEvents(true);
    mOffscreen = std::make_unique<Tuvex::DC>(bounds.width, bounds.height, float(Tuvex::GetScaleFactor()));
}

// Takes the children off screen but keeps the objects, which the destructor releases. Children
// that were never created are skipped, as happens when the view was set up without a sequence.
void StoryrailView::DestroySelf() {
    // The element type is spelled out because the four pointers have different static types, from
    // which no common list type could be deduced.
    for (Tuvex::ViewBase* child : std::initializer_list<Tuvex::ViewBase*>{mVideoRow.get(), mAudioRow.get(),
                                                                           mTitleRow.get(), mDiscMarkerStrip.get()})
        if (child && child->IsCreated()) child->Destroy();
    SetRefreshState(0);
    RemoveListeners();
    ReleaseDragSurfaces();
}

void StoryrailView::SetBoundsSelf(const Rect& bounds) {
    const auto model = Model();
    // Until the model is ready only the surfaces and the refresh state are updated, and the
    // children keep their old places.
    if (model->IsReady()) {
        auto place = [&](Tuvex::ViewBase* child, Rect r) {
            r.x = bounds.x;
            r.width = bounds.width;
            if (child && child->IsCreated()) child->SetPositionAndSize(r);
        };
        place(mDiscMarkerStrip.get(), model->GetMarkerStripRect());
        place(mVideoRow.get(), model->GetVideoRowRect());
        place(mAudioRow.get(), model->GetAudioRowRect());
        place(mTitleRow.get(), model->GetTitleRowRect());
        if (const auto player = model->GetPlayer()) {
            // The old position has to be read before the current time is stored. Both places are
            // then invalidated: the old one to erase the marker, the new one to draw it.
            const std::int32_t oldX = model->GetCurrentTimeX();
            model->ViewState().SetCurrentTime(player->GetCurrentPosition());
            InvalidateTimeMarkerAt(oldX);
            InvalidateTimeMarkerAt(model->GetCurrentTimeX());
        }
        RelayoutTitleTrackView();
    }
    mOffscreen = std::make_unique<Tuvex::DC>(bounds.width, bounds.height, float(Tuvex::GetScaleFactor()));
    // The drag surfaces are dropped only if their size no longer fits, so moving the view without
    // resizing it keeps them. A null mDragBase means there is nothing to compare.
    if (mDragBase && mDragBase->GetSize() != Tuvex::Extent(bounds.width, bounds.height)) ReleaseDragSurfaces();
    SetRefreshState(3);
}

// Filters each change of state through RefreshStateTakes before the base class sees it. A refused
// request leaves the state alone and returns the present one, so callers must not assume that the
// state they asked for was set.
Tuvex::ViewBase::RefreshState_t StoryrailView::SetRefreshState(RefreshState_t state) {
    const RefreshState_t current = RefreshState();
    if (!GE::RefreshStateTakes(current, state)) return current;
    return Tuvex::SubView::SetRefreshState(state);
}

void StoryrailView::FullRefresh() {
    // The state is requested even when the view is not created; only the repaint depends on that.
    SetRefreshState(3);
    if (IsCreated()) Invalidate();
}

// Panning is offered only over empty space and while nothing plays. This asks GetCommonInfo and
// allows for a null result, in which case the answer is no.
bool StoryrailView::WantsPanEvents() const {
    const auto model = GetCommonInfo();
    return model && model->IsPointerOverEmptySpace() && !model->IsPlayerPlaying();
}

// Looks through the three rows by the kind each reports. The marker strip is not a row and cannot
// be returned; an unmatched kind gives null, which callers test for.
std::shared_ptr<StoryrailGenericTrackView> StoryrailView::GetRowView(RowKind kind) const {
    for (const auto& row : {std::shared_ptr<StoryrailGenericTrackView>(mVideoRow),
                            std::shared_ptr<StoryrailGenericTrackView>(mAudioRow),
                            std::shared_ptr<StoryrailGenericTrackView>(mTitleRow)})
        if (row && row->GetRowKind() == kind) return row;
    return nullptr;
}

std::shared_ptr<StoryrailGenericTrackView> StoryrailView::FindRowViewAt(const Point& modelPoint) const {
    // Only x is converted from model to view coordinates; y is compared as it stands.
    const Point p(ToViewX(modelPoint.x), modelPoint.y);
    for (const auto& row : {std::shared_ptr<StoryrailGenericTrackView>(mVideoRow),
                            std::shared_ptr<StoryrailGenericTrackView>(mAudioRow),
                            std::shared_ptr<StoryrailGenericTrackView>(mTitleRow)}) {
        if (!row || !row->IsCreated()) continue;
        const Rect r = row->ClientRect(true);
        // The right and bottom edges are exclusive, so rows that touch never both claim a point: a
        // row at y 50 with height 40 takes 50 to 89, and 90 belongs to the row below.
        if (r.width > 0 && r.height > 0 && p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height)
            return row;
    }
    return nullptr;
}

// The player stays null when there is no active sequence or none could be made. The model and the
// strip are told about the opening in either case; only the attachment and the time update need a
// player.
void StoryrailView::OnSequenceOpened() {
    const auto model = Model();
    std::shared_ptr<Tesk::Player> player;
    if (const auto sequence = model->GetActiveSequence())
        Tesk::SequencePlayer::Create(sequence, model->GetProject(), player);
    model->ViewState().SetSequenceOpen(true);
    if (mDiscMarkerStrip->IsCreated()) mDiscMarkerStrip->OnSequenceOpened();
    if (!player) return;
    AttachToPlayer(player);
    model->ViewState().SetCurrentTime(player->GetCurrentPosition());
    InvalidateTimeMarkerAt(model->GetCurrentTimeX());
}

// Hides the title drop cell first, then marks the sequence closed in the model before the strip is
// told, and detaches the player last.
void StoryrailView::OnSequenceClosed() {
    mVideoRow->ShowTitleDropCell(false, false);
    Model()->ViewState().SetSequenceOpen(false);
    if (mDiscMarkerStrip->IsCreated()) mDiscMarkerStrip->OnSequenceClosed();
    AttachToPlayer(nullptr);
}

void StoryrailView::OnSequenceChanged() {
    mVideoRow->ShowTitleDropCell(false, false);
    SetRefreshState(3);
    if (mDiscMarkerStrip->IsCreated()) mDiscMarkerStrip->OnSequenceChanged();
}

void StoryrailView::LayoutTrackViews() {
    mDiscMarkerStrip->UpdateScrubAfterScroll();
    for (const RowKind kind : {kRowVideo, kRowTitle, kRowAudio})
        if (const auto row = GetRowView(kind)) row->RefreshAfterScroll();
    mTitleRow->LayoutExpertEditButton();
}

// Marks all three rows at once and then repaints, so the new flag takes effect on rows whose own
// content has not changed.
void StoryrailView::SetTrackViewsFlag(bool flag) {
    for (const RowKind kind : {kRowVideo, kRowTitle, kRowAudio})
        if (const auto row = GetRowView(kind)) row->SetLayoutDirty(flag);
    FullRefresh();
}

void StoryrailView::RelayoutTitleTrackView() { mTitleRow->LayoutExpertEditButton(); }

void StoryrailView::OnUpdateCaptionDurationForImage(double seconds,
                                                    const qelcore::classref::InterfaceRef<>& compoundAction,
                                                    bool allImages) {
    if (mTitleRow) mTitleRow->UpdateCaptionDurationForImage(seconds, compoundAction, allImages);
}

// A message is handled by the first branch whose type matches, and one that matches none is
// ignored. Branches that need the payload use As, which gives a typed pointer or null; the others
// only test the type with Is. A new message type needs a branch here and a station that the view
// has joined.
void StoryrailView::ListenToMessage(const qelcore::messaging::Message& message) {
    if (message.Is<Varn::PlayerIsStoppedMessage>()) OnPlayerIsStopped();
    else if (message.Is<Varn::PlayerIsPlayingMessage>()) OnPlayerIsPlaying();
    else if (const auto* m = message.As<Varn::PlayerPositionChangedMessage>())
        OnPlayerPositionChanged(m->GetPosition(), m->GetFlag());
    else if (message.Is<Dravo::SequenceClipSelectionChangedMessage>()) OnSequenceClipSelectionChanged();
    else if (const auto* m = message.As<Dravo::TitleTrackDurationChangedMessage>())
        OnTitleTrackDurationChanged(m->GetSeconds());
    else if (const auto* m = message.As<Dravo::SelectClipInSequenceMessage>())
        OnSelectClipInSequence(m->GetSequence(), m->GetTrackItem());
    else if (message.Is<Dravo::Trimwise::TrimwiseModeChanged>()) FullRefresh();
    else if (message.Is<Dravo::Trimwise::TrimwiseSectionsInvalidated>()) FullRefresh();
    else if (message.Is<Dravo::Trimwise::TrimwiseSectionsChanged>()) FullRefresh();
    else if (message.Is<Tesk::MonitorViewClicked>()) OnMonitorViewClicked();
    else if (const auto* m = message.As<Tesk::UpdateStoryrailCaptionDurationForImage>())
        OnUpdateCaptionDurationForImage(m->GetSeconds(), m->GetCompoundAction(), m->GetAllImages());
    else if (const auto* m = message.As<Tesk::ShowRemoveFadesForDurationChange>())
        OnShowRemoveFadesForDurationChange(Point(m->GetX(), m->GetY()));
    else if (message.Is<Tesk::MoveCTIToLastImportedItem>()) MoveCurrentTimeToLastImportedItem();
    else if (message.Is<Tesk::HideMusicDropZoneOnStoryrail>()) OnHideMusicDropZone();
}

void StoryrailView::OnSequenceClipSelectionChanged() {
    mVideoRow->ShowTitleDropCell(false, true);
    // The items are counted again before the refresh, so painting works from the new count.
    Model()->CountItemsInActiveSequence();
    FullRefresh();
}

// Keeps the start of the single selected item and moves its end. For an item from 2 s to 5 s and a
// message of 4 seconds, the current length is 3 s, delta is 1 s and the new end is 6 s.
void StoryrailView::OnTitleTrackDurationChanged(std::uint32_t seconds) {
    const auto model = Model();
    const auto sequence = model->GetActiveSequence();
    const auto items = SelectedItems(sequence);
    // With no selection or with several items it would be unclear whose length is meant, so
    // nothing changes.
    if (items.size() != 1 || !items.front()) return;
    const auto& item = items.front();
    // Seconds whose ticks or whose new end do not fit in 64 bits change nothing.
    std::int64_t duration = 0;
    if (__builtin_mul_overflow(std::int64_t(seconds), qelmediatypes::kTicksPerSecond, &duration)) return;
    const std::int64_t start = item->GetStart().GetTicks();
    const std::int64_t end = item->GetEnd().GetTicks();
    std::int64_t current = 0, delta = 0, newEnd = 0;
    if (__builtin_sub_overflow(end, start, &current) || __builtin_sub_overflow(duration, current, &delta) ||
        __builtin_add_overflow(end, delta, &newEnd))
        return;
    // A length that already matches creates no action, so no empty edit is executed on the
    // sequence.
    if (delta == 0) return;
    const BE::Ref<BE::ITrackItemTiming> timing{item};
    // Not every item need offer the timing interface; without it the end cannot be set this way.
    if (!timing) return;
    const auto action = timing->CreateSetStartAndEndAction(item->GetStart(), qelmediatypes::TickTime(newEnd), false,
                                                           false, false);
    if (!action) return;
    Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{sequence}, action, Dravo::SequenceActions::kAction_SetEnd,
                         Localize("$$$/Storyrail/ChangeTitleDuration=Change Title Duration"));
}

// The old selection is cleared before the clip is added, and the change is announced only once the
// backend holds the new one. The modifier keys are read at this moment and passed along with the
// clip.
void StoryrailView::OnSelectClipInSequence(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& clip) {
    GetSelectionHandler()->ClearSelection();
    const std::uint8_t keys = qelui::utility::GetCurrentModKeys();
    StoryrailBackend::AddToSelectionInBackend(sequence, clip, &keys);
    StoryrailBackend::NotifySelectionChanged(sequence);
}

void StoryrailView::OnMonitorViewClicked() { mVideoRow->ShowTitleDropCell(false, false); }

void StoryrailView::OnHideMusicDropZone() {
    Model()->SetDragOverActive(false);
    FullRefresh();
}

void StoryrailView::OnShowRemoveFadesForDurationChange(const Point& screenPoint) {
    auto& database = qelcore::debug::DebugDatabase::Instance();
    // Read and raised as 64-bit, so no count wraps round to show the tip again.
    const std::int64_t n = ParseCounter(database.GetEntry(kRemoveFadesKey, "1"));
    // With nothing stored the count reads as 1, so the tip is launched at 1, 2 and 3 and stays
    // away once 4 is stored: three times in all. Passing this test also means that n + 1 cannot
    // overflow.
    if (n > kRemoveFadesShownUpTo) return;
    // Stored before the launcher is fetched, so a call that finds no launcher still uses up one
    // showing.
    database.SetEntry(kRemoveFadesKey, std::to_string(n + 1));
    const auto launcher = Tesk::ToolTipWindowLauncher::Instance();
    if (!launcher) return;
    const auto header = Localize(
        "$$$/Handler/RA/DurationChange/RemoveFadesForDurationChangeHeader=Duration changed:");
    const auto message = Localize(
        "$$$/Handler/RA/DurationChange/RemoveFadesForDurationChangeMessage=Fade in/Fade out has been removed. "
        "Please reapply.");
    launcher->LaunchToolTipWindow(Tuvex::Commander::GetCurrentTarget(), message, header, screenPoint,
                                  kRemoveFadesTipMilliseconds, Tuvex::ToolTipWindow::kPointerBottomCenter,
                                  Tuvex::ColorManager::GetColor(Tuvex::kColor_Black),
                                  Tuvex::ColorManager::GetColor(Tuvex::kColor_White), {}, Rect());
}

bool StoryrailView::TimerNotifySelf(int timerID) {
    // Returning false reports other timers as not handled here.
    if (timerID != kHighlightTimerId) return false;
    Invalidate();
    return true;
}

}  // namespace StoryrailBay
