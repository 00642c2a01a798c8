#include "DragLoop.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>

#include "Tuvex/Cursor.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Keys.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/UILoop.h"
#include "Tuvex/ViewBase.h"
#include "Tuvex/WindowBackend.h"
#include "ModalLoop.h"
#include "ViewNode.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/testing/Recorder.h"
#include "qelcore/utility/Timer.h"
#include "qelui/utility/ModKeys.h"

namespace Tuvex {

namespace {

using qelui::datatransfer::OS_ReceiveData;
using Testing::DragCall;
using Testing::DragRecord;
using Testing::DragScript;

struct ScriptQueue {
    std::mutex mutex;
    std::deque<DragScript> scripts;
};
ScriptQueue& Scripts() {
    static ScriptQueue queue;
    return queue;
}
qelcore::testing::Recorder<DragRecord>& Records() {
    static qelcore::testing::Recorder<DragRecord> records;
    return records;
}

class DragSession;
struct Running {
    DragSession* session = nullptr;
    KeyModifiers mods = kKeyModNone;
    bool desktop = false;
    // While the target takes the drop, what it opens (a menu, a box) takes
    // the pointer and the keys: the drag has let go of them.
    bool dropping = false;
    std::optional<std::int32_t> desktopResult;
};
Running gRunning;

// A drag from here while another runs, or while its drop is taken, gets nothing.
bool DragUnderway() { return gRunning.session != nullptr; }

// One drag from its start to its drop or cancel: the target under the
// pointer, entered and left as the pointer moves, and the last answer.
class DragSession {
public:
    DragSession(const OS_ReceiveData& data, std::int32_t allowedEffects, DragRecord& record)
        : mData(data), mAllowed(allowedEffects), mRecord(record) {}

    void MoveTo(const Point& screen, KeyModifiers mods) {
        mScreen = screen;
        mMods = mods;
        qelui::utility::SetCurrentModKeys(static_cast<qelui::ui::ModKeys>(mods & kKeyModKeysMask));
        auto target = internal::FindDragDropNodeAt(screen);
        if (target != mTarget) {
            Leave();
            mTarget = target;
            if (mTarget) Ask(DragCall::kEnter);
        } else if (mTarget) {
            Ask(DragCall::kOver);
        }
    }

    // The target is asked again while the pointer rests; the clock moves.
    void Hold(int milliseconds) {
        auto* clock = dynamic_cast<const qelcore::testing::FakeClock*>(&qelcore::utility::GetClock());
        for (int left = std::max(0, milliseconds); left > 0;) {
            const int step = std::min(left, DragScript::kHoldRepeatMilliseconds);
            left -= step;
            if (clock) Testing::Loop::AdvanceBy(const_cast<qelcore::testing::FakeClock&>(*clock), step);
            if (mTarget && !Accepts()) Leave();
            if (mTarget) Ask(DragCall::kOver);
        }
    }

    std::int32_t Drop() {
        if (!mTarget || !Accepts() || Effective(mLastAnswer) == 0) {
            Leave();
            return kDropEffectNone;
        }
        const auto target = std::exchange(mTarget, nullptr);
        auto* handler = dynamic_cast<qelui::ui::UI_DragDropHandler*>(target.Get());
        const Point local = Local(*target);
        gRunning.dropping = true;
        const bool taken = handler->UI_Drop(Carried(), {float(local.x), float(local.y)});
        gRunning.dropping = false;
        const std::int32_t effect = taken ? Effective(mLastAnswer) : kDropEffectNone;
        Record(DragCall::kDrop, *target, local, effect);
        return effect;
    }

    void Cancel() { Leave(); }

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

