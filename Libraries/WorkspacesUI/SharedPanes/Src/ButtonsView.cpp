/*
 * Shows a column of buttons built from records, with an optional scroll bar, and keeps those that
 * need a sequence in step with the open project. SetupButtons must come before the window is
 * created, because creation turns the stored records into buttons through the factory. Layout,
 * painting and enabling then walk the same records and skip those without a button. Scroll and
 * sequence messages arrive through ListenToMessage, which leads back to the layout or to the
 * enabling.
 */
#include "SharedPanes/ButtonsView.h"

#include "BE/IProject.h"
#include "Dravo/BarMessages.h"
#include "Dravo/Dravo.h"
#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "SharedPanes/SharedNames.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ScrollWindow.h"
#include "Workspace/CommandIDs.h"
#include "qelcore/messaging/Messaging.h"

namespace WCV {

namespace {

const Tuvex::Color kBackground(242, 242, 242);
const Tuvex::Color kButtonsSeparator(153, 153, 153);

// The last extra button counts only when the caller asks for it: opening a sequence enables it
// with the others, while closing one leaves it as it is.
bool NeedsSequence(int commandID, bool includingLast) {
    switch (commandID) {
        case WSP::kCmdExtraButton1:
        case WSP::kCmdExtraButton2:
        case WSP::kCmdExtraButton3:
        case WSP::kCmdExtraButton4:
        case WSP::kCmdExtraButton6: return true;
        case WSP::kCmdExtraButtonLast: return includingLast;
        default: return false;
    }
}

}  // namespace

ButtonsView::ButtonsView(Tuvex::ViewBase* parent)
    : mFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0))), mScrollBar(nullptr, 1, 0) {
    SetWindowMouseTraitsOptions(8);
    SetBackgroundColorID(Tuvex::kColor_WindowBackground);
}

ButtonsView::~ButtonsView() {
    LeaveAllStations();
    if (IsCreated()) Destroy();
}

// Only stores its arguments. The records are held by value, so the buttons made later belong to
// this view's copies and not to the caller's records.
void ButtonsView::SetupButtons(Tuvex::Commander* commander, std::vector<CategoryButtonRecord> records,
                               ButtonFactory factory, bool hasScrollBar, bool hideOnMouseLeave, int scrollStep) {
    mRecords = std::move(records);
    mScrollStep = scrollStep;
    mFactory = std::move(factory);
    SetSuperCommander(commander);
    mHasScrollBar = hasScrollBar;
    mHideOnMouseLeave = hideOnMouseLeave;
}

void ButtonsView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    for (CategoryButtonRecord& record : mRecords) {
        // The factory sees the record before its button is replaced, so it can still read the size
        // of a button the caller put there. A null result leaves a record that the other loops
        // skip.
        record.button = mFactory ? mFactory(this, record) : nullptr;
        if (record.button && !record.enabled) record.button->Enable(false);
    }
    UpdateSequenceButtons(Dravo::GetActiveSequence());
    const Tuvex::Rect client = ClientRect();
    const int d = Tuvex::ScrollBar::GetDefaultSize();
    if (mHasScrollBar) {
        mScrollBar.Create(this, Tuvex::Rect(client.x + client.width - d, client.y, d, client.height));
        qelcore::messaging::AddListener(mScrollBar.GetStation(), this);
        mScrollBar.Show(true);
    }
    qelcore::messaging::AddListener(Dravo::kStation_SequenceActivation, this);
    SetSizeSelf(client.width, client.height);
}

// Listening ends before the buttons and the scroll bar go. The scroll bar's station is asked for
// while the bar still exists.
void ButtonsView::DestroySelf() {
    qelcore::messaging::RemoveListener(Dravo::kStation_SequenceActivation, this);
    WindowImpl::Show(false);
    for (CategoryButtonRecord& record : mRecords)
        if (record.button && record.button->IsCreated()) record.button->Destroy();
    if (mScrollBar.IsCreated()) {
        qelcore::messaging::RemoveListener(mScrollBar.GetStation(), this);
        mScrollBar.Destroy();
    }
}

