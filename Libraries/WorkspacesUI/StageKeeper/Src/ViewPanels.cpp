// The floating panels as a group: showing one for a command, hiding and
// closing them, enabling their views, and the single-view hide, close and
// resize requests.
#include <cmath>

#include "CoachMarks/CoachMarksManager.h"
#include "Dravo/ManagerServices.h"
#include "GuidedStepReactions.h"
#include "ManagerHelpers.h"
#include "Tesk/Launchers.h"
#include "Tuvex/Commander.h"
#include "Tuvex/FloatingWindow.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ThemeButton.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/FloatingContainerInfo.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/classref/ClassFactory.h"

namespace WM {

namespace {

using qelcore::messaging::BroadcastMessage;

// The starting rectangle in ShowPanel. Its size stands in until the view has told its own, and
// stays in use when no view can be obtained.
constexpr Tuvex::Rect kProvisionalPanelRect{100, 100, 400, 400};
// The embedded browser ends this far above the filter strip, and is only
// shortened when it keeps at least the minimum height.
constexpr int kSortavelGapAboveFilter = 6;
constexpr int kSortavelMinimumHeight = 300;

// Without a layout manager the answer is no, so the catalogue is then treated as in the
// single-monitor layout.
bool DualMonitorLayoutLoaded() {
    auto layouts = WSP::LayoutManager::Instance();
    return layouts && layouts->GetLayoutType() == WSP::kLayoutType_DualMonitor;
}

// Halves the space left over and drops the fraction: for a start of 0, an outer length of 1920 and
// a length of 401, 759.5 becomes 759. A length greater than the outer one gives a start before the
// outer start.
int CentredStart(int outerStart, int outerLength, int length) {
    return static_cast<int>(outerStart + (outerLength - length) * 0.5);
}

void GiveFocus(Tuvex::ViewBase* view) {
    if (view && view->IsCreated()) view->SetFocus();
}

// Whether an unforced hide of all panels leaves this one shown.
bool SparedByHideAll(const WSP::WSPFloatingView& panel, const PlatformString& keep, bool force) {
    // The type that stays shown gives way only to a forced hide. Below, the browser survives while
    // the source monitor is the view being kept, and the timeline survives an unforced hide
    // whatever is kept.
    if (panel.mType == WSP::kWSPFloatingViewType_StaysShown && !force) return true;
    if (panel.mType != WSP::kWSPFloatingViewType_StaysShown && !force &&
        ((panel.mViewID == WSP::kEmbeddedSortavelViewID && keep == WSP::kSourceMonitorViewID) ||
         panel.mViewID == WSP::kTimelineViewID))
        return true;
    // This test and the next hold even for a forced hide. Properties is not spared as the kept
    // view because ShowPanel closes and remakes it anyway. Audio narration is passed over here
    // because HideAllViews closes it after its loop instead of hiding it.
    if (panel.mViewID == keep && keep != WSP::kPropertiesViewID) return true;
    if (panel.mViewID == WSP::kAudioNarrationViewID) return true;
    return !force && panel.mView && panel.mView->KeepsFloatingPlacement();
}

// Cuts r to the area a.
Tuvex::Rect KeptInside(Tuvex::Rect r, const Tuvex::Rect& a) {
    // Cuts rather than moves, so the opposite edge stays where it was. With a at 0, 0 sized 1000
    // by 800 and r at -50, 100 sized 400 by 900, the result is 0, 100 sized 350 by 700. Left and
    // top go first so that the right and bottom tests see the corrected origin.
    if (r.x < a.x) {
        r.width -= a.x - r.x;
        r.x = a.x;
    }
    if (r.y < a.y) {
        r.height -= a.y - r.y;
        r.y = a.y;
    }
    if (r.x + r.width > a.x + a.width) r.width = a.x + a.width - r.x;
    if (r.y + r.height > a.y + a.height) r.height = a.y + a.height - r.y;
    return r;
}

// The panels that draw their heading themselves, with no title strip and
// no title-bar button to be named after.
struct OwnHeading {
    // A pointer, so the table only takes the constant's address when it is set up; the text itself
    // is read when PanelName compares it.
    const PlatformString* viewID;
    const char* key;
};
const OwnHeading kOwnHeadings[] = {
    {&WSP::kClipOptionsViewID, "$$$/WorkspaceUI/StageKeeper/ClipOptionsHeader=Clip Options"},
};

// What a panel is called: its heading, else the text of the button that
// opens it (empty when it has neither).
PlatformString PanelName(const WorkspaceTitleBar* titleBar, std::uint32_t commandID, const PlatformString& viewID,
                         const PlatformString& header) {
    // The caller's heading wins, then the panel's own, then the button's title. A missing title
    // bar or button gives an empty name, so callers must cope with one.
    if (!header.empty()) return header;
    for (const OwnHeading& own : kOwnHeadings)
        if (*own.viewID == viewID) return LocalizeKey(own.key);
    const Tuvex::ThemeButton* button = titleBar ? titleBar->GetButton(commandID) : nullptr;
    return button ? button->GetTitle() : PlatformString();
}

}  // namespace

// Shows a panel or, when it was already up, hides it again. It hides the others, finds or makes
// the panel, works out a rectangle in screen coordinates, and only then looks at whether the
// window is visible. The rectangle is settled in two rounds, because the size is sure only once
// the panel exists and its view can be asked.
void StageKeeper::ShowPanel(std::uint32_t commandID, Tuvex::Commander* commander, const PlatformString& viewID,
                            bool centre, bool titleBar, std::int32_t alignment, std::int32_t type,
                            const PlatformString& header) {
    auto& impl = *mImpl;
    // Passing viewID as the view to keep matters: the panel stays visible through this call, so
    // the visibility test at the end can tell a second press from a first one.
    HideAllViews(viewID, false, -1);

    auto panel = FindPanel(impl.floatingPanels, viewID);
    // CloseView takes the panel off the list but can't clear this local reference. Without the
    // reset the code below would go on with a destroyed panel instead of making a new one.
    if (ClosedByTheDesktop(panel)) {
        CloseView(viewID);
        panel.reset();
    }
    if (panel && viewID == WSP::kPropertiesViewID) {
        // Properties shows the current selection's: made afresh each time.
        CloseView(viewID);
        panel.reset();
    }

    Tuvex::Rect r = kProvisionalPanelRect;
    const Tuvex::Rect area = PanelArea();
    const Tuvex::Rect main = MainClientScreenRect();
    WSP::IWSPViewRef view;
    if (!panel) {
        // Fetched before the panel is made, so that the window is created at the size its view
        // wants.
        view = Views().GetView(viewID);
        if (view) {
            const auto size = view->GetFloatingSize();
            r.width = size.width;
            r.height = size.height;
        }
    }

    auto placeUnderButton = [&] {
        if (!impl.titleBar) return;
        // The catalogue hangs from the Add Media button, not from one of its own: a button at 40,
        // 60 with height 30 puts the panel at 40, 90. The other panels get their origin from the
        // button of their command.
        if (commandID == WSP::kCmdEmbeddedSortavel) {
            const Tuvex::Rect b = impl.titleBar->GetButtonScreenRect(WSP::kCmdAddMedia);
            r.x = b.x;
            r.y = b.y + b.height;
        } else {
            const Tuvex::Point origin = PanelOriginUnderButton(impl.titleBar->GetButtonScreenRect(commandID), r.width,
                                                               Tuvex::GetViewScaleFactor());
            r.x = origin.x;
            r.y = origin.y;
        }
        // Only the left edge is held here. The right edge waits until the final width is known.
        if (r.x < area.x) r.x = area.x;
    };
    if (centre) {
        r.x = CentredStart(main.x, main.width, r.width);
        r.y = CentredStart(main.y, main.height, r.height);
    } else {
        placeUnderButton();
    }

    // The catalogue ends above the timeline's filter strip in the
    // single-monitor layout, however tall the view would like to be.
    const auto endAboveFilter = [&] {
        if (viewID != WSP::kEmbeddedSortavelViewID || DualMonitorLayoutLoaded()) return;
        auto filter = GetViewOrEmpty(WSP::kFilterViewID);
        if (auto* strip = WindowOf(filter); strip && strip->IsCreated()) {
            // ClientToScreen converts the rectangle in place. The step is needed because r is in
            // screen coordinates and the two are compared next.
            Tuvex::Rect f = strip->ClientRect(false);
            strip->ClientToScreen(f);
            if (r.y + r.height > f.y) {
                // With the strip at 700 and the panel at 200 with height 600, n is 494 and the
                // panel ends at 694. With the panel at 450, n is 244, below the minimum, so the
                // height is left as it is.
                const int n = f.y - r.y - kSortavelGapAboveFilter;
                if (n >= kSortavelMinimumHeight) r.height = n;
            }
        }
    };
    const PlatformString workspaceID = impl.currentWorkspace ? impl.currentWorkspace->GetID() : PlatformString();
    if (!panel) {
        if (view) view->SetWorkspaceID(workspaceID);
        endAboveFilter();
        panel = WSP::CreateFloatingView(commander, viewID, r, WSP::WSPFloatingViewAlignment(alignment),
                                        WSP::WSPFloatingViewType(type), titleBar, header);
        // Nothing has been added to the list at this point, so a failed creation leaves no
        // half-made panel behind and the next command tries again. The other panels have already
        // been hidden by then.
        if (!panel) {
            TellPanelMissing(PanelName(impl.titleBar.get(), commandID, viewID, header));
            return;
        }
        // A panel without a heading is named as the button that opens it.
        if (header.empty() && panel->mFloatingWindow)
            panel->mFloatingWindow->SetTitle(PanelName(impl.titleBar.get(), commandID, viewID, header));
        // From here on FindPanel, HideAllViews and CloseView can see the panel; the list keeps it
        // while it is hidden, so a later show reuses it.
        impl.floatingPanels.push_back(panel);
    }

    // Set on every show, since a reused panel may have been made while another workspace was
    // current.
    if (panel->mView) panel->mView->SetWorkspaceID(workspaceID);
    const auto s = panel->mView ? panel->mView->GetFloatingSize() : qelcore::geom::ExtentT<int>{r.width, r.height};
    // Holds the right edge while the width changes: x 300 and width 400 with a new width of 500
    // gives x 200, and the edge stays at 700. The cases below may then override this x.
    r.x = r.x + r.width - s.width;
    r.width = s.width;
    r.height = s.height;
    // Centred a second time because the first round used the provisional or expected size.
    if (centre) {
        r.x = CentredStart(main.x, main.width, r.width);
        r.y = CentredStart(main.y, main.height, r.height);
    } else if (r.x < area.x || alignment == WSP::kWSPFloatingViewAlignment_Left ||
               alignment == WSP::kWSPFloatingViewAlignment_TopLeft) {
        r.x = area.x;
    } else if (r.x + s.width > area.x + area.width || alignment == WSP::kWSPFloatingViewAlignment_Right ||
               alignment == WSP::kWSPFloatingViewAlignment_TopRight) {
        // Moved back inside instead of being cut by KeptInside: in an area from 0 to 1920, a panel
        // 500 wide lands at 1420. A panel that also passes the left edge has already been caught
        // by the branch above, so left wins.
        r.x = area.x + area.width - s.width;
    }
    // Again now that the view's own height has replaced the capped one it was
    // made with: left at that height, the catalogue would reach over the
    // filter strip after all.
    endAboveFilter();
    // Comes after all placing, so that whatever the alignment and heights gave, the rectangle
    // handed on to the title bar check has been cut to the panel area.
    r = KeptInside(r, area);

    r = KeptBelowTitleBar(r);

    auto& window = panel->mFloatingWindow;
    if (!window) return;
    window->SetBounds(r);
    auto* content = WindowOf(panel->mView);
    if (window->IsVisible()) {
        // A second press of the button closes the panel; the browser stays.
        if (viewID == WSP::kEmbeddedSortavelViewID) return;
        if (content) content->Hide();
        WSP::ShowFloatingWindow(window, false, true);
        if (impl.titleBar) impl.titleBar->PanelHidden(viewID);
    } else {
        if (content) {
            content->Show(true);
            GiveFocus(content);
        }
        WSP::ShowFloatingWindow(window, true, true);
    }
}

// While hiding is suppressed the whole call is skipped, including the steps after the loop. The
// loop only hides: panels stay in the list with their views, ready for the next show.
void StageKeeper::HideAllViews(const PlatformString& keep, bool force, std::int32_t commandCode) {
    if (PanelHidingSuppressed()) return;
    for (const auto& panel : mImpl->floatingPanels) {
        if (SparedByHideAll(*panel, keep, force)) continue;
        // Read before anything is hidden, as the title bar is to be told only about panels that
        // really were on screen.
        const bool shown = panel->mFloatingWindow && panel->mFloatingWindow->IsVisible();
        if (auto* content = WindowOf(panel->mView)) content->Hide();
        if (panel->mFloatingWindow) WSP::ShowFloatingWindow(panel->mFloatingWindow, false, true);
        if (shown && mImpl->titleBar) mImpl->titleBar->PanelHidden(panel->mViewID);
    }
    if (!mImpl->floatingPanels.empty() && mImpl->titleBar) mImpl->titleBar->Invalidate();
    // Has to stay outside the loop, because CloseView erases from the list being walked. The kept
    // view is not consulted, so showing audio narration while it is up closes it here and
    // ShowPanel makes a new panel.
    if (IsViewVisible(WSP::kAudioNarrationViewID)) CloseView(WSP::kAudioNarrationViewID);
    if (commandCode != WSP::kCmdGuidedEdits) GE::CoachMarksManager::Instance()->HidePanels();
    if (mImpl->titleBar && GuidedEditRunning() && internal::ReactsAt(GuidedEditStep(), internal::kProjectAssetsReachable))
        mImpl->titleBar->KeepProjectAssetsUsable();
}

// Mixes closing and hiding: capture, audio narration, sharing and the source monitor are closed,
// while the remaining floating panels are hidden with force, which also reaches the timeline and
// the panels that otherwise stay shown.
void StageKeeper::CloseAllOpenPanels(std::int32_t commandCode) {
    if (IsViewVisible(WSP::kCaptureViewID))
        BroadcastMessage(WSP::kStation_Workspace, WSP::CloseViewMessage(WSP::kCaptureViewID));
    // CloseView does not ask whether hiding is suppressed, so these two go even when the
    // HideAllViews call below does nothing.
    if (IsViewVisible(WSP::kAudioNarrationViewID)) CloseView(WSP::kAudioNarrationViewID);
    if (IsViewVisible(WSP::kShareViewID)) CloseView(WSP::kShareViewID);
    HideAllViews(PlatformString(), true, commandCode);
    Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false);
    for (const auto* id : {&WSP::kAdjustPropertiesViewID, &WSP::kAppliedEffectsViewID, &WSP::kClipOptionsViewID})
        BroadcastMessage(WSP::kStation_Workspace, WSP::HideViewMessage(*id));
    BroadcastMessage(WSP::kStation_Workspace, WSP::HideActionPanelsMessage());
    BroadcastMessage(WSP::kStation_Workspace, WSP::CloseViewMessage(WSP::kSourceMonitorViewID));
}

