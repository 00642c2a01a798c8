/*
 * Builds and runs the button bar of the story workspace. FinishCreateSelf makes the buttons from a
 * recipe table, and from then on messages steer them: ListenToMessage takes workflow states, undo
 * changes and validity reports, and ApplyState turns a state number into a row of shown buttons
 * and lays them out again. Presses return as commands through ObeyCommand, which starts Next, Exit
 * or Publish. The current state, the state before it and the suspended flag are shared by these
 * methods; workflow states have no effect until story mode has been switched on.
 */
#include "CraftRoom/CraftRoomActionBar.h"

#include <array>

#include "BE/IAction.h"
#include "BE/IProject.h"
#include "CraftRoom/CraftRoom.h"
#include "CraftRoom/CraftRoomMessages.h"
#include "Dravo/Dravo.h"
#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "Dravo/TalecutManager.h"
#include "Dravo/TalecutMessages.h"
#include "Kasp/Language.h"
#include "SharedPanes/ScaledLengths.h"
#include "SharedPanes/SharedNames.h"
#include "SharedPanes/SharedPanesModule.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/Scale.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"

namespace CraftRoom {

namespace {

using WCV::ScaledLength;

const Tuvex::Color kBarBackground(220, 221, 221);
const Tuvex::Color kThemedShadow(10, 10, 10);
const Tuvex::Color kPanelFill(243, 243, 243);

using qelcore::config::Localize;

// An image list of the pieces normal, rollover and the third state (a
// button's disabled pieces, a capsule's selected ones).
Tuvex::ImageList StateList(const Tuvex::ResourceCollection* resources, const std::string& base,
                           const char* thirdSuffix) {
    Tuvex::ImageList list;
    list.Add(Tuvex::Bitmap::GetBitmap(resources, base + "_N.png"));
    list.Add(Tuvex::Bitmap::GetBitmap(resources, base + "_R.png"));
    list.Add(Tuvex::Bitmap::GetBitmap(resources, base + thirdSuffix));
    return list;
}

// Queues the command instead of sending it at once, so the handler that asked for it, such as Exit
// or Publish, finishes first. The queued call captures the id alone and holds no pointer to the
// bar.
void PostLater(Tuvex::CommandID id) {
    qelcore::threads::AsyncCallFromMainThread([id] { Tuvex::PostCommand(Tuvex::Command(id), true); });
}

// Views the current project as an executor. The result is empty when no project is set, so callers
// must test it before use.
BE::Ref<BE::IExecutor> UndoHistory() {
    const auto project = Dravo::GetProject();
    return project ? BE::Ref<BE::IExecutor>{project} : BE::Ref<BE::IExecutor>();
}

// The table rows, the pointer array in PrivateImpl::Get and the loop in ApplyState share this
// size; a new button has to be added to each of them at the same index.
constexpr std::size_t kButtonCount = 10;

// What a workflow state shows, in the order of CraftRoomActionBar::Button.
struct StateRow {
    std::uint32_t state;
    // Indexed by the numeric value of Button, so a flag in the wrong column shows the wrong button
    // without any compile error.
    std::array<bool, kButtonCount> shown;
};
//                     Undo   Redo   Chap   Exit  Next   Prev   Export Capt   Narr   Create
const StateRow kStates[] = {
    {100, {false, false, false, true, false, false, false, false, false, false}},
    {101, {true, true, false, true, true, false, false, false, false, false}},
    {102, {true, true, true, true, true, false, false, false, false, false}},
    {103, {true, true, true, true, false, true, true, true, true, false}},
    {104, {true, true, true, true, false, true, false, false, false, false}},  // Export: by language
    {105, {false, false, false, true, false, false, false, false, false, false}},
};

}  // namespace

struct CraftRoomActionBar::PrivateImpl {
    // Ties each button to the command it stands for. Most of these ids come back to ObeyCommand of
    // this class; those it doesn't name, undo and redo among them, go on to the base handler.
    explicit PrivateImpl(CraftRoomActionBar* bar)
        : undo(bar, Tuvex::kCmdUndo, false),
          redo(bar, Tuvex::kCmdRedo, false),
          addChapter(bar, WSP::kCmdAddChapter, false),
          exit(bar, WSP::kCmdExitCreation, false, -1),
          next(bar, WSP::kCmdStoryNext, false, -1),
          preview(bar, WSP::kCmdPreviewCreation, false),
          exportToTimeline(bar, WSP::kCmdStoryToTimeline, false),
          addCaption(bar, WSP::kCmdStoryAddCaption, false),
          addNarration(bar, WSP::kCmdStoryAddNarration, false),
          createStory(bar, WSP::kCmdNewStory, false),
          labelFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0))) {}

    // Maps the enum to its member by position, so this array has to keep the same order as Button
    // and the columns of kStates. There is no range check; the value must be below kButtonCount.
    Tuvex::ThemeButton& Get(Button button) {
        Tuvex::ThemeButton* buttons[kButtonCount] = {&undo, &redo, &addChapter, &exit, &next, &preview,
                                                     &exportToTimeline, &addCaption, &addNarration, &createStory};
        return *buttons[static_cast<std::size_t>(button)];
    }

    Tuvex::ThemePanelButton undo;
    Tuvex::ThemePanelButton redo;
    Tuvex::ThemePanelButton addChapter;
    // Exit and Next are plain theme buttons while the others are panel buttons. FinishCreateSelf
    // relies on this split when it casts.
    Tuvex::ThemeButton exit;
    Tuvex::ThemeButton next;
    Tuvex::ThemePanelButton preview;
    Tuvex::ThemePanelButton exportToTimeline;
    Tuvex::ThemePanelButton addCaption;
    Tuvex::ThemePanelButton addNarration;
    Tuvex::ThemePanelButton createStory;
    // Used to measure labels, because a panel button's width is computed before the button exists.
    Tuvex::Font labelFont;
    // Starts true, so ApplyState, OnNextStateValid and Next return early until
    // SetWorkspaceTalecutMode(true) arrives.
    bool suspended = true;
    // Zero matches no row of kStates and means that no state has been applied yet.
    std::uint32_t state = 0;
    // The last state that differed from the current one. It tells whether 101 was reached by going
    // back from 103 or 104, and whether 103 is entered afresh.
    std::uint32_t previous = 0;
};

