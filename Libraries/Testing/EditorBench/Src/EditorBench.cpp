/*
 * Runs a whole editor inside a test process and lets a test work it like a user. The constructor
 * sets up a temporary configuration, a fake clock and replaced parts, then opens the editor; the
 * destructor takes this down in an order that matters. Mouse and key methods send events in screen
 * coordinates, while workspace and guided-edit methods go through their managers. The methods that
 * act finish with Settle, so their effects can be read straight away. The readers look up the
 * active sequence on each call.
 */
#include "EditorBench/EditorBench.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <optional>

#include "BE/IAction.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/Testing/ModelTesting.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Dravo/Dravo.h"
#include "Dravo/Messages.h"
#include "EditorBench/ConfigFolder.h"
#include "EditorBench/ResetAll.h"
#include "Plov/Plov.h"
#include "Tesk/HandlerModules.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/TitleBarOption.h"
#include "StageKeeper/WorkspaceCreators.h"
#include "StartupEditor/Editor.h"
#include "StartupEditor/MainWindow.h"
#include "Tuvex/Command.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace EditorBench {

namespace {

// The demo's sample footage, written by the first bench of the test process
// and used by every later one (encoding it is most of a bench's making);
// removed when the process ends.
const std::string& FootageFolder() {
    struct Folder {
        std::string path;
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "editor-bench-footage-XXXXXX").string();
            // mkdtemp writes the real name over the X characters in place. On failure the path
            // stays empty, and the destructor then removes nothing.
            if (::mkdtemp(pattern.data())) path = pattern;
        }
        ~Folder() {
            std::error_code ignored;
            if (!path.empty()) std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}


using Tuvex::Testing::EventDriver;

std::string Narrow(const PlatformString& text) { return qelcore::utility::UTF16to8(text); }

// An empty reference when no sequence is active, which GetUndoHistory reports as zero counts and
// empty names.
BE::Ref<BE::IUndoStack> ActiveUndoStack() {
    const BE::Ref<BE::IExecutor> executor{Dravo::GetActiveSequence()};
    return executor ? executor->GetUndoStack() : BE::Ref<BE::IUndoStack>();
}

// The clips of the active sequence's video track, in time order.
std::vector<BE::Ref<BE::ITrackItem>> VideoClips(int track) {
    std::vector<BE::Ref<BE::ITrackItem>> clips;
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    if (!group || track < 0 || track >= group->GetTrackCount()) return clips;
    for (const auto& item : group->GetTrack(track)->GetTrackItems(BE::kListClipsAndGaps, false))
        if (item && item->GetType() == BE::kTrackItemType_Clip) clips.push_back(item);
    return clips;
}

}  // namespace

// Members in the order they come up; they go in reverse, the editor before
// the configuration folder it wrote into.
struct Bench::Impl {
    std::optional<ConfigFolder> config;
    std::optional<qelcore::testing::FakeClock> clock;
    std::optional<Startup::Editor> editor;
    bool ready = false;
    // Set only in the bench that took gBenchLive. A refused bench must not tear down or release
    // what belongs to the running one.
    bool owner = false;
    std::string error;
};

namespace {
// The editor's singletons exist once per process, so one bench at a time.
bool gBenchLive = false;
}  // namespace

