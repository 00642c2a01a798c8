/*
 * Chooses and times the tips a storyboard row shows for whatever the pointer rests on.
 * SetHoverPart is the entry: it drops pending delays and visible tips, notes where the pointer is
 * and arms one of two delay timers. When a delay runs out, TimerNotifySelf shows the matching tip
 * if the pointer is still at that spot and no button is held, while a third timer takes tips down
 * once the pointer has moved. The armed and shown flags, mHoverPart, mHoverItem and
 * mLastMousePoint carry the state between these calls. Parts have fixed texts from a table, whole
 * items get a text built from the sequence, and Trimwise sections use a tip view of their own.
 */
#include <utility>

#include "Localize.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailGenericTrackItem.h"
#include "StoryrailBay/StoryrailGenericTrackView.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailNormalTooltip.h"
#include "StoryrailBay/StoryrailTrimwise.h"
#include "Tuvex/Application.h"
#include "Tuvex/Input.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/ShortcutManager.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/StatusBar.h"
#include "Tuvex/ToolTipView.h"
#include "qelcore/utility/UTF.h"

namespace StoryrailBay {

namespace {

using internal::Localize;
using qelcore::utility::PlatformString;

constexpr char kFallbackToolTip[] = "Why tool tip is coming here...";

// The tips of the parts that have one of their own; keys and texts as the
// dictionaries hold them.
struct PartToolTip {
    std::int32_t part;
    const char* text;
};
// Searched from the top, so the first row for a part wins. A part code that can reach
// ToolTipTextForPart needs a row here, or the user sees the fallback text.
constexpr PartToolTip kPartToolTips[] = {
    {kItemPartAdjustmentsIcon,
     "$$$/StoryrailBay/StoryrailGenericTrackView/AdjustIconToolTipString=See the Adjustments applied on your clips"},
    {kItemPartAppliedEffectsIcon,
     "$$$/StoryrailBay/StoryrailGenericTrackView/AppliedEffectsIconToolTipString=See the effects applied to your clips"},
    {kItemPartTrimmedIcon, "$$$/StoryrailBay/StoryrailGenericTrackView/TrimIconToolTipString=You have trimmed your clip"},
    {kItemPartOverlayIcon,
     "$$$/StoryrailBay/StoryrailGenericTrackView/PIPIconToolTipString=A PIP or Overlay is applied to your clip"},
    {kItemPartTrimwiseClipIcon, "$$$/StoryrailBay/StoryrailGenericTrackView/ZodazEvorsIconToolTipString=This is a "
                                "Trimwise Clip. Double click to edit."},
    {kItemPartReadyreelClipIcon, "$$$/StoryrailBay/StoryrailGenericTrackView/RRIconToolTipString=This is an Readyreel clip"},
    {kItemPartFadeMenuIcon, "$$$/StoryrailBay/StoryrailGenericTrackView/FadeMenuIconToolTipString=Click to see more options"},
    {kItemPartMediaIconImage,
     "$$$/StoryrailBay/StoryrailGenericTrackView/RAMediaTrimIconToolTipStringForImage=Click to apply pan & zoom"},
    {kItemPartMediaIconVideo,
     "$$$/StoryrailBay/StoryrailGenericTrackView/RAMediaTrimIconToolTipStringForVideo=Click to edit video clip"},
    {kItemPartMediaIconAudio,
     "$$$/StoryrailBay/StoryrailGenericTrackView/RAMediaTrimIconToolTipStringForAudio=Click to see more options"},
    {kItemPartDurationIconImage,
     "$$$/StoryrailBay/StoryrailGenericTrackView/DurationToolTipStringForVideo=Change image duration"},
    {kItemPartDurationIconVideo, "$$$/StoryrailBay/StoryrailGenericTrackView/DurationToolTipStringForImage=Edit in Trimwise"},
    {kItemPartCaptionDurationIcon,
     "$$$/StoryrailBay/StoryrailGenericTrackView/OnCaptionDurationIconString=Change caption duration"},
    {kItemPartCaptionMenuIcon,
     "$$$/StoryrailBay/StoryrailGenericTrackView/OnCaptionContextMenuToolTip=Click to see more options"},
    {kItemPartCaptionEditIcon, "$$$/StoryrailBay/StoryrailGenericTrackView/OnCaptionEditIconToolTip=Edit Caption"},
    {kItemPartCaptionChangedElsewhere, "$$$/StoryrailBay/StoryrailGenericTrackView/CaptionInvalidState=Edited in Expert "
                                       "View Caption has been edited in Expert view."},
    {kItemPartAddCaption, "$$$/StoryrailBay/StoryrailGenericTrackView/OnTansitionAddToolTip=Click to add caption text"},
    {kItemPartCaptionItem, "$$$/StoryrailBay/StoryrailGenericTrackView/OnCaptionItemToolTip=Edit Caption"},
    {kItemPartTransitionPlaceholder,
     "$$$/StoryrailBay/StoryrailGenericTrackView/OnCaptionItemAddToolTip=Click to add transition"},
    {kItemPartGuidingBox, "$$$/StoryrailBay/StoryrailGenericTrackView/OnAddTitleMediaToolTip=Add title or media"},
    {kItemPartAudioGuidingBox, "$$$/StoryrailBay/StoryrailGenericTrackView/OnAddMusicToolTip=Add music from library"},
    {kItemPartAppliedTransition, "$$$/StoryrailBay/StoryrailGenericTrackView/OnTansitionToolTip=Edit Transition"},
};

constexpr char kMouseOverItemStatus[] =
    "$$$/Handlers/StoryrailHandler/StoryrailGenericTrackView/MouseOverTrackItemString=Please drag to rearrange, Press "
    "Shift and drag to rearrange only within this track.";

}  // namespace

// Returns the fallback text, not an empty string, for a code without a row; kItemPartNone is such
// a code.
PlatformString StoryrailGenericTrackView::ToolTipTextForPart(std::int32_t code) {
    for (const auto& row : kPartToolTips)
        if (row.part == code) return Localize(row.text);
    return qelcore::utility::AsciiToUTF16(kFallbackToolTip);
}

// Evaluated when the delay runs out, so it describes mHoverPart and mHoverItem as they are then,
// not as they were when the timer was armed. The result is empty for a whole item when the model
// or the hovered item is gone, and for the split control when there is no shortcut manager.
PlatformString StoryrailGenericTrackView::GetHoverToolTipText() const {
    if (mHoverPart == kItemPartItem) {
        PlatformString text;
        const auto model = GetCommonInfo();
        if (model && mHoverItem)
            StoryrailBackend::BuildItemToolTipText(model->GetActiveSequence(), mHoverItem->GetTrackItem(), text);
        return text;
    }
    if (mHoverPart == kItemPartSplitControl) {
        auto* shortcuts = Tuvex::ShortcutManager::Instance();
        return shortcuts ? shortcuts->GetToolTipTextWithShortcut(Tuvex::kCmdSplit) : PlatformString();
    }
    return ToolTipTextForPart(mHoverPart);
}

// The caller passes the flag that belongs to this timer. DisarmTimer trusts that flag to decide
// whether there is a timer to remove, so the two must stay paired.
void StoryrailGenericTrackView::ArmTimer(int timerID, bool& armed) {
    SetTimer(timerID, kTooltipDelayMilliseconds);
    armed = true;
}

void StoryrailGenericTrackView::DisarmTimer(int timerID, bool& armed) {
    if (!armed) return;
    RemoveTimer(timerID);
    armed = false;
}

// Both delays are dropped before one is armed, so at most one of the two is pending. TrackHover
// ends with this call on every move it handles, even when the part is unchanged, which restarts
// the delay: the tip waits for the pointer to stop. kItemPartNone arms nothing.
void StoryrailGenericTrackView::SetHoverPart(std::int32_t code) {
    DisarmTimer(kTrimwiseTooltipTimer, mTrimwiseTooltipTimerArmed);
    DisarmTimer(kNormalTooltipTimer, mNormalTooltipTimerArmed);
    // Forced, because a normal tip marked as live text would stay up otherwise.
    HideToolTips(true);
    mHoverPart = code;
    // A tip shows only where the pointer rests from here on.
    mLastMousePoint = MouseInRow();
    if (code == kItemPartTrimwiseSection)
        ArmTimer(kTrimwiseTooltipTimer, mTrimwiseTooltipTimerArmed);
    else if (code != kItemPartNone)
        ArmTimer(kNormalTooltipTimer, mNormalTooltipTimerArmed);
}

// mStatusText doubles as the record that this row has written to the status bar. Passing null
// clears the bar only if it is non-empty, so a second null call, or one on a row that never showed
// the hint, leaves the bar alone.
void StoryrailGenericTrackView::SetHoverItem(std::shared_ptr<StoryrailGenericTrackItem> item) {
    mHoverItem = std::move(item);
    if (mHoverItem) {
        mStatusText = Localize(kMouseOverItemStatus);
        Tuvex::StatusBar::SetText(mStatusText);
    } else if (!mStatusText.empty()) {
        Tuvex::StatusBar::SetText(mStatusText);
        Tuvex::StatusBar::ClearText();
        mStatusText.clear();
    }
}

// The force flag matters to the normal tip alone. The Trimwise flag is reset only when its window
// reports that it was hidden; otherwise it stays set and the next call tries again.
void StoryrailGenericTrackView::HideToolTips(bool force) {
    if (mTrimwiseToolTipShown && mTrimwiseToolTipView && mTrimwiseToolTipView->HideToolTipWindow())
        mTrimwiseToolTipShown = false;
    if (!mNormalTooltipShown) return;
    // TimerNotifySelf marks the tip as live before showing it, so an unforced call leaves it up as
    // long as that mark stands.
    if (!force && mNormalTooltip->IsLiveText()) return;
    mNormalTooltip->SetShown(false);
    mNormalTooltip->Hide();
    const Rect client = ClientRect();
    if (mNormalTooltip->IsCreated()) mNormalTooltip->SetBounds(Rect(client.x, client.y, 1, 1));
    mNormalTooltipShown = false;
}

// Reads the pointer as it is now, not as the last event reported it, in the row's client
// coordinates. That makes it comparable with mLastMousePoint.
Point StoryrailGenericTrackView::MouseInRow() const {
    Point p = Tuvex::GetGlobalMousePosition();
    ScreenToClient(p);
    return p;
}

// Without an application object the tips count as switched on; the row itself must still be
// enabled.
bool StoryrailGenericTrackView::TipsAllowed() const {
    const auto* app = Tuvex::Application::Instance();
    return (!app || app->ShowsToolTips()) && IsEnabled();
}

bool StoryrailGenericTrackView::TimerNotifySelf(int timerID) {
    const Point mouse = MouseInRow();
    const Rect client = ClientRect();
    const bool inside = client.width > 0 && client.height > 0 && mouse.x >= client.x && mouse.y >= client.y &&
                        mouse.x < client.x + client.width && mouse.y < client.y + client.height;
    // With the pointer outside, the tick changes nothing: timers, flags and tips stay as they are.
    // The right and bottom edges are exclusive, so in a client area at x 0 with width 100, 99 is
    // inside and 100 is outside.
    if (!inside) return true;
    // Each delay serves one tick inside the row. It is dropped even if the checks below then
    // refuse the tip, and a new attempt needs another SetHoverPart.
    if (timerID == kTrimwiseTooltipTimer) DisarmTimer(kTrimwiseTooltipTimer, mTrimwiseTooltipTimerArmed);
    if (timerID == kNormalTooltipTimer) DisarmTimer(kNormalTooltipTimer, mNormalTooltipTimerArmed);
    // No tip while a button is held: the press (a click held a moment, or
    // one a busy editor reads late) is no rest on the part.
    const bool gestureActive = (HasMouseEventHandler() && GetMouseEventHandler()->IsDragActive()) ||
                               Tuvex::InputEvents::HeldButtons() != Tuvex::kKeyModNone;
    const bool still = mouse == mLastMousePoint;
    if (timerID == kTrimwiseTooltipTimer) {
        if (TipsAllowed() && !gestureActive && still) ShowTrimwiseToolTip(mouse);
    } else if (timerID == kNormalTooltipTimer) {
        // Gives way to a Trimwise tip that is already up. ShowTrimwiseToolTip tests its own shown
        // flag, which is why the branch above does not.
        if (TipsAllowed() && !gestureActive && still && !mNormalTooltipShown && !mTrimwiseToolTipShown) {
            mNormalTooltip->SetText(GetHoverToolTipText());
            mNormalTooltip->SetLiveText(true);
            mNormalTooltip->SetAnchor(mouse);
            mNormalTooltip->SetBounds(Rect(client.x, client.y, 1, 1));
            mNormalTooltip->Show();
            mNormalTooltip->SetShown(true);
            mNormalTooltipShown = true;
        }
    } else if (timerID == kHoverWatchTimer) {
        // Catches a pointer that has moved without MouseMoveSelf recording the new position.
        // Resetting the part to none leaves no tip pending until hover tracking sets a part again.
        if (TipsAllowed() && !gestureActive && !still && (mNormalTooltipShown || mTrimwiseToolTipShown)) {
            DisarmTimer(kTrimwiseTooltipTimer, mTrimwiseTooltipTimerArmed);
            DisarmTimer(kNormalTooltipTimer, mNormalTooltipTimerArmed);
            HideToolTips(true);
            mHoverPart = kItemPartNone;
        }
    }
    return true;
}

// Leaves header and text untouched when there is no model or no item under the point.
// ShowTrimwiseToolTip passes empty strings and relies on this to recognise that there is nothing
// to show.
void StoryrailGenericTrackView::GetTrimwiseToolTipAt(const Point& point, PlatformString& header,
                                                     PlatformString& text) const {
    const auto model = GetCommonInfo();
    if (!model) return;
    // The row scrolls horizontally only, so y is passed on as it is. With x 40 and a scroll
    // position of 1000 the model is asked at 1040; the sum is formed in 64 bits and then clamped,
    // so a far scroll cannot wrap around.
    const Point modelPoint(ClampCoordinate(std::int64_t(point.x) + ScrollPosition()), point.y);
    std::shared_ptr<StoryrailGenericTrackItem> item;
    if (!model->HitTestItem(modelPoint, mRowKind, item) || !item) return;
    qelmediatypes::TickTime time;
    model->PixelToTime(time, modelPoint.x);
    GetTrimwiseSectionToolTip(time, item, header, text);
}

void StoryrailGenericTrackView::ShowTrimwiseToolTip(const Point& point) {
    if (!IsTrimwiseModeOn() || mTrimwiseToolTipShown) return;
    const Rect client = ClientRect();
    if (client.width <= 0 || client.height <= 0 || point.x < client.x || point.y < client.y ||
        point.x >= client.x + client.width || point.y >= client.y + client.height)
        return;
    PlatformString header, text;
    GetTrimwiseToolTipAt(point, header, text);
    if (text.empty()) return;
    auto* app = Tuvex::Application::Instance();
    Tuvex::OSWindow* main = app ? app->GetMainWindow() : nullptr;
    if (!main) return;
    // Created on first use with the main window as its parent, then reused for later tips.
    if (!mTrimwiseToolTipView) mTrimwiseToolTipView = std::make_unique<Tuvex::ToolTipView>(main);
    mTrimwiseToolTipView->SetToolTipHeader(header);
    mTrimwiseToolTipView->SetToolTipText(text);
    // The given point is relative to the row, but the tip window is placed in main window
    // coordinates, so the pointer is read again from the screen and converted.
    Point at = Tuvex::GetGlobalMousePosition();
    main->ScreenToClient(at);
    mTrimwiseToolTipView->ShowToolTipWindow(at);
    mTrimwiseToolTipShown = true;
}

}  // namespace StoryrailBay