// Listening starts at construction, before any button is created, whereas the undo station is
// joined in FinishCreateSelf.
CraftRoomActionBar::CraftRoomActionBar() : WSP::ActionBar(nullptr), mImpl(std::make_unique<PrivateImpl>(this)) {
    qelcore::messaging::AddListener(WSP::kStation_Workspace, this);
}

CraftRoomActionBar::~CraftRoomActionBar() {
    // Stations are left first so that no message arrives while the buttons are being torn down.
    // Destroy must run here in the body, where mImpl still exists, because DestroySelf reaches the
    // buttons through it.
    LeaveAllStations();
    if (IsCreated()) Destroy();
}

std::uint32_t CraftRoomActionBar::GetState() const { return mImpl->state; }
std::uint32_t CraftRoomActionBar::GetPreviousState() const { return mImpl->previous; }
bool CraftRoomActionBar::IsSuspended() const { return mImpl->suspended; }
Tuvex::ThemeButton& CraftRoomActionBar::GetButton(Button button) { return mImpl->Get(button); }

// Creates the buttons with provisional bounds and the starting enabled state. Only their widths
// matter at this point: SetBoundsSelf reads them back and places everything at the end.
void CraftRoomActionBar::FinishCreateSelf(const Tuvex::Rect&) {
    const Tuvex::Rect b = ClientRect();
    const Tuvex::ResourceCollection* own = GetResourceCollection();
    const Tuvex::ResourceCollection* shared = WCV::GetResourceCollection();
    const Tuvex::ImageList left = StateList(own, "E_ButtonL", "_D.png");
    const Tuvex::ImageList centre = StateList(own, "E_ButtonC", "_D.png");
    const Tuvex::ImageList right = StateList(own, "E_ButtonR", "_D.png");
    const Tuvex::Bitmap selectedLeft = Tuvex::Bitmap::GetBitmap(own, "E_ButtonL_S.png");
    const Tuvex::Bitmap selectedCentre = Tuvex::Bitmap::GetBitmap(own, "E_ButtonC_S.png");
    const Tuvex::Bitmap selectedRight = Tuvex::Bitmap::GetBitmap(own, "E_ButtonR_S.png");
    const Tuvex::ImageList panelLeft = StateList(own, "E_ActionButtonL", "_S.png");
    const Tuvex::ImageList panelCentre = StateList(own, "E_ActionButtonC", "_S.png");
    const Tuvex::ImageList panelRight = StateList(own, "E_ActionButtonR", "_S.png");
    const int s2 = ScaledLength(2), s5 = ScaledLength(5);

    struct ButtonRecipe {
        Button button;
        int id;
        const char* label;
        const char* toolTip;  // null: none
        const char* icon;     // null: a themed button
        bool sharedIcon;
    };
    // The order here is the order of creation and differs from the enum, which is harmless because
    // each row names its button. Rows without an icon must be Exit or Next, since an icon selects
    // the panel button branch and its cast.
    const ButtonRecipe recipes[] = {
        {Button::kUndo, 111, "$$$/WCV/CommonActionBar/UndoString=Undo", nullptr, "E_Icon_Undo.png", true},
        {Button::kRedo, 117, "$$$/WCV/CommonActionBar/RedoString=Redo", nullptr, "E_Icon_Redo.png", true},
        {Button::kExit, 110, "$$$/Libraries/CraftRoom/ActionBar/CancelStoryString=Exit",
         "$$$/Libraries/CraftRoom/ActionBar/ExitToolTip=Exit Talecut", nullptr, false},
        {Button::kNext, 112, "$$$/Libraries/CraftRoom/ActionBar/NextTalecutString=Next", nullptr, nullptr, false},
        {Button::kExportToTimeline, 114, "$$$/WCV/CommonActionBar/ExportToTimeLineString=Export to Timeline",
         "$$$/WCV/CommonActionBar/ExportToTimeLineTooltip=Export Talecut to Timeline", "Movie_Clip.png", false},
        {Button::kPreview, 113, "$$$/WCV/CommonActionBar/PrvString=Preview",
         "$$$/WCV/CommonActionBar/PreviewTooltip=Preview Talecut", "CO_SlideShow_32x32_N.png", false},
        {Button::kAddChapter, 119, "$$$/WCV/CommonActionBar/AddSectionString=Add Chapter", nullptr,
         "CO_AddSection_32x32_N.png", false},
        {Button::kCreateStory, 121, "$$$/WCV/CommonActionBar/CreateStoryString=Create a new story", nullptr,
         "CO_Talecut_36x36_N.png", false},
        {Button::kAddCaption, 115, "$$$/WCV/CommonActionBar/TitleString=Add Caption", nullptr, "E_GeneralTitle.png",
         false},
        {Button::kAddNarration, 116, "$$$/WCV/CommonActionBar/NarrationString=Add Narration", nullptr,
         "Narration_Icon.png", false},
    };
    // The themed buttons take their height from the artwork, so the background pieces aren't
    // stretched vertically.
    const int themedHeight = Tuvex::Bitmap::GetBitmap(own, "E_ButtonL_N.png").GetSize().height;
    for (const ButtonRecipe& recipe : recipes) {
        const Tuvex::PlatformString label = Localize(recipe.label);
        const Tuvex::PlatformString toolTip = recipe.toolTip ? Localize(recipe.toolTip) : Tuvex::kDefaultToolTip;
        if (!recipe.icon) {
            auto& button = mImpl->Get(recipe.button);
            Tuvex::ThemeButton::Info info(nullptr, Tuvex::Rect(0, 0, ScaledLength(70), themedHeight), recipe.id, {},
                                          toolTip, {});
            info.SetRequestsFocus(false).SetTextAlign(1).SetTitle(label).SetBackgroundImages(left, centre, right);
            Tuvex::ThemeButton::CreateThemeButton(this, button, info);
            button.SetSelectedBackgroundImages(selectedLeft, selectedCentre, selectedRight);
            button.SetTextShadow(false, kThemedShadow, kThemedShadow, 1.0f, 1.0f, 90);
            button.SetTextColors(WCV::kColor_ActionBarButtonNormal, WCV::kColor_ActionBarButtonRollover,
                                 WCV::kColor_ActionBarButtonSelected);
            // Next starts disabled and waits for OnNextStateValid, while Exit has to work from the
            // start.
            button.Enable(recipe.button == Button::kExit);
            continue;
        }
        // The cast is unchecked. It holds because the two members that aren't panel buttons, Exit
        // and Next, have no icon and were dealt with above.
        auto& button = static_cast<Tuvex::ThemePanelButton&>(mImpl->Get(recipe.button));
        const Tuvex::ResourceCollection* icons = recipe.sharedIcon ? shared : own;
        const Tuvex::Bitmap icon = Tuvex::Bitmap::LoadBitmapW(icons, recipe.icon);
        // Label, icon, three gaps of s5 and one of s2. With a 60 wide label, a 32 wide icon, s5 =
        // 5 and s2 = 2 this gives 60 + 10 + 32 + 2 + 5 = 109. The layout keeps this width later
        // on.
        const int width = static_cast<int>(mImpl->labelFont.StringWidth(label)) + 2 * s5 + icon.GetSize().width + s2 + s5;
        Tuvex::ThemeButton::Info info(
            nullptr, Tuvex::Rect(b.x, b.y, width, b.height), recipe.id,
            Tuvex::ThemeButton::Bitmaps(icon, icon, Tuvex::Bitmap::LoadDimmedBitmap(icons, recipe.icon)), toolTip, {});
        info.SetRequestsFocus(false).SetTitle(label).SetTextOffset(s5, 0);
        Tuvex::ThemePanelButton::CreateThemePanelButton(this, button, info);
        // The order here is left, right, centre, unlike SetBackgroundImages above, which takes
        // left, centre, right.
        button.SetImageLists(panelLeft, panelRight, panelCentre);
        button.SetContentInset(s5);
        button.SetTextMode(2);
        button.SetFill(true, kPanelFill, kPanelFill, 1.0f, 1.0f, 90);
        // Undo and Redo are enabled here too; RefreshUndoButtons below corrects them when there is
        // a project.
        button.Enable(true);
        button.SetTextColor(WCV::kColor_ActionBarButtonNormal);
        button.SetRolloverTextColor(WCV::kColor_ActionBarButtonRollover);
        button.SetSelectedTextColor(WCV::kColor_ActionBarButtonSelected);
        // These two stay hidden until a state shows them. The others remain visible before the
        // first state, so the bar isn't empty outside story mode.
        if (recipe.button == Button::kAddChapter || recipe.button == Button::kCreateStory) button.Show(false);
    }
    // Joined once the buttons exist, because the handler enables and disables them; DestroySelf
    // leaves the station again. The direct refresh covers whatever happened to the history before
    // this point.
    qelcore::messaging::AddListener(Dravo::kStation_Undo, this);
    RefreshUndoButtons();
    SetBoundsSelf(GetBounds());
}

