/*
 * Walks a guided edit in the bench as a user would and notes the steps where that user could not
 * go on. The constructor starts the edit; Follow tries to leave the current step, first by what
 * the arrow points at, then by Next, then by a plain report, and FollowToLast repeats this and
 * collects the strandings. Moves are recorded so that Replay can bring another walker to the same
 * step, where Try makes a side choice such as Cancel, a key or another option. What the arrow
 * frames is found by looking up the view just beyond its tip.
 */
#include "GuidedEditBench/StepWalker.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <set>
#include <typeinfo>
#include <utility>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/InfoWindow.h"
#include "MonitorBay/MonitorControls.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tesk/AudioInput.h"
#include "Tuvex/CheckBoxControl.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/EditControl.h"
#include "Tuvex/Keys.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"

namespace GEW::Testing {

namespace {

using qelcore::utility::UTF16to8;
using qelcore::utility::UTF8to16;
using Tuvex::Testing::MessageBoxScript;

// How far into what the arrow points at its tip is looked behind.
constexpr int kIntoTarget = 3;
// A step the follower stands at for this many moves has stranded it.
constexpr int kMovesAtOneStep = 8;
// A step the walk comes back to more often than this: it goes round in a loop.
constexpr int kVisitsOfOneStep = 3;

Tuvex::Point Middle(const Tuvex::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Null means that no arrow is on the screen: the manager has to be active, and both the arrow's
// own flag and its window must say visible.
std::shared_ptr<GE::ArrowWindowImpl> ShownArrow() {
    auto manager = GE::CoachMarksManager::Instance();
    if (!manager || !manager->IsActive()) return nullptr;
    auto arrow = manager->GetArrowWindow();
    return arrow && arrow->IsArrowVisible() && arrow->IsWindowVisible() ? arrow : nullptr;
}

// The deepest shown view at a point of the screen, in the top-level window
// shown there.
Tuvex::ViewBase* ViewAtScreen(const Tuvex::Point& screen) {
    Tuvex::OSWindow* window = Tuvex::Desktop::Get().FindWindowAt(screen);
    if (!window) return nullptr;
    // The window lookup takes screen coordinates and the view lookup the window's own, so a copy
    // of the point is converted in between.
    Tuvex::Point client = screen;
    window->ScreenToClient(client);
    return window->FindViewAt(client);
}

// One disabled or hidden ancestor is enough to block the view. After that it must be active in its
// tree or accept the mouse while inactive. Null gives false.
bool TakesInput(const Tuvex::ViewBase* view) {
    for (const Tuvex::ViewBase* v = view; v; v = v->GetParent())
        if (!v->IsEnabled() || !v->IsVisible()) return false;
    return view && (view->IsActiveInTree() || view->TakesMouseEventsIfNonActive());
}

// The parents are climbed because a point usually hits a child, such as a button, rather than the
// information window itself.
bool IsInfoWindow(const Tuvex::ViewBase* view) {
    auto manager = GE::CoachMarksManager::Instance();
    const auto info = manager && manager->IsActive() ? manager->GetInfoWindow() : nullptr;
    for (const Tuvex::ViewBase* v = view; v; v = v->GetParent())
        if (info && v == static_cast<const Tuvex::ViewBase*>(info.get())) return true;
    return false;
}

// What a user calls the view: its label, else the name of it or of the
// nearest view around it that has one.
std::string NameOf(const Tuvex::ViewBase* view) {
    // The visible label comes before the internal name, so messages read as the screen does. An
    // unlabelled view borrows the name of the nearest named parent.
    if (const auto* button = dynamic_cast<const Tuvex::ThemeButton*>(view); button && !button->GetTitle().empty())
        return UTF16to8(button->GetTitle());
    if (const auto* button = dynamic_cast<const Tuvex::TextButton*>(view); button && !button->GetText().empty())
        return UTF16to8(button->GetText());
    for (const Tuvex::ViewBase* v = view; v; v = v->GetParent())
        if (!v->GetName().empty()) return v->GetName();
    return "(unnamed view)";
}

void AddLabel(std::vector<std::string>& labels, const std::u16string& text) {
    if (!text.empty()) labels.push_back(UTF16to8(text));
}

// A hidden view ends the descent, so nothing inside it is listed, even children that are visible
// in themselves. A view can add both its name and its text, and repeats are kept.
void CollectLabels(const Tuvex::ViewBase& view, std::vector<std::string>& labels) {
    if (!view.IsVisible()) return;
    if (!view.GetName().empty()) labels.push_back(view.GetName());
    if (const auto* button = dynamic_cast<const Tuvex::ThemeButton*>(&view)) AddLabel(labels, button->GetTitle());
    if (const auto* button = dynamic_cast<const Tuvex::TextButton*>(&view)) AddLabel(labels, button->GetText());
    if (const auto* text = dynamic_cast<const Tuvex::Static*>(&view)) AddLabel(labels, text->GetString());
    if (const auto* box = dynamic_cast<const Tuvex::CheckBoxControl*>(&view)) AddLabel(labels, box->GetTitle());
    if (const auto* edit = dynamic_cast<const Tuvex::EditControl*>(&view)) AddLabel(labels, edit->GetText());
    for (const Tuvex::ViewBase* child : view.GetChildren())
        if (child) CollectLabels(*child, labels);
}

// The views the bench may script.
const std::vector<const PlatformString*>& ScriptedViewIDs() {
    // Being listed does not mean being scripted: a bench may show the platform's view or none, so
    // callers test what View returns for null.
    static const std::vector<const PlatformString*> ids = {
        &WSP::kTimelineViewID, &WSP::kClipOptionsViewID, &WSP::kMonitorViewID, &WSP::kAddMediaViewID,
        &WSP::kProjectViewID,  &WSP::kEmbeddedSortavelViewID, &WSP::kAudioNarrationViewID, &WSP::kShareViewID,
        &WSP::kRichTitleMainViewID, &WSP::kMTViewID, &WSP::kTRViewID};
    return ids;
}

bool IsApostrophe(const std::string& text, std::size_t at) {
    // In "don't" the mark has a letter on both sides and is no quote; at either end of the text it
    // never counts as an apostrophe. The casts are needed because isalpha is undefined for
    // negative char values.
    return at > 0 && at + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[at - 1])) &&
           std::isalpha(static_cast<unsigned char>(text[at + 1]));
}

}  // namespace

