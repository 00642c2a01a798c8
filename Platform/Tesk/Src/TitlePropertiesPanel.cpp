/*
 * Shows a title's text, font, size, weight, colour, animation and style buttons, and broadcasts
 * the user's changes instead of writing them to the title. Changes go out on
 * kStation_TitleActivation; the title's present values come from ToolBECommonInfo, read at
 * creation and again in UpdateText. mFormat holds the format last read or sent, and
 * mPickedAnimation an animation chosen but not yet applied. Buttons reach the panel through
 * ObeyCommand, while the Bold box reports through the panel's private station to OnMessage.
 */
#include "Tesk/TitlePropertiesPanel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Dravo/RichTitleTemplates.h"
#include "Dravo/Stations.h"
#include "Dravo/Testing/CallLog.h"
#include "Dravo/ToolBEMessages.h"
#include "Tesk/TitlerMessages.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Keys.h"
#include "Tuvex/PopupMenu.h"
#include "Tuvex/Scale.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace Tesk {

namespace {
int PanelScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
// These lengths are worked out once at program start, so a later change of the view scale doesn't
// reach them.
const int kPanelMargin = PanelScaled(8);
const int kFieldHeight = PanelScaled(24);
const int kStyleWidth = PanelScaled(72);
const int kStyleHeight = PanelScaled(26);
const int kSettingGap = PanelScaled(4);
const int kApplyWidth = PanelScaled(64);
constexpr std::int32_t kBoldID = 1;

// In this and the two lists below, a menu item's ID is the entry's index plus one, so entries can
// be added or moved without touching the choosers.
constexpr const char16_t* kFonts[] = {u"Arial", u"DejaVu Sans", u"DejaVu Serif", u"DejaVu Sans Mono",
                                      u"Times New Roman", u"Courier New"};
constexpr std::int32_t kSizes[] = {8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 48, 60};
constexpr TitleColor kColors[] = {
    {u"White", 0xFFFFFFFFu},  {u"Black", 0xFF000000u}, {u"Yellow", 0xFFFFE14Du}, {u"Gold", 0xFFFFC83Cu},
    {u"Red", 0xFFE53935u},    {u"Orange", 0xFFFB8C00u}, {u"Green", 0xFF43A047u}, {u"Blue", 0xFF1E88E5u},
    {u"Purple", 0xFF8E24AAu},
};

int LineHeight() {
    return static_cast<int>(Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.app.normal")).FontHeight()) + 4;
}

// A colour's name, or its hexadecimal value when it has none.
qelcore::utility::PlatformString ColorName(std::uint32_t argb) {
    // The alpha counts in the comparison but is left out of the hexadecimal text: 0x80FFFFFF isn't
    // "White" and shows as "#FFFFFF".
    for (const TitleColor& color : kColors)
        if (color.argb == argb) return color.name;
    char hex[12];
    std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(argb & 0xFFFFFFu));
    return qelcore::utility::UTF8to16(hex);
}
}  // namespace

std::span<const char16_t* const> TitleFonts() { return kFonts; }
std::span<const std::int32_t> TitleSizes() { return kSizes; }
std::span<const TitleColor> TitleColors() { return kColors; }

// The title's text: Enter hands it to the title; a line break has no place
// in a one-line title.
class TitlePropertiesPanel::TextField final : public Tuvex::EditControl {
public:
    explicit TextField(TitlePropertiesPanel& panel) : mPanel(panel) {}

protected:
    bool KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool repeat) override {
        if (virtualKey == Tuvex::VK::kReturn) {
            // Handled here, the key doesn't reach the edit control's own handling.
            mPanel.CommitText();
            return true;
        }
        return Tuvex::EditControl::KeyDownSelf(virtualKey, mods, repeat);
    }
    bool CharSelf(char16_t character) override {
        // The character comes separately from the key press, so it has to be swallowed here as
        // well.
        if (character == u'\r' || character == u'\n') return true;
        return Tuvex::EditControl::CharSelf(character);
    }
    // What was typed is the title's once the user goes elsewhere.
    void KillFocusSelf() override {
        Tuvex::EditControl::KillFocusSelf();
        // Enter followed by leaving the field doesn't send twice once the title has the text:
        // CommitText compares first.
        mPanel.CommitText();
    }

