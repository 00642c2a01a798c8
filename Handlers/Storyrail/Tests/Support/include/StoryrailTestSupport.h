#pragma once
// A project made active for the storyboard's model and edits, and the model
// brought up over it; everything is put back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BE/IAction.h"
#include "BE/ISelection.h"
#include "BE/Testing/ModelTesting.h"
#include "CoachMarks/CoachMarksManager.h"
#include "Dravo/Dravo.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "Tesk/Testing/StandIns.h"
#include "Tuvex/WindowBackend.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"
#include "qelcore/classref/Unknown.h"

namespace StoryrailBay::Testing {

// A desktop backend that keeps which window areas were painted, to show that
// a change repaints only what it must.
class PaintedAreas final : public Tuvex::WindowBackend {
public:
    void WindowCreated(Tuvex::OSWindow&) override {}
    void WindowDestroyed(Tuvex::OSWindow&) override {}
    void WindowPainted(Tuvex::OSWindow& window, const Tuvex::PixelBuffer&, const Rect& area) override {
        areas.push_back({&window, area});
    }
    std::vector<std::pair<Tuvex::OSWindow*, Rect>> areas;
};

// A listing line of the first video track holding `count` two-second clips
// C0, C1, ... end to end from 0.
inline std::string Clips(int count) {
    std::string line = "V1:";
    for (int i = 0; i < count; ++i)
        line += " C" + std::to_string(i) + "[" + std::to_string(2 * i) + "," + std::to_string(2 * i + 2) + ")";
    return line;
}

using BE::Testing::Describe;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;

class StoryrailTest : public ::testing::Test {
protected:
    void Activate(ProjectBuilder& b);
    // The model, ready, laid out in a window of that size.
    BE::Ref<StoryrailCommonInfo> Model(int width = 1000, int height = 300);
    void TearDown() override;
    static std::size_t UndoCount(const BE::Ref<BE::ISequence>& sequence);
    static std::string UndoName(const BE::Ref<BE::ISequence>& sequence);
    static const StoryrailMetrics& M() { return Metrics(); }

    Tesk::Testing::StandInScope mStandIns;
    BE::Ref<StoryrailCommonInfo> mModel;
};

// The storyboard's handler window over a main window with the guided-edit
// overlay's manager (fake guided edits registered): what the view, row and
// guided-edit tests share. Close takes the window down; TearDown does too.
class StoryrailWindowTest : public StoryrailTest {
protected:
    void SetUp() override;
    void TearDown() override;
    StoryrailHandler& OpenHandler(ProjectBuilder& b, const Rect& bounds = Rect(0, 0, 800, 300));
    void Close();

    Tuvex::Testing::StubApplication mApplication{u"StoryrailWindowTest"};
    Tuvex::WindowImpl mMain;
    GE::CoachMarksManager::Ref mManager;
    qelcore::classref::InterfaceRef<> mRef;
    StoryrailHandler* mHandler = nullptr;
};

}  // namespace StoryrailBay::Testing