    void Ask(DragCall::Kind kind) {
        const auto keep = mTarget;
        auto* handler = dynamic_cast<qelui::ui::UI_DragDropHandler*>(keep.Get());
        const Point local = Local(*keep);
        const auto cursorSets = Cursor::GetSetCount();
        const qelui::ui::PointF at{float(local.x), float(local.y)};
        mLastAnswer = kind == DragCall::kEnter ? handler->UI_DragEnter(Carried(), at) : handler->UI_DragOver(Carried(), at);
        Record(kind, *keep, local, mLastAnswer);
        // A refusal shows the refused cursor unless the target chose one.
        if (Effective(mLastAnswer) == 0 && Cursor::GetSetCount() == cursorSets) Cursor::Set(Cursor::kMoveCopyNo);
    }

    void Leave() {
        if (!mTarget) return;
        const auto target = std::exchange(mTarget, nullptr);
        mLastAnswer = 0;
        if (auto* handler = dynamic_cast<qelui::ui::UI_DragDropHandler*>(target.Get())) handler->UI_DragLeave();
        Record(DragCall::kLeave, *target, Local(*target), 0);
    }

    void Record(DragCall::Kind kind, qelui::ui::UI_Node& node, const Point& local, std::int32_t answer) {
        auto* viewNode = dynamic_cast<internal::ViewNode*>(&node);
        std::string name = viewNode && viewNode->GetView() ? viewNode->GetView()->GetName() : std::string();
        mRecord.calls.push_back({kind, std::move(name), local, mMods, answer});
    }