private:
    TitlePropertiesPanel& mPanel;
};

TitlePropertiesPanel::TitlePropertiesPanel(Tuvex::ViewBase* parent, const qelcore::utility::PlatformString& title,
                                           TitlePanelMode mode, bool showAnimations,
                                           std::vector<qelcore::utility::PlatformString> animations, bool showStyles,
                                           std::vector<qelcore::utility::PlatformString> styles,
                                           BE::Ref<BE::IUndoStack> undoStack)
    : Tuvex::WindowImpl(parent), mTitle(title), mMode(mode), mShowAnimations(showAnimations),
      mAnimations(std::move(animations)), mShowStyles(showStyles), mStyles(std::move(styles)),
      mUndoStack(std::move(undoStack)), mStation(qelcore::messaging::RegisterUniqueStation()) {
    // The station exists before any control does, because the Bold box is given it when it is
    // made. The controls themselves wait for FinishCreateSelf.
    mListener.Listen(mStation);
}

TitlePropertiesPanel::~TitlePropertiesPanel() {
    // The window goes first, while this class's DestroySelf can still be reached; listening ends
    // before the station is disposed of.
    if (IsCreated()) Destroy();
    mListener.StopListening(mStation);
    qelcore::messaging::DisposeStation(mStation);
}

// Creates the controls, fills them from the edited title and only then places them. The field and
// the Bold box must exist before ShowFormat, which returns at once without the field and skips a
// missing box.
void TitlePropertiesPanel::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    mField = std::make_unique<TextField>(*this);
    mField->Create(this, Tuvex::Rect(), 0, 0, 0, false, 0);
    mField->SetName(kControl_TitleText);
    mField->SetText(Dravo::ToolBECommonInfo::Instance()->GetEditedTitleText());
    mField->Show();
    const struct {
        Tuvex::TextButton& button;
        const char* name;
        Tuvex::CommandID command;
    } settings[] = {
        {mFontButton, kControl_TitleFont, kCommand_TitleFont},
        {mSizeButton, kControl_TitleSize, kCommand_TitleSize},
        {mColorButton, kControl_TitleColor, kCommand_TitleColor},
        {mAnimationButton, kControl_TitleAnimation, kCommand_TitleAnimation},
        {mApplyButton, kControl_TitleApply, kCommand_TitleApplyAnimation},
    };
    for (const auto& setting : settings) {
        setting.button.Create(this, Tuvex::Rect(), u"", setting.command);
        setting.button.SetName(setting.name);
        // The animation button and Apply are created in any case, so layout and ShowFormat can use
        // them, but they show only if asked for and there is something to pick.
        setting.button.Show(setting.command != kCommand_TitleAnimation && setting.command != kCommand_TitleApplyAnimation
                                ? true
                                : mShowAnimations && !mAnimations.empty());
    }
    mApplyButton.SetText(u"Apply");
    mBold = std::make_unique<Tuvex::CheckBoxControl>(this, kBoldID, mStation);
    mBold->Create(this, Tuvex::Rect());
    mBold->SetName(kControl_TitleBold);
    mBold->SetTitle(u"Bold");
    mBold->Show();
    mFormat = Dravo::ToolBECommonInfo::Instance()->GetEditedTitleFormat();
    ShowFormat();
    if (mShowStyles) {
        for (std::size_t i = 0; i < mStyles.size(); ++i) {
            auto button = std::make_unique<Tuvex::TextButton>();
            // The index travels in the command ID: the third style sends kCommand_TitleStyle + 2,
            // and ObeyCommand subtracts the base to find mStyles[2]. The buttons must therefore
            // stay in the order of mStyles.
            button->Create(this, Tuvex::Rect(), mStyles[i], kCommand_TitleStyle + Tuvex::CommandID(i));
            button->SetName(qelcore::utility::UTF16to8(mStyles[i]));
            button->Show();
            mStyleButtons.push_back(std::move(button));
        }
    }
    Layout();
    // The panel covers its tool's window: it shows with it.
    Show(true);
}

