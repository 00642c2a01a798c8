#pragma once
// Test panels: views whose window paints a plain colour and obeys a chosen
// set of commands, registered in the view factory under view ids.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/SubView.h"
#include "Tuvex/WindowImpl.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Workspace/IWSPView.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/messaging/Messaging.h"

namespace WSP::testing {

template <class Base>
class PanelWindow : public Base {
public:
    using Base::Base;
    bool ObeyCommand(const Tuvex::Command& command) override;
    bool FindCommandStatus(int id, bool& enabled, bool&, Tuvex::MenuMark&, Tuvex::PlatformString&) override;
    // A placeholder: the colour, and the label in the middle when there is one.
    void PaintSelf(Tuvex::DC& dc) override;

    std::set<int> handled;
    std::vector<int> obeyed;
    Tuvex::Color colour{40, 90, 160};
    Tuvex::PlatformString label;
};

// Compiled once, in the support library.
extern template class PanelWindow<Tuvex::WindowImpl>;
extern template class PanelWindow<Tuvex::SubView>;

class Panel : public qelcore::classref::UnknownImpl<IWSPView> {
public:
    explicit Panel(bool subView);
    void Init(Tuvex::Commander* commander) override;
    Tuvex::ViewBase* GetView() override { return mWindow.get(); }
    void SetWorkspaceID(qelcore::utility::PlatformString id) override { workspaceID = std::move(id); }

    std::set<int>& Handled();
    template <class F>
    void WithWindow(F&& f) {
        if (auto* w = dynamic_cast<PanelWindow<Tuvex::WindowImpl>*>(mWindow.get())) f(*w);
        else f(static_cast<PanelWindow<Tuvex::SubView>&>(*mWindow));
    }
    void SetLook(const Tuvex::Color& colour, const Tuvex::PlatformString& label);
    std::vector<int>& Obeyed();

    int inits = 0;
    Tuvex::Commander* lastInit = nullptr;
    qelcore::utility::PlatformString workspaceID;

private:
    std::unique_ptr<Tuvex::ViewBase> mWindow;
};

extern const qelcore::utility::Guid kPanelClass;
extern const qelcore::utility::Guid kSubPanelClass;

void RegisterPanelClasses();

Panel& PanelOf(const qelcore::utility::PlatformString& viewID);

// Counts the splitter-drag messages on the workspace station.
class DragMessages : public qelcore::messaging::Listener {
public:
    DragMessages();
    ~DragMessages() override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;
    int starts = 0;
    int ends = 0;
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static void Register(const qelcore::utility::PlatformString& viewID, bool subView = false);
};

}  // namespace WSP::testing
