// Every choice the screen offers at every step of every guided edit, tried
// one at a time, strands no user. The follower walks each edit doing what
// the arrow and the text ask; at each step it reaches, the choices that
// should leave the step as it was (the information window's x and the
// selector's buttons, each answered Cancel; Escape; Ctrl+Z and Ctrl+Y) are
// tried in place, and Back is tried with the walk back to the step. Next
// where the arrow asks for something else, a double-click on the framed
// item, each button of an open panel and each other option beside the
// framed one are tried on a fresh bench that replays the walk's moves up to
// the step, and followed until the walk is back on its own path two steps
// on. Every step shown on the way must frame a control that shows and takes
// input or have a Next that moves on; the walk itself must reach the last
// step, where Play is free and the tick ends the edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "GuidedEditBench/StepWalker.h"

namespace {

using GEW::Testing::StepChoice;
using GEW::Testing::Stranding;
using GEW::Testing::StepWalker;
using GEW::Testing::WalkMove;
namespace S = GE::Steps;

// Strandings the walk meets on the bench only, each with the test that shows
// the real view there, the limits of this build, and what is still open. A row
// matches a finding of its edit at its step (0: any), after its choice
// (empty: any), whose text holds its words; a row that matches nothing
// fails the test, to be removed (the bench does as the real view now).
struct KnownStranding {
    std::int32_t edit;
    std::uint32_t step;
    const char* choice;
    const char* why;
    const char* note;
};
// The bench's stand-in titler has no background tool, whose preset list the
// real background steps point at.
const KnownStranding kStandInStrandings[] = {
    {GE::kCmdGEMTFreezeFrame, S::MTFreezeFrame::kSelectFreezeFrame, "", "no arrow shows",
     "BackgroundPanelTest.TheBackgroundStepsPointAtThePresetsUntilTheirsIsApplied, "
     "TitlerWalk.FreezeFrameFromItsCardToItsEndAndExported"},
    {GE::kCmdGESocialPostable, S::SocialPostable::kSelectTransparentBackground, "", "no arrow shows",
     "BackgroundPanelTest.TheBackgroundStepsPointAtThePresetsUntilTheirsIsApplied, "
     "SocialPostWalk.SocialPostInChineseExportsToTheComputerToItsEnd"},
};
// Met on the bench, and not yet looked at on the real view: after a
// double-click on the speed the tick at "You're Done!" leaves the edit
// running, where after the follower's single click it ends the edit (as in
// the real tool's walk, ToolWalk.SlowMotionFromItsCardToItsEnd).
const KnownStranding kNotYetOnTheRealView[] = {
    {GE::kCmdGETimeRemapping, S::SloMo::kChangeTZSpeed, "double-click",
     "the tick at the last step did not end the edit", "no real-view test double-clicks a speed"},
};
// Steps that live inside a modal dialog the user works in (the dialog is
// the way on; no view is told and nothing else takes input): no arrow and
// no Next there strands nobody.
const std::uint32_t kInsideDialogs[] = {
    S::BounceBack::kChangeSpeed,
    S::BounceBack::kReverseSpeed,
};

// Edits whose walk needs media of a kind the follower cannot bring in
// (photos, a dated series, a frame shape of its own, a freeze frame
// exported): the add-media child comes back until the bench's own tests
// of the edit bring it, so their walks end at the child.
const std::int32_t kNeedsChosenMedia[] = {
    GE::kCmdGELumaKeyTransition, GE::kCmdGESkyReplacement, GE::kCmdGEBackgroundFade, GE::kCmdGETimelapse,
};

struct Finding {
    std::uint32_t step;  // where the choice was tried
    std::string choice;
    std::string line;
    std::uint32_t shown = 0;  // the step that stranded (0: the walk's end)
};

// What one edit's walk found.
struct Findings {
    std::vector<Finding> all;