const char* ChoiceName(StepChoice choice) {
    switch (choice) {
        case StepChoice::kNext: return "Next";
        case StepChoice::kBack: return "Back";
        case StepChoice::kCloseThenCancel: return "x then Cancel";
        case StepChoice::kQuickThenCancel: return "Quick then Cancel";
        case StepChoice::kGuidedThenCancel: return "Guided then Cancel";
        case StepChoice::kExpertThenCancel: return "Expert then Cancel";
        case StepChoice::kEscape: return "Escape";
        case StepChoice::kUndoKey: return "Ctrl+Z";
        case StepChoice::kRedoKey: return "Ctrl+Y";
        case StepChoice::kDoubleClickFramed: return "double-click on the framed item";
        case StepChoice::kPanelButton: return "a panel's button";
        case StepChoice::kOtherOption: return "another option";
    }
    // Reached only by a value outside the enumerators, as the switch has a case for each choice it
    // names.
    return "?";
}

StepWalker::StepWalker(std::int32_t editCommand, Options options)
    : mBench(std::make_unique<GuidedEditBench>(options.bench)) {
    // If the bench is not ready, mStandIns stays null and mReady is not set here. Methods that
    // look at the arrow use mStandIns unchecked, so a caller has to test readiness first.
    if (!mBench->IsReady()) return;
    // A microphone, so that the narration edit reaches its recording.
    Tesk::Testing::SetAudioInputSourceNames({u"USB Microphone"});
    mStandIns = std::make_unique<TableStandIns>(*mBench, true);
    MessageBoxScript::Clear();
    // Counted before the card is picked, so a question asked while the edit starts is included in
    // QuestionsAsked.
    mQuestionsAtStart = MessageBoxScript::GetRecords().size();
    // Picking the card is not enough: a step must be showing as well, since step 0 means that no
    // edit is running.
    mReady = mBench->PickCard(editCommand) && mBench->State().step != 0;
}

