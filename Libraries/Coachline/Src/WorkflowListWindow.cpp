/*
 * Hosts the guided-edit panel: a floating window, this window inside it, a row of category buttons
 * and one list view that is reused for the selected category. Creation builds the catalogue, then
 * the buttons, then selects a category and places the row; selection skips a category that has no
 * button yet, so the order matters. A category command rebuilds the list. Selection and highlight
 * are separate: highlighting a button leaves the list alone, while selecting a category clears the
 * highlights.
 */
#include "Coachline/WorkflowListWindow.h"

#include <algorithm>

#include "CoachMarks/GECommandIDs.h"
#include "Coachline/LayoutSizes.h"
#include "Tesk/HighlightButtonMessage.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Geometry.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ThemeButton.h"
#include "qelcore/config/Localizer.h"

namespace GEW {

using namespace LayoutSizes;

namespace {

const qelcore::utility::ImmutableString kHighlightButtonStation =
    qelcore::utility::ImmutableString::CreateStatic("tesk.highlightButton");

const Tuvex::GDIObjectID kPanelBase(u"colors.kasp.View.Base");
constexpr Tuvex::Color kButtonBand(229, 229, 229);

}  // namespace

WorkflowListWindow::WorkflowListWindow()
    : mListView(this),
      mSizeFont(Tuvex::Font::GetFont(Tuvex::GDIObjectID(u"fonts.kasp.normal.etnlarge"))),
      mButtonFont(Tuvex::Font::GetFont(Tuvex::GDIObjectID(u"fonts.kasp.bold.extralarge"))) {
    SetBackgroundColorID(Tuvex::kColor_WindowBackground);
    qelcore::messaging::AddListener(kHighlightButtonStation, this);
}

WorkflowListWindow::~WorkflowListWindow() {
    LeaveAllStations();
    DestroyPanel();
}

void WorkflowListWindow::CreatePanel(const Tuvex::Rect& screenRect) {
    if (IsCreated()) return;
    // A floating window can still be held here although this window is no longer created. It is
    // hidden and dropped first, so that the new one does not appear beside it.
    if (mFloatingWindow) {
        ShowPanel(false);
        mFloatingWindow = {};
    }
    const Tuvex::Rect frame(screenRect.x, screenRect.y, std::max(0, screenRect.width), std::max(0, screenRect.height));
    mFloatingWindow = Tuvex::FloatingWindowPtr(new Tuvex::FloatingWindow(this));
    // No title bar and a fixed frame: the overlay places the panel.
    mFloatingWindow->Create(Tuvex::QELConversionUtilities::RectToQELRectF(frame), true, 0, 0);
    mFloatingWindow->SetTitle(
        qelcore::config::Localize("$$$/Coachline/WorkflowListPanel/TitleStr=Guided Edits"));
    // The floating window has to exist by now, because its node becomes the parent. The rectangle
    // starts at 0, 0 since the screen position already belongs to the floating frame.
    Create("GEWorkflowListPanel", mFloatingWindow->GetQELNode().Get(), Tuvex::Rect(0, 0, frame.width, frame.height),
           true, false);
}

bool WorkflowListWindow::MovePanel(const Tuvex::Rect& screenRect) {
    // False tells the caller that there was nothing to move; the position is not kept for a later
    // CreatePanel.
    if (!IsCreated() || !mFloatingWindow) return false;
    mFloatingWindow->SetFrameF(Tuvex::QELConversionUtilities::RectToQELRectF(
        Tuvex::Rect(screenRect.x, screenRect.y, std::max(0, screenRect.width), std::max(0, screenRect.height))));
    return true;
}

void WorkflowListWindow::ShowPanel(bool visible) {
    if (visible) {
        // Zero stands for no category here and in ListenToMessage, so a highlight left from an
        // earlier showing goes out before the panel appears.
        HighlightCategory(0);
        if (!IsCreated()) return;
        if (mFloatingWindow) mFloatingWindow->Show(true);
        Show(true);
        SetFocus();
        return;
    }
    if (mFloatingWindow) mFloatingWindow->Show(false);
    if (IsCreated()) Show(false);
}

void WorkflowListWindow::DestroyPanel() {
    Tuvex::WindowImpl::Destroy();
    // Let go only once this window has left the floating window: dropping it
    // destroys the floating window and what it still hosts.
    mFloatingWindow = {};
}

Tuvex::Extent WorkflowListWindow::GetPreferredSize() const {
    // The sum stays in floating point and is cut once at the end: sizes of 575 and 24 with a font
    // height of 20.5 make 619.5, so 619.
    const double height = double(kScaled575) + mSizeFont.FontHeight() + double(kScaled24);
    return {kScaled772, static_cast<int>(height)};
}

void WorkflowListWindow::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    mButtonRowHeight = kScaled40;
    mCategories = BuildWorkflowCatalogue();
    CreateCategoryButtons();
    SelectCategory(GE::kCmdGECategoryBasics);
    // The window is made at its final size: the row is placed now, not on
    // a first resize.
    LayoutContent();
}

