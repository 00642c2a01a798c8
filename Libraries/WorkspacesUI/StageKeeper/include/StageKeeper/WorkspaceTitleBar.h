#pragma once
// The strip at the top of the content area: the workspace selector and the
// media and export buttons. Its height is the bar plus the band under it.
#include <cstdint>

#include "Tuvex/SubView.h"
#include "Tuvex/Types.h"

namespace WM {

class WorkspaceTitleBar : public Tuvex::SubView {
public:
    explicit WorkspaceTitleBar(Tuvex::Commander* commander);
    ~WorkspaceTitleBar() override;

    // Bar plus band, at the view scale.
    static std::int32_t GetTitleBarHeight();
    // The screen rectangle of a button by its command; zero-wide at the left
    // edge for a command without a button.
    Tuvex::Rect GetButtonScreenRect(std::uint32_t commandID) const;

    // Selector state.
    void ToggleWSButtons(bool quick);
    void SetNoviceMode(bool on);
    void SetGlimsaMode(bool on);
    void SetGlimsaButtonHidden(bool hidden);

    bool IsQuickToggled() const { return mQuickToggled; }
    bool IsExpertToggled() const { return mExpertToggled; }
    bool IsGlimsaToggled() const { return mGlimsaToggled; }
    bool IsNoviceMode() const { return mNoviceMode; }
    bool IsGlimsaButtonHidden() const { return mGlimsaButtonHidden; }

protected:
    void PaintSelf(Tuvex::DC& dc) override;

private:
    bool mQuickToggled = false;
    bool mExpertToggled = false;
    bool mGlimsaToggled = false;
    bool mNoviceMode = false;
    bool mGlimsaButtonHidden = false;
};

}  // namespace WM