// Takes down the child windows before their objects. Once mField is null, Layout, ShowFormat and
// CommitText do nothing, so late calls to them are harmless.
void TitlePropertiesPanel::DestroySelf() {
    for (auto& button : mStyleButtons)
        if (button->IsCreated()) button->Destroy();
    mStyleButtons.clear();
    for (Tuvex::ViewBase* child : std::initializer_list<Tuvex::ViewBase*>{
             &mFontButton, &mSizeButton, &mColorButton, &mAnimationButton, &mApplyButton, mBold.get()})
        if (child && child->IsCreated()) child->Destroy();
    mBold.reset();
    if (mField && mField->IsCreated()) mField->Destroy();
    mField.reset();
}

void TitlePropertiesPanel::SetSizeSelf(int, int) { Layout(); }

// Stacks the rows from the top down, y being the top of the next one. A size may be set before the
// controls exist, hence the early return. Widths are held to at least 1 in a very narrow panel.
void TitlePropertiesPanel::Layout() {
    if (!mField) return;
    const Tuvex::Rect client = ClientRect();
    const int left = client.x + kPanelMargin;
    const int width = std::max(1, client.width - 2 * kPanelMargin);
    // The right-hand control takes what is left, so an odd pixel isn't lost: a width of 201 with a
    // gap of 4 gives 98 and 99.
    const int half = std::max(1, (width - kSettingGap) / 2);
    int y = client.y + 6 + LineHeight();
    mField->SetBounds({left, y, width, kFieldHeight});
    y += kFieldHeight + kPanelMargin;
    int x = left;
    for (auto& button : mStyleButtons) {
        // Wraps when the next button would pass the right edge. At scale 1 and a width of 200 the
        // third would end at 224, so two fit in a row. The test for x > left keeps a button wider
        // than the panel from leaving an empty row.
        if (x > left && x + kStyleWidth > left + width) {
            x = left;
            y += kStyleHeight + PanelScaled(4);
        }
        button->SetBounds({x, y, kStyleWidth, kStyleHeight});
        x += kStyleWidth + PanelScaled(4);
    }
    // The loop leaves y at the top of the last row of styles, so that row's height is still to be
    // added; without styles no room is taken.
    if (!mStyleButtons.empty()) y += kStyleHeight + kPanelMargin;
    // The text's setting: font and size, then weight and colour.
    mFontButton.SetBounds({left, y, half, kFieldHeight});
    mSizeButton.SetBounds({left + half + kSettingGap, y, width - half - kSettingGap, kFieldHeight});
    y += kFieldHeight + kSettingGap;
    if (mBold) mBold->SetBounds({left, y, half, kFieldHeight});
    mColorButton.SetBounds({left + half + kSettingGap, y, width - half - kSettingGap, kFieldHeight});
    y += kFieldHeight + kPanelMargin;
    const int listWidth = std::max(1, width - kApplyWidth - kSettingGap);
    mAnimationButton.SetBounds({left, y, listWidth, kFieldHeight});
    mApplyButton.SetBounds({left + listWidth + kSettingGap, y, kApplyWidth, kFieldHeight});
}

// Writes mFormat onto the controls and sends nothing itself.
void TitlePropertiesPanel::ShowFormat() {
    if (!mField) return;
    mFontButton.SetText(u"Font: " + (mFormat.font.empty() ? qelcore::utility::PlatformString(u"(default)") : mFormat.font));
    mSizeButton.SetText(u"Size: " + qelcore::utility::UTF8to16(std::to_string(mFormat.size)));
    mColorButton.SetText(u"Color: " + ColorName(mFormat.color));
    if (mBold) mBold->SetCheck(mFormat.bold);
    // An animation waiting for Apply is shown in place of the title's own, and Apply is enabled
    // only while the two differ.
    const qelcore::utility::PlatformString& shown = mPickedAnimation.empty() ? mFormat.animation : mPickedAnimation;
    mAnimationButton.SetText(u"Animation: " + (shown.empty() ? qelcore::utility::PlatformString(u"None") : shown));
    mApplyButton.Enable(!mPickedAnimation.empty() && mPickedAnimation != mFormat.animation);
}

