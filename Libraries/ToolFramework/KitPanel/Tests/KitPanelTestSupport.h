#pragma once
// The titler as the panels see it: a top-level host window (the titler's
// right panel, client origin (100, 50) on the screen), the tool back-end
// stand-ins, and a guided edit run by the overlay manager whose step a test
// sets. Fixed font metrics: every character is 7 view pixels wide.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/Testing/FakeGuidedEdit.h"
#include "Dravo/Testing/CallLog.h"
#include "Dravo/Testing/ToolBEs.h"
#include "Dravo/ToolBE.h"
#include "Kasp/Language.h"
#include "KitPanel/IKitPanel.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/PopupMenuScript.h"
#include "Tuvex/Testing/Theme.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/threads/MainThread.h"

namespace kitpanel_test {

using qelcore::classref::InterfaceRef;

class HostWindow : public Tuvex::WindowImpl {};

class KitPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        GE::Testing::RegisterFakeGuidedEdits();
        qelcore::threads::ClearMainThreadQueue();
        Tuvex::Testing::EventDriver::Reset();
        Tuvex::Testing::EnableFixedFontMetrics(true, 7.0, 14.0);
        Tuvex::Testing::PopupMenuScript::Clear();
        Tuvex::Testing::PopupMenuScript::ClearRecords();
        Dravo::Testing::ClearCalls();
        Kasp::SetLanguageString(u"en_US");
        GE::Testing::FakeGuidedEdit::step = 0;
        host.CreateTopLevel("Titler", Tuvex::Rect(100, 50, 800, 700));
        host.SetBackgroundColorID(Tuvex::kColor_Base);
        host.Show(true);
        app.SetMainWindow(&host);
        manager = GE::CoachMarksManager::Instance();
    }
    void TearDown() override {
        GE::Testing::DeleteManager(manager);
        Tuvex::ActiveView::ClearActiveViews();
        qelcore::threads::ClearMainThreadQueue();
        host.Destroy();
        Kasp::SetLanguageString(u"en_US");
        Tuvex::Testing::EnableFixedFontMetrics(false);
        Tuvex::Testing::PopupMenuScript::Clear();
        Tuvex::Testing::EventDriver::Reset();
    }

    // A guided edit runs at the step.
    void StartGuidedEdit(std::uint32_t step) {
        GE::Testing::FakeGuidedEdit::step = step;
        manager->ToggleCoachMarks({0, 0});
        manager->StartWorkflow(GE::kCmdGEVideoTitle);
        ASSERT_TRUE(manager->IsActive());
    }

    static InterfaceRef<Dravo::IToolBE> MakeBackEnd(const qelcore::utility::Guid& classID) {
        return qelcore::classref::CreateClassInstanceRef<Dravo::IToolBE>(classID);
    }
    static Dravo::Testing::ToolBEState& State(const InterfaceRef<Dravo::IToolBE>& backEnd) {
        return *Dravo::Testing::GetToolBEState(InterfaceRef<>(backEnd));
    }

    // The titler's order: initialise the panel, then create its window.
    static void CreatePanelWindow(KitPanel::IKitPanel& panel, Tuvex::ViewBase& parent, const Tuvex::Rect& bounds) {
        auto* window = dynamic_cast<Tuvex::OSWindow*>(panel.GetView());
        ASSERT_NE(window, nullptr);
        window->Create("KitPanel", &parent, bounds);
        window->Show(true);
    }

    Tuvex::Testing::StubApplication app{u"KitPanelTest"};
    HostWindow host;
    GE::CoachMarksManager::Ref manager;
};

}  // namespace kitpanel_test
