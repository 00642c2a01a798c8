#pragma once
// A text style of the Titles & Text panel as the user picks it: a sample of
// the style's text colour on its background, its name under it; a click
// applies it.
#include <cstdint>
#include <functional>

#include "Tuvex/SubView.h"

namespace ClipOptionsBay {

class TitleStyleSwatch : public Tuvex::SubView {
public:
    using Clicked = std::function<void()>;
    void Create(Tuvex::ViewBase* parent, const Tuvex::PlatformString& name, std::uint32_t textColor,
                std::uint32_t background, Clicked clicked);
    using SubView::Create;

protected:
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    void CaptureLostSelf() override;

private:
    Tuvex::PlatformString mName;
    std::uint32_t mTextColor = 0;
    std::uint32_t mBackground = 0;
    Clicked mClicked;
    bool mPressed = false;
};

}  // namespace ClipOptionsBay
