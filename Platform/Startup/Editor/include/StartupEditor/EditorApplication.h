#pragma once
// The editor's concrete application object, which the real platform's
// start-up code supplies: settable answers, and a record of the calls the
// editor's libraries make, for tests and traces.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Widgetry/VoskApplication.h"

namespace Startup {

class EditorApplication : public Tuvex::VoskApplication {
public:
    EditorApplication(const Tuvex::PlatformString& name, int flags) : VoskApplication(name, flags) {}

    void Reserved1() override {}
    void Reserved2() override {}
    Tuvex::UpdateNotifier* GetUpdateNotifier() override { return mUpdateNotifier; }
    void Reserved4() override {}
    void NotifyStoryboardDragEntered() override { mCalls.push_back("NotifyStoryboardDragEntered"); }
    void Reserved6() override {}
    void Reserved7() override {}
    int GetInteractionState() override { return mInteractionState; }
    void Reserved9() override {}
    void Reserved10() override {}
    void SetGuideOverlayState(bool shown, bool hidden) override {
        mCalls.push_back(std::string("SetGuideOverlayState(") + (shown ? "true" : "false") + ", " +
                         (hidden ? "true" : "false") + ")");
    }
    void SetOnlineContentMode(bool on) override {
        mCalls.push_back(std::string("SetOnlineContentMode(") + (on ? "true" : "false") + ")");
    }
    // The source's answer (whether the Quick workspace is the open one) when
    // it has one; the settable answer before any workspace is open.
    bool IsQuickMode() const override {
        if (mQuickModeSource)
            if (const std::optional<bool> quick = mQuickModeSource()) return *quick;
        return mQuickMode;
    }
    void SetQuickModeSource(std::function<std::optional<bool>()> source) { mQuickModeSource = std::move(source); }

    void SetUpdateNotifier(Tuvex::UpdateNotifier* notifier) { mUpdateNotifier = notifier; }
    void SetInteractionState(int state) { mInteractionState = state; }
    void SetQuickMode(bool quick) { mQuickMode = quick; }
    const std::vector<std::string>& GetCalls() const { return mCalls; }

private:
    Tuvex::UpdateNotifier* mUpdateNotifier = nullptr;
    int mInteractionState = 0;
    bool mQuickMode = true;
    std::function<std::optional<bool>()> mQuickModeSource;
    std::vector<std::string> mCalls;
};

}  // namespace Startup
