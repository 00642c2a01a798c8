/*
 * Runs the editor's bottom bar: capsule buttons from the left, category buttons from the right,
 * and a More button for the categories that do not fit. The category records live in two lists,
 * and each layout joins them and splits them again by the width at hand. More opens a floating
 * window whose buttons are built from copies of the overflow records. Clicks arrive in
 * ObeyCommand, which handles them or passes them up the chain, while broadcasts arrive in
 * ListenToMessage and mostly enable, disable or close things. Stations joined in the constructor
 * last as long as the bar, those joined in FinishCreateSelf as long as its window.
 */
#include "SharedPanes/CommonActionBar.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "BE/IAction.h"
#include "CoachMarks/CoachMarksManager.h"
#include "Dravo/BarMessages.h"
#include "Dravo/Dravo.h"
#include "Dravo/HelpCenter.h"
#include "Dravo/Messages.h"
#include "Dravo/RichTitles.h"
#include "Dravo/Stations.h"
#include "Dravo/ToolMessages.h"
#include "Dravo/ToolUndoStacks.h"
#include "Glimmet/GlimmetDataGroup.h"
#include "SharedPanes/ActionBarMessages.h"
#include "SharedPanes/ButtonsView.h"
#include "SharedPanes/CategoryButtonRecord.h"
#include "SharedPanes/CategoryLayout.h"
#include "SharedPanes/ScaledLengths.h"
#include "SharedPanes/SharedNames.h"
#include "SharedPanes/SharedPanesModule.h"
#include "Tesk/Launchers.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/FloatingWindow.h"
#include "Tuvex/Font.h"
#include "Tuvex/Geometry.h"
#include "Tuvex/PlayerControl.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ShortcutManager.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/ThemePanelButton.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/messaging/Messaging.h"

