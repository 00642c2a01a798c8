#include "Tuvex/Testing/DragScript.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "DragLoop.h"
#include "Tuvex/Input.h"
#include "Tuvex/Keys.h"
#include "Tuvex/Testing/Loop.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/testing/Recorder.h"
#include "qelcore/utility/Timer.h"

// The scripted user of headless drags: each script becomes the input of the
// next drag's loop, the window system's events a user would make (moves,
// time resting, the release, Escape), one a round.
namespace Tuvex::Testing {

namespace {

class ScriptedDrags : public internal::DragWatcher {
public:
    ScriptedDrags() { internal::SetDragWatcher(this); }
    ~ScriptedDrags() override { internal::SetDragWatcher(nullptr); }

    bool TakeUserInput(std::deque<std::function<void()>>& input) override {
        std::optional<DragScript> script = std::exchange(mOutside, std::nullopt);
        if (!script) {
            std::lock_guard lock(mMutex);
            if (mScripts.empty()) return false;
            script = std::move(mScripts.front());
            mScripts.pop_front();
        }
        Play(*script, input);
        return true;
    }

    void Ended(DragReport report) override { records.Append(std::move(report)); }

    void Push(DragScript script) {
        std::lock_guard lock(mMutex);
        mScripts.push_back(std::move(script));
    }
    void Clear() {
        std::lock_guard lock(mMutex);
        mScripts.clear();
    }
    std::size_t Pending() {
        std::lock_guard lock(mMutex);
        return mScripts.size();
    }
    // The script of the drag that starts next from outside (none left over
    // when that drag did not take it).
    void PlayNext(std::optional<DragScript> script) { mOutside = std::move(script); }

    qelcore::testing::Recorder<DragRecord> records;

private:
    // The script's steps as the user's input. The release and Escape go
    // where the pointer is; a script that ends without a drop or a cancel is
    // cancelled, with a report.
    static void Play(const DragScript& script, std::deque<std::function<void()>>& input) {
        bool ended = false;
        for (const DragStep& step : script.GetSteps()) {
            switch (step.kind) {
                case DragStep::kMove:
                    input.emplace_back([at = step.screen, mods = step.mods] { InputEvents::MouseMove(at, mods); });
                    break;
                case DragStep::kHold:
                    for (int left = std::max(0, step.milliseconds); left > 0;) {
                        const int rest = std::min(left, DragScript::kHoldRepeatMilliseconds);
                        left -= rest;
                        input.emplace_back([rest] {
                            if (auto* clock = dynamic_cast<const qelcore::testing::FakeClock*>(
                                    &qelcore::utility::GetClock()))
                                Loop::AdvanceBy(const_cast<qelcore::testing::FakeClock&>(*clock), rest);
                        });
                    }
                    break;
                case DragStep::kDrop:
                    input.emplace_back([] {
                        InputEvents::MouseUp(GetGlobalMousePosition(), MouseButton::kLeft, kKeyModNone);
                    });
                    ended = true;
                    break;
                case DragStep::kCancel:
                    input.emplace_back([] { InputEvents::KeyDown(VK::kEscape, kKeyModNone, false); });
                    ended = true;
                    break;
            }
            if (ended) return;
        }
        qelcore::debug::ReportInputContractViolation("drag script ends with a drop or a cancel", __FILE__, __func__);
        input.emplace_back([] { InputEvents::KeyDown(VK::kEscape, kKeyModNone, false); });
    }

    std::mutex mMutex;
    std::deque<DragScript> mScripts;
    std::optional<DragScript> mOutside;
};

ScriptedDrags& Drags() {
    static ScriptedDrags drags;
    return drags;
}
// Watching from the start: a drag made before any script was asked for is
// recorded too.
[[maybe_unused]] const bool kWatching = (Drags(), true);

}  // namespace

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

void DragScript::Push(DragScript script) { Drags().Push(std::move(script)); }
void DragScript::Clear() { Drags().Clear(); }
std::size_t DragScript::Pending() { return Drags().Pending(); }
std::vector<DragRecord> DragScript::GetRecords() { return Drags().records.Snapshot(); }
void DragScript::ClearRecords() { Drags().records.Clear(); }

std::int32_t DragScript::RunOutsideDrag(const qelui::datatransfer::OS_ReceiveData& data, const DragScript& script,
                                        std::int32_t allowedEffects) {
    Drags().PlayNext(script);
    const std::int32_t result = internal::RunDrag(data, allowedEffects, nullptr);
    Drags().PlayNext(std::nullopt);
    return result;
}

}  // namespace Tuvex::Testing
