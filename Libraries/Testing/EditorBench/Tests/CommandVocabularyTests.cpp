// Every vocabulary of command ids and guided-edit steps names each value once,
// so no two commands (or steps) can be mistaken for one another.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CommandVocabulary.h"

namespace {

using EditorBench::Testing::Repeated;
using EditorBench::Testing::Vocabularies;

TEST(CommandVocabulary, EachVocabularyNamesEveryValueOnce) {
    for (const auto& vocabulary : Vocabularies())
        EXPECT_EQ(Repeated(vocabulary.values), std::vector<std::int64_t>()) << vocabulary.name;
}

// Ids a workspace library, a view, the storyboard and the platform would
// answer must not meet.
TEST(CommandVocabulary, WorkspaceIdsAvoidThePlatformsAndTheSharedViews) {
    const auto all = Vocabularies();
    std::vector<std::int64_t> commands;
    for (const auto& vocabulary : all)
        if (vocabulary.commands && std::string(vocabulary.name) != "GE commands")
            commands.insert(commands.end(), vocabulary.values.begin(), vocabulary.values.end());
    EXPECT_EQ(Repeated(commands), std::vector<std::int64_t>());
}

// The list of guided edits starts each with a command its vocabulary names.
TEST(CommandVocabulary, EveryGuidedEditStartsWithACommandOfTheVocabulary) {
    for (const auto& entry : GE::GetGEWorkflowTable())
        EXPECT_NE(std::find(std::begin(GE::kAll), std::end(GE::kAll), entry.commandID), std::end(GE::kAll))
            << entry.commandID;
}

TEST(GuidedEditSteps, EditsStartAtTheirCommandAndEndAtDone) {
    namespace S = GE::Steps;
    const struct {
        std::int32_t command;
        S::StepSpan span;
        S::StepID done;
    } kCases[] = {
        {GE::kCmdGEAddTransition, S::AddTransition::kSpan, S::AddTransition::kDone},
        {GE::kCmdGEGettingStarted, S::GettingStarted::kSpan, S::GettingStarted::kDone},
        {GE::kCmdGEMTFreezeFrame, S::MTFreezeFrame::kSpan, S::MTFreezeFrame::kDone},
        {GE::kCmdGEGlassPan, S::GlassPan::kSpan, S::GlassPan::kDone},
        {GE::kCmdGETimelapse, S::Timelapse::kSpan, S::Timelapse::kDone},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(c.span.first, S::StepID(c.command));
        EXPECT_EQ(c.span.last, c.done);
    }
    EXPECT_EQ(S::MTFreezeFrame::kDone, 1759u);
    EXPECT_EQ(S::AddTitle::kOpenTitlePanel, 1253u);
}

TEST(GuidedEditSteps, IsStepOfKeepsToTheEditsOwnIds) {
    namespace S = GE::Steps;
    const struct {
        S::StepSpan edit;
        S::StepID step;
        bool expected;
    } kCases[] = {
        {S::MTFreezeFrame::kSpan, S::MTFreezeFrame::kWelcome, true},
        {S::MTFreezeFrame::kSpan, S::MTFreezeFrame::kDone, true},
        {S::MTFreezeFrame::kSpan, S::SocialPostable::kWelcome, false},
        {S::MTFreezeFrame::kSpan, S::AdjustmentLayer::kDone, false},
        // The name after the glass-pan edit's Done is no step of it.
        {S::GlassPan::kSpan, S::GlassPan::kDragDropEffects, false},
        {S::AddMedia::kSpan, S::AddMedia::kHighlightAddMediaButton, true},
        {S::AddMedia::kSpan, 0, false},
    };
    for (const auto& c : kCases) EXPECT_EQ(S::IsStepOf(c.edit, c.step), c.expected) << c.step;
}

}  // namespace