    const OS_ReceiveData& mData;
    std::int32_t mAllowed;
    DragRecord& mRecord;
    qelui::RefPtr<qelui::ui::UI_Node> mTarget;
    std::int32_t mLastAnswer = 0;
    Point mScreen;
    KeyModifiers mMods = kKeyModNone;
};


// Marks the drag as running for its length, restoring the keys held before.
class RunningScope {
public:
    explicit RunningScope(DragSession& session, bool desktop) : mSavedMods(qelui::utility::GetCurrentModKeys()) {
        gRunning = {&session, CurrentModifiers(), desktop, false, std::nullopt};
    }
    ~RunningScope() {
        gRunning = {};
        qelui::utility::SetCurrentModKeys(mSavedMods);
    }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    static KeyModifiers CurrentModifiers() { return qelui::utility::GetCurrentModKeys(); }
    qelui::ui::ModKeys mSavedMods;
};

std::int32_t RunScript(DragSession& session, const DragScript& script) {
    for (const auto& step : script.GetSteps()) {
        switch (step.kind) {
            case Testing::DragStep::kMove:
                gRunning.mods = step.mods;
                session.MoveTo(step.screen, step.mods);
                break;
            case Testing::DragStep::kHold: session.Hold(step.milliseconds); break;
            case Testing::DragStep::kDrop: return session.Drop();
            case Testing::DragStep::kCancel: session.Cancel(); return kDropEffectNone;
        }
    }
    qelcore::debug::ReportInputContractViolation("drag script ends with a drop or a cancel", __FILE__, __func__);
    session.Cancel();
    return kDropEffectNone;
}

std::int32_t RunDesktop(DragSession& session) {
    internal::PumpDesktopUntil([] { return gRunning.desktopResult.has_value(); });
    if (!gRunning.desktopResult) session.Cancel();
    return gRunning.desktopResult.value_or(kDropEffectNone);
}

std::vector<std::string> TypesOf(const OS_ReceiveData& data) {
    std::vector<std::string> types;
    for (const auto& item : data.Payload().GetItems()) types.push_back(item.type);
    return types;
}

}  // namespace

namespace internal {

qelui::RefPtr<qelui::ui::UI_Node> FindDragDropNodeAt(const Point& screen) {
    OSWindow* window = Desktop::Get().FindWindowAt(screen);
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

bool IsDragRunning() { return gRunning.session != nullptr && !gRunning.dropping; }

KeyModifiers CurrentDragModifiers() {
    return IsDragRunning() ? gRunning.mods : KeyModifiers(qelui::utility::GetCurrentModKeys());
}

bool FeedDragMove(const Point& screen, KeyModifiers mods) {
    if (!IsDragRunning()) return false;
    if (gRunning.desktop && !gRunning.desktopResult) {
        gRunning.mods = mods;
        gRunning.session->MoveTo(screen, mods);
    }
    return true;
}

bool FeedDragButtonUp() {
    if (!IsDragRunning()) return false;
    if (gRunning.desktop && !gRunning.desktopResult) gRunning.desktopResult = gRunning.session->Drop();
    return true;
}

bool FeedDragKey(int virtualKey) {
    if (!IsDragRunning()) return false;
    if (gRunning.desktop && !gRunning.desktopResult && virtualKey == VK::kEscape) {
        gRunning.session->Cancel();
        gRunning.desktopResult = kDropEffectNone;
    }
    return true;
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
    DragRecord record;
    record.allowedEffects = allowedEffects;
    if (!mData) {
        qelcore::debug::ReportInputContractViolation("IsValid()", __FILE__, __func__);
        return kDropEffectNone;
    }
    const OS_ReceiveData data(mData->Payload(), true);
    record.types = TypesOf(data);
    record.sameProcess = true;
    if (DragUnderway()) {
        record.nested = true;
        Records().Append(std::move(record));
        return kDropEffectNone;
    }
    DragSession session(data, allowedEffects, record);
    if (GetWindowBackend().RunsNestedDragLoop()) {
        RunningScope running(session, true);
        record.result = RunDesktop(session);
    } else {
        std::optional<DragScript> script;
        {
            auto& queue = Scripts();
            std::lock_guard lock(queue.mutex);
            if (!queue.scripts.empty()) {
                script = std::move(queue.scripts.front());
                queue.scripts.pop_front();
            }
        }
        record.scripted = script.has_value();
        if (script) {
            RunningScope running(session, false);
            record.result = RunScript(session, *script);
        }
    }
    const std::int32_t result = record.result;
    Records().Append(std::move(record));
    return result;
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

namespace Testing {

DragScript& DragScript::MoveTo(const Point& screen, KeyModifiers mods) {
    mSteps.push_back({DragStep::kMove, screen, mods, 0});
    return *this;
}
DragScript& DragScript::Hold(int milliseconds) {
    mSteps.push_back({DragStep::kHold, {}, kKeyModNone, milliseconds});
    return *this;
}
DragScript& DragScript::Drop() {
    mSteps.push_back({DragStep::kDrop, {}, kKeyModNone, 0});
    return *this;
}
DragScript& DragScript::Cancel() {
    mSteps.push_back({DragStep::kCancel, {}, kKeyModNone, 0});
    return *this;
}

void DragScript::Push(DragScript script) {
    auto& queue = Scripts();
    std::lock_guard lock(queue.mutex);
    queue.scripts.push_back(std::move(script));
}
void DragScript::Clear() {
    auto& queue = Scripts();
    std::lock_guard lock(queue.mutex);
    queue.scripts.clear();
}
std::size_t DragScript::Pending() {
    auto& queue = Scripts();
    std::lock_guard lock(queue.mutex);
    return queue.scripts.size();
}
std::vector<DragRecord> DragScript::GetRecords() { return Records().Snapshot(); }
void DragScript::ClearRecords() { Records().Clear(); }

std::int32_t DragScript::RunOutsideDrag(const qelui::datatransfer::OS_ReceiveData& data, const DragScript& script,
                                        std::int32_t allowedEffects) {
    DragRecord record;
    record.allowedEffects = allowedEffects;
    record.types = TypesOf(data);
    record.sameProcess = data.IsSameProcess();
    record.scripted = true;
    if (DragUnderway()) {
        record.nested = true;
        Records().Append(std::move(record));
        return kDropEffectNone;
    }
    DragSession session(data, allowedEffects, record);
    {
        RunningScope running(session, false);
        record.result = RunScript(session, script);
    }
    const std::int32_t result = record.result;
    Records().Append(std::move(record));
    return result;
}

}  // namespace Testing

}  // namespace Tuvex