StepWalker::~StepWalker() {
    // The stand-ins forget their views before the bench takes them away.
    mStandIns.reset();
    mBench.reset();
    MessageBoxScript::Clear();
}

// Gives a screen point just beyond the arrow's tip, inside what it points at. With no arrow it
// gives {-1, -1}, and callers test x for that.
Tuvex::Point StepWalker::ArrowTarget() const {
    // A stand-in whose step is over goes, as its view's frame does.
    mStandIns->HideIdle();
    const auto arrow = ShownArrow();
    if (!arrow) return {-1, -1};
    const Tuvex::Rect r = arrow->GetGlobalWindowRect();
    // The reverse of placing the arrow: from its window, go out past the tip. For an arrow window
    // at {100, 50, 40, 20}, up gives (120, 47), down (120, 73), left (97, 60), and the default,
    // right, (143, 60).
    switch (arrow->GetDirection()) {
        case GE::kArrowUp: return {r.x + r.width / 2, r.y - kIntoTarget};
        case GE::kArrowDown: return {r.x + r.width / 2, r.y + r.height + kIntoTarget};
        case GE::kArrowLeft: return {r.x - kIntoTarget, r.y + r.height / 2};
        default: return {r.x + r.width + kIntoTarget, r.y + r.height / 2};
    }
}

// An empty result means no arrow, which Stranded tells apart from an arrow over nothing; that one
// gives "(nothing)".
std::string StepWalker::Framed() const {
    const Tuvex::Point target = ArrowTarget();
    if (target.x < 0) return {};
    const Tuvex::ViewBase* view = ViewAtScreen(target);
    if (!view) return "(nothing)";
    return IsInfoWindow(view) ? "(the information window)" : NameOf(view);
}

// The information window never counts as a framed target, though its buttons take input: an arrow
// covered by it leads the user nowhere.
bool StepWalker::FramedTakesInput() const {
    const Tuvex::Point target = ArrowTarget();
    if (target.x < 0) return false;
    const Tuvex::ViewBase* view = ViewAtScreen(target);
    return view && !IsInfoWindow(view) && TakesInput(view);
}

// Empty means the user can go on: no edit runs, Next is on, or the framed view takes input.
// Otherwise the first reason that fits is given, a missing information window before a missing
// arrow.
std::string StepWalker::Stranded() const {
    const GuidedEditState s = mBench->State();
    if (s.step == 0 || s.next || FramedTakesInput()) return {};
    if (!s.overlay) return "the information window is gone";
    const std::string framed = Framed();
    if (framed.empty()) return "Next is off and no arrow shows";
    return "Next is off and the arrow frames " + framed + ", which takes no input";
}

// One call may record up to four moves, because a move that did not change the step stays in the
// list; it may still have changed something, and Replay has to repeat it. The result is false when
// no edit runs at the start or the final report ends it.
bool StepWalker::Follow() {
    const GuidedEditState s = mBench->State();
    if (s.step == 0) return false;
    if (std::getenv("CW_WALK_TRACE"))
        std::fprintf(stderr, "walk: step %u next %d highlight '%s' lit '%s' framed '%s'\n", unsigned(s.step), int(s.next),
                     s.highlight.c_str(), mStandIns->LitName().c_str(), Framed().c_str());
    // Compared with the step at the start of the call. An edit that ends has step 0 and so counts
    // as moved; the next call then returns false.
    const auto moved = [&] { return mBench->State().step != s.step; };
    // What the arrow asks first: the stand-in's lit control, a scripted or
    // platform view's lit control.
    if (TableStandIn* lit = mStandIns->Lit();
        lit && lit->marks.Current() && lit->marks.Current()->step == s.step && lit->UseLit()) {
        mBench->Settle();
        mMoves.push_back({.kind = WalkMove::Kind::kUseLit});
        if (moved()) return true;
    }
    // A highlight reads "view: control" and is split at the first ": ", so "Monitor: picture"
    // gives "Monitor" and "picture". The same highlight is not clicked twice in a row, which lets
    // a control that does not finish its step give way to Next or the report.
    if (const auto colon = s.highlight.find(": "); colon != std::string::npos && s.highlight != mLastClicked) {
        WalkMove move{.kind = WalkMove::Kind::kClickControl,
                      .view = s.highlight.substr(0, colon),
                      .control = s.highlight.substr(colon + 2)};
        mLastClicked = s.highlight;
        mBench->ClickControl(UTF8to16(move.view), move.control);
        mMoves.push_back(std::move(move));
        if (moved()) return true;
    }
    if (s.next) {
        mBench->ClickNext();
        mMoves.push_back({.kind = WalkMove::Kind::kNext});
        if (moved()) return true;
    }
    // The last resort is to report the step done, as a panel does when its work is finished, so
    // the walk can go on past a step whose real action the bench cannot perform.
    mBench->Send(GE::GEStepDoneMessage());
    mMoves.push_back({.kind = WalkMove::Kind::kReport});
    return mBench->State().step != 0;
}

