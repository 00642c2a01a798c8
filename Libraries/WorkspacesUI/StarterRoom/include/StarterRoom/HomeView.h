#pragma once
// The novice workspace's home screen: a centred welcome and one button for
// each of the quick and the expert workspace.
#include "Tuvex/Static.h"
#include "Tuvex/SubView.h"
#include "Tuvex/TextButton.h"
#include "Workspace/IWSPView.h"
#include "qelcore/classref/Unknown.h"
#include "Workspace/CommandIDs.h"

namespace STARTERROOM {

class HomeWindow : public Tuvex::SubView {
public:
    const Tuvex::Static& GetWelcome() const { return mWelcome; }
    const Tuvex::TextButton& GetQuickButton() const { return mQuick; }
    const Tuvex::TextButton& GetExpertButton() const { return mExpert; }

    // The buttons' commands go on up the chain once the click is over: the
    // switch destroys this window.
    bool ObeyCommand(const Tuvex::Command& command) override;

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;

private:
    void Arrange(const Tuvex::Rect& bounds);

    Tuvex::Static mWelcome;
    Tuvex::Static mPrompt;
    Tuvex::TextButton mQuick;
    Tuvex::TextButton mExpert;
};

class HomeView : public qelcore::classref::UnknownImpl<WSP::IWSPView> {
public:
    void Init(Tuvex::Commander* commander) override { mWindow.SetSuperCommander(commander); }
    Tuvex::ViewBase* GetView() override { return &mWindow; }

private:
    HomeWindow mWindow;
};

}  // namespace STARTERROOM
