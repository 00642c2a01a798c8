#include "DragLoop.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>

#include "LoopRounds.h"
#include "PointerRouter.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Keys.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/UILoop.h"
#include "Tuvex/ViewBase.h"
#include "Tuvex/WeakRef.h"
#include "Tuvex/WindowBackend.h"
#include "ViewNode.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/utility/Timer.h"
#include "qelui/utility/ModKeys.h"

namespace Tuvex {

namespace {

using qelui::datatransfer::OS_ReceiveData;

// The target is asked again this often while the pointer rests over it (an
// edge that scrolls, a folder that opens).
constexpr int kRestAskMilliseconds = 50;
// How long the loop waits for the window system's input before it looks
// at its work again.
constexpr std::int64_t kDragWaitNanos = 50'000'000;

internal::DragWatcher* gWatcher = nullptr;

class DragSession;
// The drag under way: a drag from here meanwhile gets nothing.
DragSession* gRunning = nullptr;

// One drag from its start to its drop or cancel: the target under the
// pointer, entered and left as the pointer moves, and the last answer.
class DragSession {
public:
    DragSession(const OS_ReceiveData& data, std::int32_t allowedEffects, DragReport& report)
        : mData(data), mAllowed(allowedEffects), mReport(report) {}

    void MoveTo(const Point& screen, KeyModifiers mods) {
        mScreen = screen;
        mMods = mods;
        auto target = internal::FindDragDropNodeAt(screen);
        if (target != mTarget) {
            Leave();
            mTarget = target;
            if (mTarget) Ask(DragTargetCall::kEnter);
        } else if (mTarget) {
            Ask(DragTargetCall::kOver);
        }
    }

    // The pointer rests: the target is asked again.
    void AskAgain() {
        if (mTarget && !Accepts()) Leave();
        if (mTarget) Ask(DragTargetCall::kOver);
    }

    std::int32_t Drop() {
        if (!mTarget || !Accepts() || Effective(mLastAnswer) == 0) {
            Leave();
            return kDropEffectNone;
        }
        const auto target = std::exchange(mTarget, nullptr);
        auto* handler = dynamic_cast<qelui::ui::UI_DragDropHandler*>(target.Get());
        const Point local = Local(*target);
        const bool taken = handler->UI_Drop(Carried(), {float(local.x), float(local.y)});
        const std::int32_t effect = taken ? Effective(mLastAnswer) : kDropEffectNone;
        Record(DragTargetCall::kDrop, *target, local, effect);
        return effect;
    }

    void Cancel() { Leave(); }

    const Point& Where() const { return mScreen; }
    KeyModifiers Mods() const { return mMods; }
    std::int64_t LastAsked() const { return mLastAsked; }

private:
    const void* Carried() const { return static_cast<const OS_ReceiveData*>(&mData); }
    std::int32_t Effective(std::int32_t answer) const { return mAllowed ? (answer & mAllowed) : answer; }
    bool Accepts() const {
        auto* handler = dynamic_cast<qelui::ui::UI_DragDropHandler*>(mTarget.Get());
        return handler && handler->UI_AcceptsDragAndDrop();
    }
    Point Local(qelui::ui::UI_Node& node) const {
        const auto p = node.UI_GlobalToLocal({float(mScreen.x), float(mScreen.y)});
        return Point(int(p.x), int(p.y));
    }

    void Ask(DragTargetCall::Kind kind) {
        const auto keep = mTarget;
        auto* handler = dynamic_cast<qelui::ui::UI_DragDropHandler*>(keep.Get());
        const Point local = Local(*keep);
        const auto cursorSets = Cursor::GetSetCount();
        const qelui::ui::PointF at{float(local.x), float(local.y)};
        mLastAsked = qelcore::utility::GetClock().NowNanos();
        mLastAnswer =
            kind == DragTargetCall::kEnter ? handler->UI_DragEnter(Carried(), at) : handler->UI_DragOver(Carried(), at);
        Record(kind, *keep, local, mLastAnswer);
        // A refusal shows the refused cursor unless the target chose one.
        if (Effective(mLastAnswer) == 0 && Cursor::GetSetCount() == cursorSets) Cursor::Set(Cursor::kMoveCopyNo);
    }

    void Leave() {
        if (!mTarget) return;
        const auto target = std::exchange(mTarget, nullptr);
        mLastAnswer = 0;
        if (auto* handler = dynamic_cast<qelui::ui::UI_DragDropHandler*>(target.Get())) handler->UI_DragLeave();
        Record(DragTargetCall::kLeave, *target, Local(*target), 0);
    }

    void Record(DragTargetCall::Kind kind, qelui::ui::UI_Node& node, const Point& local, std::int32_t answer) {
        auto* viewNode = dynamic_cast<internal::ViewNode*>(&node);
        std::string name = viewNode && viewNode->GetView() ? viewNode->GetView()->GetName() : std::string();
        mReport.calls.push_back({kind, std::move(name), local, mMods, answer});
    }

