#include "GuidedEditExplorer/Explorer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include "ClipOptionsBay/DragTile.h"
#include "Dravo/Dravo.h"
#include "GuidedEditExplorer/Choices.h"
#include "GuidedEditExplorer/SavedState.h"
#include "GuidedEditExplorer/Screen.h"
#include "GuidedEditExplorer/Session.h"
#include "MonitorBay/MonitorControls.h"
#include "Tesk/MediaListView.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/PlayerControl.h"
#include "qelcore/debug/Debug.h"

namespace GEW::Explorer {

namespace {

// Fields of the lines a copy writes back.
constexpr char kField = '\x1f';
// A step the walk comes back to more often than this: it goes round.
constexpr int kMostVisits = 3;
// Moves the follower makes at one step before it has stranded there.
constexpr int kMostMovesAtAStep = 8;
// Moves a walk makes in all.
constexpr int kMostMoves = 150;
// A walk after a choice that has gone this many steps on and stands where
// the follower's own walk stood, the guide's state alike, is back on the
// follower's path: only the movie may differ there, by the user's own choice.
constexpr int kStepsOnBeforeThePath = 3;
// Answers given in a row of windows a choice brings up (a menu, its
// sub-menu, the dialog an entry opens).
constexpr std::size_t kMostAnswers = 3;

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t at = line.find(kField); at != std::string::npos; at = line.find(kField, from)) {
        fields.push_back(line.substr(from, at - from));
        from = at + 1;
    }
    fields.push_back(line.substr(from));
    return fields;
}

std::string Line(std::initializer_list<std::string> fields) {
    std::string line;
    for (const std::string& field : fields) {
        if (!line.empty()) line += kField;
        std::string clean = field;
        std::replace(clean.begin(), clean.end(), '\n', ' ');
        line += clean;
    }
    return line + "\n";
}

// Whether the monitor's Play shows, uncovered, and takes a press.
std::string PlayNotFree() {
    Tuvex::ViewBase* play = nullptr;
    for (Tuvex::OSWindow* window : ShownWindows()) {
        const std::function<Tuvex::ViewBase*(Tuvex::ViewBase&)> find = [&](Tuvex::ViewBase& v) -> Tuvex::ViewBase* {
            if (!v.IsVisible()) return nullptr;
            if (v.GetName() == MonitorBay::kControl_PlayButton) return &v;
            for (Tuvex::ViewBase* child : v.GetChildren())
                if (Tuvex::ViewBase* found = child ? find(*child) : nullptr) return found;
            return nullptr;
        };
        if ((play = find(*window))) break;
    }
    if (!play) return "the monitor's Play does not show";
    if (!Reachable(*play)) {
        const Tuvex::ViewBase* over = ViewAtScreen(Middle(ScreenRectOf(*play)));
        return "the monitor's Play is covered by " + (over ? NameOf(over) : std::string("nothing"));
    }
    if (!TakesInput(play)) return "the monitor's Play takes no press";
    return {};
}

// Why the follower found no move: the screen's reason, else what it tried.
std::string WhyNoMove(const Follower& follower) {
    if (std::string why = StrandedWhy(); !why.empty()) return why;
    const Tuvex::ViewBase* framed = Framed();
    std::string why = framed ? "the arrow frames " + NameOf(framed) : std::string("no arrow shows");
    why += ReadStep().next ? ", Next is on" : ", Next is off";
    if (!follower.LastMove().empty()) why += " (" + follower.LastMove() + ")";
    return why;
}

// The follower's walk from where the session stands to the edit's last
// step, with every step shown judged; with known states, it stops at the
// first it meets and takes its outcome.
struct WalkResult {
    bool reachedEnd = false;
    bool endedAtOnce = false;  // the edit had ended before the first move
    std::string why;
    std::vector<std::string> strandings;
    std::vector<std::string> keys;
    std::vector<std::string> guideKeys;  // the follower's own walk's, where it went
};