// The one way a format change leaves the panel. An equal format is dropped, so picking the present
// value again sends nothing. mFormat is set before the controls and the broadcast, so a Bold
// message caused by ShowFormat would find nothing changed and end here.
void TitlePropertiesPanel::ChangeFormat(const Dravo::TitleTextFormat& format) {
    if (format == mFormat) return;
    mFormat = format;
    ShowFormat();
    qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleActivation, TitlerTextFormatChangedMessage(format));
}

// Opens the menu at the button's lower left corner, turned into screen coordinates, and returns
// the picked item's ID.
int TitlePropertiesPanel::PickFrom(Tuvex::TextButton& button, const qelui::utility::OS_MenuPtr& menu) {
    Tuvex::Point below(0, button.ClientRect().height);
    button.ClientToScreen(below);
    return Tuvex::TrackPopupMenu(menu, below, GetParentWindowOf());
}

void TitlePropertiesPanel::ChooseFont() {
    auto menu = qelui::utility::OS_Menu::Create();
    for (std::size_t i = 0; i < std::size(kFonts); ++i) menu->AppendItem(int(i) + 1, kFonts[i]);
    const int picked = PickFrom(mFontButton, menu);
    // An ID outside the list means that nothing was picked, and the format stays as it is.
    if (picked < 1 || picked > int(std::size(kFonts))) return;
    // The message carries a whole format, so the change starts from a copy of the present one to
    // keep the other settings.
    Dravo::TitleTextFormat format = mFormat;
    format.font = kFonts[picked - 1];
    ChangeFormat(format);
}

void TitlePropertiesPanel::ChooseSize() {
    auto menu = qelui::utility::OS_Menu::Create();
    for (std::size_t i = 0; i < std::size(kSizes); ++i)
        menu->AppendItem(int(i) + 1, qelcore::utility::UTF8to16(std::to_string(kSizes[i])));
    const int picked = PickFrom(mSizeButton, menu);
    if (picked < 1 || picked > int(std::size(kSizes))) return;
    Dravo::TitleTextFormat format = mFormat;
    format.size = kSizes[picked - 1];
    ChangeFormat(format);
}

void TitlePropertiesPanel::ChooseColor() {
    auto menu = qelui::utility::OS_Menu::Create();
    for (std::size_t i = 0; i < std::size(kColors); ++i) menu->AppendItem(int(i) + 1, kColors[i].name);
    const int picked = PickFrom(mColorButton, menu);
    if (picked < 1 || picked > int(std::size(kColors))) return;
    Dravo::TitleTextFormat format = mFormat;
    format.color = kColors[picked - 1].argb;
    ChangeFormat(format);
}

void TitlePropertiesPanel::ChooseAnimation() {
    auto menu = qelui::utility::OS_Menu::Create();
    for (std::size_t i = 0; i < mAnimations.size(); ++i) menu->AppendItem(int(i) + 1, mAnimations[i]);
    const int picked = PickFrom(mAnimationButton, menu);
    // The list is the one given to the constructor, so its length is checked at run time.
    if (picked < 1 || picked > int(mAnimations.size())) return;
    // Picked only: Apply gives it to the title.
    mPickedAnimation = mAnimations[std::size_t(picked - 1)];
    ShowFormat();
}

void TitlePropertiesPanel::OnMessage(const qelcore::messaging::Message& message) {
    const auto* ticked = message.As<Tuvex::CheckBoxControlChangedMessage>();
    // Messages of another kind and other boxes' IDs are passed over.
    if (!ticked || ticked->id != kBoldID) return;
    Dravo::TitleTextFormat format = mFormat;
    format.bold = ticked->state;
    ChangeFormat(format);
}

