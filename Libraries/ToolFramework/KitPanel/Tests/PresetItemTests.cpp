// The preset item: its master clip, its preview with the preset's effects,
// its thumbnail render and its painting.
#include <gtest/gtest.h>

#include "BE/IComponent.h"
#include "BE/ITrackItem.h"
#include "BE/IVideoClip.h"
#include "BE/Serialization/ISerializeable.h"
#include "Frix/VideoFrame.h"
#include "KitPanel/PresetItem.h"
#include "PresetsTestSupport.h"
#include "Tesk/MediaTreeItem.h"
#include "Tesk/Testing/RenderFrames.h"
#include "Tuvex/DC.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Scale.h"
#include "Varn/RenderFrame.h"
#include "qelcore/threads/MainThread.h"

namespace presets_test {
namespace {

using KitPanel::PresetItem;


BE::Ref<BE::IVideoClip> VideoOf(const BE::Ref<BE::IMasterClip>& clip) {
    return clip ? BE::Ref<BE::IVideoClip>(clip->GetClip(BE::kMediaType_Video, 0)) : BE::Ref<BE::IVideoClip>();
}

// The render-frame answers and the main-thread queue are shared between tests, so both are reset
// before and after each one: a chosen answer or a queued message left over could reach the next
// test's items. gtest builds a new fixture for every test, so each also has a folder of its own.
class PresetItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tesk::Testing::ResetRenderFrames();
        qelcore::threads::ClearMainThreadQueue();
    }
    void TearDown() override {
        Tesk::Testing::ResetRenderFrames();
        qelcore::threads::ClearMainThreadQueue();
    }
    qelcore::classref::InterfaceRef<PresetItem> Item(const fs::path& preset, const fs::path& effects = {}) {
        auto item = PresetItem::Create(nullptr);
        item->SetPath(P(preset));
        if (!effects.empty()) item->SetEffectsPresetPath(P(effects));
        return item;
    }
    TempFolder dir;
};