WalkResult WalkOn(Session& session, const std::map<std::string, Explorer::Outcome>* known,
                  const std::set<std::string>* path = nullptr) {
    WalkResult result;
    std::map<std::uint32_t, int> visits;
    std::uint32_t previous = 0;
    int atStep = 0;
    int stepsOn = -1;
    for (int moves = 0; moves < kMostMoves; ++moves) {
        session.GetUser().WaitUntilStill();
        const StepShown shown = ReadStep();
        if (shown.step == 0) {
            result.endedAtOnce = moves == 0;
            result.why = "the edit ended before its last step";
            return result;
        }
        const Fingerprint print = TakeFingerprint(session.Editor());
        const std::string key = print.Key();
        if (known)
            if (const auto found = known->find(key); found != known->end()) {
                result.reachedEnd = found->second.good;
                result.why = found->second.why;
                return result;
            }
        if (shown.step != previous) ++stepsOn;
        if (path && stepsOn >= kStepsOnBeforeThePath && path->contains(print.GuideKey())) {
            result.reachedEnd = true;
            return result;
        }
        if (shown.step != previous) {
            previous = shown.step;
            atStep = 0;
            if (++visits[shown.step] > kMostVisits) {
                result.why = "the walk keeps coming back to step " + std::to_string(shown.step);
                return result;
            }
            if (const std::string why = StrandedWhy(); !why.empty())
                result.strandings.push_back("step " + std::to_string(shown.step) + " strands: " + why);
        }
        result.keys.push_back(key);
        result.guideKeys.push_back(print.GuideKey());
        if (shown.last) {
            // Reached by the walk (a choice made at the last step may cover
            // Play itself: the Share page opened).
            if (const std::string why = PlayNotFree(); !why.empty() && moves > 0)
                result.strandings.push_back("at the last step " + why);
            session.GetUser().ClickNext();
            if (ReadStep().step != 0) {
                result.why = "the tick at the last step did not end the edit";
                return result;
            }
            result.reachedEnd = true;
            return result;
        }
        if (++atStep > kMostMovesAtAStep) {
            result.why = "the follower stayed at step " + std::to_string(shown.step) + " (" + WhyNoMove(session.GetFollower()) + ")";
            return result;
        }
        Follower& follower = session.GetFollower();
        Tuvex::PlayerControl::StopAllPlayers();
        if (!follower.Move()) {
            result.why = "at step " + std::to_string(shown.step) + " the follower could not go on: " + WhyNoMove(follower);
            return result;
        }
        if (follower.LastMove() == "Next" && TakeFingerprint(session.Editor()).Key() == key &&
            !TakesInput(Framed()))
            result.strandings.push_back("step " + std::to_string(shown.step) +
                                        ": Next is the only way on and moves nothing");
    }
    result.why = "the walk did not end in " + std::to_string(kMostMoves) + " moves";
    return result;
}

// What a copy writes of a walk: its findings (for choice index), and the
// outcome of every state it passed.
void WriteWalk(std::ostringstream& out, const std::string& index, const WalkResult& walk, bool leftByTheUser) {
    for (const std::string& stranding : walk.strandings) out << Line({"F", index, stranding});
    const bool fine = walk.reachedEnd || (leftByTheUser && walk.endedAtOnce);
    if (!fine) out << Line({"F", index, walk.why});
    for (const std::string& guide : walk.guideKeys) out << Line({"P", guide});
    out << Line({"W", index, std::to_string(walk.keys.size())});
    for (const std::string& key : walk.keys) out << Line({fine ? "G" : "B", key, fine ? "" : walk.why});
}

// The state after differs from the one before by one more undo step only.
bool OneEditMore(const Fingerprint& before, const Fingerprint& after) {
    Fingerprint same = after;
    same.undoCount = before.undoCount;
    return after.undoCount == before.undoCount + 1 && same.Key() == before.Key();
}

std::size_t ContractReportCount() { return qelcore::debug::GetContractReports().size(); }

}  // namespace

Explorer::Explorer(std::int32_t editCommand) : mEdit(editCommand) {}

Explorer::~Explorer() = default;

void Explorer::Add(std::uint32_t step, const std::string& choice, const std::string& what) {
    for (const Finding& seen : mFindings)
        if (seen.step == step && seen.choice == choice && seen.what == what) return;
    mFindings.push_back({step, choice, what});
}

void Explorer::Learn(const std::string& output, bool learnPath) {
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const auto fields = Split(line);
        if (fields.size() >= 2 && fields[0] == "G") mKnown[fields[1]] = {true, {}};
        if (fields.size() >= 3 && fields[0] == "B") mKnown.try_emplace(fields[1], Outcome{false, fields[2]});
        if (fields.size() >= 2 && fields[0] == "P" && learnPath) mPath.insert(fields[1]);
    }
}

void Explorer::Run() { Explore(true); }

void Explorer::Walk() { Explore(false); }

