/*
 * Runs a window of switchable panels: a block of panel buttons above draggable tiles, panel
 * bodies, a note and a Done button. FinishCreateSelf makes the children with empty bounds, and
 * Layout places them according to mPanel and mEffectCategory. Requests arrive through ObeyCommand
 * or through a listener on the workspace station, and both use the kPanelButtons table to turn a
 * workspace command into a panel. mGuide ties the view to the guided edit, whose marks find
 * controls by name. Work that must wait for the edit's step to change is put off to a later
 * main-thread call holding a weak reference.
 */
#include "ClipOptionsBay/ClipOptionsView.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "ClipOptionsBay/ClipOptionsCatalog.h"
#include "ClipOptionsBay/ShakeReduction.h"
#include "ClipOptionsBay/ToolsPanel.h"
#include "ClipOptionsBay/TransitionAdjustPanel.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GuidedMarks.h"
#include "CoachMarks/IGEWorkflow.h"
#include "Dravo/Dravo.h"
#include "Tuvex/Application.h"
#include "Tuvex/Color.h"
#include "Tuvex/Command.h"
#include "Tuvex/Commander.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "Tuvex/WeakRef.h"
#include "Workspace/ActionBar.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace ClipOptionsBay {

namespace {
// The product is cut down to a whole pixel: at a scale factor of 1.25, a length of 6 gives 7.5 and
// so 7. The constants below are worked out once, at static initialisation.
int ClipOptionsScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kGap = ClipOptionsScaled(6);
const int kButtonHeight = ClipOptionsScaled(24);
const int kTileHeight = ClipOptionsScaled(26);
const int kHeadingHeight = ClipOptionsScaled(22);
const int kDoneWidth = ClipOptionsScaled(80);
constexpr int kButtonsPerRow = 4;

// The title serves as the button's label, as the control's name and as the name guided marks are
// matched against, so changing it affects all three. Table order is button order, and Layout
// breaks it into rows of four.
struct PanelButton {
    Panel panel;
    const char* title;
    Tuvex::CommandID command;
    // The workspace's command for the panel (0: none).
    Tuvex::CommandID workspaceCommand;
};
constexpr PanelButton kPanelButtons[] = {
    {Panel::kAdjust, kControl_Adjust, kCommand_Adjust, WSP::kCmdAdjustPanel},
    {Panel::kEffects, kControl_Effects, kCommand_Effects, WSP::kCmdEffectsPanel},
    {Panel::kTransitions, kControl_Transitions, kCommand_Transitions, WSP::kCmdTransitionsPanel},
    {Panel::kTitles, kControl_Titles, kCommand_Titles, WSP::kCmdTitlesPanel},
    {Panel::kMusic, kControl_Music, kCommand_Music, WSP::kCmdMusicPanel},
    {Panel::kGraphics, kControl_Graphics, kCommand_Graphics, WSP::kCmdGraphicsPanel},
    {Panel::kTools, kControl_Tools, kCommand_Tools, WSP::kCmdToolsPanel},
    {Panel::kAppliedEffects, kControl_AppliedEffects, kCommand_AppliedEffects, 0},
};

// Finds the table row for a workspace command, or null. The test against 0 keeps a command of 0
// from matching Applied Effects, which has no workspace command.
const PanelButton* ForWorkspaceCommand(Tuvex::CommandID command) {
    for (const PanelButton& entry : kPanelButtons)
        if (entry.workspaceCommand != 0 && entry.workspaceCommand == command) return &entry;
    return nullptr;
}

// The first shown action bar under the view (the workspace's bottom bar).
Tuvex::ViewBase* FindActionBar(Tuvex::ViewBase& view) {
    if (dynamic_cast<WSP::ActionBar*>(&view)) return view.IsCreated() && view.IsVisible() ? &view : nullptr;
    for (Tuvex::ViewBase* child : view.GetChildren())
        if (Tuvex::ViewBase* bar = child ? FindActionBar(*child) : nullptr) return bar;
    return nullptr;
}

// The button of the control's name in the main window's action bar, when
// it shows there (one waiting behind the bar's More button does not).
Tuvex::ViewBase* ActionBarButton(const GE::GuidedMark& mark) {
    const Tuvex::Application* app = Tuvex::Application::Instance();
    Tuvex::ViewBase* main = app ? app->GetMainWindow() : nullptr;
    Tuvex::ViewBase* bar = main ? FindActionBar(*main) : nullptr;
    Tuvex::ViewBase* button = bar ? GE::FindNamedControl(*bar, mark.control) : nullptr;
    return button && button != bar && button->IsCreated() && button->IsVisible() ? button : nullptr;
}

// The step showing in the guided-edit overlay (0 when none runs).
GE::Steps::StepID ShowingStep() {
    const auto manager = GE::CoachMarksManager::Instance();
    const auto& workflow = manager ? manager->GetWorkflow() : qelcore::classref::InterfaceRef<GE::IGEWorkflow>();
    return workflow ? workflow->GetCurrentStep() : 0;
}
}  // namespace

