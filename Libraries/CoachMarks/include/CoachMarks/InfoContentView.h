#pragma once
// The body of the information window: the text view, the progress dots, the
// Back and Next buttons (Next turns into Done at the last step) and the red
// error band above them. Its buttons post the step messages on "ge.manager".
#include <cstdint>
#include <memory>

#include "CoachMarks/InfoTextView.h"
#include "CoachMarks/StepDots.h"
#include "Tuvex/Font.h"
#include "Tuvex/SubView.h"
#include "Tuvex/ThemeButton.h"

namespace GE {

class InfoContentView : public Tuvex::SubView {
public:
    static constexpr int kNextCommand = 3004;
    static constexpr int kBackCommand = 3005;

    InfoContentView();
    ~InfoContentView() override;

    void SetDescriptionText(const Tuvex::PlatformString& text);
    void SetBitmap(const Tuvex::Bitmap& bitmap);
    void SetProgressRange(std::int32_t first, std::int32_t last);
    void SetCurrrentStepNumber(std::int32_t step);
    void SetNextButtonState(bool enable, bool force);
    void SetBackButtonState(bool enable);
    void SetHyperLink(const Tuvex::PlatformString& text, const Tuvex::PlatformString& target);
    void SetErrorState(bool on, const Tuvex::PlatformString& text);
    bool IsValidNextMove() const { return mCurrentStep <= mHighestStep; }

    Tuvex::ThemeButton& GetNextButton() { return mNextButton; }
    Tuvex::ThemeButton& GetBackButton() { return mBackButton; }
    StepDots& GetProgressBar() { return mProgressBar; }
    InfoTextView& GetTextView() { return mTextView; }
    const Tuvex::PlatformString& GetErrorText() const { return mErrorText; }
    // The error band's rectangle (empty without an error text).
    Tuvex::Rect GetErrorBandRect() const;

    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           Tuvex::PlatformString& menuText) override;
    bool ObeyCommand(const Tuvex::Command& command) override;
    RefreshState_t RefreshState() const override { return mRefreshState; }
    RefreshState_t SetRefreshState(RefreshState_t state) override;

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;
    Tuvex::DC* GetOffscreenSelf() override { return mOffscreen.get(); }

private:
    void Layout();
    int ErrorTextHeight() const;
    void MakeOffscreen(const Tuvex::Extent& size);

    StepDots mProgressBar;
    Tuvex::ThemeButton mNextButton;
    Tuvex::ThemeButton mBackButton;
    Tuvex::Font mErrorFont;
    Tuvex::Font mHeadingFont;
    InfoTextView mTextView;
    std::int32_t mCurrentStep = -1;
    std::int32_t mHighestStep = -1;
    std::int32_t mLastStep = -1;
    Tuvex::PlatformString mErrorText;
    Tuvex::Bitmap mErrorIcon;
    std::unique_ptr<Tuvex::DC> mOffscreen;
    RefreshState_t mRefreshState = 0;
};

}  // namespace GE
