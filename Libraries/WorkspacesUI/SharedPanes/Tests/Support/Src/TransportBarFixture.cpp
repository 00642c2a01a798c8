/*
 * Puts a transport bar over a test's project and clears the process-wide editor state afterwards.
 */
#include "TransportBarFixture.h"

namespace WCV::testing {

void TransportBarTest::TearDown() {
    // The bar goes first, while its sequence and player still exist.
    bar.reset();
    Dravo::SetActiveSequence({});
    Dravo::SetProject({});
    Tesk::SequencePlayer::ReleaseAll();
    qelcore::threads::ClearMainThreadQueue();
}

void TransportBarTest::ActivateSequence() {
    Dravo::SetProject(builder.Project());
    Dravo::SetActiveSequence(builder.Sequence());
}

void TransportBarTest::ShowBar(int width) {
    bar.emplace(nullptr);
    bar->Create(&scene.main, Tuvex::Rect(0, 0, width, 42));
    bar->Show();
}

}  // namespace WCV::testing
