#pragma once
// The walks through clip options: the timeline's rows of clips and their
// edits found on the screen and a tile dragged from where the overlay's arrow
// points.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GuidedWalk.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test {

// The timeline's tracks are this far apart: 'Video 2' lies one above 'Video 1'.
constexpr int kTrackPitch = 40;

class ClipOptionsWalk : public GuidedWalk {
protected:
    // A clip's fill in the timeline: blue, as the timeline paints its clips.
    static bool IsClipFill(std::uint32_t pixel) {
        const int r = int(pixel >> 16 & 0xFF), g = int(pixel >> 8 & 0xFF), b = int(pixel & 0xFF);
        return b > r + 60 && b > g + 30;
    }

    // The rows of clips the timeline shows in the main window's lower half,
    // top-down: for each, a line through its clips, at their middle height.
    std::vector<int> ClipRows(const Tuvex::Rect& main) {
        const Tuvex::PixelBuffer screen = SettledScreen();
        std::vector<int> rows;
        int runTop = -1;
        for (int y = main.y + main.height / 2; y < main.y + main.height; ++y) {
            int longest = 0, run = 0;
            for (int x = main.x; x < main.x + main.width; ++x) {
                run = IsClipFill(screen.Raw(x, y)) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            const bool clips = longest >= 60;
            if (clips && runTop < 0) runTop = y;
            if (!clips && runTop >= 0) {
                if (y - runTop >= 16) rows.push_back((runTop + y) / 2);
                runTop = -1;
            }
        }
        return rows;
    }

    // The edits of a row of clips: where one clip's fill stops and the next
    // one's starts a few pixels on.
    std::vector<int> EditsAlong(const Tuvex::Rect& main, int y) {
        const Tuvex::PixelBuffer line = ReadScreen({main.x, y, main.width, 1});
        std::vector<int> edits;
        for (int x = 3; x + 3 < main.width; ++x)
            if (!IsClipFill(line.Raw(x, 0)) && IsClipFill(line.Raw(x - 3, 0)) && IsClipFill(line.Raw(x + 3, 0)))
                if (edits.empty() || main.x + x - edits.back() > 4) edits.push_back(main.x + x);
        return edits;
    }

    // Presses where the arrow points, moves on until the tile there starts
    // its drag (its pressed look goes), then carries the drag to the target
    // in steps and releases there. Moves made before the drag runs are the
    // tile's, not the drag's: hence the wait.
    std::optional<Tuvex::Point> DragFromTheArrowTo(Tuvex::Point to) {
        std::optional<Tuvex::Point> from;
        if (!PollUntil([&] { return (from = ArrowTarget(kPastTheTip)).has_value(); })) return std::nullopt;
        const auto look = [&] { return ReadScreen({from->x - 2, from->y, 1, 1}).Raw(0, 0); };
        const std::uint32_t idle = look();
        MoveTo(from->x, from->y);
        XTestFakeButtonEvent(mX, 1, True, CurrentTime);
        XSync(mX, False);
        if (!PollUntil([&] { return look() != idle; }, std::chrono::seconds(5))) return std::nullopt;
        for (int dx = 2; dx <= 10; dx += 2) {
            XTestFakeMotionEvent(mX, -1, from->x - dx, from->y, CurrentTime);
            XSync(mX, False);
        }
        if (!PollUntil([&] { return look() == idle; }, std::chrono::seconds(5))) return std::nullopt;
        const Tuvex::Point start{from->x - 10, from->y};
        constexpr int kSteps = 12;
        for (int i = 1; i <= kSteps; ++i) {
            XTestFakeMotionEvent(mX, -1, start.x + (to.x - start.x) * i / kSteps, start.y + (to.y - start.y) * i / kSteps,
                                 CurrentTime);
            XSync(mX, False);
        }
        XTestFakeButtonEvent(mX, 1, False, CurrentTime);
        XSync(mX, False);
        return from;
    }
};

}  // namespace startup_desktop_test