namespace {
// A null except means no panel is left out. A panel without a view throws, and the panels before
// it have then already been switched; a view that merely has no window is skipped.
void EnablePanelViews(const std::vector<WSP::WSPFloatingViewPtr>& panels, const PlatformString* except, bool enable) {
    for (const auto& panel : panels) {
        if (except && panel->mViewID == *except) continue;
        if (!panel->mView) throw qelcore::classref::NullInterfaceException();
        if (auto* view = panel->mView->GetView()) view->Enable(enable);
    }
}

void EnableMomentTrimView(bool enable) {
    if (Dravo::MT::MTBackend::GetInstance()->GetState() != 2) return;
    if (auto* view = WindowOf(GetViewOrEmpty(WSP::kMTViewID))) view->Enable(enable);
}
}  // namespace

// Undone by EnableAllViews, which does not need to know which view was left enabled. The trim view
// is outside the panel list, so it is handled separately, and is disabled only for the sharing
// view.
void StageKeeper::DisableOtherViews(const PlatformString& viewID) {
    EnablePanelViews(mImpl->floatingPanels, &viewID, false);
    if (viewID == WSP::kShareViewID) EnableMomentTrimView(false);
}

void StageKeeper::EnableAllViews() {
    EnablePanelViews(mImpl->floatingPanels, nullptr, true);
    EnableMomentTrimView(true);
}

