// The tool's scenes: equal parts of the clip on whole frames with every
// other one marked, neighbours joined into sections, and the preview
// skipping what lies between sections.
#include <gtest/gtest.h>

#include <vector>

#include "MomentTrimBay/SceneModel.h"

namespace {

using MomentTrimBay::Section;
using MomentTrimBay::SceneModel;
using MomentTrimBay::TickTime;

// With 100 ticks to the frame, TickTime(40) and TickTime(99) are parts of a frame.
constexpr std::int64_t kFrame = 100;

TickTime F(std::int64_t frames) { return TickTime(frames * kFrame); }

TEST(SceneModel, CutsTheClipIntoScenesOnWholeFrames) {
    // The 60-frame clip gives six scenes of 10. The uneven one starts its last scene at frame 10
    // and ends it at tick 1340, taking in the 40 ticks beyond the last whole frame. Three frames
    // give three one-frame scenes, and 99 ticks fall one short of a frame.
    struct Case {
        const char* what;
        TickTime start, end;
        int scenes;
    } cases[] = {
        {"even", F(10), F(70), 6},
        {"uneven, the last to the clip's end", F(0), F(13) + TickTime(40), 6},
        {"fewer frames than scenes", F(5), F(8), 3},
        {"shorter than a frame", F(5), F(5) + TickTime(99), 0},
        {"backwards", F(9), F(3), 0},
    };
    for (const Case& c : cases) {
        SceneModel model;
        model.SetClip(c.start, c.end, kFrame);
        ASSERT_EQ(model.GetSceneCount(), c.scenes) << c.what;
        // An empty model has no first or last scene to look at.
        if (c.scenes == 0) continue;
        EXPECT_EQ(model.GetScene(0).start, c.start) << c.what;
        EXPECT_EQ(model.GetScene(c.scenes - 1).end, c.end) << c.what;
        for (int i = 0; i < c.scenes; ++i) {
            EXPECT_LT(model.GetScene(i).start, model.GetScene(i).end) << c.what << i;
            // Starts are measured from the clip's start; the last end is left out, since it may
            // fall inside a frame.
            EXPECT_EQ((model.GetScene(i).start.GetTicks() - c.start.GetTicks()) % kFrame, 0) << c.what << i;
            if (i > 0) {
                // Joining marked neighbours into one section relies on this exact match.
                EXPECT_EQ(model.GetScene(i).start, model.GetScene(i - 1).end) << c.what << i;
            }
        }
    }
}

TEST(SceneModel, MarkedScenesJoinIntoSectionsAndThePreviewSkipsTheRest) {
    SceneModel model;
    model.SetClip(F(0), F(60), kFrame);
    // The analysis' marks: scenes 0, 2 and 4.
    EXPECT_EQ(model.MarkedSections(), (std::vector<Section>{{F(0), F(10)}, {F(20), F(30)}, {F(40), F(50)}}));
    EXPECT_EQ(model.MarkedLength(), F(30));
    EXPECT_EQ(model.PreviewPosition(F(5)), F(5));
    // Ends are exclusive: frame 10 is already past scene 0, so the preview moves on to scene 2.
    EXPECT_EQ(model.PreviewPosition(F(10)), F(20));
    EXPECT_EQ(model.PreviewPosition(F(35)), F(40));
    // Scene 5 still runs to frame 60 but is unmarked, so nothing is left to play.
    EXPECT_EQ(model.PreviewPosition(F(50)), std::nullopt);

    // Marking 1 bridges 0 and 2, and unmarking 4 drops the last section. Three scenes stay marked,
    // so the length is still 30 frames.
    ASSERT_TRUE(model.Toggle(1));
    ASSERT_TRUE(model.Toggle(4));
    EXPECT_EQ(model.MarkedSections(), (std::vector<Section>{{F(0), F(30)}}));
    EXPECT_EQ(model.MarkedLength(), F(30));
    // Valid indexes are 0 to 5; a refused toggle leaves the marks alone.
    EXPECT_FALSE(model.Toggle(6));
    EXPECT_FALSE(model.Toggle(-1));
    for (int i : {0, 1, 2}) model.Toggle(i);
    EXPECT_TRUE(model.MarkedSections().empty());
    EXPECT_EQ(model.PreviewPosition(F(0)), std::nullopt);
}

// The video style chooses which scenes the analysis ranks best and the
// count how many of them are marked; either starts the marks over.
TEST(SceneModel, TheStyleAndTheCountChooseTheMarkedScenes) {
    using MomentTrimBay::VideoStyle;
    // The expected marks are in scene order, not rank order: balanced with four picks 0, 2, 4,
    // then 1, and reads back as 0, 1, 2, 4.
    struct Case {
        const char* what;
        VideoStyle style;
        int count;  // 0: as the analysis first chose
        std::vector<int> marked;
    } cases[] = {
        {"balanced, half", VideoStyle::kBalanced, 0, {0, 2, 4}},
        {"balanced, four", VideoStyle::kBalanced, 4, {0, 1, 2, 4}},
        {"action, half", VideoStyle::kAction, 0, {1, 3, 5}},
        {"action, one", VideoStyle::kAction, 1, {1}},
        {"calm, two", VideoStyle::kCalm, 2, {0, 1}},
        {"too many: all", VideoStyle::kCalm, 9, {0, 1, 2, 3, 4, 5}},
        {"too few: one", VideoStyle::kBalanced, -3, {0}},
    };
    for (const Case& c : cases) {
        SceneModel model;
        model.SetClip(F(0), F(60), kFrame);
        model.Toggle(5);  // the user's own mark goes with the new analysis
        model.SetStyle(c.style);
        // Zero must skip the call, because SetBestCount would clamp it to 1 instead of keeping the
        // default three.
        if (c.count != 0) model.SetBestCount(c.count);
        std::vector<int> marked;
        for (int i = 0; i < model.GetSceneCount(); ++i)
            if (model.IsMarked(i)) marked.push_back(i);
        EXPECT_EQ(marked, c.marked) << c.what;
        // The model keeps the clamped count, so 9 reads back as 6 and -3 as 1.
        EXPECT_EQ(model.GetBestCount(), static_cast<int>(c.marked.size())) << c.what;
    }
    SceneModel model;
    model.SetClip(F(0), F(60), kFrame);
    // Scene 2 covers frames 20 to 30; the clip's end and the tick before its start belong to no
    // scene.
    EXPECT_EQ(model.SceneAtTime(F(25)), 2);
    EXPECT_EQ(model.SceneAtTime(F(60)), -1);
    EXPECT_EQ(model.SceneAtTime(F(0) - TickTime(1)), -1);
}

}  // namespace