// Titles come from ".prtl" exactly; other names take the media branch.
TEST_F(PresetItemTest, MasterClipByExtensionAndProjectShape) {
    WriteText(dir / "t.prtl", Template("Hello"));
    // The contents are the same as in t.prtl, so the refusal of this file below comes from its
    // name alone.
    WriteText(dir / "T.PRTL", Template("Hello"));
    WritePNG(dir / "p.png", 40, 30, 0xFF00FF00u);
    // Titles are 160 units wide, scaled by S, in the project's shape: 1920 x 1080 gives 160 x 90.
    // At 10:11, 720 pixels make 654.5 square ones, so the height is 160 * 480 / 655, about 117.
    // Without video settings the title is 160 x 120. For 1920 x 10 the exact height is 0.83, yet 2
    // is expected. A still keeps its own 40 x 30.
    const struct {
        const char* name;
        int width, height;  // project frame; 0: no video settings
        qelmediatypes::PixelAspectRatio par;
        bool made;
        BE::ContentType content;
        int clipWidth, clipHeight;
        qelmediatypes::PixelAspectRatio clipPar;
    } cases[] = {
        {"t.prtl", 1920, 1080, {1, 1}, true, BE::ContentType::kTitle, S(160), S(90), {1, 1}},
        {"t.prtl", 720, 480, {10, 11}, true, BE::ContentType::kTitle, S(160), S(160) * 480 / 655, {10, 11}},
        {"t.prtl", 0, 0, {1, 1}, true, BE::ContentType::kTitle, S(160), S(120), qelmediatypes::kPixelAspectRatio_DVNTSC},
        {"t.prtl", 1920, 10, {1, 1}, true, BE::ContentType::kTitle, S(160), 2, {1, 1}},
        {"T.PRTL", 1920, 1080, {1, 1}, false, {}, 0, 0, {}},
        {"p.png", 1920, 1080, {1, 1}, true, BE::ContentType::kStill, 40, 30, {1, 1}},
        {"absent.png", 1920, 1080, {1, 1}, false, {}, 0, 0, {}},
        {"absent.prtl", 1920, 1080, {1, 1}, false, {}, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        // A row of width 0 still opens a project, at 1920 x 1080 with the last argument false:
        // that flag, not the size, stands for missing video settings. The project has to be open
        // before the clip is made, because CreateMasterClip throws without one.
        OpenProject project(c.width ? c.width : 1920, c.height ? c.height : 1080, c.par, c.width != 0);
        const auto clip = Item(dir / c.name)->CreateMasterClip();
        ASSERT_EQ(bool(clip), c.made);
        if (!clip) continue;
        EXPECT_EQ(clip->GetContentType(), c.content);
        const auto video = VideoOf(clip);
        ASSERT_TRUE(video);
        const auto frame = video->GetFrameRect();
        if (c.clipHeight == S(160) * 480 / 655) {
            // DV at 10:11 is 655 square pixels wide: the fit keeps its shape.
            EXPECT_EQ(frame.width, S(160));
            // Rounding 654.5 up to 655 and then the height to whole pixels can move the result by
            // one.
            EXPECT_NEAR(frame.height, c.clipHeight, 1);
        } else {
            EXPECT_EQ(frame, qelcore::geom::Rect(0, 0, c.clipWidth, c.clipHeight));
        }
        EXPECT_EQ(video->GetPixelAspectRatio(), c.clipPar);
    }
}

TEST_F(PresetItemTest, NoOpenProjectThrows) {
    // The picture itself is good, so the missing project is what raises the exception.
    WritePNG(dir / "p.png", 4, 4, 0xFF000000u);
    EXPECT_THROW(Item(dir / "p.png")->CreateMasterClip(), qelcore::classref::NullInterfaceException);
}

TEST_F(PresetItemTest, MissingEffectsFileCachesThePlainClip) {
    OpenProject project;
    WritePNG(dir / "p.png", 64, 36, 0xFFFF0000u);
    auto item = Item(dir / "p.png", dir / "fx.xml");
    const auto first = item->GetMediaItemPreviewMasterClip();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetContentType(), BE::ContentType::kStill);
    // The effects file appears only now, and the second call still returns the first clip: the
    // item keeps its preview and does not build a new one when the file turns up later.
    WriteText(dir / "fx.xml", EffectsFile("Glow", "Tint"));
    EXPECT_TRUE(item->GetMediaItemPreviewMasterClip().IsSameObject(first));
}

TEST_F(PresetItemTest, PreviewCarriesPresetsThenModulesAndLeavesTheProjectAlone) {
    OpenProject project;
    WritePNG(dir / "p.png", 64, 36, 0xFFFF0000u);
    WriteText(dir / "fx.xml", EffectsFile("Glow", "Tint"));
    const BE::Ref<BE::IExecutor> history(project.project);
    // Taken before the preview is built, since that makes a sequence and adds an effect; the
    // checks at the end show that neither reached the project's undo stack or its changed flag.
    const auto undoBefore = history->GetUndoStack()->GetUndoCount();
    const bool changedBefore = project.project->IsChanged();

    auto item = Item(dir / "p.png", dir / "fx.xml");
    const auto preview = item->GetMediaItemPreviewMasterClip();
    ASSERT_TRUE(preview);
    const auto sequence = preview->GetSequence();
    ASSERT_TRUE(sequence);
    EXPECT_EQ(sequence->GetName(), u"RichTitleGraphicPreview");
    // The sequence belongs to no project, although one is open.
    EXPECT_EQ(sequence->GetProject(), nullptr);
    const auto clip = sequence->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0)->GetTrackItem(
        BE::kTrackItemType_Clip, qelmediatypes::kTime_Zero);
    ASSERT_TRUE(clip);
    const BE::Ref<BE::IComponentOwner> owner(clip);
    ASSERT_TRUE(owner);
    // Only the first item of the bin counts: the sub-bin's effect, then nothing else.
    EXPECT_EQ(owner->GetComponentChain()->GetEffectMatchNames(), std::vector<PlatformString>{u"Glow"});
    EXPECT_EQ(history->GetUndoStack()->GetUndoCount(), undoBefore);
    EXPECT_EQ(project.project->IsChanged(), changedBefore);
    EXPECT_TRUE(item->GetMediaItemPreviewMasterClip().IsSameObject(preview));
}

