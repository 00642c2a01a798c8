#include "MomentTrimBay/SceneModel.h"

#include <algorithm>

namespace MomentTrimBay {

void SceneModel::SetClip(TickTime start, TickTime end, std::int64_t ticksPerFrame) {
    mScenes.clear();
    mMarked.clear();
    if (ticksPerFrame <= 0 || end.GetTicks() - start.GetTicks() < ticksPerFrame) return;
    const std::int64_t frames = (end.GetTicks() - start.GetTicks()) / ticksPerFrame;
    const std::int64_t count = std::min<std::int64_t>(kSceneCount, frames);
    // Scene edges on whole frames; the last scene takes the clip's end.
    for (std::int64_t i = 0; i < count; ++i) {
        const TickTime from(start.GetTicks() + frames * i / count * ticksPerFrame);
        const TickTime to = i + 1 == count ? end : TickTime(start.GetTicks() + frames * (i + 1) / count * ticksPerFrame);
        mScenes.push_back({from, to});
        mMarked.push_back(i % 2 == 0);
    }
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
        if (position < s.start) return s.start;
        if (position < s.end) return position;
    }
    return std::nullopt;
}

}  // namespace MomentTrimBay
