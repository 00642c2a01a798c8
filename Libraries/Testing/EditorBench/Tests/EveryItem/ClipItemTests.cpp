// Every entry of a clip's pop-up (its triangle on the storyboard), used on
// Market of the short movie as the user uses it, exported and held against
// the plain export: Fade In and Fade Out change the picture and the sound
// over the clip's first or last second alone, the first frame after Fade
// In black and the last before Fade Out nearly so; Time Stretch, answered
// faster, slower and reversed, changes the movie from the clip on, its
// frames showing the footage at that pace, a reversed clip's in falling
// order, and split in two (the timeline's scissors) each half plays its
// own part backwards; any other entry changes the movie from the clip on
// and nothing before it. The entries are the pop-up's own, read off it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "BE/ProjectTextBuilder.h"
#include "ContextualBay/ContextualPopup.h"
#include "Dravo/ClipSpeed.h"
#include "Dravo/Dravo.h"
#include "Dravo/SharedPlayer.h"
#include "EditorBench/EditorBench.h"
#include "Tesk/Dialogs.h"
#include "Tesk/Launchers.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/TextButton.h"
#include "Workspace/WorkspaceIDs.h"

#include "Comparisons.h"
#include "PanelTiles.h"
#include "ShortMovie.h"

namespace {

using namespace EveryItem;
using EditorBench::Bench;
using Launcher = Tesk::ContextualControlLauncher;

ContextualBay::ContextualPopup* OpenPopUp(Bench& bench, ShortMovie& movie) {
    bench.SelectItem(1, kClipIndex);
    Tuvex::ViewBase* storyboard = bench.FindView(WSP::kStoryrailViewID);
    const Tuvex::Point at = bench.ScreenPoint(WSP::kStoryrailViewID);
    Launcher::LaunchStoryrailVideoContextualControl(storyboard, {at.x, at.y}, movie.Clip());
    bench.Settle();
    auto* popup = dynamic_cast<ContextualBay::ContextualPopup*>(Launcher::GetContextualControlsView(1));
    return popup && popup->IsOpen() ? popup : nullptr;
}

// The footage's time each of the exported frames in the span shows: the
// nearest of its frames from 11 s to 16 s (Market's footage and a second
// either side), told apart by every 16th byte, which is plenty for frames
// whose bars stand elsewhere.
std::vector<double> FootageTimes(const ShortMovie& movie, const Exported& with, const Span& span) {
    constexpr std::size_t kStride = 16;
    const auto sampled = [](const Frame& frame) {
        Frame out;
        for (std::size_t i = 0; i < frame.size(); i += kStride) out.push_back(frame[i]);
        return out;
    };
    static std::vector<std::pair<double, Frame>> candidates;
    if (candidates.empty())
        for (int k = 11 * kFrameRate; k < 16 * kFrameRate; ++k)
            candidates.emplace_back(double(k) / kFrameRate, sampled(FootageAt(movie.Footage(), double(k) / kFrameRate)));
    std::vector<double> times;
    for (std::size_t k = 0; k < with.frames.size(); ++k) {
        if (!span.Holds(with.FrameTime(k) + 0.01)) continue;
        const Frame frame = sampled(with.frames[k]);
        const auto best = std::min_element(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) {
            return Distance(a.second, frame) < Distance(b.second, frame);
        });
        times.push_back(best->first);
    }
    return times;
}

// The frames show the footage at that many seconds a second (negative:
// backwards): on average at that pace, never the other way, and no frame
// further on than the pace takes it.
::testing::AssertionResult AtPace(const std::vector<double>& times, double pace) {
    ::testing::AssertionResult out = ::testing::AssertionFailure();
    const auto listed = [&]() -> ::testing::AssertionResult& {
        for (const double t : times) out << " " << t;
        return out;
    };
    if (times.size() < 3) return out << "only " << times.size() << " frames";
    const double mean = (times.back() - times.front()) * kFrameRate / double(times.size() - 1);
    if (std::abs(mean - pace) > 0.1 * std::max(1.0, std::abs(pace)))
        return listed() << " (on average " << mean << " frames a frame)";
    for (std::size_t k = 1; k < times.size(); ++k) {
        const double step = (times[k] - times[k - 1]) * kFrameRate;
        if (step * pace < -0.1 || std::abs(step) > std::abs(pace) + 0.67)
            return listed() << " (frame " << k << " steps " << step << ")";
    }
    return ::testing::AssertionSuccess();
}

// What the time-stretch window is answered for each try of Time Stretch.
struct Stretch {
    const char* what;
    double speed;
    bool reversed;
};
constexpr Stretch kStretches[] = {{"twice as fast", 2.0, false}, {"half speed", 0.5, false}, {"reversed", 1.0, true}};

