#pragma once
// The titler's properties panel of the text tool: text, animation and style
// settings of the title being edited. The titler is outside this system;
// this window keeps what it was given and records what it is asked
// ("TitlePropertiesPanel::…" in Dravo/Testing/CallLog.h). Its wanted height
// goes out as TitlerRightPanelHeightChanged on Dravo::kStation_TitlerRightPanel.
// The user types the title's text in its field (Enter gives it to the title)
// and clicks a style's button: each goes out on Dravo::kStation_TitleActivation
// (TitlerTextAndStylePropertyChangedMessage with the text,
// TitlerStyleClickedMessage with the style's name) for the titler to apply.
#include <cstdint>
#include <memory>
#include <vector>

#include "BE/IAction.h"
#include "Tuvex/Command.h"
#include "Tuvex/EditControl.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"

namespace Tesk {

// The panel's own commands: style n of its list is kCommand_TitleStyle + n.
inline constexpr Tuvex::CommandID kCommand_TitleStyle = Tuvex::MakeCommandID("TPs0");
// The names of its controls, for the views that point at them.
inline constexpr char kControl_TitleText[] = "TitleText";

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

    // Re-reads the text of the title being edited (Dravo::ToolBECommonInfo).
    void UpdateText();
    // The text in the field now.
    qelcore::utility::PlatformString GetFieldText() const;
    // Gives the field's text to the title, as Enter in the field does.
    void CommitText();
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
};

}  // namespace Tesk