void StageKeeper::DisableWorkspaceTitlebar() { EnableWorkspaceTitlebar(false); }

// Before the title bar's window exists the request is dropped, not remembered for later.
void StageKeeper::EnableWorkspaceTitlebar(bool enable) {
    if (mImpl->titleBar && mImpl->titleBar->IsCreated()) mImpl->titleBar->Enable(enable);
}

// Knows only the floating panels. A view shown elsewhere in the workspace gives false here, as
// does a panel that exists but is hidden.
bool StageKeeper::IsViewVisible(const PlatformString& viewID) const {
    auto panel = FindPanel(mImpl->floatingPanels, viewID);
    return panel && panel->mFloatingWindow && panel->mFloatingWindow->IsVisible();
}

// True means the panel exists, not that window is non-null. On false the caller's pointer is left
// unchanged, so it should be set beforehand. The pointer carries no ownership.
bool StageKeeper::GetParentFloatingWindow(const PlatformString& viewID, Tuvex::FloatingWindow*& window) const {
    auto panel = FindPanel(mImpl->floatingPanels, viewID);
    if (!panel) return false;
    window = panel->mFloatingWindow.Get();
    return true;
}

// Looks in the map of existing views instead of asking the factory for one, so moving the focus
// can't create a monitor view.
void StageKeeper::ChangeTargetToMonitor() {
    auto& map = WSP::ViewFactory::GetViewMap();
    auto it = map.find(WSP::kMonitorViewID);
    if (it == map.end()) return;
    GiveFocus(WindowOf(it->second));
}

