#pragma once
// The titler's properties panel of the text tool: text, animation and style
// settings of the title being edited. The titler is outside this system;
// this window keeps what it was given and records what it is asked
// ("TitlePropertiesPanel::…" in Dravo/Testing/CallLog.h). Its wanted height
// goes out as TitlerRightPanelHeightChanged on Dravo::kStation_TitlerRightPanel.
// The user types the title's text in its field (Enter, or leaving the field,
// gives it to the title), clicks a style's button, sets the text's font,
// weight (Bold), size and colour from their lists, and picks an animation
// and Apply: each goes out on Dravo::kStation_TitleActivation
// (TitlerTextAndStylePropertyChangedMessage with the text,
// TitlerStyleClickedMessage with the style's name, TitlerTextFormatChangedMessage
// with the new setting) for the titler to apply.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "BE/IAction.h"
#include "Dravo/RichTitleTemplates.h"
#include "Tuvex/CheckBoxControl.h"
#include "Tuvex/Command.h"
#include "Tuvex/EditControl.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelui/utility/OS_Menu.h"

namespace Tesk {

// The panel's own commands: style n of its list is kCommand_TitleStyle + n;
// the others open the list of their setting, or apply the animation picked.
inline constexpr Tuvex::CommandID kCommand_TitleStyle = Tuvex::MakeCommandID("TPs0");
inline constexpr Tuvex::CommandID kCommand_TitleFont = Tuvex::MakeCommandID("TPfn");
inline constexpr Tuvex::CommandID kCommand_TitleSize = Tuvex::MakeCommandID("TPsz");
inline constexpr Tuvex::CommandID kCommand_TitleColor = Tuvex::MakeCommandID("TPcl");
inline constexpr Tuvex::CommandID kCommand_TitleAnimation = Tuvex::MakeCommandID("TPan");
inline constexpr Tuvex::CommandID kCommand_TitleApplyAnimation = Tuvex::MakeCommandID("TPap");
// The names of its controls, for the views that point at them.
inline constexpr char kControl_TitleText[] = "TitleText";
inline constexpr char kControl_TitleFont[] = "Font";
inline constexpr char kControl_TitleBold[] = "Bold";
inline constexpr char kControl_TitleSize[] = "Size";
inline constexpr char kControl_TitleColor[] = "Color";
inline constexpr char kControl_TitleAnimation[] = "Animation";
inline constexpr char kControl_TitleApply[] = "Apply";

// The lists the panel offers: font families (a family the system lacks is
// drawn in the one it stands in with), sizes (% of the frame's height) and
// named colours.
struct TitleColor {
    const char16_t* name;
    std::uint32_t argb;
};
std::span<const char16_t* const> TitleFonts();
std::span<const std::int32_t> TitleSizes();
std::span<const TitleColor> TitleColors();

enum TitlePanelMode : std::int32_t {
    kTitlePanelMode_None = 0,
    kTitlePanelMode_Text = 1,
};

class TitlePropertiesPanel : public Tuvex::WindowImpl {
public:
    TitlePropertiesPanel(Tuvex::ViewBase* parent, const qelcore::utility::PlatformString& title, TitlePanelMode mode,
                         bool showAnimations, std::vector<qelcore::utility::PlatformString> animations,
                         bool showStyles, std::vector<qelcore::utility::PlatformString> styles,
                         BE::Ref<BE::IUndoStack> undoStack);
    ~TitlePropertiesPanel() override;

    // Re-reads the text of the title being edited and how it is set
    // (Dravo::ToolBECommonInfo).
    void UpdateText();
    // The text in the field now.
    qelcore::utility::PlatformString GetFieldText() const;
    // Gives the field's text to the title, as Enter in the field does, when
    // it is not what the title shows.
    void CommitText();
    // The field takes the keyboard with its text selected, so typing
    // replaces it.
    void FocusText();
    // The setting shown (the title's, with the animation picked and not yet
    // applied as its animation).
    const Dravo::TitleTextFormat& GetFormat() const { return mFormat; }
    const qelcore::utility::PlatformString& GetPickedAnimation() const { return mPickedAnimation; }
    // Shows the guided-edit step.
    void SetCoachMarksState(std::uint32_t stepID);
    // Announces the height the panel wants (the titler lays out by it).
    void AnnounceHeight(std::int32_t height);

    const qelcore::utility::PlatformString& GetTitle() const { return mTitle; }
    TitlePanelMode GetMode() const { return mMode; }
    bool IsShowingAnimations() const { return mShowAnimations; }
    bool IsShowingStyles() const { return mShowStyles; }
    const std::vector<qelcore::utility::PlatformString>& GetAnimations() const { return mAnimations; }
    const std::vector<qelcore::utility::PlatformString>& GetStyles() const { return mStyles; }
    const BE::Ref<BE::IUndoStack>& GetUndoStack() const { return mUndoStack; }
    std::int32_t GetUpdateTextCount() const { return mUpdates; }
    const std::vector<std::uint32_t>& GetCoachMarksSteps() const { return mSteps; }

    bool ObeyCommand(const Tuvex::Command& command) override;

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;

private:
    class TextField;
    void Layout();
    // The title's setting changed here: the buttons show it, the titler hears it.
    void ChangeFormat(const Dravo::TitleTextFormat& format);
    void ShowFormat();
    // The list under the button, answered with the item picked (0: none).
    int PickFrom(Tuvex::TextButton& button, const qelui::utility::OS_MenuPtr& menu);
    void ChooseFont();
    void ChooseSize();
    void ChooseColor();
    void ChooseAnimation();
    void OnMessage(const qelcore::messaging::Message& message);

    qelcore::utility::PlatformString mTitle;
    TitlePanelMode mMode;
    bool mShowAnimations;
    std::vector<qelcore::utility::PlatformString> mAnimations;
    bool mShowStyles;
    std::vector<qelcore::utility::PlatformString> mStyles;
    BE::Ref<BE::IUndoStack> mUndoStack;
    std::int32_t mUpdates = 0;
    std::vector<std::uint32_t> mSteps;
    std::unique_ptr<TextField> mField;
    std::vector<std::unique_ptr<Tuvex::TextButton>> mStyleButtons;
    Dravo::TitleTextFormat mFormat;
    qelcore::utility::PlatformString mPickedAnimation;
    Tuvex::TextButton mFontButton;
    Tuvex::TextButton mSizeButton;
    Tuvex::TextButton mColorButton;
    Tuvex::TextButton mAnimationButton;
    Tuvex::TextButton mApplyButton;
    qelcore::utility::ImmutableString mStation;
    std::unique_ptr<Tuvex::CheckBoxControl> mBold;
    qelcore::messaging::ScopedListener mListener{[this](const qelcore::messaging::Message& m) { OnMessage(m); }};
};

}  // namespace Tesk
