#pragma once
// The walks of the edits that bring their own media: their fixture starts
// an edit from its card in a category of the guided list (the clip-options
// fixture writes clips of the footage's pattern, imports them through the
// add-media child and drags them from Project Assets); it reads a movie's
// colour back.
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ClipOptionsWalk.h"
#include "DesktopEditor.h"
#include "DravoMedia/FileFrames.h"
#include "GuidedWalk.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "qelmediatypes/TickTime.h"

namespace startup_desktop_test {

class EffectWalk : public ClipOptionsWalk {
protected:
    // The edit from its card in a category (Video Adjustments unless told;
    // kLastCategory: the list's last), at its first step.
    static constexpr int kLastCategory = -1;
    void StartFromCard(const std::string& edit, const Tuvex::Rect& main, int card, int category = kVideoAdjustments) {
        const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
        ASSERT_TRUE(panel) << "the guided-edit list did not open";
        const bool clicked = category == kLastCategory ? ClickLastCategory(*panel) : ClickCategory(*panel, category);
        ASSERT_TRUE(clicked) << "the category's button took no click";
        Shot(edit, "list");
        ClickCard(*panel, card);
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
        Shot(edit, "first-step");
    }

    // How far from grey the movie's top left corner is at that time: the
    // largest spread between a pixel's channels, averaged. The demo's
    // footage is deep blue there.
    static std::optional<int> ColourAtTopLeft(const fs::path& movie, double seconds) {
        constexpr int kW = 320, kH = 180, kArea = 24;
        std::vector<std::uint8_t> rgb(std::size_t(kW) * kH * 3);
        if (!Dravo::Media::ReadFileFrameRGB(movie.string(), qelmediatypes::TickTime::FromSeconds(seconds), kW, kH,
                                            rgb.data(), kW * 3))
            return std::nullopt;
        long spread = 0;
        for (int y = 4; y < 4 + kArea; ++y)
            for (int x = 4; x < 4 + kArea; ++x) {
                const std::uint8_t* c = &rgb[(std::size_t(y) * kW + std::size_t(x)) * 3];
                spread += std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
            }
        return int(spread / (kArea * kArea));
    }
};

}  // namespace startup_desktop_test