namespace WCV {

namespace {

const Tuvex::Color kBarBackground(220, 221, 221);
const Tuvex::Color kActionBarSeparator(180, 181, 182);
const Tuvex::Color kCapsuleFill(243, 243, 243);

// These commands are carried out further up the chain. The bar only needs to recognise them, so
// that HandleToolCommands can close its popups before they travel on.
bool IsToolCommand(Tuvex::CommandID id) {
    static const Tuvex::CommandID kTools[] = {WSP::kCmdNarration,
                                              WSP::kCmdMovieMenus,
                                              WSP::kCmdMotionTracking,
                                              WSP::kCmdAdjustPosition,
                                              WSP::kCmdFreezeFrame,
                                              WSP::kCmdMomentTrimming,
                                              WSP::kCmdPanAndZoom,
                                              WSP::kCmdRotateRight,
                                              WSP::kCmdDeleteAndCloseGap,
                                              WSP::kCmdSmartMix,
                                              WSP::kCmdClipSpeed,
                                              WSP::kCmdTrimwiseMode,
                                              WSP::kCmdTimeRemapping,
                                              WSP::kCmdAudioMixer};
    for (Tuvex::CommandID tool : kTools)
        if (tool == id) return true;
    return false;
}

using qelcore::config::Localize;

// Without a manager no guided edit counts as running.
bool IsGuidedEditRunning() {
    auto manager = GE::CoachMarksManager::Instance();
    return manager && manager->IsActive();
}

void CloseToolTipAndStopPlayers() {
    if (auto launcher = Tesk::ToolTipWindowLauncher::Instance()) launcher->CloseToolTipWindow();
    Tuvex::PlayerControl::StopAllPlayers();
}

struct CapsuleRecipe {
    int id;
    const char* titleKey;
    const char* toolTipKey;  // null: the bar supplies the text
    const char* icon;
};

// A category button: a guided step that points at it frames it, as the
// editor's views frame a step's target (a theme button's own highlight is a
// fill its pieces would cover).
class CategoryButton : public Tuvex::ThemePanelButton {
public:
    using Tuvex::ThemePanelButton::ThemePanelButton;

protected:
    void PaintHighlight(Tuvex::DC& dc) override { dc.FrameRect(ClientRect(), GetPaintHighlightColor(), 2.0f); }
};

// A category button under parent, at r: a click posts the record's panel
// command up the chain (the bar's own or the additional-buttons window's).
std::shared_ptr<Tuvex::ThemePanelButton> MakeCategoryButton(Tuvex::ViewBase* parent, const CategoryButtonRecord& record,
                                                            const Tuvex::Rect& r) {
    auto button = std::make_shared<CategoryButton>(parent, record.panelID);
    Tuvex::ThemeButton::Info info(nullptr, r, record.commandID,
                                  Tuvex::ThemeButton::Bitmaps(record.image, record.image, record.dimmedImage),
                                  record.toolTip, {});
    info.SetRequestsFocus(false).SetTitle(record.title).SetTextOffset(ScaledLength(5), 0);
    // A failed creation gives null, which is why the loops over the records test the button before
    // they use it.
    if (!Tuvex::ThemePanelButton::CreateThemePanelButton(parent, *button, info)) return nullptr;
    button->SetName(record.name);
    button->Enable(record.enabled);
    return button;
}

}  // namespace

struct CommonActionBar::PrivateImpl {
    // Prepares the data that does not need a window: the size of the More image and one record for
    // each category. The buttons themselves are made in FinishCreateSelf, once there is a parent
    // window for them.
    explicit PrivateImpl(CommonActionBar* bar)
        : sortavel(bar, WSP::kCmdSortavel),
          vorn(bar, WSP::kCmdVorn),
          undo(bar, WSP::kCmdUndoButton),
          redo(bar, WSP::kCmdRedoButton),
          titleFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0))),
          more(bar, WSP::kCmdMoreButtons, false, -1),
          buttonsView(bar) {
        const Tuvex::Bitmap arrow = Tuvex::Bitmap::GetBitmap(GetResourceCollection(), "E_Icon_RightArrow_N.png");
        moreImageSize = arrow.GetSize();
        // The category buttons, the first at the bar's right end: each opens
        // its panel of clip options, where the editor keeps its panels (the
        // panel's command goes up the chain). Adjust is this editor's own.
        struct Category {
            // The command is what the button sends when clicked, and SetCategoryButtonsEnabled
            // knows Graphics by it. The panel number goes to the button's constructor and is the
            // key that GetCategoryButton looks for.
            int commandID;
            int panelID;
            const char* name;
            const char* title;
            const char* toolTip;
            const char* image;
        };
        // The order matters: the layout puts the first entry at the right end and moves entries
        // from the end of the table into the overflow first, so Adjust is the first to leave the
        // bar.
        static const Category kCategories[] = {
            {WSP::kCmdCategoryTools, WSP::kCmdToolsPanel, "Tools", "$$$/WCV/CommonActionBar/ToolssString=Tools",
             "$$$/WCV/CommonActionBar/ToolsTooltipString=Use various tools to edit your clips", "E_Icon_Tools.png"},
            {WSP::kCmdCategoryTransitions, WSP::kCmdTransitionsPanel, "Transitions",
             "$$$/WCV/CommonActionBar/TransitionsString=Transitions",
             "$$$/WCV/CommonActionBar/TransitionsTooltipString=Apply transitions between clips",
             "E_Icon_Transitions.png"},
            {WSP::kCmdCategoryTitles, WSP::kCmdTitlesPanel, "Titles & Text",
             "$$$/WCV/CommonActionBar/TitlesString=Titles & Text",
             "$$$/WCV/CommonActionBar/TitlesTooltipString=Add titles or text to your clip", "E_Icon_Title.png"},
            {WSP::kCmdCategoryEffects, WSP::kCmdEffectsPanel, "Effects",
             "$$$/WCV/CommonActionBar/EffectsString=Effects",
             "$$$/WCV/CommonActionBar/EffectsTooltipString=Apply effects to enhance your clips", "E_Icon_Effects.png"},
            {WSP::kCmdCategoryMusic, WSP::kCmdMusicPanel, "Music", "$$$/WCV/CommonActionBar/MusicString=Music",
             "$$$/WCV/CommonActionBar/MusicTooltipString=Add audio to the soundtrack", "E_Icon_Music.png"},
            {WSP::kCmdCategoryGraphics, WSP::kCmdGraphicsPanel, "Graphics",
             "$$$/WCV/CommonActionBar/GraphicsString=Graphics",
             "$$$/WCV/CommonActionBar/GraphicsTooltipString=Add graphics to your clips", "E_Icon_ClipArt.png"},
            {WSP::kCmdCategoryAdjust, WSP::kCmdAdjustPanel, "Adjust", "$$$/WCV/CommonActionBar/AdjustString=Adjust",
             "$$$/WCV/CommonActionBar/AdjustTooltipString=Adjust the lighting and color of your clips",
             "E_Icon_Adjust.png"},
        };
        for (const Category& category : kCategories) {
            CategoryButtonRecord record;
            record.image = Tuvex::Bitmap::GetBitmap(GetResourceCollection(), category.image);
            record.dimmedImage = Tuvex::Bitmap::LoadDimmedBitmap(GetResourceCollection(), category.image);
            record.title = Localize(category.title);
            record.commandID = category.commandID;
            record.panelID = category.panelID;
            record.toolTip = Localize(category.toolTip);
            record.name = category.name;
            categories.push_back(std::move(record));
        }
    }

    // Can be called with nothing open. The view is destroyed before the floating window that is
    // its parent, and the pointer is then emptied so that a second call does not reach the old
    // window.
    void CloseAdditionalButtons() {
        if (buttonsView.IsCreated()) buttonsView.Destroy();
        if (floatingWindow) floatingWindow->Destroy();
        floatingWindow = Tuvex::FloatingWindowPtr();
    }

    // The tracking handler leaves Graphics alone.
    void SetCategoryButtonsEnabled(bool enabled, bool exceptGraphics = false) {
        // Covers the overflow as well, so a button that comes back to the bar after a resize has
        // the right state. The state is also kept in the record, because buttons made later, such
        // as those of the floating window, take it from there.
        for (auto* records : {&categories, &overflow})
            for (auto& record : *records) {
                if (exceptGraphics && record.commandID == WSP::kCmdCategoryGraphics) continue;
                record.enabled = enabled;
                if (record.button) record.button->Enable(enabled);
            }
    }

    // The width a bottom-bar button of that title and icon takes.
    int ButtonWidth(const Tuvex::PlatformString& title, const Tuvex::Bitmap& icon) const {
        return static_cast<int>(titleFont.StringWidth(title)) + 2 * ScaledLength(9) + icon.GetSize().width +
               ScaledLength(2) + ScaledLength(5);
    }

    Tuvex::ThemeCapsuleButton sortavel;
    Tuvex::ThemeCapsuleButton vorn;
    Tuvex::ThemeCapsuleButton undo;
    Tuvex::ThemeCapsuleButton redo;
    Tuvex::Font titleFont;
    Tuvex::ThemeButton more;
    // The records whose buttons fit in the bar, from the right end leftwards. This list followed
    // by the overflow gives the original order, which the layout relies on when it joins them.
    std::vector<CategoryButtonRecord> categories;
    // The records that did not fit after the last layout. Their buttons still exist as hidden
    // children of the bar; the floating window shows its own.
    std::vector<CategoryButtonRecord> overflow;
    ButtonsView buttonsView;
    // Needed by the layout even before the More button exists, so it is read from the image in the
    // constructor.
    Tuvex::Extent moreImageSize;
    // Empty while no additional-buttons window is open; CloseAdditionalButtons resets it.
    Tuvex::FloatingWindowPtr floatingWindow;
    qelcore::utility::PlatformString workspaceID;
    bool expertAudioMode = false;
    // On between the setup and shutdown messages of the title mode. It lets OnUndoStackChanged
    // consult the title's undo stack in place of the project's history.
    bool richTitleMode = false;
};

