#pragma once
// A guided edit whose current step a test sets, run through the real
// guided-edit manager with its arrow window, over a main window whose client
// origin is (100, 50) on the screen.
#include <gtest/gtest.h>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Widgetry/Testing/StubApplication.h"
#include "Widgetry/VoskApplication.h"
#include "Tuvex/WindowImpl.h"

namespace WCV::testing {

class GuidedEditApplication : public Tuvex::Testing::StubApplication {
public:
    GuidedEditApplication() : StubApplication(u"SharedPanesTest") {}
    bool quick = false;
    bool IsQuickMode() const override { return quick; }
};

// Owns the application, the main window and the manager; a test starts a
// guided edit at a step and asks for the arrow window.
class GuidedEditScene {
public:
    GuidedEditScene();
    ~GuidedEditScene();
    GuidedEditScene(const GuidedEditScene&) = delete;
    GuidedEditScene& operator=(const GuidedEditScene&) = delete;
    void Start(std::uint32_t step, std::int32_t commandID = GE::kCmdGEGettingStarted);
    // The screen point an arrow pointing down was placed at.
    Tuvex::Point ArrowPoint() const;

    GuidedEditApplication app;
    Tuvex::WindowImpl main;
    GE::CoachMarksManager::Ref manager;
    std::shared_ptr<GE::ArrowWindowImpl> arrow;
};

}  // namespace WCV::testing
