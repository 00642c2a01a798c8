#pragma once
// A transport bar on the guided-edit scene's main window, over the project a
// test builds; the bar, the project, its players and queued calls go when the
// test ends.
#include <gtest/gtest.h>

#include <optional>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "GuidedEditFixture.h"
#include "SharedPanes/TransportView.h"
#include "Tesk/Player.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/threads/MainThread.h"

namespace WCV::testing {

class TransportBarTest : public ::testing::Test {
protected:
    void TearDown() override;
    // The built project and sequence become the editor's current ones.
    void ActivateSequence();
    void ShowBar(int width);
    Tesk::Player& Player() { return *bar->GetPlayer(); }

    BE::Testing::ProjectBuilder builder;
    GuidedEditScene scene;
    std::optional<TransportView> bar;
    qelcore::testing::FakeClock clock;
};

}  // namespace WCV::testing
