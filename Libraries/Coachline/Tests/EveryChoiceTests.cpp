// Every choice the screen offers at every step of every guided edit, tried
// one at a time, strands no user. The follower walks each edit doing what
// the arrow and the text ask; at each step it reaches, the choices that
// should leave the step as it was (the information window's x and the
// selector's buttons, each answered Cancel; Escape; Ctrl+Z and Ctrl+Y) are
// tried in place, and Back is tried with the walk back to the step; Next
// where the arrow asks for something else, a double-click on the framed item,
// each button of an open panel and each other option beside the framed one
// are tried on a fresh bench that replays the walk's moves up to the step. After each, every step then shown must
// frame a control that shows and takes input or have a Next that moves on,
// the edit must reach its last step, where Play is free and the tick ends it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <set>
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

// TEMPORARY: the states known to strand the user now, each owned by the area
// that is mending it and named by the tester's item. The lead empties this
// table when the mends are merged; a row whose state no longer strands fails
// the test, to be removed.
struct KnownStranding {
    std::int32_t edit;
    std::uint32_t step;  // where the choice was tried (the step a stranding was seen at for "follow")
    const char* choice;  // ChoiceName, or "follow" for the walk itself
    const char* owner;
    const char* item;
};
const KnownStranding kKnownStrandings[] = {
    {0, 0, "", "", ""},  // placeholder so the table is never empty; matches nothing
};

// What one edit's walk found: "step: choice: why" lines.
struct Findings {
    std::int32_t edit;
    std::set<std::tuple<std::uint32_t, std::string>> seen;  // (step, choice) that stranded
    std::vector<std::string> lines;

    void Add(std::uint32_t step, const std::string& choice, const std::vector<Stranding>& strandings) {
        for (const Stranding& s : strandings) {
            seen.emplace(step, choice);
            lines.push_back("at " + std::to_string(step) + ", " + choice + ": step " + std::to_string(s.step) + " " +
                            s.why);
        }
    }
    void Add(std::uint32_t step, const std::string& choice, const std::string& why) {
        if (why.empty()) return;
        seen.emplace(step, choice);
        lines.push_back("at " + std::to_string(step) + ", " + choice + ": " + why);
    }
};

const KnownStranding* Known(std::int32_t edit, std::uint32_t step, const std::string& choice) {
    for (const auto& row : kKnownStrandings)
        if (row.edit == edit && row.step == step && choice == row.choice) return &row;
    return nullptr;
}

// Follows to the last step from where the walker stands; the last step's
// Play and tick checked.
void FinishAndCheck(StepWalker& walker, std::uint32_t at, const std::string& choice, Findings& findings) {
    std::vector<Stranding> strandings;
    walker.FollowToLast(strandings);
    findings.Add(at, choice, strandings);
    const auto& running = GE::CoachMarksManager::Instance()->GetWorkflow();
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
            findings.Add(step, name, "moved the edit to " + std::to_string(after.step));
            continue;
        }
        const bool selector = choice == StepChoice::kQuickThenCancel || choice == StepChoice::kGuidedThenCancel ||
                              choice == StepChoice::kExpertThenCancel;
        if (selector && walker.QuestionsAsked() == questions) findings.Add(step, name, "asked no question");
        if ((choice == StepChoice::kUndoKey || choice == StepChoice::kRedoKey) &&
            after.undo.undoCount != before.undo.undoCount)
            findings.Add(step, name, "changed the movie during the step");
        if (!lastStep) findings.Add(step, name, walker.Stranded());
    }
}

class EveryChoice : public testing::TestWithParam<GE::GEWorkflowEntry> {};

TEST_P(EveryChoice, NoChoiceAtAnyStepStrandsTheEdit) {
    const GE::GEWorkflowEntry& entry = GetParam();
    Findings findings{entry.commandID};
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
                findings.Add(state.step, "follow", walker.Stranded());
                reached.push_back({state.step, walker.Moves(), state.next, !walker.Framed().empty(),
                                   walker.PanelButtons().size(), walker.OtherOptions().size()});
                TryInPlace(walker, state.step, last, findings);
                // Back, and the walk forward again to the step.
                if (!last && walker.Bench().State().back && walker.Try(StepChoice::kBack)) {
                    std::vector<Stranding> strandings;
                    for (int again = 0; again < 24; ++again) {
                        const auto now = walker.Bench().State();
                        if (now.step == 0 || now.step == state.step) break;
                        if (std::string why = walker.Stranded(); !why.empty()) strandings.push_back({now.step, why});
                        walker.Follow();
                    }
                    findings.Add(state.step, "Back", strandings);
                    if (walker.Bench().State().step != state.step)
                        findings.Add(state.step, "Back", "the walk did not come back to the step");
                }
            }
            previous = walker.Bench().State().step;
            if (last) break;
            if (!walker.Follow()) break;
        }
        FinishAndCheck(walker, 0, "follow", findings);
    }
    // The choices that change what follows, each from a replay.
    for (const Reached& at : reached) {
        const auto tryFrom = [&](StepChoice choice, std::size_t index) {
            StepWalker walker(entry.commandID, {});
            if (!walker.IsReady() || !walker.Replay(at.moves) || walker.Bench().State().step != at.step) {
                findings.Add(at.step, "replay", "the replay did not come back to the step");
                return;
            }
            std::string what;
            if (!walker.Try(choice, index, &what)) return;
            FinishAndCheck(walker, at.step, GEW::Testing::ChoiceName(choice) + (what.empty() ? "" : " " + what),
                           findings);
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
    for (const std::string& line : findings.lines) unknown << "  " << line << "\n";
    std::set<std::tuple<std::uint32_t, std::string>> known;
    for (const auto& [step, choice] : findings.seen) {
        if (Known(entry.commandID, step, choice)) known.emplace(step, choice);
    }
    for (const auto& row : kKnownStrandings) {
        if (row.edit != entry.commandID) continue;
        EXPECT_TRUE(known.contains({row.step, row.choice}))
            << "the known stranding at " << row.step << " (" << row.choice << "; " << row.owner << ", " << row.item
            << ") no longer strands: remove its row";
    }
    std::size_t unexpected = 0;
    for (const auto& seen : findings.seen)
        if (!known.contains(seen)) ++unexpected;
    EXPECT_EQ(unexpected, 0u) << std::string(entry.className) << " strands the user:\n" << unknown.str();
}

std::string EditName(const testing::TestParamInfo<GE::GEWorkflowEntry>& info) {
    std::string name(info.param.className);
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}

INSTANTIATE_TEST_SUITE_P(Edits, EveryChoice, testing::ValuesIn(GE::GetGEWorkflowTable()), EditName);

}  // namespace