qelcore::geom::ExtentT<int> ClipOptionsView::GetPreferredFloatingSize() {
    return {ClipOptionsScaled(380), ClipOptionsScaled(330)};
}

ClipOptionsView::ClipOptionsView()
    : mGuide(
          ClipOptionsGuidedMarks(), [this](const GE::GuidedMark& mark) { Reveal(mark); }, &ActionBarButton),
      mPanelRequests([this](const qelcore::messaging::Message& message) {
          // The message's value is read as a workspace command; one with no row in the table is
          // ignored. Passing false for toggle means that a repeated request leaves the panel open.
          if (const auto* shown = message.As<WSP::ShowCustomToolTipInRightPanel>())
              if (const PanelButton* entry = ForWorkspaceCommand(Tuvex::CommandID(shown->GetValue())))
                  ShowWorkspacePanel(entry->panel, false);
      }) {
    SetName("ClipOptions");
    mPanelRequests.Listen(WSP::kStation_Workspace);
}

ClipOptionsView::~ClipOptionsView() {
    // Listening stops first because the handler captures this. Destroy is called here, while the
    // object is still a ClipOptionsView, so that its own DestroySelf can still be reached.
    mPanelRequests.StopListening(WSP::kStation_Workspace);
    if (IsCreated()) Destroy();
}

// With toggle set, asking for the panel that already shows in a visible window hides the window;
// otherwise the panel is selected and the window opened if need be.
void ClipOptionsView::ShowWorkspacePanel(Panel panel, bool toggle) {
    if (toggle && mPanel == panel && IsWindowVisible()) {
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::HideViewMessage(WSP::kClipOptionsViewID));
        return;
    }
    ShowPanel(panel);
    OpenWindow();
}

// Children are created with empty rectangles and get their real places from Layout, through
// SetSizeSelf near the end. That call comes after the lists are filled, as Layout walks them.
void ClipOptionsView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent& size) {
    const Tuvex::Rect empty;
    for (const PanelButton& entry : kPanelButtons) {
        auto button = std::make_unique<Tuvex::TextButton>();
        button->Create(this, empty, qelcore::utility::UTF8to16(entry.title), entry.command);
        button->SetName(entry.title);
        button->Show();
        mPanelButtons.push_back(std::move(button));
    }
    mHeading.Create(this, empty, false);
    mHeading.SetName(kControl_Heading);
    mHeading.SetFontID(Tuvex::FontManager::GetFontID(2, 1));
    mHeading.SetTextColorID(Tuvex::kColor_TextDefault);
    mHeading.Show();
    mNote.Create(this, empty, false);
    mNote.SetName(kControl_Note);
    mNote.SetTextWrap(true);
    mNote.SetTextColorID(Tuvex::kColor_TextDefault);
    mNote.Show();
    mDoneButton.Create(this, empty, u"Done", kCommand_TransitionDone);
    mDoneButton.SetName(kControl_TransitionDone);
    const auto categories = EffectCategories();
    // A category's index is also its command offset: category 2 sends kCommand_EffectCategory + 2,
    // and ObeyCommand subtracts the base to get 2 back. The same index is compared with
    // mEffectCategory and with a tile's category.
    for (std::size_t i = 0; i < categories.size(); ++i) {
        auto button = std::make_unique<Tuvex::TextButton>();
        button->Create(this, empty, qelcore::utility::UTF8to16(categories[i]), kCommand_EffectCategory + Tuvex::CommandID(i));
        button->SetName(categories[i]);
        button->SetSelected(int(i) == mEffectCategory);
        mCategoryButtons.push_back(std::move(button));
    }
    const auto addTiles = [this](Panel panel, std::span<const CatalogItem> items, bool effects) {
        for (const CatalogItem& item : items) {
            Tile tile{std::make_unique<DragTile>(), panel, item.matchName, item.category};
            // The callbacks outlive this loop, so they copy the pointer rather than refer to item;
            // the text it points to has to last as long as the tile.
            const char16_t* matchName = item.matchName;
            tile.view->Create(
                this, item.displayName,
                [this, matchName, effects](Tuvex::DataSource& source) {
                    if (effects) FillEffectDrag(source, matchName);
                    else FillTransitionDrag(source, matchName);
                },
                [this, effects](std::int32_t taken) {
                    if (effects) EffectDragEnded(taken);
                    else TransitionDragEnded(taken);
                });
            tile.view->SetName(qelcore::utility::UTF16to8(item.displayName));
            mTiles.push_back(std::move(tile));
        }
    };
    addTiles(Panel::kEffects, EffectsCatalog(), true);
    addTiles(Panel::kTransitions, TransitionsCatalog(), false);
    mBodies = MakePanelBodies();
    for (const auto& body : mBodies) body->Create(this, empty);
    SetSizeSelf(size.width, size.height);
    ShowPanel(mPanel);
}