void WorkflowListWindow::CreateCategoryButtons() {
    const Tuvex::GDIObjectID black(u"colors.kasp.black");
    for (WorkflowCategory& category : mCategories) {
        // The button gets the category id as its command id, which lets ObeyCommand hand the id of
        // a command straight to SelectCategory. The 100 pixel width below is only a start;
        // LayoutContent sets the real one from the title.
        auto button = std::make_shared<Tuvex::ThemeButton>(this, category.categoryId, false, -1);
        Tuvex::ThemeButton::Info info(GetWindowHWND(), Tuvex::Rect(0, 0, 100, kScaled40), category.categoryId, {}, {},
                                      category.name);
        // The title is centred over the whole button: a button is only 50
        // pixels wider than its title at every scale, so a text inset would
        // push the title off centre and, scaled, cut it short.
        info.SetRequestsFocus(false).SetTitle(category.name).SetTextAlign(Tuvex::Align::kCenter);
        Tuvex::ThemeButton::CreateThemeButton(this, *button, info);
        button->SetTitleFont(mButtonFont);
        button->SetTextColors(black, black, Tuvex::GDIObjectID(u"colors.kasp.coachmarkscategorybutton.selected"));
        button->SetBackgroundColorID(Tuvex::GDIObjectID(u"colors.kasp.coachmarksbackground.normal"));
        const Tuvex::GDIObjectID formulaD(u"colors.kasp.Formula.D");
        button->SetRollOverBackgroundColorID(Tuvex::GDIObjectID(u"colors.kasp.white"),
                                             Tuvex::GDIObjectID(u"colors.kasp.Formula.E"), formulaD);
        button->SetSelectedBackgroundColorID(Tuvex::GDIObjectID(u"colors.kasp.coachmarksbackground.selected"),
                                             Tuvex::GDIObjectID(u"colors.kasp.Formula.H"), formulaD);
        button->SetButtonStyles(2, 2);
        button->SetEdge(Tuvex::Color(10, 10, 10), Tuvex::Color(10, 10, 10), 1.0f, 1.0f, 90);
        button->Show(true);
        category.button = std::move(button);
    }
}

bool WorkflowListWindow::ObeyCommand(const Tuvex::Command& command) {
    const Tuvex::CommandID id = command.GetID();
    // The ids are taken as one unbroken range with both ends included. kCmdGECategoryNone passes
    // too: no table row carries it, so SelectCategory deselects the buttons and leaves the current
    // list standing.
    if (id < GE::kCmdGECategoryBasics || id > GE::kCmdGECategoryNone) return false;
    SelectCategory(id);
    return true;
}

