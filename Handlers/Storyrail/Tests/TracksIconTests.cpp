// The track icon strip, placed in a window of its own beside the storyboard:
// its buttons' first state from the tracks, their places on the rows, its
// fills and separators.
#include <functional>
#include <memory>
#include <string>

#include "BE/ISequence.h"
#include "StoryrailBay/StoryrailTracksIconView.h"
#include "StoryrailTestSupport.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/WindowImpl.h"

namespace StoryrailBay::Testing {
namespace {

using IconRow = StoryrailTracksIconView::Row;

// Puts the strip in a host window at x 0 to 60 and the storyboard right beside it, both from y 0
// and 300 high, so a row's y in the model can be compared directly with a y in the strip. TearDown
// goes from the inside out: the strip, its host window, then the storyboard whose model the strip
// reads.
class StoryrailTracksIcon : public StoryrailWindowTest {
protected:
    void TearDown() override {
        mIcons.reset();
        if (mHost.IsCreated()) mHost.Destroy();
        StoryrailWindowTest::TearDown();
    }
    // The storyboard at the right of a 60-unit window holding the strip.
    StoryrailTracksIconView& OpenIcons(ProjectBuilder& b, const std::function<void()>& beforeStrip = {}) {
        // The order matters: the storyboard makes the model available, beforeStrip may then change
        // the tracks, and only after that is the strip created, which takes its buttons' first
        // state from them.
        OpenHandler(b, Rect(60, 0, 800, 300));
        if (beforeStrip) beforeStrip();
        mHost.CreateTopLevel("Icons", Rect(0, 0, 60, 300));
        mHost.Show(true);
        mIcons = std::make_unique<StoryrailTracksIconView>(&mHost);
        mIcons->Create(&mHost, Rect(0, 0, 60, 300));
        mIcons->Show();
        mHost.Redraw();
        return *mIcons;
    }
    // Takes a point in the host's coordinates and scales it to the snapshot's pixels, cutting off
    // fractions: at scale 1.5 x 2 reads pixel 3.
    Tuvex::Color Pixel(Point p) {
        const auto pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(mHost);
        const float s = float(Tuvex::GetScaleFactor());
        return pixels.At(int(float(p.x) * s), int(float(p.y) * s));
    }
    // Muting belongs to the ITrack interface, so the clip track is first asked for it.
    static void Mute(const BE::Ref<BE::IClipTrack>& clips) {
        const BE::Ref<BE::ITrack> track{clips};
        ASSERT_TRUE(track);
        track->SetMuted(true);
    }