TEST_F(PresetItemTest, EveryPresetOfTheItemIsAppendedInOrder) {
    OpenProject project;
    WritePNG(dir / "p.png", 64, 36, 0xFFFF0000u);
    // The first item is an effect-preset item: its presets, in order.
    WriteText(dir / "fx.xml",
              "<EffectsPresets version=\"1\"><PresetItem><FilterPreset name=\"a\" matchName=\"Tint\"/>"
              "<FilterPreset name=\"b\" matchName=\"Sharpen\"/></PresetItem></EffectsPresets>");
    // Both presets sit in one PresetItem. Only the first item of the file counts, so presets
    // spread over two items would give just the first item's.
    const auto preview = Item(dir / "p.png", dir / "fx.xml")->GetMediaItemPreviewMasterClip();
    const auto clip = preview->GetSequence()->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0)->GetTrackItem(
        BE::kTrackItemType_Clip, qelmediatypes::kTime_Zero);
    EXPECT_EQ(BE::Ref<BE::IComponentOwner>(clip)->GetComponentChain()->GetEffectMatchNames(),
              (std::vector<PlatformString>{u"Tint", u"Sharpen"}));
}

TEST_F(PresetItemTest, UnreadableMediaBesideAnEffectsFileGivesNoPreview) {
    OpenProject project;
    WriteText(dir / "broken.png", "not a picture");
    WriteText(dir / "fx.xml", EffectsFile("Glow", "Tint"));
    auto item = Item(dir / "broken.png", dir / "fx.xml");
    // With a valid effects file the missing clip is the only trouble, and it gives an empty
    // result. A missing project, in contrast, throws.
    BE::Ref<BE::IMasterClip> preview;
    EXPECT_NO_THROW(preview = item->GetMediaItemPreviewMasterClip());
    EXPECT_FALSE(preview);
}

TEST_F(PresetItemTest, ToolTipIsEmptyAndPreviewNeedsTheFile) {
    WritePNG(dir / "p.png", 4, 4, 0xFF000000u);
    auto item = Item(dir / "p.png");
    // Starts non-empty, so the call has to clear it to pass.
    PlatformString tip = u"x";
    item->GetToolTipString({0, 0}, tip);
    EXPECT_TRUE(tip.empty());
    EXPECT_TRUE(item->IsMediaPreviewAvailable());
    item->SetPath({});
    // A thumbnail picture that exists does not stand in for the item's own file: with an empty
    // path there is no preview.
    item->SetThumbnailPath(P(dir / "p.png"));
    EXPECT_FALSE(item->IsMediaPreviewAvailable());
    item->SetPath(P(dir / "absent.png"));
    EXPECT_FALSE(item->IsMediaPreviewAvailable());
    EXPECT_EQ(item->GetClassNameW(), qelcore::utility::ImmutableString("PresetItem"));
    EXPECT_EQ(item->GetVersion(), 1u);
}

// Three ids and no others, the root id included: identity is GetUnknown's.
TEST_F(PresetItemTest, AnswersItsThreeInterfacesOnly) {
    auto item = Item(dir / "p.png");
    void* out = nullptr;
    EXPECT_EQ(item->QueryInterface(BE::ISerializeable::GetIID(), &out), qelcore::classref::kResult_OK);
    // The two bases of the item can lie at different addresses, and a caller uses the pointer as
    // the interface it asked for, so the exact base matters. The item's own id gives the
    // ISerializeable base, the third id the MediaTreeItem base.
    EXPECT_EQ(out, static_cast<BE::ISerializeable*>(item.get()));
    EXPECT_EQ(item->QueryInterface(PresetItem::GetIID(), &out), qelcore::classref::kResult_OK);
    EXPECT_EQ(out, static_cast<BE::ISerializeable*>(item.get()));
    EXPECT_EQ(item->QueryInterface(Tesk::MediaTreeItem::GetIID(), &out), qelcore::classref::kResult_OK);
    EXPECT_EQ(out, static_cast<Tesk::MediaTreeItem*>(item.get()));
    // Filled first, so the null afterwards shows that a refused query clears the pointer.
    out = item.get();
    EXPECT_EQ(item->QueryInterface(qelcore::classref::GetIUnknownIID(), &out), 0xA00A0001u);
    EXPECT_EQ(out, nullptr);
}

