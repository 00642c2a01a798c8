// Thumbnails: the test pattern, ready and pending requests, errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "BE/IClip.h"
#include "BE/MediaFactory.h"
#include "BE/Preferences/IProperties.h"
#include "BE/Testing/ModelTesting.h"
#include "Frix/VideoFrameMemory.h"
#include "Tesk/Testing/Thumbnails.h"
#include "Tesk/ThumbnailGenerator.h"
#include "Tuvex/PixelBuffer.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"

namespace {

using BE::Testing::ProjectBuilder;
using qelcore::classref::InterfaceRef;
using qelcore::classref::QueryInterfaceRef;
using qelmediatypes::TickTime;

// Requests thumbnails and stills for clips of a small project and checks them down to single
// pixels. The fixture wraps the generator's request call and gives each test its own message
// station; a helper reads pixels in picture order from the bottom-up frames. The tests cover the
// drawn pattern, requests that wait and complete by message, how long a kept thumbnail holds its
// clip, the error codes, and generated clips. The generator's answers and the main thread queue
// are shared between tests, so they are reset after each one.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// The pixel at picture row r (top first) as 0xAARRGGBB, read bottom-up.
std::uint32_t At(const Frix::VideoFrameRef& f, int c, int r) {
    auto mem = QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(f.get());
    auto rows = QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(f.get());
    // The last picture row comes first in memory. In a frame 90 rows high, picture row 0 is memory
    // row 89 and picture row 89 is memory row 0. The step between rows is asked from the frame,
    // not worked out from the width.
    const std::uint8_t* p =
        mem->GetBaseAddress() + std::ptrdiff_t(f->GetBounds().height - 1 - r) * rows->GetRowBytes() + 4 * c;
    // The bytes lie in memory as blue, green, red, alpha. Each is widened to unsigned before the
    // shift, since alpha moved up 24 bits would not fit a signed int.
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

// Places the frames side by side, aligned at the top on opaque black, with 4 pixels after each
// one. Two frames of 160x90 give a picture of 328x90.
Tuvex::PixelBuffer ToBuffer(const std::vector<Frix::VideoFrameRef>& frames) {
    int w = 0, h = 0;
    for (const auto& f : frames) w += f->GetBounds().width + 4, h = std::max(h, f->GetBounds().height);
    Tuvex::PixelBuffer out(w, h, 0xFF000000u);
    int x = 0;
    for (const auto& f : frames) {
        const auto b = f->GetBounds();
        for (int r = 0; r < b.height; ++r)
            for (int c = 0; c < b.width; ++c) out.SetRaw(x + c, r, At(f, c, r));
        x += b.width + 4;
    }
    return out;
}

class ThumbnailTest : public ::testing::Test {
protected:
    // The generator and the queue outlive the fixture, so an answer mode, an absent generator or a
    // waiting call would otherwise reach the next test.
    void TearDown() override {
        Tesk::Testing::ResetThumbnails();
        qelcore::threads::ClearMainThreadQueue();
    }
    // Passes the address of its own copy of the time, so it cannot express a missing time; the
    // error test calls the generator directly for that. The token is dropped.
    std::int32_t Request(const InterfaceRef<>& source, TickTime t, Frix::VideoFrameRef& out, void* cookie = nullptr) {
        std::int64_t token = 0;
        return Tesk::GetThumbnailGenerator()->RequestThumbnail(source, &t, mStation, cookie, out, token);
    }
    // Uses the generator's own frame rate, so Frame(42) is the time at which the pattern shows the
    // number 42.
    static TickTime Frame(std::int64_t n) { return TickTime::FromFrames(n, Tesk::Testing::kThumbnailFrameRate); }

    qelcore::utility::ImmutableString mStation = qelcore::messaging::RegisterUniqueStation();
    ProjectBuilder mBuilder{"V1: A[0,2) B[2,4)"};
};

TEST_F(ThumbnailTest, FrameFortyTwoShowsTheClipColourAndItsNumberUpright) {
    const auto master = mBuilder.Master("A");
    Frix::VideoFrameRef f;
    ASSERT_EQ(Request(InterfaceRef<>(master), Frame(42), f), Tesk::kThumbnail_Ready);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetBounds(), (qelcore::geom::Rect{0, 0, 160, 90}));  // 16:9 media
    const std::uint32_t colour = Tesk::Testing::PatternColor(master.get());
    // Both corners lie outside the digits, which cover x 48..110 and rows 18..71, so they show the
    // plain clip colour.
    EXPECT_EQ(At(f, 0, 0), colour);
    EXPECT_EQ(At(f, 159, 89), colour);
    // Digits are 54 px tall (rows 18..71), 27 px wide, 9 px apart:
    // "4" at x 48..74, "2" at x 84..110, strokes 6 px.
    EXPECT_EQ(At(f, 60, 44), kWhite);   // "4": middle bar
    EXPECT_EQ(At(f, 49, 25), kWhite);   // "4": upper left stroke
    EXPECT_EQ(At(f, 49, 62), colour);   // "4": no lower left stroke
    EXPECT_EQ(At(f, 96, 20), kWhite);   // "2": top bar
    EXPECT_EQ(At(f, 85, 62), kWhite);   // "2": lower left stroke (upright, not mirrored)
    EXPECT_EQ(At(f, 107, 62), colour);  // "2": no lower right stroke
    // Also rules out a picture that is upside down: flipped, the lower left stroke of the "2"
    // would stand here.
    EXPECT_EQ(At(f, 85, 33), colour);   // "2": no upper left stroke

    // Another master clip, another colour; a child clip reaches its master.
    const auto other = mBuilder.Master("B");
    EXPECT_NE(Tesk::Testing::PatternColor(other.get()), colour);
    const auto item = mBuilder.Item("B");
    // The track item may offer the child clip interface itself; if not, the child is fetched from
    // it as a clip track item.
    auto child = QueryInterfaceRef<BE::IChildClip>(item.get());
    if (!child) {
        auto clipItem = QueryInterfaceRef<BE::IClipTrackItem>(item.get());
        ASSERT_TRUE(clipItem);
        child = clipItem->GetChildClip();
    }
    Frix::VideoFrameRef g;
    ASSERT_EQ(Request(InterfaceRef<>(child), Frame(3), g), Tesk::kThumbnail_Ready);
    EXPECT_EQ(At(g, 0, 0), Tesk::Testing::PatternColor(other.get()));

    // Writes the frames to a picture for viewing only when the variable names a directory. Nothing
    // is checked here, so the test's result does not depend on it.
    if (const char* dir = std::getenv("CW_KEEP_SNAPSHOTS")) {
        Frix::VideoFrameRef h, k;
        Request(InterfaceRef<>(master), Frame(1234), h);
        Request(InterfaceRef<>(other), Frame(7), k);
        ToBuffer({f, g, h, k}).WritePNG(std::string(dir) + "/Thumbnails.png");
    }
}

TEST_F(ThumbnailTest, PendingRequestsCompleteOnReleaseAndAreThenReady) {
    // Set before the requests, because it decides how they are answered. It stays in force to the
    // end of the test.
    Tesk::Testing::SetThumbnailAnswer(Tesk::Testing::ThumbnailAnswer::kPending);
    qelcore::testing::MessageCatcher catcher(mStation);
    const auto master = mBuilder.Master("A");
    // Only the addresses matter: each message must bring back the cookie of its own request.
    int cookieA = 1, cookieB = 2;
    Frix::VideoFrameRef f;
    EXPECT_EQ(Request(InterfaceRef<>(master), Frame(5), f, &cookieA), Tesk::kThumbnail_Pending);
    EXPECT_FALSE(f);
    EXPECT_EQ(Request(InterfaceRef<>(master), Frame(6), f, &cookieB), Tesk::kThumbnail_Pending);
    // Shows that waiting requests send nothing by themselves, even when the queue is run.
    qelcore::threads::PumpMainThreadQueue();
    EXPECT_EQ(catcher.Count(), 0u);

    EXPECT_EQ(Tesk::Testing::CompletePendingThumbnails(), 2u);
    qelcore::threads::PumpMainThreadQueue();
    ASSERT_EQ(catcher.Count<Tesk::ThumbnailGenerationCompleted>(), 2u);
    // Messages come in the order of the requests, so the first belongs to frame 5 and cookieA, the
    // last to frame 6 and cookieB.
    const auto* first = catcher.Messages()[0]->As<Tesk::ThumbnailGenerationCompleted>();
    EXPECT_EQ(first->GetRequestCookie(), &cookieA);
    ASSERT_TRUE(first->GetFrame());
    EXPECT_EQ(catcher.Last<Tesk::ThumbnailGenerationCompleted>()->GetRequestCookie(), &cookieB);

    // Made once: the repeated request is answered at once with that frame.
    EXPECT_EQ(Request(InterfaceRef<>(master), Frame(5), f), Tesk::kThumbnail_Ready);
    // The answer mode is still pending, so Ready and the same frame object show that the kept
    // frame was used.
    EXPECT_TRUE(f.IsSameObject(first->GetFrame()));
    // Reset forgets it.
    Tesk::GetThumbnailGenerator()->Reset();
    EXPECT_EQ(Request(InterfaceRef<>(master), Frame(5), f), Tesk::kThumbnail_Pending);
}

TEST_F(ThumbnailTest, AKeptThumbnailDoesNotKeepAClipNobodyElseHolds) {
    // A project of its own, let go of while its clip's thumbnail is kept.
    auto gone = std::make_unique<ProjectBuilder>("V1: X[0,2)");
    // The station serves as a sign of life for the clip. Its id is taken while the clip exists and
    // does not itself keep the clip alive.
    const auto station = BE::Ref<BE::IProperties>{gone->Master("X")}->GetWarningStation();
    Frix::VideoFrameRef f;
    ASSERT_EQ(Request(InterfaceRef<>(gone->Master("X")), Frame(3), f), Tesk::kThumbnail_Ready);
    gone.reset();
    EXPECT_TRUE(qelcore::messaging::StationExists(station));  // only the kept thumbnail holds it now
    // The next thumbnail made lets it go; one still held stays kept.
    const auto kept = mBuilder.Master("A");
    // Making a new thumbnail is the moment at which clips held by nothing else are let go;
    // dropping the builder alone did not do it.
    ASSERT_EQ(Request(InterfaceRef<>(kept), Frame(1), f), Tesk::kThumbnail_Ready);
    EXPECT_FALSE(qelcore::messaging::StationExists(station));
    Frix::VideoFrameRef again;
    // Makes one more thumbnail, so the kept ones are gone through again. A is still held here and
    // must survive, which the same frame object in f and again confirms.
    ASSERT_EQ(Request(InterfaceRef<>(mBuilder.Master("B")), Frame(1), again), Tesk::kThumbnail_Ready);
    EXPECT_EQ(Request(InterfaceRef<>(kept), Frame(1), again), Tesk::kThumbnail_Ready);
    EXPECT_TRUE(again.IsSameObject(f));
}

TEST_F(ThumbnailTest, ErrorsAndAbsence) {
    const auto master = mBuilder.Master("A");
    Frix::VideoFrameRef f;
    EXPECT_EQ(Request({}, Frame(1), f), Tesk::kThumbnail_NoSource);
    // A sequence is a real object but not a clip, and gets the same code as an empty source.
    EXPECT_EQ(Request(InterfaceRef<>(mBuilder.Sequence()), Frame(1), f), Tesk::kThumbnail_NoSource);
    EXPECT_EQ(Request(InterfaceRef<>(master), qelmediatypes::kTime_Invalid, f), Tesk::kThumbnail_BadTime);
    std::int64_t token = 0;
    EXPECT_EQ(Tesk::GetThumbnailGenerator()->RequestThumbnail(InterfaceRef<>(master), nullptr, mStation, nullptr, f, token),
              Tesk::kThumbnail_BadTime);
    Tesk::Testing::SetThumbnailAnswer(Tesk::Testing::ThumbnailAnswer::kFail);
    EXPECT_EQ(Request(InterfaceRef<>(master), Frame(1), f), Tesk::kThumbnail_Failed);
    // No earlier request in this test filled the frame, so it must still be empty after the
    // failure.
    EXPECT_FALSE(f);
    // A negative time shows frame 0.
    Tesk::Testing::SetThumbnailAnswer(Tesk::Testing::ThumbnailAnswer::kReady);
    EXPECT_EQ(Request(InterfaceRef<>(master), -Frame(3), f), Tesk::kThumbnail_Ready);
    Tesk::Testing::SetThumbnailGeneratorAbsent(true);
    EXPECT_FALSE(Tesk::GetThumbnailGenerator());
}

TEST_F(ThumbnailTest, StillsDrawThePatternAtAnySize) {
    const auto master = mBuilder.Master("A");
    auto still = Tesk::RenderStill(master, Frame(42), 320, 180);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->GetBounds(), (qelcore::geom::Rect{0, 0, 320, 180}));
    EXPECT_EQ(At(still, 0, 0), Tesk::Testing::PatternColor(master.get()));
    // An empty clip, a width of zero and a width of 1048576 each give an empty frame, so callers
    // must test the result.
    EXPECT_FALSE(Tesk::RenderStill({}, Frame(1), 320, 180));
    EXPECT_FALSE(Tesk::RenderStill(master, Frame(1), 0, 180));
    EXPECT_FALSE(Tesk::RenderStill(master, Frame(1), 1 << 20, 180));
    // Long numbers narrow their digits to fit.
    ASSERT_TRUE(Tesk::RenderStill(master, Frame(123456789), 16, 9));
}

