/*
 * Gives the overlay tests a common ground: a fake clock, an application with a shown main window,
 * and fakes registered with the class factory. Because a factory builds the fakes, a test holds no
 * pointer to them and instead steers and reads them through static members and the one list behind
 * Calls(). SetUp resets the edit's statics and that list, and fetches the manager last, once the
 * main window is in place. A test then calls Start to run an edit and Tick to move time. A derived
 * fixture runs the base SetUp first and drops its references to overlay windows before the base
 * TearDown deletes the manager.
 */
#pragma once
// A test application with a main window whose client origin is (100, 50) on
// the screen, small fake guided edits and panels registered under the
// table's class ids, and a fixture that leaves the manager as it found it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/IGEStepsInfoPanel.h"
#include "CoachMarks/IGEWorkflow.h"
#include "CoachMarks/IGEWorkflowListPanel.h"
#include "CoachMarks/Testing/FakeGuidedEdit.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/Theme.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"
#include "Widgetry/VoskApplication.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/threads/MainThread.h"

namespace coachmarks_test {

// The information-panel state the fake edit asks for; the overlay passes it on
// without reading it (the workspace manager opens the panel it names).
inline constexpr std::int32_t kInfoPanelState = 13219;

// Keeps the whole sequence of overlay states as (on, off) pairs, so a test can check the order of
// changes and not just the last one.
class TestApplication : public Tuvex::Testing::StubApplication {
public:
    TestApplication() : StubApplication(u"CoachMarksTest") {}
    std::vector<std::pair<bool, bool>> overlayStates;
    void SetGuideOverlayState(bool on, bool off) override { overlayStates.emplace_back(on, off); }
};

class MainWindow : public Tuvex::WindowImpl {
public:
    std::vector<int> clicks;  // presses that reached the window

protected:
    // Stores the x of the press alone, so two presses that differ only in y look the same in
    // clicks.
    bool LeftButtonDownSelf(const Tuvex::Point& p, Tuvex::KeyModifiers) override {
        clicks.push_back(p.x);
        return true;
    }
};

// What the fakes were asked, in order ("Start", "Show", "OnBack", ...).
inline std::vector<std::string>& Calls() {
    // A static inside an inline function is one list for all translation units, built at first
    // use. It outlives each test, which is why SetUp clears it.
    static std::vector<std::string> calls;
    return calls;
}

// A guided edit: records its calls; hooks let a test act inside them.
class FakeWorkflow : public qelcore::classref::UnknownImpl<GE::IGEWorkflow> {
public:
    // Static, so that a test can set the step before the factory has built an edit; a change
    // reaches all instances at once.
    static inline std::uint32_t step = GE::Steps::SloMo::kIntroduction;
    static inline bool lastStep = false;
    static inline std::function<void(const std::string&)> hook;

