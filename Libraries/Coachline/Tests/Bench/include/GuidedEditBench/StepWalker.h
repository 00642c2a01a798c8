#pragma once
// A guided edit walked as a user who does what each step's arrow and text
// ask (the follower), with what the screen offers besides at each step: the
// walk's moves are recorded, so that a fresh bench replays them to stand at
// any step it reached and try one choice from there. What the user sees is
// judged at each step: a control framed by the arrow that shows and takes
// input, or a Next that moves on; otherwise the step strands the user.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CoachMarks/GEWorkflowTable.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "GuidedEditBench/TableStandIns.h"
#include "Tuvex/Types.h"

namespace GEW::Testing {

// What a user may do at a step besides following it.
enum class StepChoice : std::uint8_t {
    kNext,
    kBack,
    kCloseThenCancel,  // the information window's x, then Cancel in the question
    kQuickThenCancel,  // the selector's buttons, then Cancel in the question
    kGuidedThenCancel,
    kExpertThenCancel,
    kEscape,
    kUndoKey,  // Ctrl+Z
    kRedoKey,  // Ctrl+Y
    kDoubleClickFramed,
    kPanelButton,  // a button of an open panel (Cancel, Done, OK, Close)
    kOtherOption,  // another option beside the framed one (a destination, a preset)
};
const char* ChoiceName(StepChoice choice);

// One move at a step, as recorded for a replay: the follower's, or a choice
// tried.
struct WalkMove {
    enum class Kind : std::uint8_t { kUseLit, kClickControl, kNext, kReport, kChoice } kind;
    StepChoice choice = StepChoice::kNext;
    std::size_t index = 0;
    // The lit control clicked (kClickControl): its view id and name.
    std::string view;
    std::string control;
};

// A step shown that leaves the user no way on.
struct Stranding {
    std::uint32_t step = 0;
    std::string why;
};

class StepWalker {
public:
    struct Options {
        GuidedEditBench::Options bench{.expert = true, .platformViews = true};
        // Moves without a new step before the walk gives up on one.
        int maxMoves = 80;
    };
    StepWalker(std::int32_t editCommand, Options options);
    ~StepWalker();
    StepWalker(const StepWalker&) = delete;
    StepWalker& operator=(const StepWalker&) = delete;

    bool IsReady() const { return mReady; }
    GuidedEditBench& Bench() { return *mBench; }
    TableStandIns& StandIns() { return *mStandIns; }

    // The control the arrow frames now ("Monitor: PlayButton", "ClipOptions:
    // Adjust"; empty when the arrow shows nowhere or frames nothing), and
    // whether it shows and takes input there.
    std::string Framed() const;
    bool FramedTakesInput() const;
    // The middle of what the arrow points at, on the screen ({-1, -1} when
    // the arrow does not show).
    Tuvex::Point ArrowTarget() const;
    // Why the step shown strands the user (empty when it does not): Next is
    // off and the arrow frames nothing that takes input.
    std::string Stranded() const;

    // The follower's move at the step shown: the lit control used, else
    // Next, else the report of the view the step waits for (what the bench
    // cannot do as the user). False once the edit has ended.
    bool Follow();
    // Follows until the edit has ended or stands at its last step, noting
    // each step shown that strands the user (Next that moves nothing counts
    // too); the steps shown on the way.
    // With steps to stop at, it stops at the first of them shown too (the
    // walk is back on a path already judged).
    std::vector<std::uint32_t> FollowToLast(std::vector<Stranding>& strandings,
                                            const std::set<std::uint32_t>& stopAt = {});
    // The moves made since the edit started.
    const std::vector<WalkMove>& Moves() const { return mMoves; }
    // Replays moves on this (fresh) walker: it then stands where they led.
    bool Replay(const std::vector<WalkMove>& moves);

    // The buttons named Cancel, Done, OK or Close of the panels and dialogs
    // that show now (windows of their own, not the main window's views),
    // with their places on the screen.
    std::vector<std::pair<std::string, Tuvex::Rect>> PanelButtons() const;
    // The options beside the framed control in a view of the editor's own
    // (its shown siblings that take input; a stand-in's controls are no
    // options), with their places on the screen; at most a few.
    std::vector<std::pair<std::string, Tuvex::Rect>> OtherOptions() const;
    // Tries the choice at the step shown (index: which panel button or
    // option); false
    // when the screen does not offer it there (Back off, no panel open,
    // nothing framed). what: the thing it was tried on.
    bool Try(StepChoice choice, std::size_t index = 0, std::string* what = nullptr);
    // Whether a question was asked since the walker was made, and how many.
    std::size_t QuestionsAsked() const;
    // The last step's Play (the monitor's): shown, uncovered and taking input.
    bool PlayFreeAtLastStep(std::string& why) const;

    // The labels a user reads on the screen now: every shown view's name
    // and text under the editor's shown windows (the information window's
    // buttons among them) and the scripted views' controls.
    std::vector<std::string> VisibleLabels() const;

private:
    std::unique_ptr<GuidedEditBench> mBench;
    std::unique_ptr<TableStandIns> mStandIns;
    std::vector<WalkMove> mMoves;
    // The lit control clicked last at the step shown: clicked once only.
    std::string mLastClicked;
    std::size_t mQuestionsAtStart = 0;
    bool mReady = false;
};

// The names a step's text quotes ('X' or "X") or names as a button, tab,
// panel, category or menu entry ("click Next", "the Save button").
std::vector<std::string> NamesInStepText(const std::string& heading, const std::string& description);

}  // namespace GEW::Testing

namespace GE {
// A guided edit's row printed by its class name, in test names and failures.
void PrintTo(const GEWorkflowEntry& entry, std::ostream* out);
}  // namespace GE
