// Which selections the title and glass-pane edits take for the black video
// on 'Video 2'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/Testing/ModelTesting.h"
#include "Coachline/BlackVideo.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "qelcore/testing/ContractRecorder.h"

namespace {

using BE::Testing::ProjectBuilder;

// K is a black video (generated, no file), G a second one, T a title, R a
// motion title over generated media, M the effects mask grouped with K2 and
// A, B ordinary clips.
class BlackVideoSelection : public ::testing::Test {
protected:
    // Names, tracks and ranges are spelled in the builder's notation: K2 on V2 and M on V3 both
    // span [8,10) and carry the mark &1, which puts them in one group.
    BlackVideoSelection() {
        BE::MediaDescription black;
        black.hasAudio = false;
        mProject.SetMedia("K", black).SetMedia("K2", black).SetMedia("G", black).SetMedia("R", black);
        // A copy of the black description, so T differs from K in its content type alone.
        BE::MediaDescription title = black;
        title.content = BE::ContentType::kTitle;
        mProject.SetMedia("T", title);
        mProject.Add("V1: A[0,4) B[6,8)\nV2: K[0,4) T[4,6) R[6,8) K2[8,10)&1 G[10,12)\nV3: M[8,10)&1");
        // R has the same media description as K, so the clip kind set on its master is what tells
        // the two apart.
        Dravo::Testing::SetClipKind(mProject.Master("R"), Dravo::Testing::ClipKind::kRichTitle);
        Dravo::Testing::SetClipKind(mProject.Master("M"), Dravo::Testing::ClipKind::kEffectsMask);
        Dravo::SetActiveSequence(mProject.Sequence());
    }
    // The active sequence is set outside the fixture and would outlast it, so it is cleared for
    // the next test.
    ~BlackVideoSelection() override { Dravo::SetActiveSequence({}); }

    // Replaces the whole selection; an empty list leaves nothing selected, which the {} case
    // relies on.
    void Select(const std::vector<std::string>& names) {
        const auto selection = mProject.Sequence()->GetCurrentSelection();
        selection->Clear();
        for (const auto& name : names) selection->Add(mProject.Item(name));
    }

    ProjectBuilder mProject;
};

TEST_F(BlackVideoSelection, OnlyOneGeneratedClipOnVideo2Fits) {
    struct Case {
        std::vector<std::string> selected;
        bool fits;
    };
    // The count of selected items does not decide: K2 with its mask M is two items and fits, while
    // K with G is two items and does not.
    const Case cases[] = {
        {{"K"}, true},          {{"G"}, true},       {{"K2", "M"}, true}, {{"A"}, false},
        {{"T"}, false},         {{"R"}, false},      {{"K", "G"}, false}, {{"K", "A"}, false},
        {{}, false},            {{"M"}, false},
    };
    for (const auto& c : cases) {
        Select(c.selected);
        std::string names;
        for (const auto& n : c.selected) names += n + " ";
        EXPECT_EQ(GEW::IsBlackVideoSelected(mProject.Sequence()), c.fits) << names;
    }
}

TEST_F(BlackVideoSelection, AGeneratedClipOnVideo1DoesNotFit) {
    ProjectBuilder other;
    BE::MediaDescription black;
    black.hasAudio = false;
    other.SetMedia("K", black).Add("V1: K[0,4)");
    // This sequence is made active so that the refusal comes from the track and not from asking an
    // inactive sequence.
    Dravo::SetActiveSequence(other.Sequence());
    other.Sequence()->GetCurrentSelection()->Add(other.Item("K"));
    EXPECT_FALSE(GEW::IsBlackVideoSelected(other.Sequence()));
}

TEST_F(BlackVideoSelection, OnlyTheActiveSequenceIsAsked) {
    Select({"K"});
    ProjectBuilder other("V2: K[0,4)");
    EXPECT_FALSE(GEW::IsBlackVideoSelected(other.Sequence()));
    EXPECT_FALSE(GEW::IsBlackVideoSelected({}));
    // Asked last, to show that the fixture's sequence still fits after the two refusals.
    EXPECT_TRUE(GEW::IsBlackVideoSelected(mProject.Sequence()));
}

TEST_F(BlackVideoSelection, NoActiveSequenceIsReportedOnce) {
    Select({"K"});
    Dravo::SetActiveSequence({});
    // Created after the active sequence is cleared, so it counts only what the call below reports.
    qelcore::testing::ContractRecorder recorder;
    EXPECT_FALSE(GEW::IsBlackVideoSelected(mProject.Sequence()));
    EXPECT_EQ(recorder.Reports().size(), 1u);
}

}  // namespace
