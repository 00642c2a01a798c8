#pragma once
// The titler's properties panel of the text tool: text, animation and style
// settings of the title being edited. The titler is outside this system;
// this window keeps what it was given and records what it is asked
// ("TitlePropertiesPanel::…" in Dravo/Testing/CallLog.h). Its wanted height
// goes out as TitlerRightPanelHeightChanged on Dravo::kStation_TitlerRightPanel.
#include <cstdint>
#include <vector>

#include "BE/IAction.h"
#include "Tuvex/WindowImpl.h"

namespace Tesk {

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

    // Re-reads the text of the title being edited.
    void UpdateText();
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

protected:
    void PaintSelf(Tuvex::DC& dc) override;

private:
    qelcore::utility::PlatformString mTitle;
    TitlePanelMode mMode;
    bool mShowAnimations;
    std::vector<qelcore::utility::PlatformString> mAnimations;
    bool mShowStyles;
    std::vector<qelcore::utility::PlatformString> mStyles;
    BE::Ref<BE::IUndoStack> mUndoStack;
    std::int32_t mUpdates = 0;
    std::vector<std::uint32_t> mSteps;
};

}  // namespace Tesk