// Returns the steps in the order they appeared, with a step listed again when the walk comes back
// to it. Strandings are added to the caller's list, which is not cleared.
std::vector<std::uint32_t> StepWalker::FollowToLast(std::vector<Stranding>& strandings,
                                                    const std::set<std::uint32_t>& stopAt) {
    std::vector<std::uint32_t> shown;
    std::map<std::uint32_t, int> visits;
    std::uint32_t previous = 0;
    int atStep = 0;
    // An upper bound on rounds, so that the walk ends even if neither the loop check nor the
    // standstill check stops it.
    for (int moves = 0; moves < 200; ++moves) {
        const GuidedEditState s = mBench->State();
        if (s.step == 0) break;
        if (s.step != previous) {
            shown.push_back(s.step);
            // A step to stop at is already in the returned list, but it is not checked for
            // stranding and no move is made from it.
            if (stopAt.contains(s.step)) break;
            // Counts arrivals, not rounds spent at the step: three visits are accepted and the
            // fourth is noted as a loop.
            if (++visits[s.step] > kVisitsOfOneStep) {
                strandings.push_back({s.step, "the walk keeps coming back to the step"});
                break;
            }
            atStep = 0;
            // The next step may light the same control again, and Follow would pass over it if the
            // last click were still remembered.
            mLastClicked.clear();
            if (std::string why = Stranded(); !why.empty()) strandings.push_back({s.step, std::move(why)});
        } else if (++atStep >= kMovesAtOneStep) {
            // The count starts at 0 when the step appears and grows with each round that finds it
            // unchanged, so this is reached after eight calls of Follow without a change.
            strandings.push_back({s.step, "the follower stayed at the step for " + std::to_string(atStep) + " moves"});
            break;
        }
        previous = s.step;
        const auto& running = GE::CoachMarksManager::Instance()->GetWorkflow();
        // The walk halts on the last step without making a move, so the caller can look at it
        // while the edit still runs.
        if (running && running->IsLastStep()) break;
        // Next alone on the screen: it must move on.
        const bool onlyNext = s.next && !FramedTakesInput();
        Follow();
        // Follow sends the report only after Next has failed to change the step. A report as the
        // last move therefore shows that Next was clicked in vain, even if the report then moved
        // the edit on.
        if (onlyNext && !mMoves.empty() && mMoves.back().kind == WalkMove::Kind::kReport)
            strandings.push_back({s.step, "Next is the only way on and moves nothing"});
    }
    return shown;
}

// Repeats recorded moves without checking that each has the effect it had before. It gives up with
// false as soon as the edit is over while moves remain.
bool StepWalker::Replay(const std::vector<WalkMove>& moves) {
    for (const WalkMove& move : moves) {
        if (mBench->State().step == 0) return false;
        switch (move.kind) {
            case WalkMove::Kind::kUseLit:
                if (TableStandIn* lit = mStandIns->Lit()) lit->UseLit();
                mBench->Settle();
                break;
            case WalkMove::Kind::kClickControl: mBench->ClickControl(UTF8to16(move.view), move.control); break;
            case WalkMove::Kind::kNext: mBench->ClickNext(); break;
            case WalkMove::Kind::kReport: mBench->Send(GE::GEStepDoneMessage()); break;
            // Try records the choice itself, so the push below is skipped; otherwise the move
            // would be listed twice.
            case WalkMove::Kind::kChoice: Try(move.choice, move.index); continue;
        }
        mMoves.push_back(move);
    }
    return mBench->State().step != 0;
}

