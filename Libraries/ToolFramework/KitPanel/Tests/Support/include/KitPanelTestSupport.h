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
#include "CoachMarksTesting/FakeGuidedEdit.h"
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
    void SetUp() override;
    void TearDown() override;

    // A guided edit runs at the step.
    void StartGuidedEdit(std::uint32_t step);

    static InterfaceRef<Dravo::IToolBE> MakeBackEnd(const qelcore::utility::Guid& classID) {
        return qelcore::classref::CreateClassInstanceRef<Dravo::IToolBE>(classID);
    }
    static Dravo::Testing::ToolBEState& State(const InterfaceRef<Dravo::IToolBE>& backEnd) {
        return *Dravo::Testing::GetToolBEState(InterfaceRef<>(backEnd));
    }

    // The titler's order: initialise the panel, then create its window.
    static void CreatePanelWindow(KitPanel::IKitPanel& panel, Tuvex::ViewBase& parent, const Tuvex::Rect& bounds);

    Tuvex::Testing::StubApplication app{u"KitPanelTest"};
    HostWindow host;
    GE::CoachMarksManager::Ref manager;
};

}  // namespace kitpanel_test