    Tuvex::WindowImpl mHost;
    std::unique_ptr<StoryrailTracksIconView> mIcons;
};

// Mutes one track per round and checks all three buttons, so a button wired to the wrong row fails
// in two rounds.
TEST_F(StoryrailTracksIcon, AMutedTracksButtonStartsToggledAndTheOthersDoNot) {
    for (const RowKind muted : {kRowTitle, kRowVideo, kRowAudio}) {
        SCOPED_TRACE(int(muted));
        ProjectBuilder b(Clips(3));
        auto& icons = OpenIcons(b, [&] { Mute(GetCommonInfo()->GetBackgroundTrack(muted)); });
        const struct {
            IconRow row;
            RowKind kind;
        } rows[] = {{IconRow::kTitle, kRowTitle}, {IconRow::kVideo, kRowVideo}, {IconRow::kMusic, kRowAudio}};
        for (const auto& r : rows) EXPECT_EQ(icons.GetButton(r.row).IsSelected(), r.kind == muted);
        // Strip, host and storyboard are closed in this order before the project goes, and the
        // next round opens them afresh.
        mIcons.reset();
        mHost.Destroy();
        Close();
    }
}

// The surplus track is dropped before clips are added. The title row then has no background track
// at all, and its button must cope with the null by staying off.
TEST_F(StoryrailTracksIcon, ATwoTrackSequenceHasNoTitleTrackSoItsButtonStartsUntoggled) {
    ProjectBuilder b;
    b.KeepVideoTracks(2);
    b.Add(Clips(2));
    auto& icons = OpenIcons(b);
    ASSERT_FALSE(GetCommonInfo()->GetBackgroundTrack(kRowTitle));
    EXPECT_FALSE(icons.GetButton(IconRow::kTitle).IsSelected());
}

TEST_F(StoryrailTracksIcon, ButtonsAreCentredOnTheirRowsAndAClickChangesOnlyTheLook) {
    ProjectBuilder b(Clips(3));
    auto& icons = OpenIcons(b);
    const auto model = GetCommonInfo();
    const struct {
        IconRow row;
        Rect rowRect;
    } rows[] = {{IconRow::kTitle, model->GetTitleRowRect()},
                {IconRow::kVideo, model->GetVideoRowRect()},
                {IconRow::kMusic, model->GetAudioRowRect()}};
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.row));
        const Rect button = icons.GetButton(r.row).GetBounds();
        EXPECT_GT(button.width, 0);
        // For a row at y 50, 40 high, a button 20 high belongs at 50 + (40 - 20) / 2 = 60.
        EXPECT_EQ(button.y, r.rowRect.y + (r.rowRect.height - button.height) / 2);
        // The buttons stand 4 scaled units right of the middle: one 24 wide lies at 18 + 4 = 22
        // when the scale is 1.
        EXPECT_EQ(button.x, (60 - button.width) / 2 + ScaledSize(4, M().scale));
    }
    auto& video = icons.GetButton(IconRow::kVideo);
    Point middle(video.GetBounds().width / 2, video.GetBounds().height / 2);
    video.ClientToScreen(middle);
    Tuvex::Testing::EventDriver::Click(middle);
    EXPECT_TRUE(video.IsSelected());
    // The click toggles the button only; the track behind it stays unmuted.
    EXPECT_FALSE(BE::Ref<BE::ITrack>{model->GetBackgroundTrack(kRowVideo)}->IsMuted());
}

// Samples one column of the strip at the heights where the model's rows begin and end. Accent and
// line offsets come from the model and its metrics, so the test holds at other scales.
TEST_F(StoryrailTracksIcon, TheStripsFillsAndSeparatorsLieOnTheRowsEdges) {
    ProjectBuilder b(Clips(3));
    OpenIcons(b);
    const std::string png = ::testing::TempDir() + "storyrail-tracks-icon-scale" +
                            std::to_string(int(Tuvex::GetViewScaleFactor() * 100)) + ".png";
    ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(png, &mHost));
    const auto model = GetCommonInfo();
    const Rect d = model->GetMarkerStripRect();
    const Rect t = model->GetTitleRowRect();
    const Rect a = model->GetAudioRowRect();
    const Rect v = model->GetVideoRowRect();
    unsigned char rgb[3];
    model->GetAccentColor(rgb);
    const Tuvex::Color accent(rgb[0], rgb[1], rgb[2]);
    const std::int32_t u1 = M().s1, u2 = M().s2;
    // Left of the buttons, which stand near the middle. The separators are a
    // light line over two grey ones.
    const std::int32_t x = 2;
    // Below the title row the light line starts at its bottom edge. Above the audio row it starts
    // two units up, so the lines end where that row begins.
    const struct {
        std::int32_t y;
        Tuvex::Color colour;
    } cases[] = {{d.y, Tuvex::Color(189, 189, 189)},
                 {d.y + d.height - u1, Tuvex::Color(142, 142, 142)},
                 {t.y - u1, Tuvex::Color(241, 241, 241)},
                 {t.y + t.height, Tuvex::Color(241, 241, 241)},
                 {t.y + t.height + u1, Tuvex::Color(155, 155, 155)},
                 {t.y + t.height + u2, Tuvex::Color(155, 155, 155)},
                 {v.y + v.height / 2, accent},
                 {a.y - u2, Tuvex::Color(241, 241, 241)},
                 {a.y - u2 + u1, Tuvex::Color(155, 155, 155)},
                 {a.y + a.height / 2, accent},
                 {a.y + a.height, Tuvex::Color(155, 155, 155)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(Pixel(Point(x, c.y)), c.colour);
    }
}

}  // namespace
}  // namespace StoryrailBay::Testing
