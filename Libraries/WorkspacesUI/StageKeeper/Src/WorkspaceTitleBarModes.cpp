// The title bar's modes: which controls each mode shows, the messages that
// switch them, the story steps of the Talecut mode and the commands the bar
// obeys itself.
#include "WorkspaceTitleBarImpl.h"

#include "CraftRoom/CraftRoomMessages.h"
#include "Dravo/HelpCenter.h"
#include "Dravo/Messages.h"
#include "Dravo/TalecutManager.h"
#include "Dravo/TilecastMessages.h"
#include "Dravo/BarMessages.h"
#include "Dravo/Trimwise.h"
#include "Glimmet/GlimmetDataGroup.h"
#include "Tesk/HighlightButtonMessage.h"
#include "Tuvex/Command.h"
#include "Tuvex/FloatingWindow.h"
#include "Tuvex/MessageBox.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/CommandIDs.h"

namespace WM {

namespace {

using qelcore::messaging::Message;
constexpr std::int32_t kTooltipDuration = 8000;  // not-an-id: milliseconds

// The numbers arrive from outside in UpdateCreationsWorkflowState messages, so they cannot be
// renumbered here alone. The last one has no case in the step switch: it is just a value for
// lastStoryState, noting that the running stories have been offered.
constexpr std::int32_t kStepChooseTemplate = 100;
constexpr std::int32_t kStepGetMedia = 101;
constexpr std::int32_t kStepAddToChapters = 102;
constexpr std::int32_t kStepDetailView = 103;
constexpr std::int32_t kStepOverview = 104;
constexpr std::int32_t kStepRunningStories = 105;

// The story introduction is offered once per process; the story may come over
// from the photo editor, which has already shown its own start.
bool showStoryIntroduction = true;
// Shared by all title bars in the process. Set by a message and cleared by the next
// choose-template step, so it holds back the running stories once.
bool toskToVoskWorkflow = false;

// Goes through the global PostCommand and so works without a super commander, which
// PostToCommander needs.
void PostUndeferred(std::uint32_t commandID) { Tuvex::PostCommand(Tuvex::Command(commandID), false); }

// Some of these messages are also ones ListenToMessage handles, so a broadcast can lead back into
// the bar.
template <class M>
void BroadcastOnWorkspace(const M& message) {
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, message);
}

}  // namespace

// Without a super commander the command is dropped and the caller is not told.
void WorkspaceTitleBar::PostToCommander(std::uint32_t commandID, bool deferred) {
    if (auto* commander = GetSuperCommander()) commander->PostCommand(Tuvex::Command(commandID), deferred);
}

// Sets visibility from the mode passed in, not from the stored one, and does no layout; that is
// left to the caller. In the Talecut mode this is just the starting state, which
// OnUpdateCreationsWorkflowState then changes step by step.
void WorkspaceTitleBar::SetModeControls(WorkspaceTitleBarMode mode) {
    auto& p = *mImpl;
    const bool normal = mode == kWorkspaceTitleBarMode_Normal;
    // A range test, so it depends on the order of the mode values: a mode inserted between these
    // two would get the close and help buttons as well.
    const bool tool = mode >= kWorkspaceTitleBarMode_MovieMenus && mode <= kWorkspaceTitleBarMode_MotionTracking;
    const bool story = mode == kWorkspaceTitleBarMode_Talecut;
    const bool collage = mode == kWorkspaceTitleBarMode_Tilecast;
    const bool snapfind = mode == kWorkspaceTitleBarMode_Snapfind;
    // Read at the time of the call, so the project-assets button follows a change of the selector
    // when this runs again.
    const bool expert = p.expertButton.IsToggled();

    p.projectAssetsButton.Show((normal || mode == kWorkspaceTitleBarMode_MotionTracking) && expert);
    p.addMediaButton.Show(normal || story);
    p.glimsaButton.Show(normal && !p.glimsaButtonHidden);
    for (auto* button : {&p.quickButton, &p.guidedButton, &p.expertButton}) button->Show(normal);
    p.exportButton.Show(normal || story || collage);
    p.settingsButton.Show(normal || story || collage);
    // These two modes enable the button whatever the last sequence message left it as.
    if (story || collage) p.exportButton.Enable(true);
    // Hidden here but never shown again by this method, and asked first whether it exists.
    if ((story || collage || snapfind) && p.updateButton.IsCreated()) p.updateButton.Show(false);
    p.closeButton.Show(tool || snapfind);
    p.helpButton.Show(tool || snapfind);
    p.createButton.Show(normal);
    // Hidden in all modes; the later story steps show it once there are chapters to fill.
    p.storyAssetsButton.Show(false);
    p.storyLabel.Show(story);
    p.detailViewButton.Show(story);
    p.overviewButton.Show(story);
    // Nothing here hides this pair in other modes. SetTitleBarMode does that near its end, for the
    // modes up to Talecut.
    if (collage) {
        p.mediaBinButton.Show(true);
        p.exportToTimelineButton.Show(true);
    }
    p.tilecastHeadingLabel.Show(collage);
    if (normal || snapfind) p.snapfindHeadingLabel.Show(snapfind);
}