void CraftRoomActionBar::DestroySelf() {
    qelcore::messaging::RemoveListener(Dravo::kStation_Undo, this);
    // Each button is checked first, so a bar whose creation didn't get through all recipes can
    // still be taken down.
    for (Button button : {Button::kUndo, Button::kRedo, Button::kExit, Button::kNext, Button::kAddNarration,
                          Button::kAddChapter, Button::kPreview, Button::kExportToTimeline, Button::kAddCaption,
                          Button::kCreateStory})
        if (mImpl->Get(button).IsCreated()) mImpl->Get(button).Destroy();
}

// Lays out two groups, one running from the left edge and one built backwards from the right.
// Widths are read from the buttons and kept, so this can run any number of times. The argument is
// ignored in favour of the client rectangle.
void CraftRoomActionBar::SetBoundsSelf(const Tuvex::Rect&) {
    const Tuvex::Rect b = ClientRect();
    const float scale = Tuvex::GetViewScaleFactor();
    int x = b.x;
    for (Button button : {Button::kUndo, Button::kRedo, Button::kAddChapter, Button::kAddCaption, Button::kAddNarration}) {
        auto& view = mImpl->Get(button);
        // Undo and Redo keep their places even while hidden, so the buttons after them start at
        // the same x in each state.
        const bool always = button == Button::kUndo || button == Button::kRedo;
        if (!always && !view.IsShown()) continue;
        const int width = view.GetBounds().width;
        view.SetBounds(Tuvex::Rect(x, b.y, width, b.height));
        x += width;
    }

    const int end = b.x + b.width - 2 * ScaledLength(5);
    // Reserves a slot of 50 scaled units at the right end. It is used up by the first shown button
    // below; if neither Next nor Exit is shown, the slot stays empty and the second group starts
    // to its left.
    int slotX = static_cast<int>(static_cast<float>(end) - 50.0f * scale);
    int slotWidth = end - slotX;
    const int h = Tuvex::Bitmap::GetBitmap(GetResourceCollection(), "E_ButtonL_S.png").GetSize().height;
    const int y = b.height / 2 - h / 2;
    for (Button button : {Button::kNext, Button::kExit}) {
        auto& view = mImpl->Get(button);
        if (!view.IsShown()) continue;
        const int width = view.GetBounds().width;
        // For the first shown button slotX + slotWidth equals end, so it is right-aligned there.
        // At scale 1 with a width of 1100, end is 1090 and a 70 wide Next gets x = 1020. slotX
        // then becomes 1010, and with slotWidth now 0 a 70 wide Exit ends there, at x = 940.
        view.SetBounds(Tuvex::Rect(slotX + slotWidth - width, y, width, h));
        slotX = view.GetBounds().x - 2 * ScaledLength(5);
        slotWidth = 0;
    }
    for (Button button : {Button::kExportToTimeline, Button::kPreview}) {
        auto& view = mImpl->Get(button);
        if (!view.IsShown()) continue;
        const int width = view.GetBounds().width;
        // These fill the full bar height and touch each other. The gap before Exit is already
        // contained in slotX.
        view.SetBounds(Tuvex::Rect(slotX - width, b.y, width, b.height));
        slotX = view.GetBounds().x;
    }
}