CommonActionBar::CommonActionBar(Tuvex::ViewBase* parent)
    : WSP::ActionBar(parent), mImpl(std::make_unique<PrivateImpl>(this)) {
    // The station is registered before the bar listens there. The listeners added here are not
    // removed in DestroySelf, so the bar keeps hearing these stations while it has no window;
    // handlers must therefore cope with buttons that do not exist yet.
    qelcore::messaging::RegisterStation(kStation_ActionBar);
    qelcore::messaging::AddListener(kStation_ActionBar, this);
    qelcore::messaging::AddListener(kStation_FilterView, this);
    qelcore::messaging::AddListener(Dravo::Trimwise::kStation_Trimwise, this);
    qelcore::messaging::AddListener(Dravo::kStation_ObjectTrackingActivation, this);
}

CommonActionBar::~CommonActionBar() {
    // Every station, "Dravo.RichTitleUndo" included when the bar goes while a
    // motion title is edited: no later broadcast may reach the freed bar.
    LeaveAllStations();
    // The next workspace's bar is made before this one goes: the station
    // stays while another bar listens there.
    if (qelcore::messaging::GetListenerCount(kStation_ActionBar) == 0)
        qelcore::messaging::DisposeStation(kStation_ActionBar);
    // Done here while mImpl is still alive, since DestroySelf works on the buttons it holds.
    if (IsCreated()) Destroy();
}

void CommonActionBar::SetWorkspaceID(qelcore::utility::PlatformString workspaceID) {
    mImpl->workspaceID = std::move(workspaceID);
}
const qelcore::utility::PlatformString& CommonActionBar::GetWorkspaceID() const { return mImpl->workspaceID; }
bool CommonActionBar::IsExpertAudioMode() const { return mImpl->expertAudioMode; }
void CommonActionBar::SwitchExpertModeActionBar(bool on) { mImpl->expertAudioMode = on; }
bool CommonActionBar::IsRichTitleMode() const { return mImpl->richTitleMode; }
// Counts both lists, so the result does not change when a resize moves buttons into the overflow.
std::size_t CommonActionBar::GetCategoryCount() const { return mImpl->categories.size() + mImpl->overflow.size(); }

// Searches the overflow too, and for such a category returns the bar's own hidden button, not the
// copy in the floating window. Null means an unknown panel or a button that has not been made. The
// record owns the button, so the pointer is good only while the record holds it.
Tuvex::ThemePanelButton* CommonActionBar::GetCategoryButton(int panelID) const {
    for (const auto* records : {&mImpl->categories, &mImpl->overflow})
        for (const CategoryButtonRecord& record : *records)
            if (record.panelID == panelID) return record.button.get();
    return nullptr;
}

Tuvex::ThemeCapsuleButton& CommonActionBar::GetUndoButton() { return mImpl->undo; }
Tuvex::ThemeCapsuleButton& CommonActionBar::GetRedoButton() { return mImpl->redo; }
Tuvex::ThemeCapsuleButton& CommonActionBar::GetSortavelButton() { return mImpl->sortavel; }
Tuvex::ThemeCapsuleButton& CommonActionBar::GetVornButton() { return mImpl->vorn; }
Tuvex::ThemeButton& CommonActionBar::GetMoreButton() { return mImpl->more; }