// Answers of the render-frame object against the pending request.
TEST_F(PresetItemTest, ThumbnailStatusFollowsThePendingRequest) {
    OpenProject project;
    WritePNG(dir / "p.png", 64, 36, 0xFFFF0000u);
    const Tuvex::Rect cell{0, 0, 130, 73};

    {  // At once.
        auto item = Item(dir / "p.png");
        // After the reset in SetUp a request is answered within the call, so no queue has to be
        // pumped. The frame takes the cell's 130 x 73, not the picture's 64 x 36.
        item->RenderThumbnail(cell);
        EXPECT_TRUE(item->GetRenderedFrame());
        EXPECT_EQ(item->GetThumbnailGenerationStatus(), Tesk::kThumbnailStatus_Done);
        EXPECT_EQ(item->GetRenderedFrame()->GetBounds(), qelcore::geom::Rect(0, 0, 130, 73));
    }
    {  // Later: the pending id's completion counts, an older id does not.
        Tesk::Testing::SetRenderFrameAnswer(Tesk::Testing::RenderFrameAnswer::kLater);
        auto item = Item(dir / "p.png");
        item->RenderThumbnail(cell);
        // The second request replaces the first as the pending one: this item's ids are 1 and 2,
        // so 2 is now awaited and 1 is stale.
        item->RenderThumbnail(cell);
        EXPECT_EQ(item->GetPendingRequest(), 2);
        EXPECT_FALSE(item->GetRenderedFrame());
        EXPECT_EQ(Tesk::Testing::CompletePendingRenderFrames(), 2u);
        // Completions go through the main-thread queue, so it is pumped before the frame is read.
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        const auto frame = item->GetRenderedFrame();
        ASSERT_TRUE(frame);
        EXPECT_EQ(item->GetThumbnailGenerationStatus(), Tesk::kThumbnailStatus_Done);
        Frix::VideoFrameRef other;
        Frix::CreateVideoFrame(other, qelmediatypes::kPixelFormat_BGRA_4444_8u, 8, 8, {1, 1}, false, false);
        item->ListenToMessage(Varn::RenderFrameCompletionMessage(1, qelcore::classref::InterfaceRef<Pell::IVideoFrame>(other)));
        EXPECT_TRUE(item->GetRenderedFrame().IsSameObject(frame));
        // Id 2 has been answered already; a second answer without a frame must not wipe the one
        // the item holds.
        item->ListenToMessage(Varn::RenderFrameCompletionMessage(2, {}));
        EXPECT_TRUE(item->GetRenderedFrame().IsSameObject(frame));
    }
    for (auto answer : {Tesk::Testing::RenderFrameAnswer::kCancel, Tesk::Testing::RenderFrameAnswer::kError}) {
        Tesk::Testing::SetRenderFrameAnswer(answer);
        auto item = Item(dir / "p.png");
        item->RenderThumbnail(cell);
        // The pending id is 1, and 0 stands for no request, so a cancellation for 0 changes
        // nothing. The queued answer, cancel or error alike, then ends the request and leaves no
        // frame.
        item->ListenToMessage(Varn::RenderFrameCancelledMessage(0));
        EXPECT_EQ(item->GetPendingRequest(), 1);
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        EXPECT_EQ(item->GetPendingRequest(), 0);
        EXPECT_FALSE(item->GetRenderedFrame());
    }
    {  // No clip: nothing to render.
        // The loop above left the error answer set. The reset brings back answers at once and a
        // request count of zero, on which the checks below rely.
        Tesk::Testing::ResetRenderFrames();
        auto item = Item(dir / "absent.png");
        // Set to generating first, so the None below shows that the call itself ended that state;
        // without a clip no answer would come to end it.
        item->SetThumbnailGenerationStatus(Tesk::kThumbnailStatus_Generating);
        item->RenderThumbnail(cell);
        EXPECT_EQ(item->GetThumbnailGenerationStatus(), Tesk::kThumbnailStatus_None);
        EXPECT_EQ(Tesk::Testing::RenderFrameRequestCount(), 0u);
        // Other content states take the thumbnail picture instead.
        item->SetContentState(1);
        item->SetThumbnailPath(P(dir / "p.png"));
        item->RenderThumbnail(cell);
        EXPECT_EQ(item->GetThumbnailGenerationStatus(), Tesk::kThumbnailStatus_Done);
        // A suppressed item asks for nothing.
        item->SetSuppressThumbnailGeneration(true);
        item->RenderThumbnail(cell);
        // The one request is the thumbnail picture's, from the step before; the suppressed call
        // added none.
        EXPECT_EQ(Tesk::Testing::RenderFrameRequestCount(), 1u);
    }
}