void CraftRoomActionBar::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, kBarBackground, 255);
    // The dark top line grows with the view scale, truncated to whole pixels: a scale of 1.5 gives
    // 1, a scale of 2 gives 2. The light bottom line is one pixel at each scale.
    dc.FillRect(Tuvex::Rect(client.x, client.y, client.width, static_cast<int>(Tuvex::GetViewScaleFactor())),
                Tuvex::ColorManager::GetColor(Tuvex::kColor_Black), 255);
    dc.FillRect(Tuvex::Rect(client.x, client.y + client.height - 1, client.width, 1),
                Tuvex::ColorManager::GetColor(Tuvex::kColor_White), 255);
}

// Records the state, then updates the buttons. A state without a row in kStates is still stored,
// but leaves the buttons as they were.
void CraftRoomActionBar::ApplyState(std::uint32_t state) {
    if (mImpl->suspended) return;
    // Applying the same state again must not overwrite previous, or the bar would forget where it
    // came from.
    if (state != mImpl->state) mImpl->previous = mImpl->state;
    mImpl->state = state;
    // Entering 103 from 102 drops the undo steps made before the story. Coming back from 101 or
    // 104 keeps them, since the story was already being edited.
    if (state == 103 && mImpl->previous != 101 && mImpl->previous != 104) ResetUndoHistory();
    for (const StateRow& row : kStates) {
        if (row.state != state) continue;
        for (std::size_t i = 0; i < kButtonCount; ++i) {
            bool shown = row.shown[i];
            // Overrides the false in the table. The language is read each time the state is
            // applied, so a change shows up with the next state message.
            if (state == 104 && static_cast<Button>(i) == Button::kExportToTimeline)
                shown = Kasp::GetPrimaryLanguageID() == Kasp::kLanguage_English;
            mImpl->Get(static_cast<Button>(i)).Show(shown);
        }
    }
    // Has to follow the Show calls, because the layout skips hidden buttons.
    SetBoundsSelf(ClientRect());
}