// Makes the capsules, then the category buttons, then More, and only then applies the undo state
// and the layout, which touch all of them. The positions given on the way are provisional; the
// widths are kept and read back by the layout.
void CommonActionBar::FinishCreateSelf(const Tuvex::Rect& bounds) {
    qelcore::messaging::AddListener(Dravo::kStation_SequenceActivation, this);
    qelcore::messaging::AddListener(WSP::kStation_Workspace, this);

    const Tuvex::ResourceCollection* resources = GetResourceCollection();
    // The stand-in lists hold normal, pressed (selected) and hover (rollover).
    auto list = [resources](const char* normal, const char* selected, const char* rollover) {
        Tuvex::ImageList images;
        images.Add(Tuvex::Bitmap::GetBitmap(resources, normal));
        images.Add(Tuvex::Bitmap::GetBitmap(resources, selected));
        images.Add(Tuvex::Bitmap::GetBitmap(resources, rollover));
        return images;
    };
    const Tuvex::ImageList left = list("E_ActionButtonL_N.png", "E_ActionButtonL_S.png", "E_ActionButtonL_R.png");
    const Tuvex::ImageList middle = list("E_ActionButtonC_N.png", "E_ActionButtonC_S.png", "E_ActionButtonC_R.png");
    const Tuvex::ImageList right = list("E_ActionButtonR_N.png", "E_ActionButtonR_S.png", "E_ActionButtonR_R.png");
    const Tuvex::Bitmap middleSingle = Tuvex::Bitmap::GetBitmap(resources, "E_ActionButtonC_N.png");

    const CapsuleRecipe recipes[] = {
        {WSP::kCmdSortavel, "$$$/WCV/CommonActionBar/SortavelString=Sortavel",
         "$$$/WCV/CommonActionBar/SortavelTooltipString=Launch Mirovel Sortavel", "E_Icon_Sortavel.png"},
        {WSP::kCmdVorn, "$$$/WCV/CommonActionBar/VornString=Home Screen",
         "$$$/WCV/CommonActionBar/VornTooltipString=Launch Home Screen", "E_Icon_Vosk_Home.png"},
        {WSP::kCmdUndoButton, "$$$/WCV/CommonActionBar/UndoString=Undo", nullptr, "E_Icon_Undo.png"},
        {WSP::kCmdRedoButton, "$$$/WCV/CommonActionBar/RedoString=Redo", nullptr, "E_Icon_Redo.png"},
    };
    // Runs parallel to the recipes above: the same index must name the same button in both. Index
    // 2, for example, is Undo in each.
    Tuvex::ThemeCapsuleButton* buttons[] = {&mImpl->sortavel, &mImpl->vorn, &mImpl->undo, &mImpl->redo};
    const int s5 = ScaledLength(5), s9 = ScaledLength(9);
    for (std::size_t i = 0; i < std::size(recipes); ++i) {
        const CapsuleRecipe& recipe = recipes[i];
        Tuvex::ThemeCapsuleButton& button = *buttons[i];
        const Tuvex::PlatformString title = Localize(recipe.titleKey);
        const Tuvex::Bitmap icon = Tuvex::Bitmap::LoadBitmapW(resources, recipe.icon);
        const int width = mImpl->ButtonWidth(title, icon);
        // A recipe without a tooltip key gets the default text marker here, and GetToolTipText
        // then answers for Undo and Redo with the current shortcut.
        Tuvex::ThemeButton::Info info(nullptr, Tuvex::Rect(bounds.x, bounds.y, width, bounds.height), recipe.id,
                                      Tuvex::ThemeButton::Bitmaps(icon, icon,
                                                                  Tuvex::Bitmap::LoadDimmedBitmap(resources, recipe.icon)),
                                      recipe.toolTipKey ? Localize(recipe.toolTipKey) : Tuvex::kDefaultToolTip, {});
        info.SetRequestsFocus(false).SetTitle(title).SetTextOffset(s5, 0);
        Tuvex::ThemeButton::CreateThemeButton(this, button, info);
        button.SetImageLists(left, right, middle, middleSingle, 1, 10, true);
        button.SetContentInset(s9);
        button.SetTextMode(2);
        button.SetThemedEnabled(true);
        button.SetRolloverTextColor(kColor_ActionBarButtonRollover);
        button.SetNormalTextColor(kColor_ActionBarButtonNormal);
        button.SetSelectedTextColor(kColor_ActionBarButtonSelected);
        button.SetFill(true, kCapsuleFill, kCapsuleFill, 1.0f, 1.0f, 90);
    }

    // The category buttons, in the capsules' look (a panel button's lists
    // hold normal, rollover, selected); the overflow goes back into the
    // list, whose layout decides again what fits.
    const Tuvex::ImageList panelLeft = list("E_ActionButtonL_N.png", "E_ActionButtonL_R.png", "E_ActionButtonL_S.png");
    const Tuvex::ImageList panelMiddle =
        list("E_ActionButtonC_N.png", "E_ActionButtonC_R.png", "E_ActionButtonC_S.png");
    const Tuvex::ImageList panelRight = list("E_ActionButtonR_N.png", "E_ActionButtonR_R.png", "E_ActionButtonR_S.png");
    // The order of the two lists is kept by appending, since the overflow is the tail that the
    // last layout cut off.
    mImpl->categories.insert(mImpl->categories.end(), std::make_move_iterator(mImpl->overflow.begin()),
                             std::make_move_iterator(mImpl->overflow.end()));
    mImpl->overflow.clear();
    for (CategoryButtonRecord& record : mImpl->categories) {
        record.button = MakeCategoryButton(
            this, record,
            Tuvex::Rect(bounds.x, bounds.y, mImpl->ButtonWidth(record.title, record.image), bounds.height));
        // The record stays in the list even when its button could not be made, so the category
        // count and the order hold.
        if (!record.button) continue;
        record.button->SetImageLists(panelLeft, panelRight, panelMiddle);
        record.button->SetContentInset(s9);
        record.button->SetTextMode(2);
        record.button->SetNormalTextColor(kColor_ActionBarButtonNormal);
        record.button->SetRolloverTextColor(kColor_ActionBarButtonRollover);
        record.button->SetSelectedTextColor(kColor_ActionBarButtonSelected);
        record.button->SetFill(true, kCapsuleFill, kCapsuleFill, 1.0f, 1.0f, 90);
        record.button->Show(true);
    }

    const Tuvex::Bitmap arrow = Tuvex::Bitmap::GetBitmap(resources, "E_Icon_RightArrow_N.png");
    const Tuvex::Bitmap arrowSelected = Tuvex::Bitmap::GetBitmap(resources, "E_Icon_RightArrow_S.png");
    Tuvex::ThemeButton::Info moreInfo(
        nullptr, Tuvex::Rect(bounds.x, bounds.y, mImpl->moreImageSize.width, mImpl->moreImageSize.height), WSP::kCmdMoreButtons,
        Tuvex::ThemeButton::Bitmaps(arrow, Tuvex::Bitmap::GetBitmap(resources, "E_Icon_RightArrow_R.png"),
                                    Tuvex::Bitmap::GetDimmedBitmap(arrow)),
        {}, {});
    // More has the bar paint its background, so it blends in. As a toggle it stays selected while
    // its window is open, and ShowAdditionalButtons reads that state to tell opening from closing.
    moreInfo.SetBackgroundPainter(static_cast<Tuvex::PaintWindowBackground*>(this))
        .Toggles(true)
        .ToggledBitmaps(Tuvex::ThemeButton::Bitmaps(arrowSelected, arrowSelected, arrowSelected));
    Tuvex::ThemeButton::CreateThemeButton(this, mImpl->more, moreInfo);
    // Hidden until the layout finds that some category does not fit.
    mImpl->more.Show(false);

    // Joined only now, because the handler enables the Undo and Redo buttons made above.
    qelcore::messaging::AddListener(Dravo::kStation_Undo, this);
    if (auto launcher = Tesk::ToolTipWindowLauncher::Instance()) launcher->CreateToolTipWindow(this);
    // The undo state from before the bar listened was not announced to it, so it is fetched once
    // by hand. The layout call after it gives the buttons their real places.
    OnUndoStackChanged();
    SetBoundsSelf(GetBounds());
}