// Stores the mode, sets the controls, prepares the heading, closes panels that do not belong to
// the mode and repaints. Modes up to MotionTracking get their controls before the panels are
// closed, Talecut and later ones after. Several tests compare modes by value, so the order of the
// enumeration matters.
void WorkspaceTitleBar::SetTitleBarMode(WorkspaceTitleBarMode mode) {
    auto& p = *mImpl;
    // Kept because the stored mode is overwritten next, and the panel test below needs to know
    // whether motion tracking is being left.
    const WorkspaceTitleBarMode old = p.mode;
    p.mode = mode;
    if (mode <= kWorkspaceTitleBarMode_MotionTracking) {
        SetModeControls(mode);
        if (mode == kWorkspaceTitleBarMode_Normal || mode == kWorkspaceTitleBarMode_MotionTracking) Layout();
    }

    if (mode == kWorkspaceTitleBarMode_Trimwise) {
        auto manager = Dravo::Trimwise::GetTrimwiseManagerInstance();
        // These values are in place before GetCurrentSettings is asked to fill in the real ones.
        Dravo::Trimwise::TrimwiseSettings settings{{}, 3, 3, 0, 0};
        manager->GetCurrentSettings(settings);
        p.trimwiseHeading = Localize(settings.preset == 1
                                         ? "$$$/Handlers/MonitorHandler/AutomaticTrimwiseHeadingTitle=Trimwise"
                                         : "$$$/Handlers/MonitorHandler/TrimwiseHeadingTitle=Trimwise");
    } else if (mode == kWorkspaceTitleBarMode_MotionTracking) {
        p.motionTrackingHeading = Localize("$$$/Handlers/MonitorHandler/MotionTrackingTitle=Motion Tracking");
    }

    // The project-assets button can be shown in motion tracking too, so its panel is closed on
    // leaving that mode for the normal one as well as on entering any other mode. The command also
    // opens the panel when it is closed, hence the test that it is visible.
    if (mode != kWorkspaceTitleBarMode_Normal || old == kWorkspaceTitleBarMode_MotionTracking) {
        if (auto keeper = InitializedKeeper(); keeper && keeper->IsViewVisible(WSP::kProjectViewID))
            PostToCommander(WSP::kCmdProjectAssets);
    }
    // This view is closed with a hide message, which names the view and so cannot open it by
    // mistake.
    if (mode != kWorkspaceTitleBarMode_Normal) {
        if (auto keeper = InitializedKeeper(); keeper && keeper->IsViewVisible(WSP::kEmbeddedSortavelViewID))
            BroadcastOnWorkspace(WSP::HideViewMessage(WSP::kEmbeddedSortavelViewID));
    }

    if (mode >= kWorkspaceTitleBarMode_Talecut) SetModeControls(mode);
    if (mode == kWorkspaceTitleBarMode_Tilecast) {
        // ClientToScreen changes the rectangle in place, so the point below is on the screen. At
        // 100 %, a button at 200, 50 with a height of 20 puts the tooltip at 230 across and 50 + 2
        // * 20 + 15 = 105 down.
        Rect bin = p.mediaBinButton.GetBounds();
        ClientToScreen(bin);
        const Tuvex::Point at{int(float(bin.x) + 30 * kScale), int(float(bin.y + 2 * bin.height) + 15 * kScale)};
        qelcore::messaging::BroadcastMessage(Dravo::Tilecast::TilecastStation(),
                                             Dravo::Tilecast::TilecastShowTooltipMessage(p.collageTooltipText, at,
                                                                                         kTooltipDuration));
    }
    // The counterpart of the collage branch in SetModeControls, which shows these buttons but does
    // not hide them.
    if (mode <= kWorkspaceTitleBarMode_Talecut) {
        p.mediaBinButton.Show(false);
        p.exportToTimelineButton.Show(false);
        p.tilecastHeadingLabel.Show(false);
    }
    SetBoundsSelf(ClientRect(false));
    Invalidate();
}