    const OS_ReceiveData& mData;
    std::int32_t mAllowed;
    DragReport& mReport;
    qelui::RefPtr<qelui::ui::UI_Node> mTarget;
    std::int32_t mLastAnswer = 0;
    Point mScreen;
    KeyModifiers mMods = kKeyModNone;
    std::int64_t mLastAsked = 0;
};

// The drag's hold on the pointer and the keys: moves carry the drag, the
// release drops it, Escape cancels it, presses and other keys go nowhere.
// How it ends is decided here; the drop itself waits until the loop has
// given the pointer back, so that what the target opens gets it.
class DragGrab : public internal::PointerGrab {
public:
    enum class End { kGoing, kDrop, kCancel };

    // The buttons held as the drag starts are the ones that drop it; with
    // none held (a drag from another program) the left one does.
    DragGrab(DragSession& session, KeyModifiers heldButtons)
        : mSession(session), mButtons(heldButtons ? heldButtons : kKeyModLeftButton) {}

    bool Press(const Point&, MouseButton, KeyModifiers) override { return true; }
    // Another button's click while the drag runs goes nowhere.
    bool Release(const Point& screen, MouseButton button, KeyModifiers) override {
        if (mEnd == End::kGoing && (internal::ButtonBit(button) & mButtons)) {
            mEnd = End::kDrop;
            mDropAt = screen;
        }
        return true;
    }
    bool Move(const Point& screen, KeyModifiers mods) override {
        if (mEnd == End::kGoing) mSession.MoveTo(screen, mods & kKeyModKeysMask);
        return true;
    }
    bool KeyDown(int virtualKey) override {
        if (virtualKey == VK::kEscape && mEnd == End::kGoing) mEnd = End::kCancel;
        return true;
    }
    void Cancel() override {
        if (mEnd == End::kGoing) mEnd = End::kCancel;
    }