void CraftRoomActionBar::OnNextStateValid(bool valid) {
    if (mImpl->suspended) return;
    // After going back from 103 or 104 to 101, Next merely returns to the story, so it is enabled
    // even when the report says invalid.
    const bool afterReview = mImpl->state == 101 && (mImpl->previous == 103 || mImpl->previous == 104);
    mImpl->next.Enable(afterReview || valid);
}

void CraftRoomActionBar::RefreshUndoButtons() {
    // Without a project both buttons keep the enabled state they had.
    if (auto history = UndoHistory()) {
        mImpl->undo.Enable(history->CanUndo());
        mImpl->redo.Enable(history->CanRedo());
    }
}

void CraftRoomActionBar::ResetUndoHistory() {
    auto history = UndoHistory();
    auto stack = history ? history->GetUndoStack() : BE::Ref<BE::IUndoStack>();
    if (!stack) {
        // The story's editing starts here; without a history there is nothing to forget.
        qelcore::debug::ReportInputContractViolation("story project with an undo history", __FILE__, __func__);
        return;
    }
    stack->Reset();
    // Tells the listeners on the undo station that the history is gone. This bar is one of them
    // and refreshes its own Undo and Redo that way.
    qelcore::messaging::BroadcastMessage(Dravo::kStation_Undo, Dravo::UndoStackChangedMessage());
}