void ClipOptionsView::SetSizeSelf(int, int) { Layout(); }

void ClipOptionsView::Layout() {
    // Without a created heading the children are not ready to be placed, so a size set that early
    // is left for FinishCreateSelf to apply.
    if (!mHeading.IsCreated()) return;
    const int width = GetBounds().width;
    for (std::size_t first = 0; first < mPanelButtons.size(); first += kButtonsPerRow) {
        const std::size_t count = std::min<std::size_t>(kButtonsPerRow, mPanelButtons.size() - first);
        const int row = int(first) / kButtonsPerRow;
        const std::vector<int> widths = RowWidths(first, count, width);
        int x = kGap;
        for (std::size_t i = 0; i < count; ++i) {
            mPanelButtons[first + i]->SetBounds(
                Tuvex::Rect(x, kGap + row * (kButtonHeight + kGap), widths[i], kButtonHeight));
            x += widths[i] + kGap;
        }
    }
    // Rounds up to whole rows: 8 buttons give (8 + 3) / 4 = 2. At a scale factor of 1 the heading
    // then starts at 6 + 2 * 30 + 6 = 72, and the content below it at 72 + 22 + 6 = 100.
    const int rows = int(mPanelButtons.size() + kButtonsPerRow - 1) / kButtonsPerRow;
    const int headingTop = kGap + rows * (kButtonHeight + kGap) + kGap;
    const int inner = std::max(1, width - 2 * kGap);
    mHeading.SetBounds(Tuvex::Rect(kGap, headingTop, inner, kHeadingHeight));
    int y = headingTop + kHeadingHeight + kGap;
    const int tileWidth = std::max(1, (inner - kGap) / 2);
    int shown = 0;
    // The Effects panel: its categories down the left, the chosen one's
    // effects down the right.
    const bool categorised = mPanel == Panel::kEffects;
    for (std::size_t i = 0; i < mCategoryButtons.size(); ++i)
        mCategoryButtons[i]->SetBounds(Tuvex::Rect(kGap, y + int(i) * (kTileHeight + kGap), tileWidth, kTileHeight));
    // shown counts placed tiles rather than list positions, so skipped tiles leave no holes. In
    // the two-column grid the fourth tile has shown = 3 and goes to column 1 of row 1, counting
    // from 0.
    for (const Tile& tile : mTiles) {
        if (!Shows(tile)) continue;
        const Tuvex::Rect at = categorised ? Tuvex::Rect(2 * kGap + tileWidth, y + shown * (kTileHeight + kGap),
                                                         tileWidth, kTileHeight)
                                           : Tuvex::Rect(kGap + (shown % 2) * (tileWidth + kGap),
                                                         y + (shown / 2) * (kTileHeight + kGap), tileWidth, kTileHeight);
        tile.view->SetBounds(at);
        ++shown;
    }
    // What follows has to clear the longer of the two columns in the Effects panel. In the grid an
    // odd tile still takes a full row: 5 tiles give (5 + 1) / 2 = 3 rows.
    const int tileRows = categorised ? std::max(shown, int(mCategoryButtons.size())) : (shown + 1) / 2;
    y += tileRows * (kTileHeight + kGap);
    for (const auto& row : mAppliedRows) {
        row->SetBounds(Tuvex::Rect(kGap, y, inner, kHeadingHeight));
        y += kHeadingHeight;
    }
    // A panel with controls of its own takes what the note and Done leave
    // (a panel saying nothing leaves the note's room to it).
    const int noteHeight = mNote.GetString().empty() ? 0 : 3 * kHeadingHeight;
    // With a height of 330 at a scale factor of 1, y at 100 and an empty note, this leaves 330 -
    // 100 - 24 - 12 = 194. Done then starts at 100 + 194 + 6 = 300 and ends 6 above the bottom
    // edge. A window too short gives 0, not a negative height.
    const int bodyHeight = std::max(0, GetBounds().height - y - noteHeight - kButtonHeight - 2 * kGap);
    for (const auto& body : mBodies)
        if (body->GetPanel() == mPanel) body->SetBounds(Tuvex::Rect(kGap, y, inner, bodyHeight));
    if (std::any_of(mBodies.begin(), mBodies.end(), [this](const auto& body) { return body->GetPanel() == mPanel; }))
        y += bodyHeight + kGap;
    mNote.SetBounds(Tuvex::Rect(kGap, y, inner, noteHeight));
    y += noteHeight;
    mDoneButton.SetBounds(Tuvex::Rect(std::max(kGap, width - kGap - kDoneWidth), y, kDoneWidth, kButtonHeight));
}

