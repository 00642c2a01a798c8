// Every pan and zoom the storyboard's Auto Pan and Zoom offers (its preset
// files, one picked at random each time; here each picked in turn), applied
// as the image-pan menu's entry applies it: on the short movie's photo,
// turned a quarter by its pop-up first, for the landscape presets, and on a
// portrait clip of the same footage for the portrait ones. Exported and
// held against the export before it, the clip alone changes, its first and
// last frames lie apart by the move (where without it they are the same
// picture), and the photo stays turned: black bars beside its upright
// picture at both ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BE/IComponent.h"
#include "BE/ISequence.h"
#include "ContextualBay/ContextualPopup.h"
#include "Dravo/Dravo.h"
#include "Dravo/MUI.h"
#include "DravoMedia/SampleMedia.h"
#include "EditorBench/EditorBench.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "StoryrailBay/StoryrailFiles.h"
#include "StoryrailBay/StoryrailPresets.h"
#include "TestMain/TempFolder.h"
#include "Tesk/Import.h"
#include "Tesk/Launchers.h"
#include "TimelineBay/TimelineEdits.h"
#include "Tuvex/Command.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"

#include "Comparisons.h"
#include "PanelTiles.h"
#include "ShortMovie.h"

namespace {

using namespace EveryItem;
using EditorBench::Bench;
using Launcher = Tesk::ContextualControlLauncher;

// The clip's place among the clips of 'Video 1'.
std::size_t IndexOf(const BE::Ref<BE::ITrackItem>& item) {
    const auto track = Dravo::GetActiveSequence()->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0);
    std::size_t index = 0;
    for (const auto& other : track->GetTrackItems(BE::kListClipsAndGaps, false)) {
        if (other->GetType() != BE::kTrackItemType_Clip) continue;
        if (other.get() == item.get()) return index;
        ++index;
    }
    return index;
}

// The span of the clip, with a little of what lies either side.
Span Around(const BE::Ref<BE::ITrackItem>& item) {
    return {item->GetStart().GetSeconds() - 0.4, item->GetEnd().GetSeconds() + 0.4};
}

// A column of the frame from x to x + width is black all down.
bool BlackColumns(const Frame& frame, int x, int width) {
    for (int y = 0; y < kHeight; ++y)
        for (int c = x * 3; c < (x + width) * 3; ++c)
            if (frame[std::size_t(y) * kWidth * 3 + std::size_t(c)] > 24) return false;
    return true;
}