// Reads the title again after it changed elsewhere or another was chosen. The field's text is
// replaced, so typing that wasn't committed is lost.
void TitlePropertiesPanel::UpdateText() {
    Dravo::Testing::RecordCall("TitlePropertiesPanel::UpdateText()");
    ++mUpdates;
    if (mField) mField->SetText(Dravo::ToolBECommonInfo::Instance()->GetEditedTitleText());
    mFormat = Dravo::ToolBECommonInfo::Instance()->GetEditedTitleFormat();
    // A pick the title now has is no longer waiting; a different one is kept and goes on being
    // shown.
    if (mPickedAnimation == mFormat.animation) mPickedAnimation.clear();
    ShowFormat();
    if (IsCreated()) Invalidate();
}

qelcore::utility::PlatformString TitlePropertiesPanel::GetFieldText() const {
    return mField ? mField->GetText() : qelcore::utility::PlatformString();
}

void TitlePropertiesPanel::CommitText() {
    // Compared with the title's present text, not with what was last sent, so unchanged text
    // causes no broadcast.
    if (!mField || mField->GetText() == Dravo::ToolBECommonInfo::Instance()->GetEditedTitleText()) return;
    qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleActivation,
                                         Dravo::TitlerTextAndStylePropertyChangedMessage(mField->GetText()));
}

void TitlePropertiesPanel::FocusText() {
    if (!mField || !mField->IsCreated()) return;
    mField->SetFocus();
    // With everything selected, typing replaces the old text.
    mField->SelectAll();
}

bool TitlePropertiesPanel::ObeyCommand(const Tuvex::Command& command) {
    const Tuvex::CommandID id = command.GetID();
    switch (id) {
        case kCommand_TitleFont: ChooseFont(); return true;
        case kCommand_TitleSize: ChooseSize(); return true;
        case kCommand_TitleColor: ChooseColor(); return true;
        case kCommand_TitleAnimation: ChooseAnimation(); return true;
        case kCommand_TitleApplyAnimation:
            // The pick isn't cleared here: mFormat now equals it, which disables Apply, and
            // UpdateText drops it once the title reports that animation.
            if (!mPickedAnimation.empty()) {
                Dravo::TitleTextFormat format = mFormat;
                format.animation = mPickedAnimation;
                ChangeFormat(format);
            }
            return true;
        default: break;
    }
    // The lower bound is tested first, so the subtraction can't go below zero. With styles not
    // shown there are no buttons, and such an ID goes on to the base class.
    if (id >= kCommand_TitleStyle && std::size_t(id - kCommand_TitleStyle) < mStyleButtons.size()) {
        qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleActivation,
                                             Dravo::TitlerStyleClickedMessage(mStyles[std::size_t(id - kCommand_TitleStyle)]));
        return true;
    }
    return Tuvex::WindowImpl::ObeyCommand(command);
}

// Records the step and changes nothing on screen.
void TitlePropertiesPanel::SetCoachMarksState(std::uint32_t stepID) {
    Dravo::Testing::RecordCall("TitlePropertiesPanel::SetCoachMarksState(" + std::to_string(stepID) + ")");
    mSteps.push_back(stepID);
}

// Only tells the listeners of the right panel's station; the panel doesn't resize itself.
void TitlePropertiesPanel::AnnounceHeight(std::int32_t height) {
    qelcore::messaging::BroadcastMessage(Dravo::kStation_TitlerRightPanel, TitlerRightPanelHeightChanged(height));
}

void TitlePropertiesPanel::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, Tuvex::Color(245, 245, 245));
    const auto font = Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.app.normal"));
    // The offset of 6 and LineHeight() match the start of the field in Layout; changing one
    // without the other makes the heading and the field overlap or drift apart.
    dc.DrawString(font, Tuvex::Rect(client.x + 8, client.y + 6, client.width - 16, LineHeight()), mTitle,
                  Tuvex::Color(30, 30, 30));
}

}  // namespace Tesk