std::vector<int> ClipOptionsView::RowWidths(std::size_t first, std::size_t count, int width) const {
    // Each button of a row gets the room its text needs and an even share of
    // what is left, so that a long name ("Applied Effects") shows whole
    // beside short ones; a row too narrow for its texts shares it evenly.
    const int room = std::max(int(count), width - int(count + 1) * kGap);
    std::vector<int> widths(count, room / int(std::max<std::size_t>(count, 1)));
    int needed = 0;
    for (std::size_t i = 0; i < count; ++i) needed += mPanelButtons[first + i]->GetPreferredWidth();
    if (needed > room) return widths;
    const int spare = room - needed;
    for (std::size_t i = 0; i < count; ++i)
        widths[i] = mPanelButtons[first + i]->GetPreferredWidth() + spare / int(count) +
                    (int(i) < spare % int(count) ? 1 : 0);
    return widths;
}

void ClipOptionsView::PaintSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(), Tuvex::ColorManager::GetColor(Tuvex::kColor_WindowBackground));
}

// Children are destroyed before the lists that own them are cleared. Clearing matters because
// FinishCreateSelf appends: a view created again would otherwise hold the old entries beside the
// new ones.
void ClipOptionsView::DestroySelf() {
    for (auto& button : mPanelButtons)
        if (button->IsCreated()) button->Destroy();
    for (auto& tile : mTiles)
        if (tile.view->IsCreated()) tile.view->Destroy();
    for (auto& button : mCategoryButtons)
        if (button->IsCreated()) button->Destroy();
    mCategoryButtons.clear();
    for (auto& row : mAppliedRows)
        if (row->IsCreated()) row->Destroy();
    for (auto& body : mBodies)
        if (body->IsCreated()) body->Destroy();
    for (Tuvex::ViewBase* child : std::initializer_list<Tuvex::ViewBase*>{&mHeading, &mNote, &mDoneButton})
        if (child->IsCreated()) child->Destroy();
    mPanelButtons.clear();
    mTiles.clear();
    mAppliedRows.clear();
    mBodies.clear();
}

bool ClipOptionsView::ObeyCommand(const Tuvex::Command& command) {
    if (command.GetID() == kCommand_TransitionDone) {
        if (TransitionAdjustPanel* adjust = GetTransitionAdjustPanel()) adjust->ApplyShown();
        // The step may have been told to the timeline only.
        if (AdjustsTransition(ShowingStep()))
            qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEStepDoneMessage());
        ShowPanel(Panel::kTransitions);
        return true;
    }
    // An offset counts when it indexes an existing category button: with 5 categories, offsets 0
    // to 4. Other commands go on to the tests below.
    if (const Tuvex::CommandID id = command.GetID();
        id >= kCommand_EffectCategory && std::size_t(id - kCommand_EffectCategory) < mCategoryButtons.size()) {
        ShowEffectCategory(int(id - kCommand_EffectCategory));
        return true;
    }
    for (const PanelButton& entry : kPanelButtons) {
        if (entry.command != command.GetID()) continue;
        ShowPanel(entry.panel);
        mGuide.Marks().Use(entry.title);
        return true;
    }
    // A panel's button on the action bar (or the manager, which made this
    // view for it): the step pointing at the button is over once it is used.
    if (const PanelButton* entry = ForWorkspaceCommand(command.GetID())) {
        // A press a step asked for opens the panel, even one left showing.
        const GE::GuidedMark* mark = mGuide.Marks().Current();
        // The toggle argument is settled before Use is called, while Current still gives the mark
        // the press answered. Going through string_view compares the text, not the pointers.
        ShowWorkspacePanel(entry->panel, !mark || std::string_view(mark->control) != entry->title);
        mGuide.Marks().Use(entry->title);
        return true;
    }
    // A tool's button: the step that waits for the tool ends, and the
    // workspace manager starts the tool.
    for (const ToolEntry& tool : ToolEntries()) {
        if (tool.button != command.GetID()) continue;
        // A tool value of 0 marks an entry the view carries out itself, on the active sequence;
        // other entries are posted as commands to the commander above, if there is one.
        if (tool.tool == 0) {
            ApplyShakeReduction(Dravo::GetActiveSequence());
            return true;
        }
        mGuide.Marks().Use(tool.name);
        if (Tuvex::Commander* manager = GetSuperCommander()) manager->PostCommand(Tuvex::Command(tool.tool));
        return true;
    }
    return Tuvex::WindowImpl::ObeyCommand(command);
}