// A second bench doesn't throw: it keeps an error text and never becomes ready, so a test has to
// ask IsReady before it uses the window. The choices from the options are all made before the
// editor opens, as they decide which parts it is built from.
Bench::Bench(const Options& options) : mImpl(std::make_unique<Impl>()) {
    if (gBenchLive) {
        mImpl->error = "another editor bench is running";
        return;
    }
    gBenchLive = true;
    mImpl->owner = true;
    // The folder comes first, because its constructor redirects the environment variables from
    // which the reset and the editor find their files.
    mImpl->config.emplace();
    mImpl->clock.emplace();
    qelcore::threads::SetMainThread();
    // Whatever an earlier test left, and the registry and preferences read
    // from the configuration folder named now.
    ResetAll();
    // Without platform views the project and monitor modules are made as plain Tesk modules.
    if (!options.platformViews)
        for (const char16_t* id : {Tesk::kProjectModuleID, Tesk::kMonitorModuleID})
            Tesk::Testing::SetOutsideModuleFactory(id, [](const Tesk::ModuleID& m) { return new Tesk::Module(m); });
    if (options.fakeGuidedEdits) {
        GE::Testing::RegisterFakeGuidedEdits();
        GE::Testing::FakeGuidedEdit::followsNextAndBack = true;
    }
    WM::Testing::SetTitleBarMade(options.titleBar);
    // Without the expert action bar the master room is made as a plain workspace.
    if (!options.expertActionBar)
        WM::Testing::SetWorkspaceCreator(WSP::kMasterRoomID, [](Tuvex::Commander* commander) {
            return std::make_shared<WSP::Workspace>(commander, WSP::kMasterRoomID);
        });
    // The program identifies itself before anything else starts: the
    // shortcut sets, among others, are named after the application type.
    Plov::Initialize(static_cast<int>(Plov::ApplicationType::kEditor), "Vantrelle Mirovel", "11.0");
    Startup::Editor::Options editorOptions{"EditorBench", true};
    editorOptions.demoFootageFolder = FootageFolder();
    mImpl->editor.emplace(editorOptions);
    // A failed opening leaves the reason in the error text; the editor object stays and is taken
    // down by the destructor as usual.
    mImpl->ready = mImpl->editor->Open(mImpl->error);
    Settle();
}

Bench::~Bench() {
    if (!mImpl->owner) return;
    EventDriver::Reset();
    // The editor goes while the clock and folder still exist, and the Settle after it runs
    // whatever the teardown has queued. After the reset of mImpl below, no member may be used.
    mImpl->editor.reset();
    Settle();
    // The clock and the configuration folder go before the reset, so the
    // registry and preferences are read again from the user's own folders.
    mImpl.reset();
    ResetAll();
    // Released last, so that no new bench can begin while the singletons are still being reset.
    gBenchLive = false;
}

bool Bench::IsReady() const { return mImpl->ready; }

const std::string& Bench::GetError() const { return mImpl->error; }

Tuvex::WindowImpl& Bench::GetMainWindow() { return mImpl->editor->GetMainWindow(); }  // only while ready

const std::string& Bench::GetConfigFolder() const {
    // The function returns a reference, so a refused bench needs a string that outlives the call.
    static const std::string none;
    return mImpl->config ? mImpl->config->GetPath() : none;
}

// Queued work runs first and the windows are updated after it, so that the painted state includes
// what that work changed.
void Bench::Settle() {
    Tuvex::Testing::Loop::RunUntilIdle();
    Tuvex::Testing::Desktop::Get().UpdateAll();
}

void Bench::Advance(int milliseconds) {
    // A refused bench has no clock.
    if (!mImpl->clock) return;
    Tuvex::Testing::Loop::AdvanceBy(*mImpl->clock, milliseconds);
    Settle();
}

// Null covers three cases: an unknown id, an entry whose view was not made, and a view that is not
// visible.
Tuvex::ViewBase* Bench::FindView(const PlatformString& viewID) const {
    const auto& views = WSP::ViewFactory::GetViewMap();
    const auto found = views.find(viewID);
    if (found == views.end() || !found->second) return nullptr;
    Tuvex::ViewBase* view = found->second->GetView();
    return view && view->IsVisible() ? view : nullptr;
}

Tuvex::Rect Bench::ScreenRect(const PlatformString& viewID) const {
    const Tuvex::ViewBase* view = FindView(viewID);
    if (!view) return {};
    Tuvex::Rect rect = view->ClientRect();
    view->ClientToScreen(rect);
    return rect;
}