// Without a sequence at hand, a project that holds at least one is enough to enable the buttons;
// with no project they are disabled.
void ButtonsView::UpdateSequenceButtons(const BE::Ref<BE::ISequence>& sequence) {
    bool found = static_cast<bool>(sequence);
    if (!found)
        if (const auto project = Dravo::GetProject()) found = !project->GetSequences().empty();
    SetSequenceButtonsEnabled(found, true);
}

void ButtonsView::SetSequenceButtonsEnabled(bool enabled, bool includingLast) {
    for (CategoryButtonRecord& record : mRecords)
        if (record.button && NeedsSequence(record.commandID, includingLast)) record.button->Enable(enabled);
}

// Works from the client rectangle and ignores its arguments. The column starts above the client
// area by the scroll offset, and each button adds its height plus a gap of one scaled pixel. At
// scale 1, two buttons 30 high take 31 each, so the content height is 62; with an offset of 10 the
// second starts at 21 below the client top.
void ButtonsView::SetSizeSelf(int, int) {
    const Tuvex::Rect client = ClientRect();
    int top = client.y - mScrollOffset;
    mContentHeight = 0;
    for (CategoryButtonRecord& record : mRecords) {
        if (!record.button) continue;
        const int height = record.button->GetBounds().height;
        record.button->SetBounds(Tuvex::Rect(client.x, top, client.width, height));
        const int step = static_cast<int>(Tuvex::GetViewScaleFactor() + static_cast<float>(height));
        top += step;
        mContentHeight += step;
    }
    if (mContentHeight < 1) mContentHeight = 0;
    mScrollBar.SetScrollParameters(0, mContentHeight, client.height > 0 ? client.height : 0, mScrollStep);
}

void ButtonsView::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, kBackground, 255);
    const int gap = static_cast<int>(Tuvex::GetViewScaleFactor());
    for (const CategoryButtonRecord& record : mRecords) {
        if (!record.button || !record.button->IsShown()) continue;
        const Tuvex::Rect b = record.button->GetBounds();
        // The separator fills the gap that SetSizeSelf left below the button, so both must derive
        // it from the same scale factor.
        dc.FillRect(Tuvex::Rect(0, b.y + b.height, client.x + client.width, gap), kButtonsSeparator, 255);
    }
}

void ButtonsView::Show(bool visible) {
    for (CategoryButtonRecord& record : mRecords)
        if (record.button) record.button->Show(visible);
    WindowImpl::Show(visible);
}

void ButtonsView::MouseLeaveSelf() {
    if (!mHideOnMouseLeave) return;
    // The floating window around the view is hidden too, or its empty frame would stay on screen.
    // The broadcast lets the bar release its More button.
    if (Tuvex::OSWindow* floating = GetParentWindow()) {
        if (auto node = floating->GetQELNode()) node->UI_Hide(true);
    }
    WindowImpl::Show(false);
    qelcore::messaging::BroadcastMessage(kStation_ActionBar, Dravo::ButtonsViewHiddenMessage());
}

void ButtonsView::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* scroll = message.As<Tuvex::ScrollVerticalMessage>()) {
        // The offset must be stored before SetSizeSelf, which places the buttons from it.
        // ScrollWindow shifts the content on screen by the same movement, with the sign turned
        // because scrolling down moves content up.
        mScrollOffset = scroll->GetPosition();
        Tuvex::ScrollWindow(GetPlatformWindow(), 0, -scroll->GetAmount());
        const Tuvex::Rect client = ClientRect();
        SetSizeSelf(client.width, client.height);
    } else if (const auto* opened = message.As<Dravo::SequenceOpenedMessage>()) {
        UpdateSequenceButtons(opened->GetSequence());
    } else if (message.Is<Dravo::SequenceClosedMessage>()) {
        SetSequenceButtonsEnabled(false, false);
    }
}

}  // namespace WCV
