// 'undo', 'redo' and 'save' through the command chain.
#include <gtest/gtest.h>

#include "BE/ISelection.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/Testing/EditCommandHandler.h"
#include "Tuvex/Commander.h"

namespace {
using BE::Testing::Describe;
using BE::Testing::ProjectBuilder;

// Routes commands to a handler over a three-clip sequence that each test gets anew.
class EditCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        Dravo::SetProject(b.Project());
        Dravo::SetActiveSequence(b.Sequence());
        Tuvex::Commander::SetRootCommander(&handler);
        Dravo::Testing::ResetSaveCount();
    }
    // The root commander is cleared here because it points at the handler member, which is
    // destroyed with the fixture.
    void TearDown() override {
        Tuvex::Commander::SetRootCommander(nullptr);
        Dravo::SetProject({});
    }
    void RemoveB() {
        auto sel = BE::TrackItemSelectionFactory::CreateSelection();
        sel->Add(b.Item("B"));
        ASSERT_TRUE(Dravo::SequenceActions::RemoveItems(b.Sequence(), sel, true));
    }
    // The array of five holds four characters and the terminator, so a shorter code is padded, as
    // in "cut ".
    static bool Post(const char (&code)[5]) { return Tuvex::PostCommand(Tuvex::Command(code), false); }
    bool Enabled(const char (&code)[5]) {
        bool enabled = false, checked = false;
        Tuvex::MenuMark mark{};
        qelcore::utility::PlatformString text;
        EXPECT_TRUE(handler.GetCommandStatus(Tuvex::MakeCommandID(code), enabled, checked, mark, text));
        return enabled;
    }

    ProjectBuilder b{"V1: A[0,2) B[2,4) C[4,6)"};
    Dravo::Testing::EditCommandHandler handler;
};

TEST_F(EditCommandTest, UndoAndRedoThroughTheChain) {
    const auto before = Describe(b.Sequence());
    RemoveB();
    const auto after = Describe(b.Sequence());
    // Had the removal changed nothing, the undo and redo comparisons below would pass without
    // proving anything.
    ASSERT_NE(after, before);
    EXPECT_TRUE(Enabled("undo"));
    EXPECT_FALSE(Enabled("redo"));
    EXPECT_TRUE(Post("undo"));
    EXPECT_EQ(Describe(b.Sequence()), before);
    EXPECT_TRUE(Enabled("redo"));
    EXPECT_TRUE(Post("redo"));
    EXPECT_EQ(Describe(b.Sequence()), after);
    // Other commands pass on; without a project the edit commands do too.
    EXPECT_FALSE(Post("cut "));
    Dravo::SetProject({});
    EXPECT_FALSE(Post("undo"));
    // The handler still answers the status query without a project, as Enabled expects, but
    // reports the command as disabled.
    EXPECT_FALSE(Enabled("undo"));
}

TEST_F(EditCommandTest, CleanAfterSaveAndWhenUndoneBackToIt) {
    RemoveB();
    EXPECT_TRUE(b.Project()->IsChanged());
    EXPECT_TRUE(Enabled("save"));
    EXPECT_TRUE(Post("save"));
    EXPECT_EQ(Dravo::Testing::GetSaveCount(), 1);
    EXPECT_FALSE(b.Project()->IsChanged());
    EXPECT_FALSE(Enabled("save"));
    // The saved state is a place in the history: undoing past it marks the project changed, and
    // redoing back to it clears the mark.
    EXPECT_TRUE(Post("undo"));
    EXPECT_TRUE(b.Project()->IsChanged());
    EXPECT_TRUE(Post("redo"));  // back at the saved step
    EXPECT_FALSE(b.Project()->IsChanged());

    // A failed save leaves the project changed.
    EXPECT_TRUE(Post("undo"));
    handler.SetSaveSucceeds(false);
    // The command counts as handled even though the save fails, and the count rises to 2 because
    // it includes failed attempts.
    EXPECT_TRUE(Post("save"));
    EXPECT_EQ(Dravo::Testing::GetSaveCount(), 2);
    EXPECT_TRUE(b.Project()->IsChanged());
    EXPECT_FALSE(Dravo::Testing::Save({}, true));
}

}  // namespace
