#pragma once
// An application object for tests and benchmarks: the editor's own calls do
// nothing, no update notifier, the interaction state as given. Derive from it
// to record or answer what a test looks at.
#include "Widgetry/VoskApplication.h"

namespace Tuvex::Testing {

class StubApplication : public VoskApplication {
public:
    explicit StubApplication(const PlatformString& name = u"Test", int interactionState = 0)
        : VoskApplication(name, 0), mInteractionState(interactionState) {}

    void Reserved1() override {}
    void Reserved2() override {}
    UpdateNotifier* GetUpdateNotifier() override { return nullptr; }
    void Reserved4() override {}
    void NotifyStoryboardDragEntered() override {}
    void Reserved6() override {}
    void Reserved7() override {}
    int GetInteractionState() override { return mInteractionState; }
    void SetInteractionState(int state) { mInteractionState = state; }
    void Reserved9() override {}
    void Reserved10() override {}
    void SetGuideOverlayState(bool, bool) override {}
    void SetOnlineContentMode(bool) override {}

private:
    int mInteractionState;
};

}  // namespace Tuvex::Testing