TEST(EveryItem, EachEntryOfAClipsPopUpShowsInTheExport) {
    Bench bench;
    ShortMovie movie(bench);
    ASSERT_EQ(movie.GetError(), "");
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kBriskRoomID));
    auto* popup = OpenPopUp(bench, movie);
    ASSERT_NE(popup, nullptr) << "the clip's pop-up did not open";
    std::vector<std::string> entries;
    for (Tuvex::ViewBase* child : popup->GetChildren())
        if (dynamic_cast<Tuvex::TextButton*>(child) && child->IsVisible() &&
            child->GetName() != ContextualBay::ContextualPopup::kCloseControl)
            entries.push_back(child->GetName());
    Launcher::CloseContextualControlPopups(false, false);
    ASSERT_FALSE(entries.empty());
    const Exported& plain = movie.Plain();
    const Span clip{kEdit, kClipEnd};
    const Span fromTheClip{kEdit, kAroundTheClip.to};
    // Uses the entry on a freshly opened pop-up, as the user clicks it.
    const auto use = [&](const std::string& entry) {
        auto* open = OpenPopUp(bench, movie);
        ASSERT_NE(open, nullptr);
        const std::size_t steps = bench.GetUndoHistory().undoCount;
        ASSERT_TRUE(ClickShown(bench, *open, entry));
        bench.Settle();
        Launcher::CloseContextualControlPopups(false, false);
        EXPECT_GT(bench.GetUndoHistory().undoCount, steps) << "no step was taken";
    };
    for (const std::string& entry : entries) {
        SCOPED_TRACE(entry);
        if (entry == "Time Stretch...") {
            for (const Stretch& stretch : kStretches) {
                SCOPED_TRACE(stretch.what);
                auto& answers = Tesk::Testing::GetDialogAnswers();
                answers.clipSpeedConfirmed = true;
                answers.clipSpeed = {stretch.speed, stretch.reversed, true};
                ASSERT_NO_FATAL_FAILURE(use(entry));
                const Exported with = movie.Export();
                ASSERT_EQ(movie.GetError(), "");
                // Ripple: the clip's new length moves what follows it.
                const Span shown = stretch.speed == 1.0 ? clip : fromTheClip;
                EXPECT_TRUE(ShowsWhereItMust(plain, with, {shown, shown}));
                const Span stretched{kEdit, std::min(kAroundTheClip.to, kEdit + (kClipEnd - kEdit) / stretch.speed)};
                EXPECT_TRUE(AtPace(FootageTimes(movie, with, stretched), stretch.reversed ? -1.0 : stretch.speed));
                if (stretch.reversed) {
                    // Split in the middle, each half plays its own part backwards:
                    // the movie is as it was before the split.
                    const auto player = Dravo::GetSharedPlayer(Dravo::GetActiveSequence());
                    ASSERT_TRUE(player);
                    player->SetPosition(BE::TicksFromSeconds(8.5));
                    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
                    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(bench.FindView(WSP::kTimelineViewID));
                    ASSERT_NE(timeline, nullptr);
                    // The scissors on the playhead.
                    const auto scissors = timeline->GetScissorsRect();
                    ASSERT_TRUE(scissors) << "the playhead is out of view";
                    Tuvex::Point cut(scissors->x + scissors->width / 2, scissors->y + scissors->height / 2);
                    timeline->ClientToScreen(cut);
                    bench.Advance(1000);  // not-an-id: apart from the click before, in milliseconds
                    bench.Click(cut);
                    EXPECT_EQ(bench.GetUndoHistory().undoName, "Split Clip");
                    const Exported halves = movie.Export();
                    EXPECT_TRUE(ShowsWhereItMust(with, halves, {}));
                    EXPECT_TRUE(AtPace(FootageTimes(movie, halves, {kEdit, 8.5}), -1.0));
                    EXPECT_TRUE(AtPace(FootageTimes(movie, halves, {8.5, kClipEnd}), -1.0));
                    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kBriskRoomID));
                }
                movie.Restore();
            }
            Tesk::Testing::ResetDialogs();
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(use(entry));
        const Exported with = movie.Export();
        ASSERT_EQ(movie.GetError(), "");
        KeepFrame(with.FrameAt(kEdit), "every-popup-" + entry + ".png");
        if (entry == "Fade In") {
            EXPECT_TRUE(ShowsWhereItMust(plain, with, {{kEdit, kEdit + 1}, {kEdit, kEdit + 1}}));
            EXPECT_LT(Brightness(with.FrameAt(kEdit)), 8.0) << "the clip's first frame is not black";
        } else if (entry == "Fade Out") {
            const double last = kClipEnd - 1.0 / kFrameRate;
            EXPECT_TRUE(ShowsWhereItMust(plain, with, {{kClipEnd - 1, kClipEnd}, {kClipEnd - 1, kClipEnd}}));
            EXPECT_LT(Brightness(with.FrameAt(last)), Brightness(plain.FrameAt(last)) / 8)
                << "the clip's last frame is not nearly black";
        } else {
            // Before the clip the movie stays; from it on, it changes.
            const ::testing::AssertionResult before = ShowsWhereItMust(plain, with, {fromTheClip, {}});
            const ::testing::AssertionResult any = ShowsWhereItMust(plain, with, {fromTheClip, fromTheClip});
            EXPECT_TRUE(before || any) << before.message() << any.message();
        }
        movie.Restore();
    }
}

}  // namespace
