/*
 * Puts simple views behind view ids so that workspace code can be driven without real panels.
 * RegisterPanelClasses ties two class ids to functions that make a Panel, and PanelTest::Register
 * links a view id to one of them. PanelOf leads a test from the view id back to its Panel, where
 * it sets which commands to accept and reads which ones arrived. Views are registered after SetUp
 * has cleared the view map, and TearDown deletes the view factory and layout manager instances so
 * that the next test starts afresh.
 */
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

// Works on top of either window base, so the same command and paint behaviour can be tested in a
// WindowImpl and in a SubView. With handled empty, as it starts, the panel turns down every
// command.
template <class Base>
class PanelWindow : public Base {
public:
    using Base::Base;
    bool ObeyCommand(const Tuvex::Command& command) override {
        if (!handled.count(static_cast<int>(command.GetID()))) return false;
        // Ids are kept in order of arrival, repeats included, so a test can check both sequence
        // and count.
        obeyed.push_back(static_cast<int>(command.GetID()));
        return true;
    }
    bool FindCommandStatus(int id, bool& enabled, bool&, Tuvex::MenuMark&, Tuvex::PlatformString&) override {
        if (!handled.count(id)) return false;
        // Just the enabled state is set; the check, mark and text arguments keep what the caller
        // put in them.
        enabled = true;
        return true;
    }
    // A placeholder: the colour, and the label in the middle when there is one.
    void PaintSelf(Tuvex::DC& dc) override {
        dc.FillRect(this->ClientRect(false), colour);
        if (!label.empty())
            dc.DrawString(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(3, 2)), this->ClientRect(false), label,
                          Tuvex::Color(235, 235, 235), Tuvex::Align::kCenter, Tuvex::VerticalAlignment::kCenter);
    }

    std::set<int> handled;
    std::vector<int> obeyed;
    Tuvex::Color colour{40, 90, 160};
    Tuvex::PlatformString label;
};

// Owns its window as a plain ViewBase. The constructor's choice is not stored, so the accessors
// find the window type again with a dynamic_cast and otherwise assume the SubView kind. A third
// kind of window would break that assumption.
class Panel : public qelcore::classref::UnknownImpl<IWSPView> {
public:
    explicit Panel(bool subView) {
        if (subView) mWindow = std::make_unique<PanelWindow<Tuvex::SubView>>();
        else mWindow = std::make_unique<PanelWindow<Tuvex::WindowImpl>>();
    }
    void Init(Tuvex::Commander* commander) override {
        mWindow->SetSuperCommander(commander);
        ++inits;
        lastInit = commander;
    }
    // The pointer is lent: the window dies with the Panel.
    Tuvex::ViewBase* GetView() override { return mWindow.get(); }
    void SetWorkspaceID(qelcore::utility::PlatformString id) override { workspaceID = std::move(id); }

    std::set<int>& Handled() {
        if (auto* w = dynamic_cast<PanelWindow<Tuvex::WindowImpl>*>(mWindow.get())) return w->handled;
        return static_cast<PanelWindow<Tuvex::SubView>*>(mWindow.get())->handled;
    }
    template <class F>
    void WithWindow(F&& f) {
        // The callable is compiled for both window types, so it has to be generic, as the lambda
        // in SetLook is, and use members that both have.
        if (auto* w = dynamic_cast<PanelWindow<Tuvex::WindowImpl>*>(mWindow.get())) f(*w);
        else f(static_cast<PanelWindow<Tuvex::SubView>&>(*mWindow));
    }
    void SetLook(const Tuvex::Color& colour, const Tuvex::PlatformString& label) {
        WithWindow([&](auto& w) {
            w.colour = colour;
            w.label = label;
        });
    }
    std::vector<int>& Obeyed() {
        if (auto* w = dynamic_cast<PanelWindow<Tuvex::WindowImpl>*>(mWindow.get())) return w->obeyed;
        return static_cast<PanelWindow<Tuvex::SubView>*>(mWindow.get())->obeyed;
    }

    // How often Init ran and with which commander, for tests that check how views are set up.
    int inits = 0;
    Tuvex::Commander* lastInit = nullptr;
    qelcore::utility::PlatformString workspaceID;

private:
    std::unique_ptr<Tuvex::ViewBase> mWindow;
};

inline const qelcore::utility::Guid kPanelClass{"{5D1E7A30-4B2C-4F8E-A1D9-0C3B6E2F7A01}"};
inline const qelcore::utility::Guid kSubPanelClass{"{5D1E7A30-4B2C-4F8E-A1D9-0C3B6E2F7A02}"};

inline void RegisterPanelClasses() {
    using qelcore::classref::ClassFactory;
    ClassFactory::RegisterClassW(kPanelClass, "kPanelClass", "Panel",
                                 [] { return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<Panel>(false)); });
    ClassFactory::RegisterClassW(kSubPanelClass, "kSubPanelClass", "SubPanel",
                                 [] { return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<Panel>(true)); });
}

// The cast is unchecked, so the id must have been registered with one of the two panel classes.
// The local reference ends on return; the result is valid only while something else holds the
// view.
inline Panel& PanelOf(const qelcore::utility::PlatformString& viewID) {
    auto view = ViewFactory::Instance()->GetView(viewID);
    return *static_cast<Panel*>(view.get());
}

// Counts the splitter-drag messages on the workspace station.
class DragMessages : public qelcore::messaging::Listener {
public:
    // Listening lasts as long as the object, so its scope in a test decides which messages are
    // counted.
    DragMessages() { qelcore::messaging::AddListener(kStation_Workspace, this); }
    ~DragMessages() override { qelcore::messaging::RemoveListener(kStation_Workspace, this); }
    void ListenToMessage(const qelcore::messaging::Message& message) override {
        if (message.As<ViewContainerResizingStartMessage>()) ++starts;
        if (message.As<ViewContainerResizingEndMessage>()) ++ends;
    }
    int starts = 0;
    int ends = 0;
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPanelClasses();
        // Drops view ids left from an earlier test. A derived fixture must therefore call this
        // SetUp before it registers its own views.
        ViewFactory::ClearViewMap();
        Tuvex::Testing::EventDriver::Reset();
    }
    void TearDown() override {
        Tuvex::Testing::EventDriver::Reset();
        ViewFactory::DeleteInstance();
        LayoutManager::DeleteInstance();
    }
    static void Register(const qelcore::utility::PlatformString& viewID, bool subView = false) {
        ViewFactory::RegisterView(subView ? kSubPanelClass : kPanelClass, viewID);
    }
};

}  // namespace WSP::testing