void Explorer::Explore(bool choices) {
    mSession = std::make_unique<Session>(mEdit);
    if (!mSession->IsReady()) {
        Add(0, "start", mSession->GetError());
        return;
    }
    if (choices) {
        // The follower's own walk first, in a copy: the states it passes are
        // known before any choice is followed on.
        const CopyRun run = RunInCopy([this] {
            std::ostringstream out;
            WriteWalk(out, "walk", WalkOn(*mSession, nullptr), false);
            return out.str();
        }, mSession->Editor().GetConfigFolder());
        ++mFigures.copies;
        mFigures.copiesCpuSeconds += run.cpuSeconds;
        if (!run.ran) Add(0, "follow", run.error);
        // The follower's path is where walks after a choice come back to,
        // when it reaches the last step itself.
        const bool walked = run.ran && run.output.find("\nB" + std::string(1, kField)) == std::string::npos &&
                            !run.output.starts_with("B" + std::string(1, kField));
        Learn(run.output, walked);
    }
    // The same walk here, the choices tried at each step it reaches.
    std::map<std::uint32_t, int> visits;
    std::uint32_t previous = 0;
    int atStep = 0;
    const std::size_t reportsBefore = ContractReportCount();
    for (int moves = 0; moves < kMostMoves; ++moves) {
        mSession->GetUser().WaitUntilStill();
        const StepShown shown = ReadStep();
        if (shown.step == 0) {
            Add(previous, "follow", "the edit ended before its last step");
            break;
        }
        if (shown.step != previous) {
            previous = shown.step;
            atStep = 0;
            if (++visits[shown.step] > kMostVisits) {
                Add(shown.step, "follow", "the walk keeps coming back to the step");
                break;
            }
            if (std::find(mSteps.begin(), mSteps.end(), shown.step) == mSteps.end()) {
                mSteps.push_back(shown.step);
                if (const std::string why = StrandedWhy(); !why.empty())
                    Add(shown.step, "follow", "step " + std::to_string(shown.step) + " strands: " + why);
                if (choices) ExploreChoicesAtStep(shown.step);
            }
        }
        if (shown.last) {
            if (const std::string why = PlayNotFree(); !why.empty()) Add(shown.step, "follow", "at the last step " + why);
            mSession->GetUser().ClickNext();
            if (ReadStep().step != 0) Add(shown.step, "follow", "the tick at the last step did not end the edit");
            break;
        }
        if (++atStep > kMostMovesAtAStep) {
            Add(shown.step, "follow", "the follower stayed at the step (" + WhyNoMove(mSession->GetFollower()) + ")");
            break;
        }
        Follower& follower = mSession->GetFollower();
        Tuvex::PlayerControl::StopAllPlayers();
        if (!follower.Move()) {
            Add(shown.step, "follow",
                "step " + std::to_string(shown.step) + ": the follower could not go on: " + WhyNoMove(follower));
            break;
        }
    }
    mFigures.steps = mSteps.size();
    if (ContractReportCount() > reportsBefore) Add(previous, "follow", "the walk made a contract report");
    mSession.reset();
}

