#pragma once
// A title over the picture of the clips below it: the title's art (its
// background and its text, Tesk::DrawTitleArt) blended over what the
// picture holds, where the background lets it show. The art of the last few
// titles at rest is kept at the frame's size, so a title costs one drawing,
// not one a frame; a title on its way in (its animation) is drawn anew.
#include <cstdint>
#include <vector>

#include "BE/IVideoClip.h"
#include "Recipebox/SyntheticMedia.h"
#include "Tesk/TitleArt.h"

namespace Recipebox {

class TitleOver {
public:
    // Draws the title over out (its width and height as they are) as it
    // shows seconds into the title, where its clip's Motion puts it.
    void Draw(const BE::Ref<BE::ITitleText>& title, Picture& out, double seconds, Tesk::TitleFrame frame = {});

private:
    struct Art {
        BE::Ref<BE::ITitleText> title;  // held, so its address stays its own
        int width = 0;
        int height = 0;
        Tesk::TitleFrame frame;
        int stride = 0;
        std::vector<std::uint8_t> pixels;  // premultiplied ARGB, rows top-down
    };
    const Art* ArtFor(const BE::Ref<BE::ITitleText>& title, int width, int height, double seconds,
                      Tesk::TitleFrame frame);

    std::vector<Art> mArts;  // most recently drawn last
    Art mMoving;             // a title on its way in
};

}  // namespace Recipebox
