#pragma once
// Expert's timeline as the desktop shows it, read off the screen's pixels:
// its ruler (the row of labels and the first row of ticks) found from a point
// inside it, whether the labels all end in the same frames field, how far the
// playhead stands from time zero, and the header zoom slider's "-" and "+"
// ends found beside a point on the slider.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Tuvex/Color.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test {

// The playhead's line down the tracks and its head in the ruler: blue, apart
// from the clips' duller blue.
inline constexpr Tuvex::Color kPlayheadOnScreen{30, 144, 255};

class TimelineOnScreen {
public:
    // The ruler around a point inside it (right of the timeline's header),
    // across [left, right) of the screen; none when it is not found there.
    static std::optional<TimelineOnScreen> Find(const Tuvex::PixelBuffer& screen, Tuvex::Point inRuler, int left,
                                                int right) {
        TimelineOnScreen t;
        t.mRight = std::min(right, screen.Width());
        const int width = t.mRight - inRuler.x;
        const auto inkIn = [&](int y, int from) { return InkColumns(screen, y, from, t.mRight); };
        // The first row of ticks: lone dark columns on the ruler's grey.
        std::optional<int> tick;
        for (int y = std::max(inRuler.y - 40, 0); y < std::min(inRuler.y + 40, screen.Height()) && !tick; ++y) {
            const std::vector<int> xs = inkIn(y, inRuler.x);
            bool lone = xs.size() >= 3;
            for (std::size_t i = 1; i < xs.size() && lone; ++i) lone = xs[i] - xs[i - 1] > 2;
            if (lone) tick = y;
        }
        if (!tick) return std::nullopt;
        // The labels: the rows of text just above, each with more than a few
        // dark pixels but far from a whole line of them.
        const auto isLabelRow = [&](int y) {
            const std::size_t n = inkIn(y, inRuler.x).size();
            return n >= 20 && n * 10 <= std::size_t(width) * 6;
        };
        int y = *tick - 1;
        while (y > *tick - 12 && !isLabelRow(y)) --y;
        if (!isLabelRow(y)) return std::nullopt;
        t.mLabelBottom = y;
        while (y > 0 && isLabelRow(y - 1)) --y;
        t.mLabelTop = y;
        t.mTickRow = *tick;
        // Time zero's tick: the first dark column after the header's dark
        // and the ruler's grey.
        int x = std::max(left, 0);
        while (x < t.mRight && IsInk(screen.At(x, t.mTickRow))) ++x;
        while (x < t.mRight && !IsInk(screen.At(x, t.mTickRow))) ++x;
        if (x >= inRuler.x) return std::nullopt;
        t.mZeroX = x;
        return t;
    }

    // The part of the screen the reads below look at: the rows of the labels,
    // the ticks and, below, the tracks' top, from time zero's tick on. The
    // reads take a picture of just that area.
    Tuvex::Rect Area() const { return {mZeroX, mLabelTop, mRight - mZeroX, mTickRow + kIntoTheTracks + 1 - mLabelTop}; }

    // Whether every label shown whole ends in the frames field of the first
    // one (time zero's "00"): on a ruler stepping by whole seconds, that each
    // names whole seconds. False with fewer than three such labels.
    bool LabelsEndAlike(const Tuvex::PixelBuffer& area) const {
        const auto screen = [&](int x, int y) { return area.At(x - mZeroX, y - mLabelTop); };
        std::vector<std::pair<int, int>> labels;
        for (int x = mZeroX; x < mRight; ++x) {
            bool ink = false;
            for (int y = mLabelTop; y <= mLabelBottom && !ink; ++y) ink = IsInk(screen(x, y));
            if (!ink) continue;
            if (!labels.empty() && x - labels.back().second <= kLetterGap)
                labels.back().second = x;
            else
                labels.emplace_back(x, x);
        }
        // Marks of the zoom bar's thumbs are narrow; a label cut by the
        // ruler's end is not whole, nor one the playhead (the ruler's only
        // blue) stands over.
        const auto underPlayhead = [&](const std::pair<int, int>& l) {
            for (int x = std::max(l.first - 2, mZeroX); x <= l.second + 2 && x < mRight; ++x)
                for (int y = mLabelTop; y <= mLabelBottom; ++y)
                    if (const Tuvex::Color c = screen(x, y); c.blue > c.red + 60 && c.blue > c.green + 30) return true;
            return false;
        };
        std::erase_if(labels, [&](const auto& l) {
            return l.second - l.first < kLabelWidth || l.second >= mRight - 4 || underPlayhead(l);
        });
        if (labels.size() < 3) return false;
        const std::vector<bool> zero = FramesField(area, labels.front().second - mZeroX);
        return std::all_of(labels.begin(), labels.end(),
                           [&](const auto& l) { return FramesField(area, l.second - mZeroX) == zero; });
    }