void WorkspaceTitleBar::ListenToMessage(const Message& message) {
    auto& p = *mImpl;
    // Any mode's "off" message leads to the normal mode, whichever mode is current at the time;
    // the old mode is not compared.
    const auto modeOrNormal = [](bool on, WorkspaceTitleBarMode mode) {
        return on ? mode : kWorkspaceTitleBarMode_Normal;
    };
    if (message.Is<Dravo::SequenceOpenedMessage>()) {
        p.exportButton.Enable(true);
    } else if (message.Is<Dravo::SequenceClosedMessage>()) {
        p.exportButton.Enable(false);
    } else if (const auto* dvd = message.As<WSP::SetWorkspaceInDVDMode>()) {
        SetTitleBarMode(modeOrNormal(dvd->GetValue(), kWorkspaceTitleBarMode_MovieMenus));
    } else if (const auto* trimwise = message.As<Dravo::Trimwise::TrimwiseModeChanged>()) {
        SetTitleBarMode(modeOrNormal(trimwise->IsOn(), kWorkspaceTitleBarMode_Trimwise));
    } else if (const auto* tracking = message.As<Dravo::ObjectTrackingModeChangedMessage>()) {
        SetTitleBarMode(modeOrNormal(tracking->IsTracking(), kWorkspaceTitleBarMode_MotionTracking));
    } else if (const auto* talecut = message.As<WSP::SetWorkspaceTalecutMode>()) {
        OnSetWorkspaceTalecutMode(talecut->GetValue());
    } else if (const auto* step = message.As<CraftRoom::UpdateCreationsWorkflowState>()) {
        OnUpdateCreationsWorkflowState(std::int32_t(step->GetState()));
    } else if (const auto* thumbnails = message.As<CraftRoom::TalecutShowAssetThumbnailView>()) {
        // Ignored outside the Talecut mode and in the steps that hide the button.
        if (p.mode == kWorkspaceTitleBarMode_Talecut && p.storyAssetsButton.IsShown()) {
            // The command goes out just when the state really changes. A message repeating the
            // current state causes a repaint and nothing more.
            if (p.storyAssetsButton.IsToggled() != thumbnails->GetValue()) {
                p.storyAssetsButton.SetToggled(thumbnails->GetValue());
                PostUndeferred(WSP::kCmdStoryAssets);
            }
            Invalidate();
        }
    } else if (const auto* mood = message.As<CraftRoom::TalecutUserEditingMoodOptions>()) {
        // Disables the whole bar while the mood options are being edited, not single buttons.
        Enable(!mood->GetValue());
    } else if (message.Is<CraftRoom::TalecutSetToskToVoskWorkflowMessage>()) {
        // The introduction is given up for the rest of the process, whereas the second flag lasts
        // until the next choose-template step.
        showStoryIntroduction = false;
        toskToVoskWorkflow = true;
    } else if (const auto* collage = message.As<WSP::SetWorkspaceTilecastMode>()) {
        SetTitleBarMode(modeOrNormal(collage->GetValue(), kWorkspaceTitleBarMode_Tilecast));
    } else if (const auto* snapfind = message.As<WSP::SetWorkspaceSnapfindMode>()) {
        SetTitleBarMode(modeOrNormal(snapfind->GetValue(), kWorkspaceTitleBarMode_Snapfind));
    } else if (message.Is<WSP::DeselectMediaBinButtonMessage>()) {
        if (p.mediaBinButton.IsToggled()) p.mediaBinButton.SetToggled(false);
    } else if (const auto* highlight = message.As<Tesk::HighlightButton>()) {
        HighlightButton(highlight->IsOn(), highlight->GetCommandID());
    }
}

