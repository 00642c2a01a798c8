#pragma once
// The moment-trimming tool's state over one clip, in sequence time: the
// clip cut into equal scenes on whole frames, each marked as a best scene
// or not. The stand-in's analysis ranks the scenes by the video style and
// marks as many of the best as asked (half of them at first: every other
// scene from the first in the balanced style); the user toggles any of them.
#include <cstdint>
#include <optional>
#include <vector>

#include "qelmediatypes/TickTime.h"

namespace MomentTrimBay {

using qelmediatypes::TickTime;

// What the analysis looks for in the clip.
enum class VideoStyle { kBalanced, kAction, kCalm };

struct Section {
    TickTime start;
    TickTime end;
    bool operator==(const Section&) const = default;
};

class SceneModel {
public:
    static constexpr int kSceneCount = 6;

    // A new clip with the analysis' marks; a clip shorter than kSceneCount
    // frames has a scene per frame, a span without a frame none.
    void SetClip(TickTime start, TickTime end, std::int64_t ticksPerFrame);
    bool HasClip() const { return !mScenes.empty(); }
    int GetSceneCount() const { return static_cast<int>(mScenes.size()); }
    const Section& GetScene(int index) const { return mScenes[static_cast<std::size_t>(index)]; }
    bool IsMarked(int index) const { return mMarked[static_cast<std::size_t>(index)]; }
    // False for an index outside the scenes.
    bool Toggle(int index);
    // The scene the time lies in (-1 outside the clip).
    int SceneAtTime(TickTime time) const;

    // The analysis again: the style's best scenes, as many as asked (held
    // between one and the scene count), replace the marks.
    void SetStyle(VideoStyle style);
    VideoStyle GetStyle() const { return mStyle; }
    void SetBestCount(int count);
    int GetBestCount() const { return mBestCount; }

    // The marked scenes with neighbours joined, in order.
    std::vector<Section> MarkedSections() const;
    TickTime MarkedLength() const;
    // Where a preview at the position goes on: the position itself inside a
    // section, the next section's start before it, nothing past the last.
    std::optional<TickTime> PreviewPosition(TickTime position) const;

private:
    void Analyse();

    std::vector<Section> mScenes;
    std::vector<bool> mMarked;
    VideoStyle mStyle = VideoStyle::kBalanced;
    int mBestCount = 0;
};

}  // namespace MomentTrimBay