    // How far the playhead stands right of time zero, in pixels (the zoom
    // in pixels a second times the playhead's time); none when out of view.
    std::optional<int> PlayheadDistance(const Tuvex::PixelBuffer& area) const {
        for (int x = 0; x < area.Width(); ++x)
            if (area.At(x, mTickRow + kIntoTheTracks - mLabelTop) == kPlayheadOnScreen) return x;
        return std::nullopt;
    }

private:
    // Below the first tick row, the tracks under the ruler (past the scissors).
    static constexpr int kIntoTheTracks = 40;
    static constexpr int kLetterGap = 5, kLabelWidth = 20, kFramesFieldWidth = 16;

    static bool IsInk(const Tuvex::Color& c) {
        const int hi = std::max({c.red, c.green, c.blue}), lo = std::min({c.red, c.green, c.blue});
        return hi < 120 && hi - lo < 20;
    }
    static std::vector<int> InkColumns(const Tuvex::PixelBuffer& screen, int y, int from, int to) {
        std::vector<int> xs;
        for (int x = std::max(from, 0); x < to; ++x)
            if (IsInk(screen.At(x, y))) xs.push_back(x);
        return xs;
    }
    // The last two digits of a label ending at x of the area, as dark and
    // light pixels, below the top row (the zoom bar's shade reaches into it).
    std::vector<bool> FramesField(const Tuvex::PixelBuffer& area, int right) const {
        std::vector<bool> shape;
        for (int y = 1; y <= mLabelBottom - mLabelTop; ++y)
            for (int x = right - kFramesFieldWidth + 1; x <= right; ++x) {
                const Tuvex::Color c = area.At(x, y);
                shape.push_back(std::max({c.red, c.green, c.blue}) < 128);
            }
        return shape;
    }

    int mLabelTop = 0, mLabelBottom = 0, mTickRow = 0, mZeroX = 0, mRight = 0;
};

// The zoom slider's "-" and "+" ends beside a point on it: the leftmost and
// rightmost pixels of the ends' grey on the slider's middle row (the track
// between them is lighter, the thumb darker); none when not found.
inline std::optional<std::pair<Tuvex::Point, Tuvex::Point>> FindZoomSliderEnds(const Tuvex::PixelBuffer& screen,
                                                                               Tuvex::Point onSlider) {
    const Tuvex::Color ends(110, 110, 110);
    constexpr int kReach = 130, kRows = 12;
    std::optional<std::pair<int, int>> best;
    int bestRow = 0, bestCount = 0;
    for (int y = std::max(onSlider.y - kRows, 0); y < std::min(onSlider.y + kRows, screen.Height()); ++y) {
        int count = 0, first = -1, last = -1;
        for (int x = std::max(onSlider.x - kReach, 0); x < std::min(onSlider.x + kReach, screen.Width()); ++x)
            if (screen.At(x, y) == ends) {
                ++count;
                if (first < 0) first = x;
                last = x;
            }
        if (count > bestCount) {
            bestCount = count;
            bestRow = y;
            best = std::pair{first, last};
        }
    }
    // Both glyphs' strokes across: "-" and the bar of "+", some pixels each.
    if (!best || bestCount < 8 || best->second - best->first < 100) return std::nullopt;
    // The "-" runs 8 pixels from its left end, the "+" bar 9 to its right end.
    return std::pair{Tuvex::Point(best->first + 3, bestRow), Tuvex::Point(best->second - 4, bestRow)};
}

}  // namespace startup_desktop_test