// Lists the closing buttons of open panels with their screen rectangles. The order matters, as Try
// picks from this list by index.
std::vector<std::pair<std::string, Tuvex::Rect>> StepWalker::PanelButtons() const {
    static const std::set<std::string> kNames = {"Cancel", "Done", "OK", "Close"};
    std::vector<std::pair<std::string, Tuvex::Rect>> found;
    // A lambda cannot call itself by name, so it is handed itself as the first argument to go down
    // the tree.
    const auto visit = [&](const auto& self, const Tuvex::ViewBase& view) -> void {
        if (!view.IsVisible()) return;
        // The view's name is tried first, and a button's own text only when the name is not one of
        // the four. A button named "OK" but titled otherwise is still found.
        std::string label = view.GetName();
        if (const auto* button = dynamic_cast<const Tuvex::ThemeButton*>(&view); button && !kNames.contains(label))
            label = UTF16to8(button->GetTitle());
        if (const auto* button = dynamic_cast<const Tuvex::TextButton*>(&view); button && !kNames.contains(label))
            label = UTF16to8(button->GetText());
        // The information window's buttons are left out here: closing the edit is a choice of its
        // own in Try.
        if (kNames.contains(label) && !IsInfoWindow(&view)) {
            Tuvex::Rect screen = view.ClientRect();
            view.ClientToScreen(screen);
            found.emplace_back(label, screen);
        }
        for (const Tuvex::ViewBase* child : view.GetChildren())
            if (child) self(self, *child);
    };
    const Tuvex::ViewBase* main = &mBench->Editor().GetMainWindow();
    for (const Tuvex::OSWindow* window : Tuvex::Desktop::Get().GetTopLevelWindows())
        if (window && window != main && window->IsWindowVisible()) visit(visit, *window);
    // The scripted views draw their buttons themselves; those docked in the
    // main window are no panel.
    const auto docked = [main](const Tuvex::ViewBase& view) {
        // A view belongs to the window at the top of its parent chain, so the climb ends at the
        // main window exactly when the view is docked there.
        const Tuvex::ViewBase* top = &view;
        while (top->GetParent()) top = top->GetParent();
        return top == main;
    };
    for (const PlatformString* id : ScriptedViewIDs())
        if (ScriptedView* view = mBench->View(*id);
            view && view->GetWindow().IsVisible() && !docked(view->GetWindow()))
            for (const ScriptedControl& control : view->GetControls())
                if (Tuvex::Rect screen; kNames.contains(control.name) && view->ControlScreenRect(control.name, screen))
                    found.emplace_back(view->GetName() + ": " + control.name, screen);
    return found;
}

// Finds what a user might pick instead of the framed item: its siblings of the same type that take
// input, three at most. The list is empty when no arrow shows or the arrow frames nothing or the
// information window.
std::vector<std::pair<std::string, Tuvex::Rect>> StepWalker::OtherOptions() const {
    constexpr std::size_t kMostOptions = 3;
    std::vector<std::pair<std::string, Tuvex::Rect>> found;
    const Tuvex::Point target = ArrowTarget();
    const Tuvex::ViewBase* framed = target.x < 0 ? nullptr : ViewAtScreen(target);
    const Tuvex::ViewBase* parent = framed && !IsInfoWindow(framed) ? framed->GetParent() : nullptr;
    // The title bar's buttons are tried each for itself; a stand-in's are
    // its table's, no options of one choice.
    if (!parent || dynamic_cast<const WM::WorkspaceTitleBar*>(parent)) return found;
    for (const auto& standIn : mStandIns->All())
        if (parent == &standIn->root) return found;
    for (const Tuvex::ViewBase* sibling : parent->GetChildren()) {
        if (found.size() == kMostOptions) break;
        // The options of one choice are alike: a destination among
        // destinations, a preset among presets.
        if (!sibling || sibling == framed || typeid(*sibling) != typeid(*framed) || !sibling->IsCreated() ||
            !TakesInput(sibling))
            continue;
        // The rectangle is turned into screen coordinates because the click goes to the editor by
        // screen point; an empty one has no middle to click.
        Tuvex::Rect screen = sibling->ClientRect();
        sibling->ClientToScreen(screen);
        if (screen.IsEmpty()) continue;
        found.emplace_back(NameOf(sibling), screen);
    }
    return found;
}