// Enters or leaves the Talecut mode and, on entering, picks the first step from the story's
// content: no chapters lead to choosing a template, chapters without media to adding some, and
// chapters with media to the overview.
void WorkspaceTitleBar::OnSetWorkspaceTalecutMode(bool on) {
    if (!on) {
        SetTitleBarMode(kWorkspaceTitleBarMode_Normal);
        return;
    }
    // The mode has to be set first, since OnUpdateCreationsWorkflowState treats any other mode as
    // having left the story. Resetting the last step then lets the choose-template step offer a
    // new story again.
    SetTitleBarMode(kWorkspaceTitleBarMode_Talecut);
    mImpl->lastStoryState = 0;
    const auto sections = Dravo::TalecutManager::Instance()->GetStorySections();
    if (sections.empty()) {
        // Called directly, so this step is not announced on the workspace station as the other two
        // are.
        OnUpdateCreationsWorkflowState(kStepChooseTemplate);
        return;
    }
    // An empty clip entry counts as no clip rather than ending the walk with
    // an exception inside a message handler.
    bool hasMedia = false;
    for (const auto& section : sections) {
        if (!section) continue;
        for (const auto& clip : section->GetClips())
            if (clip && !clip->IsTitleClip()) {
                hasMedia = true;
                break;
            }
        if (hasMedia) break;
    }
    // Title clips do not count as media: two chapters holding nothing but titles give step 102,
    // and one photo added to either gives step 104.
    BroadcastOnWorkspace(CraftRoom::UpdateCreationsWorkflowState(hasMedia ? kStepOverview : kStepAddToChapters));
    BroadcastOnWorkspace(CraftRoom::UpdateStoryTemplate());
}