Tuvex::Point Bench::ScreenPoint(const PlatformString& viewID) const {
    const Tuvex::Rect rect = ScreenRect(viewID);
    // Whole-number halves: a rectangle at (100, 40) of 301 by 200 gives (250, 140).
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// When the view can't be found, the local point comes back unconverted, so a test should make sure
// first that the view is shown.
Tuvex::Point Bench::ScreenPoint(const PlatformString& viewID, const Tuvex::Point& local) const {
    Tuvex::Point point = local;
    if (const Tuvex::ViewBase* view = FindView(viewID)) view->ClientToScreen(point);
    return point;
}

void Bench::Click(const Tuvex::Point& screen, Tuvex::KeyModifiers mods) {
    EventDriver::Click(screen, Tuvex::MouseButton::kLeft, mods);
    Settle();
}

void Bench::DoubleClick(const Tuvex::Point& screen, Tuvex::KeyModifiers mods) {
    EventDriver::DoubleClick(screen, mods);
    Settle();
}

void Bench::RightClick(const Tuvex::Point& screen, Tuvex::KeyModifiers mods) {
    EventDriver::Click(screen, Tuvex::MouseButton::kRight, mods);
    Settle();
}

void Bench::Drag(const Tuvex::Point& from, const Tuvex::Point& to, int steps, Tuvex::KeyModifiers mods) {
    // Zero or negative steps would skip the moves, so at least one is made.
    steps = std::max(1, steps);
    EventDriver::MouseMove(from, mods);
    EventDriver::MouseDown(from, Tuvex::MouseButton::kLeft, mods);
    Settle();
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target. From (0, 0)
        // to (100, 50) in 4 steps the points are (25, 12), (50, 25), (75, 37) and (100, 50).
        const Tuvex::Point at{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        EventDriver::MouseMove(at, mods | Tuvex::kKeyModLeftButton);
        Settle();
    }
    EventDriver::MouseUp(to, Tuvex::MouseButton::kLeft, mods);
    Settle();
}

// The result tells whether the key press was taken; the release is sent either way, so no key
// stays down.
bool Bench::Key(int virtualKey, Tuvex::KeyModifiers mods) {
    const bool taken = EventDriver::KeyDown(virtualKey, mods);
    EventDriver::KeyUp(virtualKey, mods);
    Settle();
    return taken;
}

bool Bench::Command(std::int32_t commandID) {
    auto keeper = WM::StageKeeper::Instance();
    // Before the keeper is initialized the command isn't passed on and the result is false.
    const bool obeyed = keeper->IsInitialized() && keeper->ObeyCommand(Tuvex::Command(commandID));
    Settle();
    return obeyed;
}

bool Bench::SwitchWorkspace(const PlatformString& workspaceID) {
    std::int32_t command = 0;
    if (workspaceID == WSP::kBriskRoomID) command = WSP::kCmdQuickWorkspace;
    else if (workspaceID == WSP::kMasterRoomID) command = WSP::kCmdExpertWorkspace;
    else if (workspaceID == WSP::kGlimsaRoomID) command = WSP::kCmdOnlineContent;
    // 0 marks an id that has no command.
    if (!command) return false;
    Command(command);
    // Success is judged by the workspace that is shown afterwards, not by whether the command was
    // obeyed.
    return GetWorkspaceID() == workspaceID;
}

PlatformString Bench::GetWorkspaceID() const {
    auto keeper = WM::StageKeeper::Instance();
    if (!keeper->IsInitialized()) return {};
    // Online content has no workspace object; the manager knows it is shown.
    if (keeper->IsOnlineContentShown()) return WSP::kGlimsaRoomID;
    const auto workspace = keeper->GetCurrentWorkspace();
    return workspace ? workspace->GetID() : PlatformString();
}

// Refuses an unknown command, and also a start while another guided edit is active.
bool Bench::StartGuidedEdit(std::int32_t commandID) {
    if (!GE::FindGEWorkflow(commandID)) return false;
    auto manager = GE::CoachMarksManager::Instance();
    if (manager->IsActive()) return false;
    // A guided edit's steps follow its command id.
    GE::Testing::FakeGuidedEdit::step = static_cast<std::uint32_t>(commandID) + 1;
    // This is a toggle, so it is called only while the panel is hidden; otherwise it would close
    // it.
    if (!manager->IsGuidedPanelShown()) manager->ToggleCoachMarks({0, 0});
    manager->StartWorkflow(commandID);
    Settle();
    return manager->IsActive();
}

void Bench::Next() {
    // The message is posted, not sent, and the Settle after it is what delivers it.
    qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEMoveToNextStepMessage());
    Settle();
}

void Bench::Back() {
    qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEMoveToPrevStepMessage());
    Settle();
}