// A generated clip (Project Assets' black video) is black, as it plays, in
// thumbnails and stills alike; before, it showed the pattern of a clip whose
// file is missing.
TEST_F(ThumbnailTest, AGeneratedClipIsBlack) {
    BE::MediaDescription description;
    description.content = BE::ContentType::kSynthetic;
    description.name = u"Black Video";
    description.hasAudio = false;
    description.duration = TickTime::FromSeconds(5);
    const auto master = BE::MasterClipFactory::CreateMasterClip({BE::MediaFactory::CreateMedia(description)}, 0);
    ASSERT_TRUE(master);
    Frix::VideoFrameRef thumbnail;
    ASSERT_EQ(Request(master, Frame(75), thumbnail), Tesk::kThumbnail_Ready);
    const auto still = Tesk::RenderStill(master, Frame(75), 64, 36);
    ASSERT_TRUE(still);
    for (const Frix::VideoFrameRef& frame : {thumbnail, still}) {
        const auto bounds = frame->GetBounds();
        // Every third pixel is enough to catch a number drawn by mistake: digit strokes in a
        // 160x90 thumbnail are 6 pixels wide. For the 64x36 still this checks 22 by 12 points.
        for (int r = 0; r < bounds.height; r += 3)
            for (int c = 0; c < bounds.width; c += 3) ASSERT_EQ(At(frame, c, r), 0xFF000000u) << c << "," << r;
    }
}

}  // namespace