void StageKeeper::HideAnyOpenPopups() {
    if (mImpl->currentWorkspace) mImpl->currentWorkspace->HideAnyOpenPopups();
}

void StageKeeper::RepositionOpenPopups() {
    if (mImpl->currentWorkspace) mImpl->currentWorkspace->RepositionOpenPopups();
}

void StageKeeper::CloseWorkspace(const PlatformString&) {}

// Records where the timeline and project panels stand, under the current workspace's id; other
// panels are skipped. A missing record, layout manager or window throws, so a panel later in the
// list may go unrecorded.
void StageKeeper::UpdateFloatingPanelLayout() {
    const PlatformString workspaceID = mImpl->currentWorkspace ? mImpl->currentWorkspace->GetID() : PlatformString();
    for (const auto& panel : mImpl->floatingPanels) {
        const bool timeline = panel->mViewID == WSP::kTimelineViewID;
        if (!timeline && panel->mViewID != WSP::kProjectViewID) continue;
        auto record = qelcore::classref::CreateClassInstanceRef<WSP::FloatingContainerInfo>(
            WSP::kFloatingContainerInfoClassID);
        auto layouts = WSP::LayoutManager::Instance();
        if (!record || !layouts || !panel->mFloatingWindow) throw qelcore::classref::NullInterfaceException();
        const Tuvex::Rect bounds = panel->mFloatingWindow->GetBounds();
        if (timeline) {
            record->InitTimeline(workspaceID, panel->mViewID, bounds);
            layouts->UpdatTimelineContainerInfo(record);
        } else {
            // The project panel keeps only its size: bounds of 300, 200, 500, 400 are stored as 0,
            // 0, 500, 400. The timeline above stores its position as well.
            record->Init(workspaceID, panel->mViewID, {0, 0, bounds.width, bounds.height});
            layouts->UpdateFloatingContainerInfo(record);
        }
    }
}