void Explorer::ExploreChoicesAtStep(std::uint32_t step) {
    Session& session = *mSession;
    std::optional<Tuvex::Point> dropTarget;
    if (Tuvex::ViewBase* framed = Framed()) {
        bool dragged = false;
        for (Tuvex::ViewBase* v = framed; v && !dragged; v = v->GetParent())
            dragged = dynamic_cast<ClipOptionsBay::DragTile*>(v) || dynamic_cast<Tesk::MediaListView*>(v);
        if (dragged) dropTarget = session.GetFollower().DropTargetFor(*framed);
    }
    std::vector<Choice> choices = ChoicesAtStep(dropTarget);
    // A choice that ended the edit at once by the user's own answer (the
    // question to leave it, answered OK) does so at every step: tried once.
    const auto endsTheEdit = [this](const Choice& choice) { return mEndsTheEdit.contains(choice.Describe()); };
    std::erase_if(choices, endsTheEdit);
    const bool lastStep = ReadStep().last;
    const bool trace = std::getenv("CW_EXPLORER_TRACE") != nullptr;
    std::size_t next = 0;
    while (next < choices.size()) {
        const std::size_t first = next;
        const CopyRun run = RunInCopy([&] {
            std::ostringstream out;
            // The state before each choice: the one the choice before left
            // (it changed nothing, or the copy would have ended there).
            std::optional<Fingerprint> unchanged;
            for (std::size_t j = first; j < choices.size(); ++j) {
                const std::string index = std::to_string(j);
                // A movie left playing by the choice before is paused first,
                // as a user would before trying the next thing.
                Tuvex::PlayerControl::StopAllPlayers();
                const Fingerprint before = unchanged ? *unchanged : TakeFingerprint(session.Editor());
                const std::size_t reports = ContractReportCount();
                session.GetDesk().TakeSeen();
                const bool made = Make(session.GetUser(), choices[j]);
                for (const ModalSeen& seen : session.GetDesk().TakeSeen()) {
                    std::string line = "M" + std::string(1, kField) + index + kField + seen.role;
                    for (const std::string& control : seen.controls) line += kField + control;
                    out << line << "\n";
                }
                if (!session.GetDesk().Stuck().empty())
                    out << Line({"F", index, "the " + session.GetDesk().Stuck() + " window could not be answered"});
                if (ContractReportCount() > reports) {
                    const auto all = qelcore::debug::GetContractReports();
                    out << Line({"F", index, "a contract report: " + all.back().condition + " (" + all.back().function + ")"});
                }
                if (!made) {
                    out << Line({"T", index});
                    unchanged = before;
                    continue;
                }
                Fingerprint after = TakeFingerprint(session.Editor());
                if (after.Key() != before.Key()) {
                    session.GetUser().WaitUntilStill();
                    after = TakeFingerprint(session.Editor());
                }
                if (after.Key() == before.Key()) {
                    out << Line({"T", index});
                    unchanged = after;
                    continue;
                }
                // At the last step every view is the user's again, undo too.
                if (choices[j].KeepsTheMovie() && !lastStep &&
                    (after.movie != before.movie || after.undoCount != before.undoCount))
                    out << Line({"F", index, "the movie changed"});
                // The user's own answer may end the edit (the close box's OK).
                const WalkResult walk = WalkOn(session, &mKnown, &mPath);
                WriteWalk(out, index, walk, !choices[j].KeepsTheMovie());
                if (walk.endedAtOnce && !choices[j].KeepsTheMovie()) out << Line({"X", index});
                out << Line({"T", index});
                // An edit of the user's that left the guide where it was (a
                // title's size, a style), known to lead on: taken back with the
                // editing layer's undo (the editor's own Ctrl+Z waits for the
                // step's end), and the copy goes on from where it stood.
                if (walk.keys.empty() && !walk.endedAtOnce && OneEditMore(before, after) && Dravo::Undo()) {
                    session.GetUser().WaitUntilStill();
                    const Fingerprint back = TakeFingerprint(session.Editor());
                    if (back.Key() == before.Key()) {
                        unchanged = back;
                        continue;
                    }
                }
                break;
            }
            return out.str();
        }, session.Editor().GetConfigFolder());
        ++mFigures.copies;
        mFigures.copiesCpuSeconds += run.cpuSeconds;
        if (trace) {
            std::string walked;
            std::istringstream lines(run.output);
            for (std::string line; std::getline(lines, line);)
                if (const auto f = Split(line); f.size() >= 3 && f[0] == "W") walked = "choice " + f[1] + " walked " + f[2];
                else if (f.size() >= 2 && f[0] == "T") walked += " T" + f[1];
            std::fprintf(stderr, "explorer: step %u copy from choice %zu (%s): %.2f s; %s\n", step, first,
                         choices[first].Describe().c_str(), run.cpuSeconds, walked.c_str());
        }
        std::size_t lastTried = first;
        bool anyTried = false;
        std::istringstream in(run.output);
        for (std::string line; std::getline(in, line);) {
            const auto fields = Split(line);
            if (fields.size() < 2) continue;
            const std::size_t j = std::strtoul(fields[1].c_str(), nullptr, 10);
            if (fields[0] == "T") {
                lastTried = j;
                anyTried = true;
            }
            if (fields[0] == "F" && fields.size() >= 3 && j < choices.size()) Add(step, choices[j].Describe(), fields[2]);
            if (fields[0] == "X" && j < choices.size()) mEndsTheEdit.insert(choices[j].Describe());
            if (fields[0] == "M" && fields.size() >= 3 && j < choices.size() && choices[j].then.size() < kMostAnswers)
                for (std::size_t c = 3; c < fields.size(); ++c) {
                    if (fields[c].empty() || fields[c].starts_with("(")) continue;
                    Choice variant = choices[j];
                    variant.then.push_back(ModalAct::Click(fields[c]));
                    if (!endsTheEdit(variant)) choices.push_back(std::move(variant));
                }
        }
        Learn(run.output, false);
        // A copy that ended by itself stopped at the choice after the last
        // it tried: that choice is a finding, and the next copy goes on after it.
        const std::size_t stopped = anyTried ? lastTried + 1 : first;
        if (!run.ran && stopped < choices.size()) Add(step, choices[stopped].Describe(), run.error);
        next = run.ran ? lastTried + 1 : stopped + 1;
    }
    mFigures.choices += choices.size();
}

}  // namespace GEW::Explorer
