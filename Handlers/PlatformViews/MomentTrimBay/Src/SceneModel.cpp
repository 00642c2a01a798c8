/*
 * Cuts a clip into scenes, marks the best-ranked share of them, and turns the marks into joined
 * sections for preview and export. SetClip lays out the scenes and a default count; SetClip,
 * SetStyle and SetBestCount end in Analyse, which rebuilds the marks from scratch, so changes made
 * through Toggle last until one of them runs it again. mMarked runs parallel to mScenes, and the
 * sections are worked out afresh from both on request.
 */
#include "MomentTrimBay/SceneModel.h"

#include <algorithm>

namespace MomentTrimBay {

namespace {
// The stand-in's ranking of n scenes for a style, best first: balanced takes
// every other scene from the first, then the rest; action every other from
// the second (the moves after a quiet start), then the rest; calm the
// opening scenes, in order.
std::vector<int> SceneRanking(VideoStyle style, int n) {
    std::vector<int> order;
    if (style == VideoStyle::kCalm) {
        for (int i = 0; i < n; ++i) order.push_back(i);
        return order;
    }
    const int first = style == VideoStyle::kAction && n > 1 ? 1 : 0;
    // For six scenes balanced gives 0, 2, 4, 1, 3, 5 and action 1, 3, 5, 0, 2, 4.
    for (int i = first; i < n; i += 2) order.push_back(i);
    for (int i = 1 - first; i < n; i += 2) order.push_back(i);
    return order;
}
}  // namespace

void SceneModel::SetClip(TickTime start, TickTime end, std::int64_t ticksPerFrame) {
    mScenes.clear();
    mMarked.clear();
    mBestCount = 0;
    // A clip under one frame or running backwards leaves the model empty; the check also keeps the
    // divisor positive.
    if (ticksPerFrame <= 0 || end.GetTicks() - start.GetTicks() < ticksPerFrame) return;
    const std::int64_t frames = (end.GetTicks() - start.GetTicks()) / ticksPerFrame;
    // No more scenes than whole frames, so no scene comes out empty.
    const std::int64_t count = std::min<std::int64_t>(kSceneCount, frames);
    // Scene edges on whole frames; the last scene takes the clip's end.
    for (std::int64_t i = 0; i < count; ++i) {
        // Multiplying before dividing spreads the remainder: 13 frames in 6 scenes start at 0, 2,
        // 4, 6, 8 and 10.
        const TickTime from(start.GetTicks() + frames * i / count * ticksPerFrame);
        const TickTime to = i + 1 == count ? end : TickTime(start.GetTicks() + frames * (i + 1) / count * ticksPerFrame);
        mScenes.push_back({from, to});
    }
    // Half, rounded up, so a single scene still gets marked.
    mBestCount = (GetSceneCount() + 1) / 2;
    Analyse();
}

void SceneModel::Analyse() {
    mMarked.assign(mScenes.size(), false);
    const std::vector<int> ranking = SceneRanking(mStyle, GetSceneCount());
    for (int i = 0; i < mBestCount && i < static_cast<int>(ranking.size()); ++i)
        mMarked[static_cast<std::size_t>(ranking[static_cast<std::size_t>(i)])] = true;
}

void SceneModel::SetStyle(VideoStyle style) {
    mStyle = style;
    Analyse();
}

void SceneModel::SetBestCount(int count) {
    if (!HasClip()) return;
    mBestCount = std::clamp(count, 1, GetSceneCount());
    Analyse();
}

int SceneModel::SceneAtTime(TickTime time) const {
    for (int i = 0; i < GetSceneCount(); ++i)
        if (time >= mScenes[static_cast<std::size_t>(i)].start && time < mScenes[static_cast<std::size_t>(i)].end)
            return i;
    return -1;
}

bool SceneModel::Toggle(int index) {
    if (index < 0 || index >= GetSceneCount()) return false;
    mMarked[static_cast<std::size_t>(index)] = !mMarked[static_cast<std::size_t>(index)];
    return true;
}

std::vector<Section> SceneModel::MarkedSections() const {
    std::vector<Section> sections;
    for (std::size_t i = 0; i < mScenes.size(); ++i) {
        if (!mMarked[i]) continue;
        // Neighbours share the exact same edge tick, so equality is enough to join them.
        if (!sections.empty() && sections.back().end == mScenes[i].start)
            sections.back().end = mScenes[i].end;
        else
            sections.push_back(mScenes[i]);
    }
    return sections;
}

TickTime SceneModel::MarkedLength() const {
    std::int64_t ticks = 0;
    for (const Section& s : MarkedSections()) ticks += s.end.GetTicks() - s.start.GetTicks();
    return TickTime(ticks);
}

std::optional<TickTime> SceneModel::PreviewPosition(TickTime position) const {
    for (const Section& s : MarkedSections()) {
        // Sections come in time order, so a position in a gap jumps forward to the next one's
        // start.
        if (position < s.start) return s.start;
        if (position < s.end) return position;
    }
    return std::nullopt;
}

}  // namespace MomentTrimBay