// Listening stops first, so that no message from these stations reaches buttons that are being
// destroyed. The two category lists are both walked, since hidden overflow buttons are windows of
// the bar as well.
void CommonActionBar::DestroySelf() {
    qelcore::messaging::RemoveListener(Dravo::kStation_Undo, this);
    qelcore::messaging::RemoveListener(WSP::kStation_Workspace, this);
    qelcore::messaging::RemoveListener(Dravo::kStation_SequenceActivation, this);
    for (auto* records : {&mImpl->categories, &mImpl->overflow})
        for (auto& record : *records)
            if (record.button && record.button->IsCreated()) record.button->Destroy();
    mImpl->CloseAdditionalButtons();
    for (Tuvex::ThemeButton* button : {static_cast<Tuvex::ThemeButton*>(&mImpl->sortavel),
                                       static_cast<Tuvex::ThemeButton*>(&mImpl->vorn),
                                       static_cast<Tuvex::ThemeButton*>(&mImpl->undo),
                                       static_cast<Tuvex::ThemeButton*>(&mImpl->redo)})
        if (button->IsCreated()) button->Destroy();
}

// Ignores its argument and uses the client rectangle. The capsules keep their widths and leave one
// pixel between them for the separators. Widths of 80, 80, 90 and 110 from x 0 start at 0, 81, 162
// and 253; x ends at 364, and 363 goes on as the right edge of the last capsule.
void CommonActionBar::SetBoundsSelf(const Tuvex::Rect&) {
    const Tuvex::Rect r = ClientRect();
    int x = r.x;
    for (Tuvex::ThemeCapsuleButton* button : {&mImpl->undo, &mImpl->redo, &mImpl->sortavel, &mImpl->vorn}) {
        const int width = button->GetBounds().width;
        button->SetBounds(Tuvex::Rect(x, r.y, width, r.height));
        x += width + 1;
    }
    LayOutCategoryButtons(r, x - 1);
}

// Starts from the full list each time, so a wider bar gets its buttons back. Say the bar ends at
// 1000, the limit is 493, More is 20 wide with a gap of 9, and seven buttons are 90 wide. Placed
// from 995 the last would start at 364, left of the limit, so More takes 980 and the buttons end
// at 971. Five fit, the fifth starting at 520, and two go to the overflow.
void CommonActionBar::LayOutCategoryButtons(const Tuvex::Rect& r, int vornRight) {
    auto& impl = *mImpl;
    impl.categories.insert(impl.categories.end(), std::make_move_iterator(impl.overflow.begin()),
                           std::make_move_iterator(impl.overflow.end()));
    impl.overflow.clear();
    CategoryLayoutInput in;
    // A record without a button counts as width 0 instead of being left out, so that the positions
    // in the result match the indexes of the records.
    for (const CategoryButtonRecord& record : impl.categories)
        in.widths.push_back(record.button ? record.button->GetBounds().width : 0);
    in.right = r.x + r.width;
    // Keeps a free stretch between the last capsule and the leftmost category button; a category
    // that would reach into it goes to the overflow.
    in.limit = vornRight + ScaledLength(130);
    in.rightMargin = ScaledLength(5);
    in.moreWidth = impl.moreImageSize.width;
    in.moreGap = ScaledLength(9);
    const CategoryPlacement placement = PlaceCategoryButtons(in);
    for (std::size_t i = 0; i < impl.categories.size(); ++i) {
        const auto& button = impl.categories[i].button;
        if (!button) continue;
        const bool stays = i < placement.x.size();
        if (stays) button->SetBounds(Tuvex::Rect(placement.x[i], r.y, button->GetBounds().width, r.height));
        // Buttons that do not fit are hidden, not destroyed, so a later layout can show them again
        // with their width unchanged.
        button->Show(stays);
    }
    if (placement.x.size() < impl.categories.size()) {
        // The tail is moved out before the list is shortened, since resize would destroy the
        // records.
        impl.overflow.assign(std::make_move_iterator(impl.categories.begin() + std::ptrdiff_t(placement.x.size())),
                             std::make_move_iterator(impl.categories.end()));
        impl.categories.resize(placement.x.size());
    }
    if (!impl.more.IsCreated()) return;
    // The placement sets moreX only when something did not fit; a negative value is read as
    // everything fitting. The floating window then has nothing left to offer and is closed.
    if (placement.moreX < 0) {
        impl.more.Show(false);
        impl.CloseAdditionalButtons();
        return;
    }
    impl.more.SetBounds(Tuvex::Rect(placement.moreX, r.y, impl.moreImageSize.width, r.height));
    impl.more.Enable(true);
    impl.more.Show(true);
}

