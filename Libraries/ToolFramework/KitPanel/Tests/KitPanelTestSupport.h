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
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/IGEWorkflow.h"
#include "CoachMarks/IGEWorkflowListPanel.h"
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

// The guided edit: its step is the test's.
class FakeWorkflow : public qelcore::classref::UnknownImpl<GE::IGEWorkflow> {
public:
    static inline std::uint32_t step = 0;

    void Start() override {}
    void Show() override {}
    void End() override {}
    void ShowCurrentStep() override {}
    void MoveToNextStep() override {}
    void MoveToPrevStep() override {}
    void OnNext() override {}
    void OnBack() override {}
    void Reserved() override {}
    std::uint32_t GetCurrentStep() override { return step; }
    qelcore::utility::PlatformString GetCurrentStepName() override { return u"VideoTitle_Step"; }
    std::int32_t GetInfoPanelState() override { return 0; }
    void ShowMoreInfo() override {}
    void OnDragAndDropDone(std::uint32_t) override {}
    bool IsLastStep() override { return false; }
    void UpdateHighlight() override {}
    void ReInitState() override {}
    void UpdateInfoPanel(std::uint32_t) override {}
    void OnUpdateInfoPanel(std::uint32_t) override {}
};

// The guided-edit list the manager opens before starting an edit.
class FakeListPanel : public qelcore::classref::UnknownImpl<GE::IGEWorkflowListPanel> {
public:
    void SetSuperCommander(Tuvex::ViewBase*, Tuvex::Commander*) override {}
    void Create(const Tuvex::Rect&) override {}
    bool SetBounds(const Tuvex::Rect&) override { return true; }
    void Destroy() override {}
    Tuvex::Extent GetPreferredSize() override { return {200, 400}; }
    void Show(bool s) override { mShown = s; }
    void Hide() override { mShown = false; }
    bool IsShown() override { return mShown; }
    void HighlightWorkflow(std::int32_t, std::int32_t, const qelcore::utility::PlatformString&) override {}

private:
    bool mShown = false;
};

inline void RegisterGuidedEditFakes() {
    static const bool registered = [] {
        using qelcore::classref::ClassFactory;
        using qelcore::classref::Unknown;
        ClassFactory::RegisterClassW(GE::kGEVideoTitleClassID, "kGEVideoTitleClassID", "GEVideoTitle",
                                     [] { return InterfaceRef<Unknown>((new FakeWorkflow())->GetUnknown()); });
        ClassFactory::RegisterClassW(GE::kGEWorkflowListPanelClassID, "kGEWorkflowListPanelClassID",
                                     "WorkflowListPanel",
                                     [] { return InterfaceRef<Unknown>((new FakeListPanel())->GetUnknown()); });
        return true;
    }();
    (void)registered;
}

class HostWindow : public Tuvex::WindowImpl {};

class KitPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGuidedEditFakes();
        qelcore::threads::ClearMainThreadQueue();
        Tuvex::Testing::EventDriver::Reset();
        Tuvex::Testing::EnableFixedFontMetrics(true, 7.0, 14.0);
        Tuvex::Testing::PopupMenuScript::Clear();
        Tuvex::Testing::PopupMenuScript::ClearRecords();
        Dravo::Testing::ClearCalls();
        Kasp::SetLanguageString(u"en_US");
        FakeWorkflow::step = 0;
        host.CreateTopLevel("Titler", Tuvex::Rect(100, 50, 800, 700));
        host.SetBackgroundColorID(Tuvex::kColor_Base);
        host.Show(true);
        app.SetMainWindow(&host);
        manager = GE::CoachMarksManager::Instance();
    }
    void TearDown() override {
        manager->EndWorkflow();
        manager->DeInitialize();
        manager.Reset();
        GE::CoachMarksManager::DeleteInstance();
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
        FakeWorkflow::step = step;
        manager->ToggleCoachMarks({0, 0});
        manager->StartWorkflow(1500);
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
