#pragma once
// The title being edited, drawn as the monitor and the export draw it
// (Tesk::DrawTitleArt) over the picture below it where its background lets
// that show; with no picture to show, over a chequer (and a freeze-frame
// background is named in place of its frame). A click on it is the user
// taking the title in hand (onClick).
#include <cstdint>
#include <functional>
#include <vector>

#include "BE/IVideoClip.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/SubView.h"

namespace TitlerBay {

class TitleCanvas : public Tuvex::SubView {
public:
    // The picture under the title at a size, as RGB rows (3 bytes a pixel,
    // top-down); anything but width x height pixels counts as none.
    using PictureBelow = std::function<std::vector<std::uint8_t>(int width, int height)>;

    void SetTitle(BE::Ref<BE::ITitleText> title, PictureBelow below = {});
    // Whether the picture below is drawn now (else the chequer).
    bool ShowsPictureBelow() const { return mShowsBelow; }
    // Where the frame is drawn in the canvas: 16:9, as large as fits, centred.
    Tuvex::Rect Frame() const;
    const BE::Ref<BE::ITitleText>& GetTitle() const { return mTitle; }
    void SetOnClick(std::function<void()> onClick) { mOnClick = std::move(onClick); }

protected:
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonDoubleClickSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;

private:
    void Render();

    BE::Ref<BE::ITitleText> mTitle;
    PictureBelow mBelow;
    bool mShowsBelow = false;
    Tuvex::Bitmap mArt;
    std::function<void()> mOnClick;
};

}  // namespace TitlerBay