    End GetEnd() const { return mEnd; }
    const Point& DropAt() const { return mDropAt; }

private:
    DragSession& mSession;
    KeyModifiers mButtons;
    End mEnd = End::kGoing;
    Point mDropAt;
};

// Whether the view that started the drag is still on the screen.
bool SourceShows(const WeakRef<ViewBase>& source, bool hadSource) {
    if (!hadSource) return true;
    const ViewBase* view = source.Get();
    return view && view->IsVisible();
}

// When the target is asked again if the pointer rests: a while after it was
// last asked, or after the loop last looked (no target to ask). The loop
// keeps this time on the clock (a test's clock drives it too) rather than by
// a queued call, which outlasted the drag: each drag left one behind.
std::int64_t RestAskDue(const DragSession& session, std::int64_t lookedAt) {
    return std::max(session.LastAsked(), lookedAt) + std::int64_t(kRestAskMilliseconds) * 1'000'000;
}

// Sleeps until the user's input, the next timer or queued call (an edge
// scroll's step) or the given time, at most a while.
void WaitForInputOrWork(std::int64_t until) {
    const std::int64_t now = qelcore::utility::GetClock().NowNanos();
    std::int64_t wait = std::clamp<std::int64_t>(until - now, 0, kDragWaitNanos);
    if (const auto next = internal::NextDueTime()) wait = std::clamp<std::int64_t>(*next - now, 0, wait);
    if (wait > 0) GetWindowBackend().WaitForEvents(wait);
}

std::int32_t Loop(DragSession& session, const ViewBase* source, std::deque<std::function<void()>>& input,
                  bool userFeeds) {
    auto& router = internal::PointerRouter::Get();
    DragGrab grab(session, router.HeldButtons());
    const WeakRef<ViewBase> sourceRef(const_cast<ViewBase*>(source));
    {
        const internal::PointerRouter::ScopedGrab borrowed(grab);
        // The drag starts where the pointer is now: the move that left the
        // threshold may have gone far past it.
        if (source) session.MoveTo(router.Position(), router.Modifiers() & kKeyModKeysMask);
        std::int64_t restLookedAt = qelcore::utility::GetClock().NowNanos();
        while (grab.GetEnd() == DragGrab::End::kGoing && !UILoop::IsQuitRequested() &&
               SourceShows(sourceRef, source != nullptr)) {
            std::size_t ran = 0;
            if (!input.empty()) {
                auto next = std::move(input.front());
                input.pop_front();
                next();
                ++ran;
            } else if (!userFeeds) {
                break;  // the headless user is done: nothing can end the drag but a cancel
            }
            ran += internal::PumpOnce();
            if (grab.GetEnd() != DragGrab::End::kGoing) break;
            // The pointer rests: the target is asked again.
            const std::int64_t now = qelcore::utility::GetClock().NowNanos();
            if (now >= RestAskDue(session, restLookedAt)) {
                restLookedAt = now;
                session.AskAgain();
            }
            if (ran == 0) WaitForInputOrWork(RestAskDue(session, restLookedAt));
        }
    }
    if (grab.GetEnd() != DragGrab::End::kDrop) {
        session.Cancel();
        return kDropEffectNone;
    }
    if (grab.DropAt() != session.Where()) session.MoveTo(grab.DropAt(), session.Mods());
    return session.Drop();
}

std::vector<std::string> TypesOf(const OS_ReceiveData& data) {
    std::vector<std::string> types;
    for (const auto& item : data.Payload().GetItems()) types.push_back(item.type);
    return types;
}

}  // namespace

namespace internal {

qelui::RefPtr<qelui::ui::UI_Node> FindDragDropNodeAt(const Point& screen) {
    OSWindow* window = Desktop::Get().FindDropWindowAt(screen);
    if (!window) return nullptr;
    Point local = screen;
    window->ScreenToClient(local);
    qelui::ui::UI_Node* node = window->GetHostNode()->UI_FindNodeAt({float(local.x), float(local.y)});
    for (; node; node = node->UI_GetParentContainer()) {
        auto* handler = dynamic_cast<qelui::ui::UI_DragDropHandler*>(node);
        if (handler && handler->UI_AcceptsDragAndDrop()) return qelui::RefPtr<qelui::ui::UI_Node>(node);
    }
    return nullptr;
}

KeyModifiers CurrentDragModifiers() {
    return gRunning ? gRunning->Mods() : KeyModifiers(qelui::utility::GetCurrentModKeys());
}

void SetDragWatcher(DragWatcher* watcher) { gWatcher = watcher; }

std::int32_t RunDrag(const OS_ReceiveData& data, std::int32_t allowedEffects, const ViewBase* source) {
    DragReport report;
    report.allowedEffects = allowedEffects;
    report.types = TypesOf(data);
    report.sameProcess = data.IsSameProcess();
    if (gRunning) {
        report.nested = true;
        if (gWatcher) gWatcher->Ended(std::move(report));
        return kDropEffectNone;
    }
    // Where a window system has a user, that user plays the drag; else
    // (headless) the watcher may have the user's part scripted.
    const bool userFeeds = GetWindowBackend().RunsNestedDragLoop();
    std::deque<std::function<void()>> input;
    if (!userFeeds) report.scripted = gWatcher && gWatcher->TakeUserInput(input);
    DragSession session(data, allowedEffects, report);
    if (userFeeds || report.scripted) {
        // However the loop ends (a target's hook may throw), the drag is no
        // longer running and the modifier keys are the ones from before it.
        struct Running {
            explicit Running(DragSession& session) : saved(qelui::utility::GetCurrentModKeys()) { gRunning = &session; }
            ~Running() {
                qelui::utility::SetCurrentModKeys(saved);
                gRunning = nullptr;
            }
            Running(const Running&) = delete;
            Running& operator=(const Running&) = delete;
            const qelui::ui::ModKeys saved;
        } running(session);
        report.result = Loop(session, source, input, userFeeds);
    }
    const std::int32_t result = report.result;
    if (gWatcher) gWatcher->Ended(std::move(report));
    return result;
}

}  // namespace internal

void DataSource::AddItem(std::string_view type, const void* bytes, std::size_t size) {
    if (!mData) {
        qelcore::debug::ReportInputContractViolation("IsValid()", __FILE__, __func__);
        return;
    }
    mData->Payload().AddItem(type, bytes, size);
}

void DataSource::AddFiles(const std::vector<PlatformString>& paths) {
    if (!mData) {
        qelcore::debug::ReportInputContractViolation("IsValid()", __FILE__, __func__);
        return;
    }
    for (const auto& path : paths) mData->Payload().AddFile(path);
}

std::int32_t DataSource::DoDragAndDrop(std::int32_t allowedEffects) {
    if (!mData) {
        qelcore::debug::ReportInputContractViolation("IsValid()", __FILE__, __func__);
        return kDropEffectNone;
    }
    const OS_ReceiveData data(mData->Payload(), true);
    return internal::RunDrag(data, allowedEffects, mSource);
}

bool DataObject::IsDataAvailable(std::string_view type) const {
    if (!mData) return false;
    if (type == kDataTypeName_Files && !Receive()->Payload().GetFiles().empty()) return true;
    return Receive()->Payload().FindItem(type) != nullptr;
}

bool DataObject::GetDragData(std::string_view type, void* buffer, std::size_t size) const {
    if (!mData || !buffer) return false;
    const auto* item = Receive()->Payload().FindItem(type);
    if (!item || item->bytes.size() != size) return false;
    std::copy(item->bytes.begin(), item->bytes.end(), static_cast<std::uint8_t*>(buffer));
    return true;
}

std::vector<PlatformString> DataObject::GetFiles() const {
    if (!mData) return {};
    return Receive()->Payload().GetFiles();
}

bool DataObject::IsSameProcess() const { return mData && Receive()->IsSameProcess(); }

}  // namespace Tuvex