void WorkflowListWindow::SelectCategory(std::int32_t categoryId) {
    CloseListHint();
    for (WorkflowCategory& category : mCategories) {
        if (!category.button) continue;
        if (category.categoryId == categoryId) {
            category.button->SetSelected(true);
            // The list makes its cards from its entries during creation, so a new category means
            // destroy, set the entries, create again, in that order. Choosing the category already
            // shown takes the same path and builds its cards anew.
            if (mListView.IsCreated()) {
                mListView.Show(false);
                mListView.Destroy();
            }
            mListView.SetEntries(category.entries);
            // The list stands a pixel in from either side, as after a
            // resize: across the whole width it would cover the panel's dark
            // edge beside it.
            mListView.Create(this, ListRect());
            mListView.Show(true);
        } else {
            category.button->SetSelected(false);
        }
        category.button->SetPaintHighlight(false);
        category.button->SetPaintHighlightColor(Tuvex::kColor_CoachMarks);
    }
}

void WorkflowListWindow::HighlightCategory(std::int32_t categoryId) {
    for (WorkflowCategory& category : mCategories) {
        if (!category.button) continue;
        const bool on = category.categoryId == categoryId;
        category.button->SetPaintHighlightColor(on ? Tuvex::kColor_VornHighlight : Tuvex::kColor_CoachMarks);
        category.button->SetPaintHighlight(on);
    }
}

void WorkflowListWindow::HighlightWorkflow(std::int32_t category, std::int32_t commandId,
                                           const qelcore::utility::PlatformString& text) {
    // The hint appears only if the list now shown holds the command. The given category is not
    // selected, just highlighted, so its button can guide the user there while another list is
    // open.
    if (mListView.IsCreated()) mListView.ShowHint(commandId, text);
    HighlightCategory(category);
}

void WorkflowListWindow::ListenToMessage(const qelcore::messaging::Message& message) {
    const auto* highlight = message.As<Tesk::HighlightButton>();
    // A message that turns a highlight on is ignored here; one that turns it off clears the
    // category buttons, whichever button it was about.
    if (highlight && !highlight->IsOn()) HighlightCategory(0);
}

Tuvex::Rect WorkflowListWindow::ListRect() const {
    const Tuvex::Rect client = ClientRect();
    // For a client area of 772 by 640 and a button row of 40 this gives 1, 40, 770, 599: one pixel
    // stays free left, right and below.
    return Tuvex::Rect(client.x + 1, client.y + kScaled40, std::max(0, client.width - 2),
                       std::max(0, client.height - kScaled40 - 1));
}

void WorkflowListWindow::SetSizeSelf(int, int) {
    CloseListHint();
    LayoutContent();
}

void WorkflowListWindow::LayoutContent() {
    mButtonRowHeight = kScaled40;
    const Tuvex::Rect client = ClientRect();
    double total = 0.0;
    for (const WorkflowCategory& category : mCategories) total += mButtonFont.StringWidth(category.name) + 50.0;
    // Centres the row: titles 60 and 90 wide need 110 + 140 = 250, so in a width of 772 the
    // buttons start at 261 and 371. If the titles outgrow the panel, x turns negative and the row
    // runs over both edges.
    int x = static_cast<int>((client.width - total) * 0.5);
    for (WorkflowCategory& category : mCategories) {
        if (!category.button) continue;
        const int width = static_cast<int>(mButtonFont.StringWidth(category.name) + 50.0);
        category.button->SetBounds(Tuvex::Rect(x, 0, width, kScaled40));
        x += width;
    }
    if (mListView.IsCreated()) mListView.SetBounds(ListRect());
}

void WorkflowListWindow::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, Tuvex::ColorManager::GetColor(kPanelBase), 255);
    dc.FillRect(Tuvex::Rect(client.x, client.y, client.width, kScaled40), kButtonBand, 255);
}

void WorkflowListWindow::DestroySelf() {
    // The list is a member and lives on after this; only its window goes, so a later creation can
    // fill it again.
    if (mListView.IsCreated()) mListView.Destroy();
}

}  // namespace GEW