// A panel whose view keeps its floating placement stays up, though the title bar is still
// repainted. Leaving the DVD or rich title mode does not depend on a panel being found, but a
// suppressed hide skips that too.
void StageKeeper::HideView(const PlatformString& viewID) {
    if (PanelHidingSuppressed()) return;
    if (auto panel = FindPanel(mImpl->floatingPanels, viewID)) {
        if (!(panel->mView && panel->mView->KeepsFloatingPlacement())) {
            const bool shown = panel->mFloatingWindow && panel->mFloatingWindow->IsVisible();
            if (auto* content = WindowOf(panel->mView)) content->Hide();
            if (panel->mFloatingWindow) WSP::ShowFloatingWindow(panel->mFloatingWindow, false, true);
            if (shown && mImpl->titleBar) mImpl->titleBar->PanelHidden(viewID);
        }
        if (mImpl->titleBar) mImpl->titleBar->Invalidate();
    }
    if (viewID == WSP::kDVDLayoutViewID) LeaveDVDMode();
    else if (viewID == WSP::kRichTitleMainViewID) LeaveRichTitleMode(true);
}

void StageKeeper::CloseView(const PlatformString& viewID) {
    auto& panels = mImpl->floatingPanels;
    for (auto it = panels.begin(); it != panels.end(); ++it) {
        if ((*it)->mViewID != viewID) continue;
        // Copied before the erase, which would otherwise drop the list's reference while the panel
        // is still needed. Taking it off the list first also means that code run by the steps
        // below no longer finds it. The erase invalidates the iterator, hence the break.
        WSP::WSPFloatingViewPtr panel = *it;
        panels.erase(it);
        const bool shown = panel->mFloatingWindow && panel->mFloatingWindow->IsVisible();
        if (panel->mFloatingWindow) WSP::ShowFloatingWindow(panel->mFloatingWindow, false, true);
        if (shown && mImpl->titleBar) mImpl->titleBar->PanelHidden(viewID);
        if (auto* content = WindowOf(panel->mView); content && content->IsCreated()) content->Destroy();
        WSP::DestroyFloatingView(panel);
        break;
    }
    // Sent even when no panel was found, so listeners must accept a close message for a view that
    // was not open.
    if (viewID == WSP::kAudioNarrationViewID || viewID == WSP::kAudioMixerViewID)
        BroadcastMessage(WSP::kStation_OpenCloseView, WSP::WSPViewCloseMessage(viewID));
}

