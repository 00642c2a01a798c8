#include "ContainerLayout.h"

#include <algorithm>
#include <limits>

namespace WSP::detail {

namespace {

constexpr std::int64_t kMaxLength = std::numeric_limits<int>::max();

// What the last flexible child leaves for the children after it: the
// fixed-size ones and one bar per later child. On purpose not one bar
// whenever any child is fixed: that leaves a gap at the end when the fixed
// children all come earlier, and overruns it when two or more come later.
std::int64_t ReservedAfter(const std::vector<LayoutChild>& children, std::size_t lastFlex, std::int64_t thickness) {
    std::int64_t reserved = 0;
    for (std::size_t i = lastFlex + 1; i < children.size(); ++i)
        reserved += thickness + (children[i].fixedSize ? std::max<std::int64_t>(children[i].length, 0) : 0);
    return reserved;
}

}  // namespace

std::optional<std::vector<int>> LayOutLengths(const std::vector<LayoutChild>& children, std::int64_t length,
                                              std::int64_t thickness) {
    const std::size_t n = children.size();
    if (n == 0) return std::nullopt;
    std::int64_t flexTotal = 0, fixedTotal = 0;
    std::size_t lastFlex = n;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t len = std::max<std::int64_t>(children[i].length, 0);
        if (children[i].fixedSize) {
            fixedTotal += len;
        } else {
            flexTotal += len;
            lastFlex = i;
        }
    }
    const std::int64_t bars = static_cast<std::int64_t>(n - 1) * thickness;
    const std::int64_t avail = length - bars - fixedTotal;
    if (flexTotal <= 0 || avail <= 0 || lastFlex == n) return std::nullopt;

    // First pass: flexible children scale with the container; the last one
    // takes the rounding remainder.
    const std::int64_t reserved = ReservedAfter(children, lastFlex, thickness);
    std::vector<std::int64_t> lengths(n);
    std::int64_t p = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t len = std::max<std::int64_t>(children[i].length, 0);
        if (children[i].fixedSize) lengths[i] = len;
        else if (i == lastFlex) lengths[i] = std::max<std::int64_t>(length - p - reserved, 0);
        else lengths[i] = len * avail / flexTotal;
        p += lengths[i] + thickness;
    }

    // Second pass, for the minimums. When the flexible children's minimums do
    // not all fit, the later ones keep theirs and the earlier ones give way,
    // the first one first: a stack opens with the pane that scales its picture
    // to any size (the monitor) and goes on with rows of content that is cut
    // when it is shorter than its minimum (the storyboard, the timeline).
    std::int64_t minimums = 0;
    for (const auto& child : children)
        if (!child.fixedSize) minimums += std::min<std::int64_t>(child.minLength, kMaxLength);
    if (minimums > avail) {
        std::int64_t left = avail;
        for (std::size_t i = n; i-- > 0;) {
            if (children[i].fixedSize) continue;
            lengths[i] = std::min<std::int64_t>(std::min<std::int64_t>(children[i].minLength, kMaxLength), left);
            left -= lengths[i];
        }
    } else {
        // Children below their minimum get it; the other flexible children
        // give up the deficit in proportion.
        std::int64_t deficit = 0, shortTotal = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::int64_t minLength = std::min<std::int64_t>(children[i].minLength, kMaxLength);
            if (lengths[i] < minLength) {
                deficit += minLength - lengths[i];
                shortTotal += lengths[i];
            }
        }
        const std::int64_t divisor = length - bars - shortTotal - fixedTotal;
        if (deficit > 0 && divisor > 0) {
            const double ratio = std::clamp(static_cast<double>(deficit) / static_cast<double>(divisor), 0.0, 1.0);
            p = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const std::int64_t minLength = std::min<std::int64_t>(children[i].minLength, kMaxLength);
                if (children[i].fixedSize) {
                    // keeps its length
                } else if (lengths[i] < minLength) {
                    lengths[i] = minLength;
                } else if (i != lastFlex) {
                    lengths[i] = static_cast<std::int64_t>((1.0 - ratio) * static_cast<double>(lengths[i]));
                }
                if (i == lastFlex) lengths[i] = std::max(length - p - reserved, minLength);
                p += lengths[i] + thickness;
            }
        }
    }

    // Nothing reaches past the container's end, whatever the minimums ask:
    // each child leaves room for the bars after it.
    std::vector<int> result(n);
    p = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t laterBars = static_cast<std::int64_t>(n - 1 - i) * thickness;
        const std::int64_t room = std::max<std::int64_t>(length - p - laterBars, 0);
        result[i] = static_cast<int>(std::clamp<std::int64_t>(lengths[i], 0, std::min(room, kMaxLength)));
        p += result[i] + thickness;
    }
    return result;
}

}  // namespace WSP::detail