// False means that the choice is not on offer at this step. The index counts within a list built
// afresh at the call, so it means the same option only while the screen is the same. The name of
// what was clicked goes to "what" when the caller asks for it.
bool StepWalker::Try(StepChoice choice, std::size_t index, std::string* what) {
    const GuidedEditState s = mBench->State();
    if (s.step == 0) return false;
    // Recorded before it is known whether the choice can be made, so the list may hold choices
    // that did nothing; Replay ignores their result.
    mMoves.push_back({.kind = WalkMove::Kind::kChoice, .choice = choice, .index = index});
    const auto titleBarThenCancel = [&](std::uint32_t command) {
        auto titleBar = WM::StageKeeper::Instance()->GetWorkspaceTitleBar();
        if (!titleBar) return false;
        const Tuvex::Rect rect = titleBar->GetButtonScreenRect(command);
        if (rect.IsEmpty()) return false;
        // The answer has to be waiting before the click, because the question may come up while
        // the click is still being handled. One left unused is cleared below, or it would answer
        // some later question.
        MessageBoxScript::Push(Tuvex::MBResult::kCancel);
        mBench->Editor().Click(Middle(rect));
        mBench->Settle();
        // No question: the answer waits for none.
        if (MessageBoxScript::Pending() > 0) MessageBoxScript::Clear();
        return true;
    };
    switch (choice) {
        case StepChoice::kNext:
            if (!s.next) return false;
            mBench->ClickNext();
            return true;
        case StepChoice::kBack:
            if (!s.back) return false;
            mBench->ClickBack();
            return true;
        case StepChoice::kCloseThenCancel: mBench->Close(false); return true;
        case StepChoice::kQuickThenCancel: return titleBarThenCancel(WSP::kCmdQuickWorkspace);
        case StepChoice::kGuidedThenCancel: return titleBarThenCancel(WSP::kCmdGuidedEdits);
        case StepChoice::kExpertThenCancel: return titleBarThenCancel(WSP::kCmdExpertWorkspace);
        // For the keys, true says only that the key was sent, not that anything reacted to it.
        case StepChoice::kEscape: mBench->Editor().Key(Tuvex::VK::kEscape); return true;
        case StepChoice::kUndoKey: mBench->Editor().Key('Z', Tuvex::kKeyModControl); return true;
        case StepChoice::kRedoKey: mBench->Editor().Key('Y', Tuvex::kKeyModControl); return true;
        case StepChoice::kDoubleClickFramed: {
            const Tuvex::Point target = ArrowTarget();
            if (target.x < 0) return false;
            // The name is read before the double-click, which may move the arrow or close what it
            // frames.
            if (what) *what = Framed();
            mBench->Editor().DoubleClick(target);
            mBench->Settle();
            return true;
        }
        case StepChoice::kOtherOption: {
            const auto options = OtherOptions();
            // An index past the end gives false, so a caller can count up from 0 until no option
            // is left.
            if (index >= options.size()) return false;
            if (what) *what = options[index].first;
            mBench->Editor().Click(Middle(options[index].second));
            mBench->Settle();
            return true;
        }
        case StepChoice::kPanelButton: {
            const auto buttons = PanelButtons();
            if (index >= buttons.size()) return false;
            // Named before the click, which may close the panel.
            if (what) *what = buttons[index].first;
            mBench->Editor().Click(Middle(buttons[index].second));
            mBench->Settle();
            return true;
        }
    }
    return false;
}

