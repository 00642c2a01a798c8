#pragma once
// The title being edited, drawn as the monitor and the export draw it
// (Tesk::DrawTitleArt) over a chequer where its background lets the picture
// below show; a freeze-frame background is named in place of the frame.
// A click on it is the user taking the title in hand (onClick).
#include <functional>

#include "BE/IVideoClip.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/SubView.h"

namespace TitlerBay {

class TitleCanvas : public Tuvex::SubView {
public:
    void SetTitle(BE::Ref<BE::ITitleText> title);
    const BE::Ref<BE::ITitleText>& GetTitle() const { return mTitle; }
    void SetOnClick(std::function<void()> onClick) { mOnClick = std::move(onClick); }

protected:
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonDoubleClickSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;

private:
    Tuvex::Rect Frame() const;
    void Render();

    BE::Ref<BE::ITitleText> mTitle;
    Tuvex::Bitmap mArt;
    std::function<void()> mOnClick;
};

}  // namespace TitlerBay