// Applies one story step: sets the controls, posts the command that opens the matching view,
// records the step, then lays out and repaints once at the end. The cases rely on lastStoryState
// still holding the previous step, so it is written last.
void WorkspaceTitleBar::OnUpdateCreationsWorkflowState(std::int32_t step) {
    auto& p = *mImpl;
    // A step that arrives outside the Talecut mode is not acted on. It brings back the ordinary
    // buttons and forgets the last step instead.
    if (p.mode != kWorkspaceTitleBarMode_Talecut) {
        p.addMediaButton.Show(true);
        p.exportButton.Show(true);
        p.settingsButton.Show(true);
        p.storyAssetsButton.Show(false);
        p.lastStoryState = 0;
        Layout();
        Invalidate();
        return;
    }
    // SetModeControls shows the add-media button for the Talecut mode; from the first step on it
    // is hidden, whichever step it is.
    p.projectAssetsButton.Show(false);
    p.addMediaButton.Show(false);
    if (p.updateButton.IsCreated()) p.updateButton.Show(false);
    const auto hideViewsAndShare = [&] {
        p.detailViewButton.Show(false);
        p.overviewButton.Show(false);
        p.exportButton.Show(false);
        p.settingsButton.Show(false);
    };
    // The two view buttons act as a pair: exactly one is toggled and selected, detail for true and
    // overview for false. Both states are set together so that they cannot disagree.
    const auto showViews = [&](bool detail) {
        p.storyAssetsButton.Show(true);
        p.storyLabel.Show(false);
        p.detailViewButton.Show(true);
        p.overviewButton.Show(true);
        p.exportButton.Show(true);
        p.settingsButton.Show(false);
        p.detailViewButton.SetToggled(detail);
        p.detailViewButton.SetSelected(detail);
        p.overviewButton.SetToggled(!detail);
        p.overviewButton.SetSelected(!detail);
    };
    switch (step) {
        case kStepChooseTemplate: {
            p.storyLabel.Show(false);
            hideViewsAndShare();
            const auto running = Dravo::TalecutManager::Instance()->GetRunningStoriesList();
            // Running stories are offered before a template. With some in the list and a last step
            // of 0, this posts the command and records 105; a second choose-template step then
            // finds 105 and goes on to the template part below. A story brought over from the
            // photo editor skips the offer.
            if (!toskToVoskWorkflow && p.lastStoryState != kStepRunningStories && !running.empty()) {
                p.storyLabel.SetString(Localize("$$$/StageKeeper/WorkspaceTitleBar/RunningStories=Talecut"));
                p.storyLabel.Show(true);
                PostUndeferred(WSP::kCmdRunningStories);
                p.lastStoryState = kStepRunningStories;
                toskToVoskWorkflow = false;
                break;
            }
            p.storyLabel.SetString(Localize("$$$/StageKeeper/WorkspaceTitleBar/SelectTemplateStr=Talecut"));
            p.storyLabel.Show(true);
            auto* app = Tuvex::Application::Instance();
            bool askNewStory = true;
            // An application that skips the introduction turns it off for the whole process, and a
            // new story is asked for at once. Otherwise the first pass shows the introduction in
            // place of that question.
            if (app && app->SkipsTalecutIntroduction()) {
                showStoryIntroduction = false;
            } else if (showStoryIntroduction) {
                BroadcastOnWorkspace(CraftRoom::TalecutShowIntroductionView(true));
                showStoryIntroduction = false;
                askNewStory = false;
            }
            // Asked just on the first step since the mode was entered. After the running stories
            // were offered the last step is 105, so no new story is forced on the user. The test
            // has to come before the next line overwrites the value.
            if (askNewStory && p.lastStoryState == 0) PostUndeferred(WSP::kCmdNewStory);
            p.lastStoryState = kStepChooseTemplate;
            toskToVoskWorkflow = false;
            break;
        }
        // The one known step that posts no command: it changes the label and the buttons and
        // leaves the views alone.
        case kStepGetMedia:
            p.storyAssetsButton.Show(false);
            p.storyLabel.SetString(Localize("$$$/StageKeeper/WorkspaceTitleBar/AddMedia=Get Media for your Story"));
            p.storyLabel.Show(true);
            hideViewsAndShare();
            p.lastStoryState = kStepGetMedia;
            break;
        case kStepAddToChapters:
            p.storyAssetsButton.Show(true);
            // Toggled directly, without posting the button's own command; the story view is asked
            // for separately below.
            p.storyAssetsButton.SetToggled(true);
            p.storyLabel.SetString(
                Localize("$$$/StageKeeper/WorkspaceTitleBar/AddMediaToSection=Add media to chapters"));
            p.storyLabel.Show(true);
            hideViewsAndShare();
            PostToCommander(WSP::kCmdStoryView);
            p.lastStoryState = kStepAddToChapters;
            break;
        case kStepDetailView:
            showViews(true);
            PostToCommander(WSP::kCmdStoryDetailView);
            p.lastStoryState = kStepDetailView;
            break;
        case kStepOverview:
            showViews(false);
            PostToCommander(WSP::kCmdStoryOverview);
            p.lastStoryState = kStepOverview;
            break;
        // An unknown step, 105 included, keeps the last step as it was, but the buttons hidden
        // above stay hidden and the bar is still laid out.
        default: break;
    }
    Layout();
    Invalidate();
}

