#pragma once
// The panels' walks outside any guided edit: their fixture, which finds the
// action bar's strip, a panel's first tile, the storyboard's Add Music box
// and the editor's pictures on the screen, and drags as a hand does.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "GuidedWalk.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test {

class PanelWalk : public GuidedWalk {
protected:
    // The clip-options panel, by its window's title.
    static constexpr char kClipOptions[] = "Clip Options";

    // The bottom strip of the main window, where the action bar stands.
    static Tuvex::Rect ActionBarStrip(const Tuvex::Rect& main) {
        return {main.x, main.y + main.height - kBarStrip, main.width, kBarStrip};
    }
    static constexpr int kBarStrip = 60;

    // The middle of the first tile (a panel's item the user drags out) of
    // the window, in reading order: the tile's light fill inside its frame.
    std::optional<Tuvex::Point> FirstTile(Window window) {
        const Tuvex::Rect area = Placement(window);
        const Tuvex::PixelBuffer shot = SettledScreen();
        const auto is = [&](int x, int y, std::uint32_t rgb) { return (shot.Raw(x, y) & 0xFFFFFFu) == rgb; };
        for (int y = area.y + 1; y < area.y + area.height; ++y)
            for (int x = area.x + 1; x < area.x + area.width; ++x) {
                if (!is(x, y, kTileFill) || !is(x - 1, y, kTileFrame) || !is(x, y - 1, kTileFrame)) continue;
                int right = x, bottom = y;
                while (right + 1 < area.x + area.width && is(right + 1, y + 3, kTileFill)) ++right;
                while (bottom + 1 < area.y + area.height && is(x + 3, bottom + 1, kTileFill)) ++bottom;
                return Tuvex::Point((x + right) / 2, (y + bottom) / 2);
            }
        return std::nullopt;
    }
    static constexpr std::uint32_t kTileFill = 0xECF0F6;   // 236, 240, 246
    static constexpr std::uint32_t kTileFrame = 0x8C96A5;  // 140, 150, 165

    // A drag from one point to another as a hand makes it: each move waits
    // until the editor has read the one before (a tile starts its drag loop
    // at the first move past its threshold).
    void DragFromTo(Tuvex::Point from, Tuvex::Point to, const std::string& edit, const std::string& name) {
        MoveTo(from.x, from.y);
        XTestFakeButtonEvent(mX, 1, True, CurrentTime);
        for (int i = 1; i <= 10; ++i) {
            XTestFakeMotionEvent(mX, -1, from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10,
                                 CurrentTime);
            XSync(mX, False);
            EditorCaughtUp();
        }
        Shot(edit, name + "-over", false);
        XTestFakeButtonEvent(mX, 1, False, CurrentTime);
        XSync(mX, False);
        EditorCaughtUp();
    }

    // The storyboard's Add Music box: left of its folder button (found by
    // its picture), the first pixel of the box's grey frame along the
    // folder's row is the box's right side; its middle lies half a box in.
    std::optional<Tuvex::Point> AddMusicBox(const Tuvex::Rect& main) {
        const std::optional<Tuvex::Point> folder = WaitForPicture(CW_ADD_MUSIC_FOLDER_PICTURE, main);
        if (!folder) return std::nullopt;
        const Tuvex::PixelBuffer screen = SettledScreen();
        for (int x = folder->x - 12; x > folder->x - 80 && x > main.x; --x)
            if ((screen.Raw(x, folder->y) & 0xFFFFFFu) == kZoneFrame) return Tuvex::Point(x - 50, folder->y);
        return std::nullopt;
    }
    static constexpr std::uint32_t kZoneFrame = 0x969696;  // 150, 150, 150

    // The picture of the build's pictures where the area shows it, once it does.
    std::optional<Tuvex::Point> WaitForPicture(const char* path, const Tuvex::Rect& area) {
        const Tuvex::PixelBuffer picture = Tuvex::PixelBuffer::ReadPNG(path);
        std::optional<Tuvex::Point> at;
        PollUntil([&] { return (at = PictureOnScreen(picture, area)).has_value(); });
        return at;
    }
};

}  // namespace startup_desktop_test
