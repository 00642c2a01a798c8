#include "GuidedEditExplorer/Desk.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "GuidedEditExplorer/Controls.h"
#include "GuidedEditExplorer/Screen.h"
#include "Tuvex/Keys.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/UILoop.h"
#include "qelcore/utility/Timer.h"
#include "qelcore/utility/UTF.h"

namespace GEW::Explorer {

namespace {

using Tuvex::Testing::EventDriver;

// Rounds a window may stay up untouched before the user gives up on it.
constexpr int kRoundsBeforeStuck = 12;
// A tone arriving as the clock runs (the test's clock: what came in since
// the last read, as from a real device).
class ToneInput final : public Tuvex::SoundInput {
public:
    ToneInput(int rate, int channels)
        : mRate(rate > 0 ? rate : 48000), mChannels(channels > 0 ? channels : 1),
          mOpened(qelcore::utility::GetClock().NowNanos()) {}
    std::int64_t Take(float* samples, std::int64_t maxFrames) override {
        const std::int64_t arrived =
            (qelcore::utility::GetClock().NowNanos() - mOpened) / 1000 * mRate / 1000000 - mFrame;
        const auto frames = std::clamp<std::int64_t>(arrived, 0, maxFrames);
        for (std::int64_t i = 0; i < frames; ++i, ++mFrame) {
            const float v = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * double(mFrame) / mRate));
            for (int c = 0; c < mChannels; ++c) samples[i * mChannels + c] = v;
        }
        return frames;
    }

private:
    int mRate;
    int mChannels;
    std::int64_t mOpened;
    std::int64_t mFrame = 0;
};

bool ClickNamed(Tuvex::OSWindow& window, const std::string& name) {
    for (Tuvex::ViewBase* control : ControlsIn(window))
        if (NameOf(control) == name || control->GetName() == name) {
            EventDriver::Click(ClickPoint(*control));
            return true;
        }
    return false;
}

}  // namespace

std::size_t Desk::DispatchEvents() {
    Tuvex::OSWindow* modal = ShownModalWindow();
    if (!modal) {
        mWindow = nullptr;
        mRounds = 0;
        return 0;
    }
    if (modal != mWindow) {
        mWindow = modal;
        mRounds = 0;
        mGuided = false;
        // The press that brought the window up is over: the user has let
        // go of the button (the window came up inside the press's handler).
        const Tuvex::KeyModifiers held = EventDriver::GetCurrentModifiers();
        const Tuvex::Point at = EventDriver::GetGlobalMousePosition();
        if (held & Tuvex::kKeyModLeftButton) EventDriver::MouseUp(at, Tuvex::MouseButton::kLeft);
        if (held & Tuvex::kKeyModRightButton) EventDriver::MouseUp(at, Tuvex::MouseButton::kRight);
    }
    ++mRounds;
    // The guide answers each window once; what it leaves up is dismissed.
    if (mActs.empty() && mGuide && !mGuided) {
        mGuided = true;
        std::vector<std::string> names;
        for (const Tuvex::ViewBase* control : ControlsIn(*modal)) names.push_back(NameOf(control));
        if (auto act = mGuide(names)) mActs.push_back(std::move(*act));
    }
    if (!mActs.empty()) {
        const ModalAct act = mActs.front();
        mActs.erase(mActs.begin());
        switch (act.kind) {
            case ModalAct::Kind::kClick:
                if (!ClickNamed(*modal, act.text)) {
                    mSeen.push_back({RoleOf(*modal), {"(no control named " + act.text + ")"}});
                    mActs.clear();
                }
                break;
            case ModalAct::Kind::kType: EventDriver::TypeText(qelcore::utility::UTF8to16(act.text)); break;
            case ModalAct::Kind::kKey:
                EventDriver::KeyDown(act.key, act.mods);
                EventDriver::KeyUp(act.key, act.mods);
                break;
        }
        mRounds = 0;
        return 1;
    }
    if (mRounds == 1) {
        ModalSeen seen{RoleOf(*modal), {}};
        // Its named controls: the window's own ground and labels are none.
        for (const Tuvex::ViewBase* control : ControlsIn(*modal))
            if (const std::string name = NameOf(control); !name.ends_with("(part)") && name != RoleOf(*modal))
                seen.controls.push_back(name);
        EventDriver::KeyDown(Tuvex::VK::kEscape);
        EventDriver::KeyUp(Tuvex::VK::kEscape);
        return 1;
    }
    if (mRounds == 2) {
        modal->RequestClose();
        return 1;
    }
    if (mRounds > kRoundsBeforeStuck) {
        // Nothing the user does takes it away: the loop is left so that the
        // explorer can say so rather than wait for ever.
        mStuck = RoleOf(*modal);
        Tuvex::UILoop::Quit();
    }
    return 0;
}

std::unique_ptr<Tuvex::SoundInput> Desk::OpenSoundInput(int sampleRate, int channels) {
    return std::make_unique<ToneInput>(sampleRate, channels);
}

void Desk::Queue(std::vector<ModalAct> acts) {
    for (auto& act : acts) mActs.push_back(std::move(act));
}

void Desk::ClearQueue() { mActs.clear(); }

std::vector<ModalSeen> Desk::TakeSeen() { return std::exchange(mSeen, {}); }

Desk::Installed::Installed() {
    auto desk = std::make_unique<Desk>();
    mDesk = desk.get();
    Tuvex::SetWindowBackend(std::move(desk));
}

Desk::Installed::~Installed() { Tuvex::SetWindowBackend(nullptr); }

}  // namespace GEW::Explorer
