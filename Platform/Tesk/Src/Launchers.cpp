/*
 * Opens the contextual pop-ups and the tool tip on behalf of other code. Each pop-up request that
 * passes its checks goes through Launch, which notes the pop-up's name, records the call and hands
 * the request to a module that Popups loads when first needed. If that module cannot be had, the
 * name and the call record are all that remain, and GetOpenPopup answers from the name. Tool tips
 * need no module: one shared launcher object owns the current tip window. The state for both sits
 * behind a single recursive mutex, and the Testing functions read, set or reset it.
 */
#include "Tesk/Launchers.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "Dravo/Testing/CallLog.h"
#include "Tesk/ContextualControls.h"
#include "Tesk/HandlerModules.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/Application.h"
#include "Tuvex/ToolTipWindow.h"
#include "qelcore/classref/ClassFactory.h"

namespace Tesk {

using Dravo::Testing::RecordCall;

namespace {

struct LaunchersState {
    // Recursive because Popups and ResetLaunchers call into other code while holding it; that code
    // may come back to a launcher on the same thread, which would deadlock on a plain mutex.
    std::recursive_mutex mutex;
    // The name given at the last launch, empty after a close. GetOpenPopup uses it only while no
    // module object exists.
    std::string openPopup;
    BE::Ref<ToolTipWindowLauncher> toolTips;
    bool toolTipsAbsent = false;
    // Tool tip launches only, oldest first, kept until ResetLaunchers clears them; pop-up launches
    // go to the call log.
    std::vector<Testing::ToolTipLaunch> launches;
    // The pop-up module's object, once loaded; missing: its library could
    // not be loaded (said once), and the launches are only kept.
    BE::Ref<IContextualControls> popups;
    bool popupsMissing = false;
};
LaunchersState& TheLaunchersState() {
    static LaunchersState state;
    return state;
}

void SetOpen(std::string popup) {
    std::lock_guard lock(TheLaunchersState().mutex);
    TheLaunchersState().openPopup = std::move(popup);
}

// A switch apart from the real window, so that a test can make a tip count as visible without
// showing one. IsVisible accepts either; closing clears this one and hides the other.
bool& ToolTipVisible() {
    static bool visible = false;
    return visible;
}

// The platform's tip: above its point, shown at once, 60 to 220 design
// pixels wide with a margin of 9, gone after 4 seconds.
std::shared_ptr<Tuvex::ToolTipWindow> MakeToolTipWindow(Tuvex::Commander* commander) {
    Tuvex::Application* app = Tuvex::Application::Instance();
    return std::make_shared<Tuvex::ToolTipWindow>(app ? app->GetMainWindow() : nullptr, commander,
                                                  Tuvex::ToolTipWindow::kAbovePoint, 0, 60, 220, 9, 4000);
}

// Holds at most one window. Creating or launching a tip replaces it, and the old window lives on
// only while someone still has the pointer from GetToolTipWindow.
class ToolTips final : public qelcore::classref::UnknownImpl<ToolTipWindowLauncher> {
public:
    void CloseToolTipWindow() override {
        RecordCall("ToolTipWindowLauncher::CloseToolTipWindow");
        ToolTipVisible() = false;
        // The window is hidden but kept, so GetToolTipWindow still returns it after a close.
        if (mWindow) mWindow->HideToolTipWindow();
    }
    bool IsVisible() const override {
        return ToolTipVisible() || (mWindow && mWindow->IsToolTipWindowVisible());
    }
    // Prepares a window without text and does not ask it to show; that is left to whoever fetches
    // it.
    void CreateToolTipWindow(Tuvex::Commander* commander) override {
        RecordCall("ToolTipWindowLauncher::CreateToolTipWindow");
        mWindow = MakeToolTipWindow(commander);
    }
    std::shared_ptr<Tuvex::ToolTipWindow> GetToolTipWindow() const override { return mWindow; }
    void LaunchToolTipWindow(Tuvex::Commander* target, const std::u16string& message, const std::u16string& header,
                             const Tuvex::Point& point, std::int32_t milliseconds, std::int32_t pointerPosition,
                             const Tuvex::Color& textColor, const Tuvex::Color& backColor, const std::u16string& text,
                             const Tuvex::Rect& rect) override {
        RecordCall("ToolTipWindowLauncher::LaunchToolTipWindow(" + std::to_string(point.x) + ", " +
                   std::to_string(point.y) + ", " + std::to_string(pointerPosition) + ")");
        {
            auto& s = TheLaunchersState();
            std::lock_guard lock(s.mutex);
            s.launches.push_back(
                {target, message, header, point, milliseconds, pointerPosition, textColor, backColor, text, rect});
        }
        // The tip stands on the side its pointer names; it stays until
        // closed when no duration is given.
        const int placement = pointerPosition == Tuvex::ToolTipWindow::kPointerTop ? Tuvex::ToolTipWindow::kBelowPoint
                                                                                  : Tuvex::ToolTipWindow::kAbovePoint;
        Tuvex::Application* app = Tuvex::Application::Instance();
        mWindow = std::make_shared<Tuvex::ToolTipWindow>(app ? app->GetMainWindow() : nullptr, target, placement, 0,
                                                         60, 220, 9, std::max(milliseconds, 0));
        // Header and text are set before showing, so the tip never appears without them.
        mWindow->SetToolTipHeader(header);
        mWindow->SetToolTipText(message);
        mWindow->ShowToolTipWindow(point);
    }

private:
    std::shared_ptr<Tuvex::ToolTipWindow> mWindow;
};

}  // namespace

namespace {

// The pop-up module, loaded on the first need. Without the handler system
// (a library's own tests) nothing is loaded and the launches are only kept.
BE::Ref<IContextualControls> Popups() {
    auto& s = TheLaunchersState();
    std::lock_guard lock(s.mutex);
    // Before the handler system is initialized this returns empty without marking the module as
    // missing, so a later call can still load it. After a failed load the mark stops further
    // tries.
    if (s.popups || s.popupsMissing || !Module::IsInitialized()) return s.popups;
    try {
        // The module has to be loaded first, as the object asked for on the next line comes from
        // it.
        CreateHandlerModule(kContextualControlsModuleID);
        s.popups = qelcore::classref::CreateClassInstanceRef<IContextualControls>(kContextualControlsClassID);
    } catch (const ModuleLoadError& e) {
        std::fprintf(stderr, "contextual controls: %s\n", e.what());
    }
    // Also covers a load that threw nothing but gave no object.
    s.popupsMissing = !s.popups;
    return s.popups;
}

// The name and the record come first, so both are there even when no module is. Popups has
// released the lock by the time the module is called.
void Launch(const ContextualLaunch& launch, const char* call) {
    const char* name = ContextualKindName(launch.kind);
    SetOpen(name);
    RecordCall(std::string("ContextualControlLauncher::") + call + "(" + std::to_string(launch.screen.x) + ", " +
               std::to_string(launch.screen.y) + ")");
    if (const auto popups = Popups()) popups->Launch(launch);
}

// Where the pop-ups show when their module is not loaded (a library's own
// tests): a plain active view, which a guided edit may still declare.
class UnloadedPopupsView final : public Tuvex::ActiveView {};

}  // namespace

// These names are what GetOpenPopup reports while no module is loaded, so changing one changes
// that answer.
const char* ContextualKindName(ContextualKind kind) {
    switch (kind) {
        case ContextualKind::kTransitions: return "Transitions";
        case ContextualKind::kStoryrailWelcome: return "StoryrailWelcome";
        case ContextualKind::kRemix: return "Remix";
        case ContextualKind::kStoryrailVideo: return "StoryrailVideo";
        case ContextualKind::kStoryrailMusic: return "StoryrailMusic";
        case ContextualKind::kImageThumb: return "ImageThumb";
        case ContextualKind::kCaptionMenu: return "CaptionMenu";
        case ContextualKind::kCaptionDuration: return "CaptionDuration";
        case ContextualKind::kScoreSettings: return "ScoreSettings";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "";
}

const qelcore::utility::Guid& IContextualControls::GetIID() {
    static const qelcore::utility::Guid id("{7B1E5C2A-94D3-4F6B-8A1E-2C5D9F0B3E71}");
    return id;
}

// Names the class that Popups asks for, while GetIID above names the interface it is used through.
const qelcore::utility::Guid kContextualControlsClassID("{C3A8F2D1-6E4B-4A9C-B7D2-1F5E8A3C6B94}");

// Like the two calls after it, this is recorded first and then passed on, and it may load the
// module; without one the record is its only effect.
void ContextualControlLauncher::SetCoachMarksState(std::int32_t stepID) {
    RecordCall("ContextualControlLauncher::SetCoachMarksState(" + std::to_string(stepID) + ")");
    if (const auto popups = Popups()) popups->SetCoachMarksState(stepID);
}

void ContextualControlLauncher::ProcessCoachMarksState(std::int32_t stepID, std::int32_t move) {
    RecordCall("ContextualControlLauncher::ProcessCoachMarksState(" + std::to_string(stepID) + ", " +
               std::to_string(move) + ")");
    if (const auto popups = Popups()) popups->ProcessCoachMarksState(stepID, move);
}

void ContextualControlLauncher::UpdateCoachMarksHighlight(std::int32_t stepID) {
    RecordCall("ContextualControlLauncher::UpdateCoachMarksHighlight(" + std::to_string(stepID) + ")");
    if (const auto popups = Popups()) popups->UpdateCoachMarksHighlight(stepID);
}

// The two flags appear only in the recorded text; the closing itself is the same for all their
// values.
void ContextualControlLauncher::CloseContextualControlPopups(bool flag1, bool flag2) {
    SetOpen({});
    RecordCall(std::string("ContextualControlLauncher::CloseContextualControlPopups(") + (flag1 ? "true, " : "false, ") +
               (flag2 ? "true)" : "false)"));
    // Closing loads nothing: with no module there is nothing open.
    BE::Ref<IContextualControls> popups;
    {
        std::lock_guard lock(TheLaunchersState().mutex);
        // Takes its own reference under the lock and closes after releasing it, so the object
        // stays alive during the call and other threads are not held up.
        popups = TheLaunchersState().popups;
    }
    if (popups) popups->Close();
}

void ContextualControlLauncher::LaunchTransitionsContextualControl(Tuvex::Commander* commander,
                                                                   const qelcore::geom::Point& point,
                                                                   const BE::Ref<BE::ITrackItem>& transition) {
    // Besides a missing item, one that is not a transition is ignored. Nothing is recorded then,
    // and the name of the open pop-up stays as it was.
    if (!transition || transition->GetType() != BE::kTrackItemType_Transition) return;
    Launch({ContextualKind::kTransitions, commander, {point.x, point.y}, transition, {}},
           "LaunchTransitionsContextualControl");
}

// The one launch that needs no track item, so it always goes through.
void ContextualControlLauncher::LaunchStoryrailWelcomeContextualControl(Tuvex::Commander* commander,
                                                                        const qelcore::geom::Point& point) {
    Launch({ContextualKind::kStoryrailWelcome, commander, {point.x, point.y}, {}, {}},
           "LaunchStoryrailWelcomeContextualControl");
}

void ContextualControlLauncher::LaunchRemixContextualControl(Tuvex::Commander* commander,
                                                             const qelcore::geom::Point& point,
                                                             const BE::Ref<BE::ITrackItem>& item, bool) {
    // Here and in the launches below, a missing item means no launch and no record.
    if (item) Launch({ContextualKind::kRemix, commander, {point.x, point.y}, item, {}}, "LaunchRemixContextualControl");
}
void ContextualControlLauncher::LaunchStoryrailVideoContextualControl(Tuvex::Commander* commander,
                                                                      const qelcore::geom::Point& point,
                                                                      const BE::Ref<BE::ITrackItem>& item) {
    if (item)
        Launch({ContextualKind::kStoryrailVideo, commander, {point.x, point.y}, item, {}},
               "LaunchStoryrailVideoContextualControl");
}
void ContextualControlLauncher::LaunchStoryrailMusicContextualControl(Tuvex::Commander* commander,
                                                                      const qelcore::geom::Point& point,
                                                                      const BE::Ref<BE::ITrackItem>& item) {
    if (item)
        Launch({ContextualKind::kStoryrailMusic, commander, {point.x, point.y}, item, {}},
               "LaunchStoryrailMusicContextualControl");
}
void ContextualControlLauncher::LaunchImageThumbContextualControl(Tuvex::Commander* commander,
                                                                  const qelcore::geom::Point& point,
                                                                  const BE::Ref<BE::ITrackItem>& item) {
    if (item)
        Launch({ContextualKind::kImageThumb, commander, {point.x, point.y}, item, {}},
               "LaunchImageThumbContextualControl");
}
void ContextualControlLauncher::LaunchCaptionContextualMenuControl(Tuvex::Commander* commander,
                                                                   const qelcore::geom::Point& point,
                                                                   const BE::Ref<BE::ITrackItem>& caption) {
    if (caption)
        Launch({ContextualKind::kCaptionMenu, commander, {point.x, point.y}, caption, {}},
               "LaunchCaptionContextualMenuControl");
}
void ContextualControlLauncher::LaunchCaptionDurationDialogControl(Tuvex::Commander* commander,
                                                                   const qelcore::geom::Point& point,
                                                                   const BE::Ref<BE::ITrackItem>& caption,
                                                                   const BE::Ref<BE::ITrackItem>& clip) {
    // Needs both the caption and its clip; with either missing nothing happens.
    if (caption && clip)
        Launch({ContextualKind::kCaptionDuration, commander, {point.x, point.y}, caption, clip},
               "LaunchCaptionDurationDialogControl");
}
void ContextualControlLauncher::LaunchScoreSettingsControl(Tuvex::Commander* commander,
                                                           const qelcore::geom::Point& point,
                                                           const BE::Ref<BE::ITrackItem>& score) {
    if (score)
        Launch({ContextualKind::kScoreSettings, commander, {point.x, point.y}, score, {}}, "LaunchScoreSettingsControl");
}

Tuvex::ActiveView* ContextualControlLauncher::GetContextualControlsView(std::int32_t kind) {
    static UnloadedPopupsView unloaded;
    if (kind != 1) return nullptr;
    const auto popups = Popups();
    return popups ? popups->GetPopupView() : &unloaded;
}

std::string ContextualControlLauncher::GetOpenPopup() {
    BE::Ref<IContextualControls> popups;
    {
        std::lock_guard lock(TheLaunchersState().mutex);
        popups = TheLaunchersState().popups;
        // The choice is made under the lock, but a loaded module is asked after its release, and
        // its answer then counts instead of the stored name.
        if (!popups) return TheLaunchersState().openPopup;
    }
    return popups->GetOpenPopup();
}

const qelcore::utility::Guid& ToolTipWindowLauncher::GetIID() {
    static const qelcore::utility::Guid id("{E41C7B03-8D62-4F95-A2B7-6C0D93E5F148}");
    return id;
}

// Creates the launcher on first use and shares it afterwards. The result is empty while a test has
// set it absent, so callers must check it before use.
BE::Ref<ToolTipWindowLauncher> ToolTipWindowLauncher::Instance() {
    auto& s = TheLaunchersState();
    std::lock_guard lock(s.mutex);
    if (s.toolTipsAbsent) return {};
    // The temporary from MakeRef lives until the end of this statement, so the object still exists
    // when the new reference is built from its pointer.
    if (!s.toolTips) s.toolTips = BE::Ref<ToolTipWindowLauncher>(qelcore::classref::MakeRef<ToolTips>().get());
    return s.toolTips;
}

namespace Testing {
// Only hides the launcher from Instance; one already made is kept and returned again once absent
// is set back to false.
void SetToolTipWindowLauncherAbsent(bool absent) {
    std::lock_guard lock(TheLaunchersState().mutex);
    TheLaunchersState().toolTipsAbsent = absent;
}
// Closes an open pop-up but keeps the module's object, and a failed load stays marked as failed,
// so no reset makes Popups load again. Dropping the tool tip launcher means the next Instance call
// starts with a new one that has no window.
void ResetLaunchers() {
    auto& s = TheLaunchersState();
    std::lock_guard lock(s.mutex);
    if (s.popups) s.popups->Close();
    s.openPopup.clear();
    s.toolTips = {};
    s.toolTipsAbsent = false;
    s.launches.clear();
}
// Returns a copy, so later launches do not change a list a test already has.
std::vector<ToolTipLaunch> GetToolTipLaunches() {
    std::lock_guard lock(TheLaunchersState().mutex);
    return TheLaunchersState().launches;
}
}  // namespace Testing

// Affects only the separate flag; no window is shown or hidden. Setting false does not make
// IsVisible false while a real tip is showing.
void Testing::SetToolTipWindowVisible(bool visible) { ToolTipVisible() = visible; }

}  // namespace Tesk