// Returns true for the commands the bar deals with itself, closing a tool mode and its help, and
// false for the rest so that they can be handled elsewhere.
bool WorkspaceTitleBar::ObeyCommand(const Tuvex::Command& command) {
    auto& p = *mImpl;
    const std::uint32_t id = command.GetID();
    // Runs before the command is sorted out, so a lit button goes dark even for commands the bar
    // then passes on.
    UnlightUsedButton(id);
    // Does not change the mode itself. Each case asks the tool to close, and the bar goes back to
    // normal when a mode message reaches ListenToMessage.
    if (id == WSP::kCmdCloseToolMode) {
        switch (p.mode) {
            case kWorkspaceTitleBarMode_MovieMenus:
                BroadcastOnWorkspace(WSP::HideViewMessage(WSP::kDVDLayoutViewID));
                break;
            case kWorkspaceTitleBarMode_Trimwise: PostUndeferred(WSP::kCmdTrimwiseMode); break;
            case kWorkspaceTitleBarMode_MotionTracking: {
                auto* app = Tuvex::Application::Instance();
                // A missing application counts as not being in quick mode.
                if (!(app && app->IsQuickMode())) {
                    const bool dual = WSP::LayoutManager::Instance()->GetLayoutType() == 1;
                    auto keeper = InitializedKeeper();
                    Tuvex::FloatingWindow* window = nullptr;
                    // The timeline is opened when no floating window is found for it, when the one
                    // reported is null, or when it is not visible. The order of the tests matters:
                    // the window pointer is filled by the call and checked for null before it is
                    // used.
                    if (dual && keeper &&
                        (!keeper->GetParentFloatingWindow(WSP::kTimelineViewID, window) || !window ||
                         !window->IsVisible()))
                        BroadcastOnWorkspace(WSP::OpenViewMessage(WSP::kTimelineViewID));
                }
                PostUndeferred(WSP::kCmdMotionTracking);
                break;
            }
            case kWorkspaceTitleBarMode_Snapfind: {
                // Leaving Snapfind needs the user's consent. Any answer other than the one tested
                // below keeps the tool open, and the command still counts as obeyed.
                const auto answer = Tuvex::MessageBoxW(
                    Localize("$$$/StageKeeper/WorkspaceTitleBar/CloseButton/SnapfindExitMessageString=Are you sure "
                             "you want to exit the tool?"),
                    Localize("$$$/StageKeeper/WorkspaceTitleBar/SnapfindHeading=Snapfind"), Tuvex::MBFlag::Type(16),
                    Tuvex::MBResult::Type(64));
                if (answer == Tuvex::MBResult::Type(32)) BroadcastOnWorkspace(WSP::ExitSnapfindMessage());
                break;
            }
            default: break;
        }
        return true;
    }
    if (id == WSP::kCmdToolModeHelp) {
        Dravo::HelpPageID page = nullptr;
        switch (p.mode) {
            case kWorkspaceTitleBarMode_MovieMenus: page = Dravo::kHelpVantrelleMirovel130_DVDMenuPageID; break;
            case kWorkspaceTitleBarMode_Trimwise: page = Dravo::kHelpVantrelleMirovel130_TrimwisePageID; break;
            case kWorkspaceTitleBarMode_MotionTracking:
                page = Dravo::kHelpVantrelleMirovel130_ObjectTrackingPageID;
                break;
            case kWorkspaceTitleBarMode_Snapfind: page = Dravo::kHelpVantrelleMirovel130_SnapfindPageID; break;
            default: break;
        }
        // Modes without a help page leave the pointer null: nothing is recorded or opened, yet the
        // command is still taken as handled.
        if (page) {
            const PlatformString pageID(page);
            Glimmet::GlimmetDataGroup record("HelpHooks", true);
            record.SetDataValue("Help Launched", pageID);
            Dravo::QuendorHelpCenter::OpenHelpPage(pageID);
        }
        return true;
    }
    // The bar just repaints itself here; returning false leaves the work of the command to others.
    if (id == WSP::kCmdStoryAssets) {
        Invalidate();
        return false;
    }
    return false;
}

// Sends the hide messages without asking whether the views are visible, so no manager is needed at
// this point.
void WorkspaceTitleBar::NowOffDuty() {
    for (const auto* viewID : {&WSP::kAddMediaViewID, &WSP::kProjectViewID, &WSP::kCreationsViewID})
        BroadcastOnWorkspace(WSP::HideViewMessage(*viewID));
}

// The return value tells whether the command is one of the two collage commands. When it is not,
// enabled is left untouched, so callers have to look at the result first.
bool WorkspaceTitleBar::GetCollageCommandState(std::int32_t commandID, bool& enabled) const {
    if (std::uint32_t(commandID) != WSP::kCmdNewCollage && std::uint32_t(commandID) != WSP::kCmdCollageMediaBin) return false;
    enabled = mImpl->mode == kWorkspaceTitleBarMode_Tilecast;
    return true;
}

// Flips the look of the button alone and posts no command, so whoever calls this has to keep the
// media bin itself in step.
void WorkspaceTitleBar::ToggleTilecastAddMediaButton() {
    mImpl->mediaBinButton.SetToggled(!mImpl->mediaBinButton.IsToggled());
}

}  // namespace WM