// Advances one step from 101 or 102 and does nothing in other states. The broadcasts come back to
// ListenToMessage and change mImpl->state during the call; the else-if keeps a single press from
// running both steps.
void CraftRoomActionBar::Next() {
    if (mImpl->suspended) return;
    if (mImpl->state == 101) {
        if (mImpl->previous == 103)
            PostCommand(Tuvex::Command(WSP::kCmdStoryDetailView));
        else if (mImpl->previous == 104)
            PostCommand(Tuvex::Command(WSP::kCmdStoryOverview));
        else qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, UpdateCreationsWorkflowState(102));
        // Sent on all three ways out of 101, after the view command or the new state.
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, TalecutDoMediaPendingDialog());
    } else if (mImpl->state == 102) {
        // The order matters: clips are prepared before state 103 is announced and the story after
        // it. Announcing 103 from 102 also resets the undo history, so undo steps left by the clip
        // preparation don't survive.
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, TalecutPreProcessClipsForEditing());
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, UpdateCreationsWorkflowState(103));
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, TalecutPreProcessStory());
        // This mark decides later which way Exit leaves the project.
        Dravo::TalecutManager::SetIsTalecutProject(Dravo::GetProject(), true);
    }
}

void CraftRoomActionBar::Exit() {
    // Shared by the unchanged and the No path. A project that Next has marked as a story is closed
    // by command; otherwise the workspace is told to exit.
    auto leave = [] {
        if (Dravo::TalecutManager::IsTalecutProject(Dravo::GetProject()))
            PostLater(WSP::kCmdCloseStoryProject);
        else
            qelcore::messaging::PostMessageToUIThread(WSP::kStation_Workspace, WSP::ExitCreationsProject());
    };
    auto manager = Dravo::TalecutManager::Instance();
    // In 100 and 105 the bar leaves without asking, even if the project has changes.
    if (mImpl->state == 100 || mImpl->state == 105) {
        if (manager) manager->SetWorkFlowState(false);
        qelcore::messaging::PostMessageToUIThread(WSP::kStation_Workspace, WSP::ExitCreationsProject());
        return;
    }
    const auto project = Dravo::GetProject();
    if (!project || !project->IsChanged()) {
        leave();
        return;
    }
    const auto answer = Tuvex::MessageBoxW(
        Localize("$$$/Handler/Talecut/ExitString=Do you want to save your changes before exiting?"),
        Localize("$$$/Handler/Talecut/ExitTitle=Save Changes"), Tuvex::MBFlag::kYesNoCancel, Tuvex::MBIcon::kQuestion,
        Tuvex::MBResult::kNone, {}, {}, {});
    if (answer == Tuvex::MBResult::kYes) {
        // The IsChanged test further down relies on the save having run by the time this call
        // returns. The duration and the workflow state are recorded whether or not the save
        // succeeded.
        Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdSave), false);
        if (manager) {
            manager->LogStoryDuration();
            manager->SetWorkFlowState(true);
        }
        // A save that left changes behind keeps the story open.
        if (!project->IsChanged()) PostLater(WSP::kCmdCloseStoryProject);
    } else if (answer == Tuvex::MBResult::kNo) {
        if (manager) {
            manager->LogStoryDuration();
            manager->SetWorkFlowState(false);
        }
        // Cancel reaches neither branch, so the story stays open and nothing is logged.
        leave();
    }
}