TEST(EveryItem, EachPanAndZoomOfAutoPanAndZoomMovesTheClipAndKeepsItsTurn) {
    Bench bench;
    ShortMovie movie(bench);
    ASSERT_EQ(movie.GetError(), "");
    // A portrait clip of the footage's pattern after the photo, for the portrait presets.
    TestMain::TempFolder folder{"every-pan"};
    Dravo::Media::SampleClipOptions portrait;
    portrait.width = 320;
    portrait.height = 180;
    portrait.frameRate = kFrameRate;
    portrait.frames = 2 * kFrameRate;
    portrait.rotation = 90;
    portrait.withAudio = false;
    std::string why;
    ASSERT_TRUE(Dravo::Media::WriteSampleClip(folder / "upright.mp4", portrait, &why)) << why;
    const auto upright = Tesk::ImportFile(folder.WideFile("upright.mp4"), why);
    ASSERT_TRUE(upright) << why;
    ASSERT_TRUE(TimelineBay::PlaceClips(Dravo::GetActiveSequence(), {upright}, movie.Photo()->GetEnd(), true, 0));
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kBriskRoomID));
    Tuvex::ViewBase* storyboard = bench.FindView(WSP::kStoryrailViewID);
    ASSERT_NE(storyboard, nullptr);

    // The photo turned a quarter to the right, as its pop-up turns it.
    ASSERT_TRUE(bench.SelectItem(1, IndexOf(movie.Photo())));
    const Tuvex::Point asked = bench.ScreenPoint(WSP::kStoryrailViewID);
    Launcher::LaunchStoryrailVideoContextualControl(storyboard, {asked.x, asked.y}, movie.Photo());
    bench.Settle();
    auto* popup = dynamic_cast<ContextualBay::ContextualPopup*>(Launcher::GetContextualControlsView(1));
    ASSERT_TRUE(popup && popup->IsOpen());
    ASSERT_TRUE(ClickShown(bench, *popup, "Rotate Right"));
    Launcher::CloseContextualControlPopups(false, false);
    ASSERT_EQ(BE::Ref<BE::IComponentOwner>{movie.Photo()}->GetComponentChain()->GetRotation(), 90);

    const struct {
        const char16_t* orientation;
        BE::Ref<BE::ITrackItem> clip;
        bool turnedPhoto;
    } rounds[] = {{StoryrailBay::kLandscapePresetsFolder, movie.Photo(), true},
                  {StoryrailBay::kPortraitPresetsFolder, {}, false}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(qelcore::utility::UTF16to8(round.orientation));
        // The portrait clip, found again now the photo's step came before it.
        BE::Ref<BE::ITrackItem> clip = round.clip;
        if (!clip) {
            const auto track = Dravo::GetActiveSequence()->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0);
            clip = track->GetTrackItem(BE::kTrackItemType_Clip, movie.Photo()->GetEnd());
        }
        ASSERT_TRUE(clip);
        const Span window = Around(clip);
        const Span shown{clip->GetStart().GetSeconds(), clip->GetEnd().GetSeconds()};
        const std::size_t steps = bench.GetUndoHistory().undoCount;
        const Exported before = movie.Export(window);
        ASSERT_EQ(movie.GetError(), "");
        const Frame& first = before.FrameAt(shown.from);
        const Frame& last = before.FrameAt(shown.to - 1.0 / kFrameRate);
        const auto presets = StoryrailBay::ListVisibleFiles(Dravo::MUI::GetQuickRoomPresetsLocation() + u"/" +
                                                            round.orientation + u"/");
        ASSERT_FALSE(presets.empty());
        for (std::size_t k = 0; k < presets.size(); ++k) {
            SCOPED_TRACE(k + 1);
            StoryrailBay::SetPanAndZoomRandomSource([k] { return int(k); });
            ASSERT_TRUE(bench.SelectItem(1, IndexOf(clip)));
            ASSERT_TRUE(storyboard->ObeyCommand(Tuvex::Command(StoryrailBay::kCmdRandomPanAndZoom)));
            bench.Settle();
            ASSERT_EQ(bench.GetUndoHistory().undoCount, steps + 1) << "no step was taken";
            EXPECT_EQ(bench.GetUndoHistory().undoName, "Edit Parameter");
            const Exported with = movie.Export(window);
            ASSERT_EQ(movie.GetError(), "");
            EXPECT_TRUE(ShowsWhereItMust(before, with, {shown, {}}));
            const Frame& moveFirst = with.FrameAt(shown.from);
            const Frame& moveLast = with.FrameAt(shown.to - 1.0 / kFrameRate);
            const std::string name = qelcore::utility::UTF16to8(round.orientation) + std::to_string(k + 1);
            KeepFrame(moveFirst, "every-pan-" + name + "-first.png");
            KeepFrame(moveLast, "every-pan-" + name + "-last.png");
            if (round.turnedPhoto) {
                // The still's first and last frames were one picture.
                EXPECT_LE(ChangedShare(first, last), kSameShare);
                EXPECT_GT(ChangedShare(moveFirst, moveLast), kShowsInShare)
                    << "the first and last frames are not apart by a move";
                EXPECT_EQ(BE::Ref<BE::IComponentOwner>{clip}->GetComponentChain()->GetRotation(), 90);
                for (const Frame* frame : {&moveFirst, &moveLast})
                    EXPECT_TRUE(BlackColumns(*frame, 0, 60) && BlackColumns(*frame, kWidth - 60, 60))
                        << "the photo does not stand upright between bars";
            } else {
                // A moving clip: its ends are where the move shows.
                EXPECT_GT(std::max(ChangedShare(moveFirst, first), ChangedShare(moveLast, last)), kShowsInShare)
                    << "neither end of the clip moved";
            }
            ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
            bench.Settle();
            ASSERT_EQ(bench.GetUndoHistory().undoCount, steps);
        }
    }
    StoryrailBay::SetPanAndZoomRandomSource({});
}

}  // namespace