std::size_t StepWalker::QuestionsAsked() const { return MessageBoxScript::GetRecords().size() - mQuestionsAtStart; }

// Checks that a click in the middle of Play would reach it: the button shows, nothing lies over
// it, and it takes input. The first check that fails is put into words in "why", which is left
// alone on success.
bool StepWalker::PlayFreeAtLastStep(std::string& why) const {
    Tuvex::Rect play;
    if (!mBench->ControlScreenRect(WSP::kMonitorViewID, MonitorBay::kControl_PlayButton, play)) {
        why = "the monitor's Play does not show";
        return false;
    }
    const Tuvex::ViewBase* hit = ViewAtScreen(Middle(play));
    const Tuvex::ViewBase* button = mBench->PlatformControl(WSP::kMonitorViewID, MonitorBay::kControl_PlayButton);
    bool onButton = false;
    // The view hit may be a part inside the button, so its parents are searched too. Where the
    // bench does not show the platform's monitor, the button is null and nothing can match.
    for (const Tuvex::ViewBase* v = hit; v && !onButton; v = v->GetParent()) onButton = v == button;
    if (!onButton) {
        why = "the monitor's Play is covered by " + (hit ? NameOf(hit) : std::string("nothing"));
        return false;
    }
    // The view hit is tested rather than the button, as it is the one the click arrives at; the
    // climb in TakesInput covers the button as its parent.
    if (!TakesInput(hit)) {
        why = "the monitor's Play takes no input";
        return false;
    }
    return true;
}

// Gathers the words on the screen from three sources, because some are drawn as pictures or
// painted by a scripted view and have no view of their own to ask. Repeats are not removed.
std::vector<std::string> StepWalker::VisibleLabels() const {
    std::vector<std::string> labels;
    for (const Tuvex::OSWindow* window : Tuvex::Desktop::Get().GetTopLevelWindows())
        if (window && window->IsWindowVisible()) CollectLabels(*window, labels);
    // The information window's Next and Back are pictures of their words.
    if (mBench->State().overlay) labels.insert(labels.end(), {"Next", "Back"});
    // The scripted views draw their controls themselves.
    for (const PlatformString* id : ScriptedViewIDs())
        if (ScriptedView* view = mBench->View(*id); view && view->GetWindow().IsVisible())
            for (const ScriptedControl& control : view->GetControls()) labels.push_back(control.name);
    return labels;
}

// Collects what the step's text puts in quotes, single or double, each name once and in sorted
// order. "Don't use 'Tools', click 'Music'" gives Music and Tools, since the mark in "Don't" is
// taken as an apostrophe.
std::vector<std::string> NamesInStepText(const std::string& heading, const std::string& description) {
    std::vector<std::string> names;
    for (const std::string& text : {heading, description}) {
        for (std::size_t at = 0; at < text.size(); ++at) {
            const char quote = text[at];
            if (quote != '\'' && quote != '"') continue;
            if (quote == '\'' && IsApostrophe(text, at)) continue;
            // The closing quote: the same mark, not inside a word.
            std::size_t end = at + 1;
            while (end < text.size() && (text[end] != quote || (quote == '\'' && IsApostrophe(text, end)))) ++end;
            // A quote that is never closed ends the search in this text; names found before it are
            // kept, and the other text is still read.
            if (end >= text.size()) break;
            // In "Click 'Music' now" the quotes stand at 6 and 12, so five characters are taken
            // from 7 on.
            const std::string name = text.substr(at + 1, end - at - 1);
            // Forty bytes or more is taken for a quoted sentence rather than a control's name.
            if (!name.empty() && name.size() < 40) names.push_back(name);
            // Goes on from the closing quote, which the loop then steps past, so it is not
            // mistaken for the opening of another name.
            at = end;
        }
    }
    // Sorting has to come first, because unique removes only equal neighbours.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace GEW::Testing

namespace GE {
// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay in GE beside
// the entry's type to be used in failure messages.
void PrintTo(const GEWorkflowEntry& entry, std::ostream* out) { *out << entry.className; }
}  // namespace GE
