// Another project replacing the one the storyboard shows, as the editor
// replaces it: the old project's objects go, and the stations they had are
// not kept one set per project.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BE/IMasterClip.h"
#include "BE/ISequence.h"
#include "BE/Preferences/IProperties.h"
#include "StoryrailTestSupport.h"
#include "Tesk/Player.h"
#include "Tuvex/Testing/Loop.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/StationRegistry.h"

namespace StoryrailBay::Testing {
namespace {

constexpr const char* kListing = "V1: A[0,2) B[2,4) C[4,6) {A|B 1 0.5}\nV2: T[1,2)\nA1: m[0,3)";

class StoryrailReplacedProject : public StoryrailWindowTest {
protected:
    void SetUp() override {
        StoryrailWindowTest::SetUp();
        mShown = std::make_unique<ProjectBuilder>(kListing);
        OpenHandler(*mShown);
        Tuvex::Testing::Loop::RunUntilIdle();
    }

    // Another project made active in place of the shown one, which is then
    // let go of, as the editor opens another project.
    void Replace() {
        auto next = std::make_unique<ProjectBuilder>(kListing);
        Activate(*next);
        mShown = std::move(next);
        Tuvex::Testing::Loop::RunUntilIdle();
    }

    std::unique_ptr<ProjectBuilder> mShown;
};

TEST_F(StoryrailReplacedProject, TheOldSequenceAndMediaGo) {
    ASSERT_TRUE(Tesk::SequencePlayer::Exists(mShown->Sequence()));  // the storyboard plays it
    // Watched without holding them (each disposes of its station as it
    // goes): the project holds them all, so its media going means it went.
    std::vector<std::pair<std::string, qelcore::messaging::ImmutableString>> watched = {
        {"the sequence", BE::Ref<BE::INotification>{mShown->Sequence()}->GetStationID()}};
    for (const char* clip : {"A", "B", "C", "T", "m"})
        watched.emplace_back(std::string("the media ") + clip,
                             BE::Ref<BE::IProperties>{mShown->Master(clip)}->GetWarningStation());
    Replace();
    for (const auto& [what, station] : watched)
        EXPECT_FALSE(qelcore::messaging::StationExists(station)) << what << " is still held";
}

TEST_F(StoryrailReplacedProject, NoStationsPileUpAcrossReplacements) {
    // The first replacement may add stations made once per process; then
    // the registry stays put.
    for (int replaced = 1; replaced <= 2; ++replaced) Replace();
    const std::size_t stations = qelcore::testing::GetStationCount();
    for (int replaced = 3; replaced <= 6; ++replaced) {
        Replace();
        EXPECT_EQ(stations, qelcore::testing::GetStationCount()) << "after " << replaced << " replacements";
    }
}

}  // namespace
}  // namespace StoryrailBay::Testing
