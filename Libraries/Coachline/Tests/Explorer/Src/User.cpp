/*
 * Turns a user's gestures into pointer and key events for the running editor. Acts meant for a
 * menu, box or dialog are queued on the desk before the event goes out, since such a window may
 * run its loop before the event call returns. Nearly every gesture then ends in Finish, which lets
 * the editor's clock run and drops the acts left over. The information window's buttons and the
 * title bar are looked up afresh for each click and go through the same Click.
 */
#include "GuidedEditExplorer/User.h"

#include <utility>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/InfoContentView.h"
#include "CoachMarks/InfoWindow.h"
#include "EditorBench/EditorBench.h"
#include "GuidedEditExplorer/Screen.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/Testing/EventDriver.h"
#include "qelcore/utility/UTF.h"

namespace GEW::Explorer {

namespace {

using Tuvex::Testing::DragScript;
using Tuvex::Testing::EventDriver;

// How far the pointer moves before the drag loop takes over.
constexpr int kDragStart = 12;

// Null unless a guided edit is active and has an information window. The pointer leads into that
// window, so it is fetched for each click and not kept.
GE::InfoContentView* Content() {
    auto manager = GE::CoachMarksManager::Instance();
    auto info = manager && manager->IsActive() ? manager->GetInfoWindow() : nullptr;
    return info ? &info->GetContentView() : nullptr;
}

}  // namespace

void User::Settle() { mEditor.Advance(kSettleMilliseconds); }

// Looks every 100 ms at the information window's rectangle and the arrow's tip, and returns once
// two looks in a row agree. With neither shown, that is after the first 100 ms. After 40 looks
// (4000 ms) it returns even if they still move, and the caller is not told.
void User::WaitUntilStill() {
    constexpr int kLook = 100, kMostMilliseconds = 4000;
    const auto where = [] {
        auto manager = GE::CoachMarksManager::Instance();
        std::pair<Tuvex::Rect, Tuvex::Point> at{{}, ArrowTip()};
        if (auto info = manager && manager->IsActive() ? manager->GetInfoWindow() : nullptr)
            at.first = ScreenRectOf(*info);
        return at;
    };
    auto before = where();
    for (int waited = 0; waited < kMostMilliseconds; waited += kLook) {
        mEditor.Advance(kLook);
        const auto now = where();
        if (now == before) return;
        before = now;
    }
}

// The clock runs before the queue is cleared, so a window that comes up late still gets its acts.
// Without the clearing, unused acts would answer some later window.
void User::Finish() {
    Settle();
    mDesk.ClearQueue();
}

void User::Click(const Tuvex::Point& screen, std::vector<ModalAct> then, Tuvex::KeyModifiers mods) {
    mDesk.Queue(std::move(then));
    EventDriver::Click(screen, Tuvex::MouseButton::kLeft, mods);
    Finish();
}

void User::Click(const Tuvex::ViewBase& view, std::vector<ModalAct> then) {
    Click(ClickPoint(view), std::move(then));
}

void User::DoubleClick(const Tuvex::Point& screen) {
    EventDriver::DoubleClick(screen);
    Finish();
}

void User::RightClick(const Tuvex::Point& screen, std::vector<ModalAct> then) {
    mDesk.Queue(std::move(then));
    EventDriver::Click(screen, Tuvex::MouseButton::kRight);
    Finish();
}

void User::Drag(const Tuvex::Point& from, const Tuvex::Point& to) {
    mEditor.Drag(from, to, 6);
    Finish();
}

// The drop at the target comes from the pushed script, not from pointer events: from x = 100 the
// pointer itself goes only to 106 and 112 and is released there. True means the script was taken
// and a new record was made.
bool User::DragAndDrop(const Tuvex::Point& from, const Tuvex::Point& to, std::vector<ModalAct> then) {
    DragScript::Clear();
    DragScript script;
    script.MoveTo(to).Hold(DragScript::kHoldRepeatMilliseconds).Drop();
    DragScript::Push(std::move(script));
    mDesk.Queue(std::move(then));
    const std::size_t before = DragScript::GetRecords().size();
    EventDriver::MouseMove(from);
    // A new press, never the second of a double-click.
    EventDriver::MouseDown(from, Tuvex::MouseButton::kLeft, Tuvex::kKeyModNone, 1);
    mEditor.Settle();
    EventDriver::MouseMove({from.x + kDragStart / 2, from.y}, Tuvex::kKeyModLeftButton);
    EventDriver::MouseMove({from.x + kDragStart, from.y}, Tuvex::kKeyModLeftButton);
    mEditor.Settle();
    EventDriver::MouseUp({from.x + kDragStart, from.y}, Tuvex::MouseButton::kLeft);
    // Read before the Clear below, which would leave nothing pending even when no drag began.
    const bool started = DragScript::Pending() == 0 && DragScript::GetRecords().size() > before;
    // A drag that never started leaves its script for the next one.
    DragScript::Clear();
    Finish();
    return started;
}

void User::Type(const std::string& text) {
    EventDriver::TypeText(qelcore::utility::UTF8to16(text));
    Finish();
}

void User::Key(int virtualKey, Tuvex::KeyModifiers mods, std::vector<ModalAct> then) {
    mDesk.Queue(std::move(then));
    EventDriver::KeyDown(virtualKey, mods);
    EventDriver::KeyUp(virtualKey, mods);
    Finish();
}

// True says that Next was clicked, not that the step changed.
bool User::ClickNext() {
    GE::InfoContentView* content = Content();
    if (!content || !content->GetNextButton().IsEnabled()) return false;
    Click(content->GetNextButton());
    return true;
}

bool User::ClickBack() {
    GE::InfoContentView* content = Content();
    if (!content || !content->GetBackButton().IsEnabled()) return false;
    Click(content->GetBackButton());
    return true;
}

// With no information window the answer is never queued, so it cannot reach another window.
void User::CloseInfoWindow(std::vector<ModalAct> answer) {
    auto manager = GE::CoachMarksManager::Instance();
    auto info = manager && manager->IsActive() ? manager->GetInfoWindow() : nullptr;
    if (!info) return;
    Click(info->GetCloseButton(), std::move(answer));
}

bool User::ClickTitleBar(std::uint32_t command, std::vector<ModalAct> then) {
    auto titleBar = WM::StageKeeper::Instance()->GetWorkspaceTitleBar();
    if (!titleBar) return false;
    const Tuvex::Rect rect = titleBar->GetButtonScreenRect(command);
    // An empty rectangle has no middle worth clicking; leaving here also keeps the acts out of the
    // queue.
    if (rect.IsEmpty()) return false;
    Click(Middle(rect), std::move(then));
    return true;
}

// No acts are queued here for a question the close may raise. The window may be gone after the
// request, so it is not touched again.
void User::AskToClose(Tuvex::OSWindow& window) {
    window.RequestClose();
    Finish();
}

}  // namespace GEW::Explorer