void CraftRoomActionBar::Publish() {
    // Listeners answer through this pointer during the broadcast. With no listener the answer
    // stays false and publishing stops without a message box.
    bool mayPublish = false;
    qelcore::messaging::BroadcastMessage(Dravo::kStation_Talecut, Dravo::ProcessTalecutForExport(&mayPublish));
    if (!mayPublish) return;
    const auto answer = Tuvex::MessageBoxW(
        Localize("$$$/CraftRoom/Talecut/SaveToTLMsg=Your story will be published as a new project on the timeline"),
        Localize("$$$/CraftRoom/Talecut/SaveToTLTitle=Publish to Timeline"), Tuvex::MBFlag::kOKCancel,
        Tuvex::MBIcon::kNone, Tuvex::MBResult::kOK, {}, {}, {});
    if (answer != Tuvex::MBResult::kOK) return;
    // Save first, then have the story written to the timeline, and only then leave. The exit
    // message and the last command are queued, so they follow once this handler has returned.
    Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdSave), false);
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, SaveCreationToTimelineMessage());
    qelcore::messaging::PostMessageToUIThread(WSP::kStation_Workspace, WSP::ExitSaveTalecutToTimelineMessage());
    PostLater(WSP::kCmdStoryPublishedToTimeline);
}

// True means the command is used up, even when Next did nothing because the bar is suspended.
// kCmdExportMovie is deliberately absorbed without any action; ids not named here go to the base
// handler.
bool CraftRoomActionBar::ObeyCommand(const Tuvex::Command& command) {
    const Tuvex::CommandID id = command.GetID();
    if (id == WSP::kCmdStoryNext)
        Next();
    else if (id == WSP::kCmdExitCreation)
        Exit();
    else if (id == WSP::kCmdPreviewCreation)
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, PreviewStoryMessage());
    else if (id == WSP::kCmdStoryToTimeline)
        Publish();
    else if (id != WSP::kCmdExportMovie)
        return Tuvex::CommandHandler::ObeyCommand(command);
    return true;
}

// Serves both the workspace and the undo station, told apart by message type. Types not listed are
// ignored.
void CraftRoomActionBar::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* mode = message.As<WSP::SetWorkspaceTalecutMode>()) {
        if (mode->GetValue()) {
            // Must be cleared before ApplyState, which returns at once while suspended. Switching
            // the mode off keeps the state and the visible buttons and only stops further changes.
            mImpl->suspended = false;
            ApplyState(100);
        } else {
            mImpl->suspended = true;
        }
    } else if (const auto* state = message.As<UpdateCreationsWorkflowState>()) {
        ApplyState(state->GetState());
    } else if (message.Is<Dravo::UndoStackChangedMessage>()) {
        RefreshUndoButtons();
    } else if (const auto* valid = message.As<TalecutUpdateIsNextStateValid>()) {
        OnNextStateValid(valid->IsValid());
    } else if (const auto* title = message.As<TalecutTitleSectionSelectedMessage>()) {
        // Changes whether the buttons can be pressed, not whether they are shown; that stays with
        // ApplyState.
        mImpl->addCaption.Enable(!title->IsSelected());
        mImpl->addNarration.Enable(!title->IsSelected());
    } else if (const auto* mood = message.As<TalecutUserEditingMoodOptions>()) {
        Enable(!mood->GetValue());
    }
}

}  // namespace CraftRoom