std::uint32_t Bench::GetCurrentStep() const {
    auto manager = GE::CoachMarksManager::Instance();
    // 0 means that no guided edit is active.
    return manager->IsActive() ? manager->GetWorkflowStepID() : 0;
}

void Bench::EndGuidedEdit() {
    GE::CoachMarksManager::Instance()->EndWorkflow();
    Settle();
}

std::string Bench::Describe() const {
    const auto sequence = Dravo::GetActiveSequence();
    return sequence ? BE::Testing::Describe(sequence) : std::string();
}

UndoHistory Bench::GetUndoHistory() const {
    UndoHistory history;
    if (const auto stack = ActiveUndoStack()) {
        history.undoCount = stack->GetUndoCount();
        history.redoCount = stack->GetRedoCount();
        history.undoName = Narrow(stack->GetUndoName());
        history.redoName = Narrow(stack->GetRedoName());
    }
    return history;
}

// Names each selected clip by kind, track from 1 and clip index from 0. With a clip, a gap and a
// selected clip on the first video track the result is V1:1. Video comes before audio, and tracks
// and clips keep their order, whatever order they were selected in.
std::vector<std::string> Bench::GetSelection() const {
    std::vector<std::string> names;
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return names;
    const BE::Ref<BE::ITrackItemGroup> selection{sequence->GetCurrentSelection()};
    if (!selection) return names;
    for (const auto* type : {&BE::kMediaType_Video, &BE::kMediaType_Audio}) {
        const auto group = sequence->GetTrackGroup(*type);
        if (!group) continue;
        // Compares addresses, which works because the loop runs over pointers to these same two
        // constants.
        const char kind = type == &BE::kMediaType_Video ? 'V' : 'A';
        for (std::int32_t t = 0; t < group->GetTrackCount(); ++t) {
            std::size_t index = 0;
            for (const auto& item : group->GetTrack(t)->GetTrackItems(BE::kListClipsAndGaps, false)) {
                if (!item || item->GetType() != BE::kTrackItemType_Clip) continue;
                if (selection->Contains(item))
                    names.push_back(std::string(1, kind) + std::to_string(t + 1) + ":" + std::to_string(index));
                // Counts unselected clips too, so that the index is the clip's place on its track.
                ++index;
            }
        }
    }
    return names;
}

// Takes the numbers GetSelection prints: SelectItem(1, 1) leads to V1:1. If there is no such clip,
// it returns false and the old selection stays.
bool Bench::SelectItem(int videoTrack, std::size_t index) {
    const auto clips = VideoClips(videoTrack - 1);
    if (index >= clips.size()) return false;
    const auto sequence = Dravo::GetActiveSequence();
    auto selection = sequence->GetCurrentSelection();
    selection->Clear();
    selection->Add(clips[index]);
    // The selection is changed directly on the model, so the message that tells the editor's views
    // about it is broadcast here.
    const BE::Ref<BE::INotification> notification{sequence};
    if (notification)
        qelcore::messaging::BroadcastMessage(notification->GetStationID(),
                                             Dravo::SequenceClipSelectionChangedMessage(sequence));
    Settle();
    return true;
}

Tuvex::PixelBuffer Bench::Snapshot() {
    if (!mImpl->editor) return {};
    Settle();
    return Tuvex::Testing::Desktop::Get().SnapshotWindow(GetMainWindow());
}

Tuvex::Color Bench::PixelAt(const Tuvex::Point& screen) {
    Settle();
    // The desktop, so windows over the main window (the overlay's) count.
    const Tuvex::PixelBuffer pixels = Tuvex::Testing::Desktop::Get().SnapshotDesktop();
    // A point outside the desktop picture gives a default colour instead of reading past the
    // pixels.
    if (screen.x < 0 || screen.y < 0 || screen.x >= pixels.Width() || screen.y >= pixels.Height()) return {};
    return pixels.At(screen.x, screen.y);
}

bool Bench::WriteSnapshot(const std::string& pngPath) {
    // A refused bench has no editor and so no window to write.
    if (!mImpl->editor) return false;
    Settle();
    return Tuvex::Testing::Desktop::Get().WriteSnapshot(pngPath, &GetMainWindow());
}

}  // namespace EditorBench