// Takes the new size from m and keeps the panel's present origin, then cuts the result to a limit.
void StageKeeper::ResizeView(const PlatformString& viewID, const IntRect& m) {
    if (auto panel = FindPanel(mImpl->floatingPanels, viewID); panel && panel->mFloatingWindow) {
        const Tuvex::Rect area = PanelArea();
        const Tuvex::Rect c = panel->mFloatingWindow->GetBounds();
        Tuvex::Rect r{c.x, c.y, m.width, m.height};
        // With the panel at 1000 and 400 wide, a request for 600 gives x 800, so the right edge
        // stays at 1400.
        if (viewID == WSP::kShareViewID) r.x = c.x + c.width - m.width;  // grows to the left
        // In the dual-monitor layout the timeline is limited by the requested rectangle itself, as
        // it need not lie within the main panel area.
        const Tuvex::Rect l = mImpl->dualMonitorLayout && viewID == WSP::kTimelineViewID ? m : area;
        if (r.x < l.x) {
            r.width -= l.x - r.x;
            r.x = l.x;
        }
        if (r.x + r.width > l.x + l.width) r.width = l.x + l.width - r.x;
        if (r.y + r.height > l.y + l.height) r.height = l.y + l.height - r.y;
        if (r.y < l.y) {
            r.height -= l.y - r.y;
            r.y = l.y;
        }
        // A request that comes out at the present size leaves the window alone.
        if (r.width != c.width || r.height != c.height) panel->mFloatingWindow->SetBounds(r);
        if (viewID == WSP::kProjectViewID || viewID == WSP::kAddMediaViewID) EnsureInfoPanelVisibleForView(viewID);
    }
    // Runs whether or not a panel was found, and passes the requested rectangle, not the one cut
    // to the limit.
    auto coachMarks = GE::CoachMarksManager::Instance();
    if (coachMarks->IsActive()) coachMarks->RepositionViews(m);
}

}  // namespace WM