bool ClipOptionsView::Shows(const Tile& tile) const {
    return tile.panel == mPanel && (tile.panel != Panel::kEffects || tile.category == mEffectCategory);
}

void ClipOptionsView::ShowEffectCategory(int category) {
    if (category < 0 || std::size_t(category) >= mCategoryButtons.size()) return;
    mEffectCategory = category;
    for (std::size_t i = 0; i < mCategoryButtons.size(); ++i) mCategoryButtons[i]->SetSelected(int(i) == category);
    ShowPanel(Panel::kEffects);
}

void ClipOptionsView::OpenWindow() {
    if (IsCreated() && IsVisible()) return;
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(WSP::kClipOptionsViewID));
}

// hops is the number of tries left: with 2, a step not yet there is looked for once more and then
// given up. The view may be gone or on another panel when the call runs, so both are checked then.
void ClipOptionsView::PointAtDoneLater(int hops) {
    // The drop's report moves the edit on first: it was posted before this.
    // A report that asks the edit to check its step first moves it on one
    // message later, so a step not there yet is looked for again after it.
    qelcore::threads::AsyncCallFromMainThread([self = Tuvex::WeakRef<ClipOptionsView>(this), hops] {
        ClipOptionsView* view = self.Get();
        if (!view || view->mPanel != Panel::kTransitionAdjustment) return;
        const GE::Steps::StepID step = ShowingStep();
        if (AdjustsTransition(step))
            view->mGuide.Begin(*view, step);
        else if (hops > 1)
            view->PointAtDoneLater(hops - 1);
    });
}

// The comparison waits for a later main-thread call, giving the edit the chance to change step.
// The guide is left when it points at a step other than the one showing; 0 means it points at
// none.
void ClipOptionsView::LeaveStepOnceMovedOn() {
    qelcore::threads::AsyncCallFromMainThread([self = Tuvex::WeakRef<ClipOptionsView>(this)] {
        ClipOptionsView* view = self.Get();
        if (!view) return;
        const GE::Steps::StepID pointed = view->mGuide.Marks().GetStep();
        if (pointed != 0 && pointed != ShowingStep()) view->mGuide.Leave(*view);
    });
}

// Closed by the desktop (its window's close box, Alt+F4) while a guided step
// points into it, the panel opens again at that step, made afresh: its
// control is the step's way on (the information window's x leaves the edit).
void ClipOptionsView::OnClose() {
    const GE::Steps::StepID step = mGuide.Marks().GetStep();
    if (step == 0 || step != ShowingStep()) return;
    // The step is tested again when the call runs, since the edit may have moved on or ended after
    // the close.
    qelcore::threads::AsyncCallFromMainThread([self = Tuvex::WeakRef<ClipOptionsView>(this), step] {
        ClipOptionsView* view = self.Get();
        if (view && ShowingStep() == step) view->mGuide.Begin(*view, step);
    });
}

// Brings the mark's control into view: opens the window, then looks for a tile of that name, then
// for a panel body holding it. A name found in neither leaves the panel as it is.
void ClipOptionsView::Reveal(const GE::GuidedMark& mark) {
    OpenWindow();
    for (const Tile& tile : mTiles) {
        if (tile.view->GetName() != mark.control) continue;
        if (tile.panel == Panel::kEffects && tile.category != mEffectCategory) {
            // Set directly rather than through ShowEffectCategory, which would call ShowPanel
            // itself; the visibility test below then shows the panel if the tile is still hidden.
            mEffectCategory = tile.category;
            for (std::size_t i = 0; i < mCategoryButtons.size(); ++i)
                mCategoryButtons[i]->SetSelected(int(i) == mEffectCategory);
        }
        if (tile.panel != mPanel || !tile.view->IsVisible()) ShowPanel(tile.panel);
    }
    for (const auto& body : mBodies) {
        if (!GE::FindNamedControl(*body, mark.control)) continue;
        if (body->GetPanel() != mPanel) ShowPanel(body->GetPanel());
        body->RevealControl(mark.control);
    }
}

}  // namespace ClipOptionsBay