    // True when a stranding was added.
    bool Add(std::uint32_t step, const std::string& choice, const std::vector<Stranding>& strandings) {
        bool added = false;
        for (const Stranding& s : strandings) {
            if (s.why.empty()) continue;
            if (std::find(std::begin(kInsideDialogs), std::end(kInsideDialogs), s.step) != std::end(kInsideDialogs))
                continue;
            added = Add(step, choice, "step " + std::to_string(s.step) + " " + s.why, s.step) || added;
        }
        return added;
    }
    bool Add(std::uint32_t step, const std::string& choice, const std::string& why, std::uint32_t shown = 0) {
        if (why.empty()) return false;
        for (const Finding& seen : all)
            if (seen.step == step && seen.choice == choice && seen.line == why) return true;
        all.push_back({step, choice, why, shown});
        return true;
    }
};

// A finding of such an edit where its walk meets the media child.
bool AtTheMediaChild(std::int32_t edit, const Finding& finding) {
    if (std::find(std::begin(kNeedsChosenMedia), std::end(kNeedsChosenMedia), edit) == std::end(kNeedsChosenMedia))
        return false;
    if (finding.line.find("the last step was not reached") != std::string::npos ||
        finding.line.find("keeps coming back") != std::string::npos)
        return true;
    for (const S::StepSpan child : {S::AddMedia::kSpan, S::AddSortedMedia::kSpan})
        if (S::IsStepOf(child, finding.step) || S::IsStepOf(child, finding.shown)) return true;
    return false;
}

bool Matches(const KnownStranding& row, std::int32_t edit, const Finding& finding) {
    return row.edit == edit && (row.step == 0 || row.step == finding.step) &&
           finding.choice.starts_with(row.choice) && finding.line.find(row.why) != std::string::npos;
}

// Follows to the last step from where the walker stands, or until it is
// back on the walk's own path (a step of stopAt); the last step's Play and
// tick checked.
void FinishAndCheck(StepWalker& walker, std::uint32_t at, const std::string& choice, Findings& findings,
                    const std::set<std::uint32_t>& stopAt = {}) {
    std::vector<Stranding> strandings;
    walker.FollowToLast(strandings, stopAt);
    findings.Add(at, choice, strandings);
    const auto& running = GE::CoachMarksManager::Instance()->GetWorkflow();
    if (const auto step = walker.Bench().State().step; step != 0 && stopAt.contains(step) &&
                                                        !(running && running->IsLastStep()))
        return;
    if (walker.Bench().State().step == 0) {
        // Closed by the choice itself (the x answered OK never is): the edit
        // must have been left by the user's own answer.
        findings.Add(at, choice, "the edit ended before its last step");
        return;
    }
    if (!running || !running->IsLastStep()) {
        findings.Add(at, choice, "the last step was not reached");
        return;
    }
    if (std::string why; !walker.PlayFreeAtLastStep(why)) findings.Add(at, choice, "at the last step " + why);
    walker.Bench().ClickNext();
    if (walker.Bench().State().step != 0) findings.Add(at, choice, "the tick at the last step did not end the edit");
}

// The choices that should leave the step as it was: tried in place.
void TryInPlace(StepWalker& walker, std::uint32_t step, bool lastStep, Findings& findings) {
    for (const StepChoice choice :
         {StepChoice::kCloseThenCancel, StepChoice::kQuickThenCancel, StepChoice::kGuidedThenCancel,
          StepChoice::kExpertThenCancel, StepChoice::kEscape, StepChoice::kUndoKey, StepChoice::kRedoKey}) {
        const auto before = walker.Bench().State();
        const std::size_t questions = walker.QuestionsAsked();
        // Undo and Redo are free at the last step, where every view is.
        if (lastStep && (choice == StepChoice::kUndoKey || choice == StepChoice::kRedoKey)) continue;
        if (!walker.Try(choice)) continue;
        const auto after = walker.Bench().State();
        const std::string name = GEW::Testing::ChoiceName(choice);
        if (after.step != before.step) {
            if (choice == StepChoice::kEscape && after.step != 0 && after.step < before.step) {
                // Escape closed the panel the step works in: the edit is back
                // at the step that opens it, and the walk on comes back here.
                std::vector<Stranding> strandings;
                for (int again = 0; again < 24; ++again) {
                    const auto now = walker.Bench().State();
                    if (now.step == 0 || now.step == step) break;
                    if (std::string why = walker.Stranded(); !why.empty()) strandings.push_back({now.step, why});
                    walker.Follow();
                }
                findings.Add(step, name, strandings);
                if (walker.Bench().State().step != step) findings.Add(step, name, "the walk on did not come back");
                continue;
            }
            findings.Add(step, name, "moved the edit to " + std::to_string(after.step));
            continue;
        }
        const bool selector = choice == StepChoice::kQuickThenCancel || choice == StepChoice::kGuidedThenCancel ||
                              choice == StepChoice::kExpertThenCancel;
        if (selector && walker.QuestionsAsked() == questions) findings.Add(step, name, "asked no question");
        if ((choice == StepChoice::kUndoKey || choice == StepChoice::kRedoKey) &&
            after.undo.undoCount != before.undo.undoCount)
            findings.Add(step, name, "changed the movie during the step");
        // The choices after one that stranded the step would only repeat it.
        if (!lastStep && findings.Add(step, name, std::vector<Stranding>{{after.step, walker.Stranded()}})) break;
    }
}

class EveryChoice : public testing::TestWithParam<GE::GEWorkflowEntry> {};

TEST_P(EveryChoice, NoChoiceAtAnyStepStrandsTheEdit) {
    const GE::GEWorkflowEntry& entry = GetParam();
    Findings findings;
    // The follower's walk, with the in-place choices and Back at each step.
    struct Reached {
        std::uint32_t step;
        std::vector<WalkMove> moves;  // replayed to stand at the step
        bool next;
        bool framed;
        std::size_t panelButtons;
        std::size_t options;
    };
    std::vector<Reached> reached;
    {
        StepWalker walker(entry.commandID, {});
        ASSERT_TRUE(walker.IsReady()) << walker.Bench().Editor().GetError();
        std::set<std::uint32_t> tried;
        std::uint32_t previous = 0;
        for (int moves = 0; moves < 120; ++moves) {
            const auto state = walker.Bench().State();
            if (state.step == 0) break;
            const auto& running = GE::CoachMarksManager::Instance()->GetWorkflow();
            const bool last = running && running->IsLastStep();
            if (state.step != previous && tried.insert(state.step).second) {
                findings.Add(state.step, "follow", std::vector<Stranding>{{state.step, walker.Stranded()}});
                reached.push_back({state.step, walker.Moves(), state.next, !walker.Framed().empty(),
                                   walker.PanelButtons().size(), walker.OtherOptions().size()});
                TryInPlace(walker, state.step, last, findings);
                // Back, and the walk forward again to the step.
                if (!last && walker.Bench().State().back && walker.Try(StepChoice::kBack)) {
                    std::vector<Stranding> strandings;
                    // Back to the step, or past it where the walk forward
                    // passes over it (a step left right after a drop).
                    // (A later step of the edit itself, not yet reached.)
                    const auto past = [&](std::uint32_t step) {
                        return step > state.step && !tried.contains(step) &&
                               !GE::Steps::IsStepOf(GE::Steps::AddMedia::kSpan, step) &&
                               !GE::Steps::IsStepOf(GE::Steps::AddSortedMedia::kSpan, step);
                    };
                    for (int again = 0; again < 24; ++again) {
                        const auto now = walker.Bench().State();
                        if (now.step == 0 || now.step == state.step || past(now.step)) break;
                        if (std::string why = walker.Stranded(); !why.empty()) strandings.push_back({now.step, why});
                        walker.Follow();
                    }
                    findings.Add(state.step, "Back", strandings);
                    if (walker.Bench().State().step == 0)
                        findings.Add(state.step, "Back", "the edit ended on the way back to the step");
                }
            }
            previous = walker.Bench().State().step;
            if (last) break;
            if (!walker.Follow()) break;
        }
        FinishAndCheck(walker, 0, "follow", findings);
    }
    // The choices that change what follows, each from a replay, followed
    // until the walk is back on its own path two steps on.
    for (std::size_t i = 0; i < reached.size(); ++i) {
        const Reached& at = reached[i];
        std::set<std::uint32_t> onPath;
        for (std::size_t j = i + 2; j < reached.size(); ++j) onPath.insert(reached[j].step);
        for (std::size_t j = 0; j <= i + 1 && j < reached.size(); ++j) onPath.erase(reached[j].step);
        const auto tryFrom = [&](StepChoice choice, std::size_t index) {
            StepWalker walker(entry.commandID, {});
            if (!walker.IsReady() || !walker.Replay(at.moves) || walker.Bench().State().step != at.step) {
                findings.Add(at.step, "replay", "the replay did not come back to the step");
                return;
            }
            std::string what;
            if (!walker.Try(choice, index, &what)) return;
            FinishAndCheck(walker, at.step, GEW::Testing::ChoiceName(choice) + (what.empty() ? "" : " " + what),
                           findings, onPath);
        };
        const auto& last = reached.back();
        if (&at == &last) continue;
        if (at.next && at.framed) tryFrom(StepChoice::kNext, 0);
        if (at.framed) tryFrom(StepChoice::kDoubleClickFramed, 0);
        for (std::size_t i = 0; i < at.panelButtons; ++i) tryFrom(StepChoice::kPanelButton, i);
        for (std::size_t i = 0; i < at.options; ++i) tryFrom(StepChoice::kOtherOption, i);
    }

    // Every finding is a known state, and every known state of this edit was found.
    std::ostringstream unknown;
    std::vector<const KnownStranding*> rows;
    using Rows = std::span<const KnownStranding>;
    for (const Rows table : {Rows(kStandInStrandings), Rows(kNotYetOnTheRealView)})
        for (const KnownStranding& row : table)
            if (row.edit == entry.commandID) rows.push_back(&row);
    std::vector<bool> matched(rows.size(), false);
    for (const Finding& finding : findings.all) {
        if (AtTheMediaChild(entry.commandID, finding)) continue;
        bool known = false;
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (Matches(*rows[r], entry.commandID, finding)) known = matched[r] = true;
        if (!known) unknown << "  at " << finding.step << ", " << finding.choice << ": " << finding.line << "\n";
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
        EXPECT_TRUE(matched[r]) << "the known stranding \"" << rows[r]->why << "\" (" << rows[r]->note
                                << ") is not met: remove its row";
    EXPECT_TRUE(unknown.str().empty()) << std::string(entry.className) << " strands the user:\n" << unknown.str();
}

std::string EditName(const testing::TestParamInfo<GE::GEWorkflowEntry>& info) {
    std::string name(info.param.className);
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}

INSTANTIATE_TEST_SUITE_P(Edits, EveryChoice, testing::ValuesIn(GE::GetGEWorkflowTable()), EditName);

}  // namespace