void CommonActionBar::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, kBarBackground, 255);
    const Tuvex::Color white = Tuvex::ColorManager::GetColor(Tuvex::kColor_White);
    dc.FillRect(Tuvex::Rect(client.x, client.y, client.width, 1), white, 255);
    dc.FillRect(Tuvex::Rect(client.x, client.y + client.height - 1, client.width, 1), white, 255);
    // The lines fall into the one-pixel gaps that SetBoundsSelf leaves, after Redo and after the
    // button that follows it. With Redo at 81 and 80 wide, the line is at 161 and the next button
    // starts at 162.
    for (Tuvex::ThemeCapsuleButton* button : {&mImpl->redo, &mImpl->sortavel}) {
        const Tuvex::Rect b = button->GetBounds();
        const int x = b.x + b.width;
        dc.DrawLine(Tuvex::Point(x, 0), Tuvex::Point(x, client.height), kActionBarSeparator, 1.0f);
    }
}

// Uses the same colour as PaintSelf, so the ground behind More does not stand out from the bar.
// True reports the background as painted.
bool CommonActionBar::PaintWindowBackgroundSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(), kBarBackground, 255);
    return true;
}

// A handler that returns true ends the command here; one that returns false lets it go on to the
// base handler. Synthetic commands are looked at before the switch, and since OnSyntheticCommand
// returns false they then run through it like the others.
bool CommonActionBar::ObeyCommand(const Tuvex::Command& command) {
    if (Tuvex::SyntheticCommand::IsSynthetic(command) && OnSyntheticCommand(command)) return true;
    const Tuvex::CommandID id = command.GetID();
    bool done = false;
    switch (id) {
        case WSP::kCmdSortavel: done = OnSortavelButtonClicked(command); break;
        case WSP::kCmdVorn: done = OnVornButtonClicked(command); break;
        case WSP::kCmdUndoButton: done = OnUndoButtonClicked(command); break;
        case WSP::kCmdRedoButton: done = OnRedoButtonClicked(command); break;
        case WSP::kCmdMoreButtons: done = ShowAdditionalButtons(command); break;
        case WSP::kCmdMixerButton: done = OnAudioMixerButtonClicked(command); break;
        case WSP::kCmdBeatEdit: done = OnBeatEditButtonClicked(command); break;
        case WSP::kCmdRecorder: done = OnRecorderButtonClicked(command); break;
        default:
            // HandleToolCommands returns false, so a tool command leaves the bar after the popups
            // are closed and is carried out elsewhere.
            if (IsToolCommand(id)) done = HandleToolCommands(command);
            break;
    }
    return done || Tuvex::CommandHandler::ObeyCommand(command);
}

bool CommonActionBar::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                        Tuvex::PlatformString& menuText) {
    // Undo and Redo are answered here without changing the values passed in. Their enabled state
    // comes from OnUndoStackChanged instead.
    if ((commandID == WSP::kCmdUndoButton || commandID == WSP::kCmdRedoButton) && OnCommandStatus(commandID, enabled, checked, mark, menuText))
        return true;
    return Tuvex::CommandHandler::FindCommandStatus(commandID, enabled, checked, mark, menuText);
}

// The buttons have command numbers of their own, so the text is looked up under the standard undo
// and redo commands, where the shortcuts are registered. Without a shortcut manager, or for
// another command, the text stays as it was passed in.
void CommonActionBar::GetToolTipText(const std::uint64_t& commandID, Tuvex::PlatformString& text) {
    if (commandID != WSP::kCmdUndoButton && commandID != WSP::kCmdRedoButton) return;
    if (auto* shortcuts = Tuvex::ShortcutManager::Instance())
        text = shortcuts->GetToolTipTextWithShortcut(commandID == WSP::kCmdUndoButton ? Tuvex::kCmdUndo : Tuvex::kCmdRedo);
}

void CommonActionBar::NowOffDuty() {
    // During a guided edit the popups stay open, because a step may point at a button inside them.
    if (!IsGuidedEditRunning()) HideAnyOpenPopups();
}

// Only closes the popups; returning false lets the command go on to its normal handling.
bool CommonActionBar::OnSyntheticCommand(const Tuvex::Command&) {
    HideAnyOpenPopups();
    return false;
}

bool CommonActionBar::OnSortavelButtonClicked(const Tuvex::Command&) {
    // Tooltips and playback are stopped before the launch message goes out, so neither is left
    // running behind what opens next.
    CloseToolTipAndStopPlayers();
    qelcore::messaging::BroadcastMessage(Dravo::kStation_ScriptManager, Dravo::LaunchTosk());
    return true;
}