TEST_F(PresetItemTest, PaintsBlackThenTheFrameAtItsShapeAndThePlayButtonOnHover) {
    OpenProject project;
    WritePNG(dir / "wide.png", 200, 100, 0xFFFF0000u);
    const Tuvex::Rect cell{10, 10, 130, 73};
    auto item = Item(dir / "wide.png");

    Tuvex::DC before(160, 100);
    item->PaintThumbnail(nullptr, before, cell);
    EXPECT_EQ(before.GetPixels().At(12, 12), Tuvex::Color(0, 0, 0));
    EXPECT_EQ(before.GetPixels().At(75, 46), Tuvex::Color(0, 0, 0));
    EXPECT_EQ(before.GetPixels().At(5, 5).alpha, 0);  // outside the cell: untouched

    item->RenderThumbnail(cell);
    ASSERT_TRUE(item->GetRenderedFrame());
    // 200 x 100 fitted into the cell: 130 x 65, centred (4 pixels above and below).
    const auto target = qelmediatypes::AdaptVideoRectToPAR({1, 1}, {0, 0, 200, 100}, cell);
    // The pixel checks below depend on this rectangle, so a different fit stops the test here. The
    // picture covers rows 14 to 78 and leaves black bands at rows 10 to 13 and 79 to 82: rows 12
    // and 80 fall in the bands, rows 15 and 77 just inside the picture.
    ASSERT_EQ(target, Tuvex::Rect(10, 14, 130, 65));
    Tuvex::DC plain(160, 100);
    item->PaintThumbnail(nullptr, plain, cell);
    EXPECT_EQ(plain.GetPixels().At(12, 12), Tuvex::Color(0, 0, 0));
    EXPECT_EQ(plain.GetPixels().At(12, 15), Tuvex::Color(255, 0, 0));
    EXPECT_EQ(plain.GetPixels().At(138, 77), Tuvex::Color(255, 0, 0));
    EXPECT_EQ(plain.GetPixels().At(138, 80), Tuvex::Color(0, 0, 0));

    item->SetIsMouseOver(true);
    // A new canvas, so a difference from the plain one comes from the hover state alone.
    Tuvex::DC hovered(160, 100);
    item->PaintThumbnail(nullptr, hovered, cell);
    const int cx = cell.x + static_cast<int>(cell.width * 0.5), cy = cell.y + static_cast<int>(cell.height * 0.5);
    EXPECT_NE(hovered.GetPixels().At(cx, cy), plain.GetPixels().At(cx, cy));
    // Outside the button's rectangle nothing changed.
    const int left = cell.x + static_cast<int>(cell.width * 0.5 - S(24) * 0.5);
    // Where S(24) is 24, left is 10 + (65 - 12) = 63, so the check is at x = 61, two pixels beyond
    // the button on its middle row.
    EXPECT_EQ(hovered.GetPixels().At(left - 2, cy), plain.GetPixels().At(left - 2, cy));
}

}  // namespace
}  // namespace presets_test
