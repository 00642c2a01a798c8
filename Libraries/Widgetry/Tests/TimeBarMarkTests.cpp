// Marks, joined and split: sequences of operations with the times of the
// mark points, grippers and bars, and the visible items after each step.
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "TimeBarFixture.h"

namespace WidgetryTest {
namespace {

using Bar = Tuvex::TimeBarControlAppearance;
constexpr double X = std::numeric_limits<double>::quiet_NaN();  // invalid

// One operation and the complete state expected after it. A Step is not independent: it starts
// from what the steps before it in the list have left.
struct Step {
    std::string what;
    std::function<void(Bar&)> run;
    // Parts 5 to 10, 26 to 28 and 33 to 35, in seconds (X: invalid).
    double times[12];
    std::set<int> visible;  // among the mark items 5 to 10, 24, 26 to 28, 33 to 35
};

// The order must match Step::times, since entry i there is the time of part kTimedParts[i].
const int kTimedParts[12] = {5, 6, 7, 8, 9, 10, 26, 27, 28, 33, 34, 35};
// Item 24 is watched for visibility only and has no entry among the times.
const int kMarkItems[13] = {5, 6, 7, 8, 9, 10, 24, 26, 27, 28, 33, 34, 35};

// NaN is not equal to anything, itself included, so the marker X can only be found with isnan.
TickTime T(double seconds) { return std::isnan(seconds) ? kTime_Invalid : Sec(seconds); }

class TimeBarMarks : public TimeBarFixture {
protected:
    // All steps run on one bar that starts without any mark point. Times are compared for hidden
    // parts too, because a hidden part keeps a time that later steps may build on.
    void Run(const std::vector<Step>& steps) {
        TestTimeBar bar;
        bar.Create();
        SetUpRange(bar);
        bar.SetMarkInOutPoints(kTime_Invalid, kTime_Invalid);
        for (const Step& step : steps) {
            step.run(bar);
            for (int i = 0; i < 12; ++i)
                EXPECT_EQ(bar.GetPartTime(kTimedParts[i]), T(step.times[i]))
                    << step.what << ": part " << kTimedParts[i];
            std::set<int> visible;
            for (int item : kMarkItems)
                if (bar.IsItemVisible(item)) visible.insert(item);
            // Comparing whole sets catches an item that wrongly stays visible as well as one that
            // is missing.
            EXPECT_EQ(visible, step.visible) << step.what;
        }
    }
};

// Without an out point part 8 stands at the range's end, 100. Once both ends exist the grippers
// sit in the middle: (10 + 50) / 2 = 30 when joined, and after the split (20 + 50) / 2 = 35 for
// part 27 and (10 + 50) / 2 = 30 for part 28.
TEST_F(TimeBarMarks, JoinedAndSplitInPoints) {
    Run({
        {"in 10 without an out",
         [](Bar& b) { b.SetMarkIn(Sec(10)); },
         {10, 10, 10, 100, X, X, 0, 0, 0, 10, 10, 10},
         {5, 33}},
        {"out 50",
         [](Bar& b) { b.SetMarkOut(Sec(50)); },
         {10, 10, 10, 50, 50, 50, 30, 0, 0, 10, 10, 10},
         {5, 8, 26, 33}},
        {"video in 20 splits both sides",
         [](Bar& b) { b.SetVideoMarkIn(Sec(20)); },
         {10, 20, 10, 50, 50, 50, 30, 35, 30, 10, 20, 10},
         {6, 7, 9, 10, 27, 28, 34, 35}},
        {"video in at the audio in joins the in",
         [](Bar& b) { b.SetVideoMarkIn(Sec(10)); },
         {10, 10, 10, 100, 50, 50, 30, 35, 30, 10, 10, 10},
         {5, 9, 10, 27, 28, 33, 34, 35}},
    });
}

// With the audio out at 70, part 28 moves to (10 + 70) / 2 = 40. Clearing that point leaves the 40
// in place and only hides the item, so a gripper's time alone does not tell whether it is shown.
TEST_F(TimeBarMarks, SplitOutPointsAndTheirClearing) {
    Run({
        {"in 10, out 50",
         [](Bar& b) { b.SetMarkInOutPoints(Sec(10), Sec(50)); },
         {10, 10, 10, 50, 50, 50, 30, 0, 0, 10, 10, 10},
         {5, 8, 26, 33}},
        {"audio out 70",
         [](Bar& b) { b.SetAudioMarkOut(Sec(70)); },
         {10, 10, 10, 50, 50, 70, 30, 30, 40, 10, 10, 10},
         {6, 7, 9, 10, 27, 28, 34, 35}},
        {"clear the audio out",
         [](Bar& b) { b.ClearAudioMarkOut(); },
         {10, 10, 10, 50, 50, X, 30, 30, 40, 10, 10, 10},
         {6, 7, 9, 27, 34, 35}},
        {"clear the video out without an audio out",
         [](Bar& b) { b.ClearVideoMarkOut(); },
         {10, 10, 10, X, X, X, 30, 30, 40, 10, 10, 10},
         {6, 7, 27, 28, 34, 35}},
    });
}

// Clearing the audio in first leaves part 5 at 10, as the video in still holds it. When that goes
// as well, parts 5 to 7 are all invalid, and part 8 remains with the range's end.
TEST_F(TimeBarMarks, ClearingTheVideoInWithoutAnAudioInClearsTheWholeIn) {
    Run({
        {"in 10", [](Bar& b) { b.SetMarkIn(Sec(10)); }, {10, 10, 10, 100, X, X, 0, 0, 0, 10, 10, 10}, {5, 33}},
        {"clear the audio in",
         [](Bar& b) { b.ClearAudioMarkIn(); },
         {10, 10, X, 100, X, X, 0, 0, 0, 10, 10, X},
         {5, 8, 26, 33}},
        {"clear the video in", [](Bar& b) { b.ClearVideoMarkIn(); }, {X, X, X, 100, X, X, 0, 0, 0, X, 10, X}, {8, 33}},
    });
}

// On about 593 pixels for 100 s, the span from 10 to 11 is some 6 pixels wide and the one from 10
// to 20 about 59. The middle is worked out in both cases, 10.5 and 15, and only the visibility
// differs.
TEST_F(TimeBarMarks, TheGripperShowsOnlyWhereItFits) {
    Run({
        {"a span of half a second",
         [](Bar& b) { b.SetMarkInOutPoints(Sec(10), Sec(11)); },
         {10, 10, 10, 11, 11, 11, 10.5, 0, 0, 10, 10, 10},
         {5, 8, 33}},
        {"a span of ten seconds",
         [](Bar& b) { b.SetMarkOut(Sec(20)); },
         {10, 10, 10, 20, 20, 20, 15, 0, 0, 10, 10, 10},
         {5, 8, 26, 33}},
    });
}

TEST_F(TimeBarMarks, DisabledThumbsStayHidden) {
    TestTimeBar bar;
    bar.Create();
    SetUpRange(bar);
    // The thumb is disabled before the marks are set, so setting them must not bring it back. The
    // gripper goes with it, while the out thumb and the centre stay.
    bar.DisableMarkInThumb();
    bar.SetMarkInOutPoints(Sec(10), Sec(50));
    EXPECT_FALSE(bar.IsItemVisible(Bar::partValue_MarkIn));
    EXPECT_FALSE(bar.IsItemVisible(Bar::partValue_MarkGripper));
    EXPECT_TRUE(bar.IsItemVisible(Bar::partValue_MarkOut));
    EXPECT_TRUE(bar.IsItemVisible(Bar::partValue_MarkCenter));
}

}  // namespace
}  // namespace WidgetryTest