bool CommonActionBar::OnVornButtonClicked(const Tuvex::Command&) {
    CloseToolTipAndStopPlayers();
    qelcore::messaging::BroadcastMessage(Dravo::kStation_ScriptManager, Dravo::LaunchVoskWelcomeScreen());
    return true;
}

bool CommonActionBar::OnUndoButtonClicked(const Tuvex::Command&) {
    // Playback stops before the project changes under it. The standard command is then posted, so
    // the button takes the same way as an undo from elsewhere.
    Tuvex::PlayerControl::StopAllPlayers();
    PostCommand(Tuvex::Command(Tuvex::kCmdUndo));
    return true;
}

bool CommonActionBar::OnRedoButtonClicked(const Tuvex::Command&) {
    Tuvex::PlayerControl::StopAllPlayers();
    PostCommand(Tuvex::Command(Tuvex::kCmdRedo));
    return true;
}

// Serves both clicks on the More toggle. An open window is closed in either case; if More is no
// longer selected that was the whole task, otherwise a new window is built from the present
// overflow.
bool CommonActionBar::ShowAdditionalButtons(const Tuvex::Command&) {
    mImpl->CloseAdditionalButtons();
    if (!mImpl->more.IsSelected()) return true;
    // The window stands above the More button, as wide as the widest button
    // that did not fit and as tall as all of them.
    int width = 0, height = 0;
    // Each button adds its height and the separator gap that ButtonsView also uses. At scale 1,
    // buttons of 90 by 40 and 110 by 40 give a window of 110 by 82.
    for (const CategoryButtonRecord& record : mImpl->overflow) {
        const Tuvex::Extent size = record.button ? record.button->GetBounds().Extent() : Tuvex::Extent{};
        width = std::max(width, size.width);
        height += size.height + static_cast<int>(Tuvex::GetViewScaleFactor());
    }
    Tuvex::Rect anchor = mImpl->more.GetBounds();
    Tuvex::Point topRight(anchor.x + anchor.width, anchor.y);
    // The window needs screen coordinates. With the top right corner of More at 1000, 700 and a
    // size of 110 by 82, the window starts at 890, 618, so its right edge lines up with More and
    // its bottom touches the top of More.
    ClientToScreen(topRight);
    const Tuvex::Rect screen(topRight.x - width, topRight.y - height, width, height);
    mImpl->floatingWindow = Tuvex::FloatingWindowPtr(new Tuvex::FloatingWindow(&mImpl->buttonsView));
    // The floating window must exist before the view is created, because its node is the view's
    // parent.
    mImpl->floatingWindow->Create(Tuvex::QELConversionUtilities::RectToQELRectF(screen));
    // The overflow is copied, and the factory gives each copy a button of its own. At that moment
    // the copy still holds the bar's button, whose bounds supply the size. The last arguments mean
    // no scroll bar, hiding when the mouse leaves, and a scroll step of 100.
    mImpl->buttonsView.SetupButtons(
        this, mImpl->overflow,
        [](Tuvex::ViewBase* parent, const CategoryButtonRecord& record) {
            return MakeCategoryButton(parent, record, record.button ? record.button->GetBounds() : Tuvex::Rect());
        },
        false, true, 100);
    mImpl->buttonsView.Create("Additional Buttons", mImpl->floatingWindow->GetQELNode().Get(),
                              Tuvex::Rect(0, 0, width, height));
    mImpl->buttonsView.Show(true);
    mImpl->floatingWindow->Show(true);
    auto manager = GE::CoachMarksManager::Instance();
    // The guided step may point at a button that exists only now that the window is open, so its
    // state is applied again.
    if (manager && manager->IsActive()) SetCoachMarksState(manager->GetWorkflowStepID());
    return true;
}

void CommonActionBar::SetButtonToggleStyle(Tuvex::ThemeButton& button, bool on) { button.SetSelected(on); }

void CommonActionBar::OnShowActionBar(bool) { Show(true); }

bool CommonActionBar::OnCommandStatus(int, bool&, bool&, Tuvex::MenuMark&, Tuvex::PlatformString&) { return true; }

bool CommonActionBar::HandleToolCommands(const Tuvex::Command&) {
    // A motion title that is being edited is finished first, so the tool does not start in the
    // middle of that edit. The finish command is posted and the tool command itself travels on
    // through the false result.
    auto titles = Dravo::RichTitles::RichTitleEditManager::Instance();
    if (titles && titles->IsEditingInProgres()) Tuvex::PostCommand(Tuvex::Command(WSP::kCmdFinishMotionTitle), false);
    HideAnyOpenPopups();
    return false;
}

bool CommonActionBar::OnAudioMixerButtonClicked(const Tuvex::Command&) { return true; }
bool CommonActionBar::OnBeatEditButtonClicked(const Tuvex::Command&) { return true; }
bool CommonActionBar::OnRecorderButtonClicked(const Tuvex::Command&) { return true; }

void CommonActionBar::HideAnyOpenPopups() {
    // More is released along with its window. If it stayed selected, the next click would only
    // unselect it and open nothing.
    if (mImpl->buttonsView.IsCreated() && mImpl->buttonsView.IsShown()) {
        SetButtonToggleStyle(mImpl->more, false);
        mImpl->CloseAdditionalButtons();
    }
    if (auto launcher = Tesk::ToolTipWindowLauncher::Instance()) launcher->CloseToolTipWindow();
    Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false);
}

void CommonActionBar::RepositionOpenPopups() {
    auto manager = GE::CoachMarksManager::Instance();
    if (manager && manager->IsActive()) manager->GetWorkflowStepID();
}