    void Start() override { Note("Start"); }
    void Show() override { Note("Show"); }
    void End() override { Note("End"); }
    void ShowCurrentStep() override { Note("ShowCurrentStep"); }
    void MoveToNextStep() override { Note("MoveToNextStep"); }
    void MoveToPrevStep() override { Note("MoveToPrevStep"); }
    void OnNext() override { Note("OnNext"); }
    void OnBack() override { Note("OnBack"); }
    void Reserved() override {}
    std::uint32_t GetCurrentStep() override { return step; }
    // The name is fixed and does not follow step.
    qelcore::utility::PlatformString GetCurrentStepName() override { return u"SloMo_Step2"; }
    std::int32_t GetInfoPanelState() override { return kInfoPanelState; }
    void ShowMoreInfo() override { Note("ShowMoreInfo"); }
    // The argument becomes part of the entry: a value of 3 is recorded as "OnDragAndDropDone 3",
    // and the hook receives that same text.
    void OnDragAndDropDone(std::uint32_t value) override { Note("OnDragAndDropDone " + std::to_string(value)); }
    bool IsLastStep() override { return lastStep; }
    void UpdateHighlight() override { Note("UpdateHighlight"); }
    void ReInitState() override { Note("ReInitState"); }
    void UpdateInfoPanel(std::uint32_t state) override { Note("UpdateInfoPanel " + std::to_string(state)); }
    void OnUpdateInfoPanel(std::uint32_t) override {}

private:
    // Records first and runs the hook second, so a hook that reads Calls() finds its own call at
    // the end. The hook gets the caller's string, not the list's element, so the text stays valid
    // even if the hook clears the list. A hook that calls back into the edit is entered again and
    // has to end that recursion itself.
    void Note(const std::string& call) {
        Calls().push_back(call);
        if (hook) hook(call);
    }
};

// An object that answers no guided-edit interface.
class Refuser : public qelcore::classref::UnknownImpl<qelcore::classref::Unknown> {};

class FakeListPanel : public qelcore::classref::UnknownImpl<GE::IGEWorkflowListPanel> {
public:
    // Counts constructions over the whole run. SetUp does not reset it, so compare it with a value
    // taken earlier in the same test.
    static inline int created = 0;
    // Written by both Create and SetBounds; the later call wins.
    static inline Tuvex::Rect lastRect;
    bool shown = false;
    FakeListPanel() { ++created; }
    void SetSuperCommander(Tuvex::ViewBase*, Tuvex::Commander*) override { Calls().push_back("List.SetSuperCommander"); }
    void Create(const Tuvex::Rect& r) override { lastRect = r; }
    bool SetBounds(const Tuvex::Rect& r) override {
        lastRect = r;
        return true;
    }
    void Destroy() override { Calls().push_back("List.Destroy"); }
    Tuvex::Extent GetPreferredSize() override { return {200, 400}; }
    void Show(bool s) override { shown = s; }
    void Hide() override { shown = false; }
    bool IsShown() override { return shown; }
    void HighlightWorkflow(std::int32_t, std::int32_t, const qelcore::utility::PlatformString&) override {}
};

class FakeStepsPanel : public qelcore::classref::UnknownImpl<GE::IGEStepsInfoPanel> {
public:
    static inline Tuvex::Rect lastRect;
    void SetSuperCommander(Tuvex::ViewBase*, Tuvex::Commander*) override {}
    void Show(const Tuvex::Rect& r, std::int32_t) override { lastRect = r; }
    // Leaves lastRect alone, unlike the list panel's SetBounds, so lastRect stays the rectangle of
    // the last Show.
    void SetBounds(const Tuvex::Rect&) override {}
    // At 900 the preferred height exceeds the 600 of the fixture's main window.
    Tuvex::Extent GetPreferredSize() override { return {300, 900}; }
    bool IsShown() override { return true; }
    void Close() override { Calls().push_back("Steps.Close"); }
};

// Every guided edit of the table is a FakeWorkflow, except "ColorPop"
// (1600), whose class answers no guided-edit interface.
inline void RegisterFakes() {
    // The initialiser of a function static runs once per process, so SetUp can call this for each
    // test while the classes are registered a single time.
    static const bool registered = [] {
        using qelcore::classref::ClassFactory;
        using qelcore::classref::InterfaceRef;
        using qelcore::classref::Unknown;
        for (const auto& entry : GE::GetGEWorkflowTable()) {
            // Worked out here and captured by value, because the factory function runs later, when
            // the loop's entry is gone.
            const bool refuses = entry.commandID == GE::kCmdGEColorPop;
            ClassFactory::RegisterClassW(*entry.classID, std::string(entry.classIDName).c_str(),
                                         std::string(entry.className).c_str(), [refuses]() -> InterfaceRef<Unknown> {
                                             if (refuses) return InterfaceRef<Unknown>(new Refuser());
                                             return InterfaceRef<Unknown>((new FakeWorkflow())->GetUnknown());
                                         });
        }
        ClassFactory::RegisterClassW(GE::kGEWorkflowListPanelClassID, "kGEWorkflowListPanelClassID",
                                     "WorkflowListPanel", [] {
                                         return InterfaceRef<Unknown>((new FakeListPanel())->GetUnknown());
                                     });
        ClassFactory::RegisterClassW(GE::kGEStepsInfoPanelClassID, "kGEStepsInfoPanelClassID", "StepsInfoPanel", [] {
            return InterfaceRef<Unknown>((new FakeStepsPanel())->GetUnknown());
        });
        return true;
    }();
    (void)registered;
}

// Members are destroyed in reverse order, so the manager reference goes before the window, the
// application and the clock.
class CoachMarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFakes();
        // Messages left in the queue by an earlier test would otherwise be delivered in this one.
        qelcore::threads::ClearMainThreadQueue();
        Tuvex::Testing::EventDriver::Reset();
        // Fixed metrics of 7 by 14 free the layout from the installed fonts; tests rely on them
        // for exact widths and heights.
        Tuvex::Testing::EnableFixedFontMetrics(true, 7.0, 14.0);
        Calls().clear();
        FakeWorkflow::step = GE::Steps::SloMo::kIntroduction;
        FakeWorkflow::lastStep = false;
        FakeWorkflow::hook = nullptr;
        Glimmet::Testing::SetRecording(true);
        Glimmet::Testing::ClearRecords();
        main.CreateTopLevel("Main", Tuvex::Rect(100, 50, 800, 600));
        main.SetBackgroundColorID(Tuvex::kColor_Base);
        main.Show(true);
        app.SetMainWindow(&main);
        manager = GE::CoachMarksManager::Instance();
    }
    void TearDown() override {
        // Comes before main.Destroy(), since the main window owns the manager's arrow window. The
        // hook is still set at this point, so whatever it captures must outlive the test body.
        GE::Testing::DeleteManager(manager);
        FakeWorkflow::hook = nullptr;
        qelcore::threads::ClearMainThreadQueue();
        main.Destroy();
        Tuvex::Testing::EnableFixedFontMetrics(false);
        Glimmet::Testing::SetRecording(false);
        Tuvex::Testing::EventDriver::Reset();
    }
    // Starts the guided edit of a command id through a shown list panel, as
    // the list panel does.
    void Start(std::int32_t commandID) {
        // Toggles only while the panel is hidden, so a second Start in the same test does not
        // toggle it again.
        if (!manager->IsGuidedPanelShown()) manager->ToggleCoachMarks({0, 0});
        manager->StartWorkflow(commandID);
    }
    // Takes milliseconds and advances the fake clock through the test loop, so timers need no real
    // waiting.
    void Tick(int ms) { Tuvex::Testing::Loop::AdvanceBy(clock, ms); }

    qelcore::testing::FakeClock clock;
    TestApplication app;
    MainWindow main;
    GE::CoachMarksManager::Ref manager;
};

}  // namespace coachmarks_test