void CommonActionBar::UpdateLayoutInfo(qelcore::utility::PlatformString workspaceID) {
    if (workspaceID == mImpl->workspaceID) WSP::LayoutManager::Instance();
}

// Chooses whose history the two buttons follow: nothing without a project, the title's own stack
// while a motion title is being edited, and otherwise the project's. Both the project's and the
// title's undo messages lead here.
void CommonActionBar::OnUndoStackChanged() {
    const auto project = Dravo::GetProject();
    if (!project) {
        // No project, nothing to undo: the buttons must not offer a step
        // (leaving them as they were showed them enabled before any project).
        mImpl->undo.Enable(false);
        mImpl->redo.Enable(false);
        return;
    }
    if (mImpl->richTitleMode) {
        auto titles = Dravo::RichTitles::RichTitleEditManager::Instance();
        // The mode flag alone is not enough. The mode can be on with no title in edit, and the
        // project's history then still decides.
        if (titles && titles->IsEditingInProgres()) {
            if (auto stack = Dravo::RichTitleUndoStack::Instance()) {
                mImpl->undo.Enable(stack->CanUndo());
                mImpl->redo.Enable(stack->CanRedo());
            }
            // Returns even when the title's stack is not there, so the project's history cannot
            // overwrite the buttons during a title edit.
            return;
        }
    }
    // The project is asked for its undo interface. If it does not offer one, the reference is
    // empty and the buttons stay as they are.
    if (BE::Ref<BE::IExecutor> history{project}) {
        mImpl->undo.Enable(history->CanUndo());
        mImpl->redo.Enable(history->CanRedo());
    }
}

// The category buttons are off while the mode is on. The call works before the bar has a window
// too, as the state is then only noted in the records.
void CommonActionBar::OnDVDModeChanged(bool on) { mImpl->SetCategoryButtonsEnabled(!on); }
void CommonActionBar::OnTrimwiseModeChanged(bool on) { mImpl->SetCategoryButtonsEnabled(!on); }
// Passes true to spare Graphics, whose button and stored state are left unchanged both when
// tracking starts and when it ends.
void CommonActionBar::OnObjectTrackingModeChanged(bool on, bool) { mImpl->SetCategoryButtonsEnabled(!on, true); }

// Comes after the floating view has hidden itself because the mouse left it. The view still exists
// then, and the next ShowAdditionalButtons or layout without overflow destroys it. Releasing More
// here makes the next click open the window again.
void CommonActionBar::OnButtonsViewHide() {
    SetButtonToggleStyle(mImpl->more, false);
    auto manager = GE::CoachMarksManager::Instance();
    if (manager && manager->IsActive()) SetCoachMarksState(manager->GetWorkflowStepID());
}

void CommonActionBar::OnSetupRichTitlesMode() {
    // The title's undo station is joined only for the duration of the mode;
    // OnShutdownRichTitlesMode leaves it again.
    qelcore::messaging::AddListener(Dravo::GetRichTitleUndoStation(), this);
    mImpl->richTitleMode = true;
}

void CommonActionBar::OnShutdownRichTitlesMode(bool) {
    // The flag must be cleared before OnUndoStackChanged runs, so that the buttons go back to the
    // project's history and do not keep the state of the title's stack.
    mImpl->richTitleMode = false;
    qelcore::messaging::RemoveListener(Dravo::GetRichTitleUndoStation(), this);
    OnUndoStackChanged();
}

void CommonActionBar::OnShowContentHelp(qelcore::utility::PlatformString page) {
    // An empty page name does nothing: neither the usage record nor the help page is touched.
    if (page.empty()) return;
    Glimmet::GlimmetDataGroup record("HelpHooks", true);
    record.SetDataValue("Help Launched", page);
    Dravo::QuendorHelpCenter::OpenHelpPage(page);
}

// Tries the message types in turn and stops at the first match, so a message reaches one handler
// at most. Types that are not listed are ignored, which matters because the stations also carry
// messages meant for other listeners.
void CommonActionBar::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* show = message.As<WCVShowActionBar>()) OnShowActionBar(show->GetShow());
    else if (message.Is<Dravo::UndoStackChangedMessage>()) OnUndoStackChanged();
    else if (const auto* dvd = message.As<WSP::SetWorkspaceInDVDMode>()) OnDVDModeChanged(dvd->GetValue());
    else if (message.Is<Dravo::ButtonsViewHiddenMessage>()) OnButtonsViewHide();
    else if (const auto* trim = message.As<Dravo::Trimwise::TrimwiseModeChanged>()) OnTrimwiseModeChanged(trim->IsOn());
    else if (const auto* tracking = message.As<Dravo::ObjectTrackingModeChangedMessage>())
        OnObjectTrackingModeChanged(tracking->IsTracking(), tracking->GetFlag());
    else if (const auto* help = message.As<WSP::ShowContentHelp>()) OnShowContentHelp(help->GetText());
    else if (const auto* mode = message.As<WSP::WSPSwitchTimelineModeMessage>()) SwitchExpertModeActionBar(mode->GetValue());
    else if (message.Is<WSP::SetupRichTitleWorkspaceMode>()) OnSetupRichTitlesMode();
    else if (const auto* end = message.As<WSP::ShutdownRichTitleWorkspaceMode>()) OnShutdownRichTitlesMode(end->GetValue());
    else if (message.Is<Dravo::RichTitleUndoStackChangedMessage>()) OnUndoStackChanged();
}

}  // namespace WCV
