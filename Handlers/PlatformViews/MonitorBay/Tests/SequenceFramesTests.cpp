// The monitor's pictures show a clip's effects as an export does, and an
// effect dropped on a clip (an edit) shows at once; a clip of another shape
// shows the track below beside it; transitions and fades show as they do in
// an export.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "BE/IAction.h"
#include "BE/IComponent.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "DravoMedia/Media.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "MonitorBay/SequenceFrames.h"
#include "Recipebox/SyntheticMedia.h"
#include "Tesk/Fades.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/PixelBuffer.h"
#include "Varn/FilterModules.h"
#include "qelcore/utility/UTF.h"

namespace MonitorBay {
namespace {

TEST(SequenceFrames, ShowsAnEffectDroppedOnTheClip) {
    BE::MediaDescription clip;
    ASSERT_EQ(Dravo::Media::DescribeFile(qelcore::utility::UTF8to16(Dravo::Testing::SampleFiles::Get().clip), clip),
              Dravo::Media::kMedia_OK);
    BE::Testing::ProjectBuilder b;
    b.SetMedia("s", clip);
    b.Add("V1: s[0,2)");
    SequenceFrames frames;
    frames.SetSequence(b.Sequence());
    const auto time = qelmediatypes::TickTime::FromSeconds(0.5);
    const Tuvex::Bitmap plain = frames.FrameAt(time, 320, 240);
    ASSERT_TRUE(plain.IsValid());

    const BE::Ref<BE::IComponentOwner> owner{b.Item("s")};
    ASSERT_TRUE(Dravo::ExecuteActionWithoutUndo(
        BE::Ref<BE::IExecutor>{b.Sequence()},
        owner->GetComponentChain()->CreateAppendFilterAction(Varn::FindFilterModule(u"Gaussian Blur")), false));
    frames.SetSequence(b.Sequence());
    const Tuvex::Bitmap blurred = frames.FrameAt(time, 320, 240);
    ASSERT_TRUE(blurred.IsValid());
    // The pattern's hard edges soften: many pixels change, none by much on average.
    int changed = 0;
    for (int y = 0; y < 240; y += 2)
        for (int x = 0; x < 320; x += 2) {
            const Tuvex::Color a = plain.GetPixels()->At(x, y), c = blurred.GetPixels()->At(x, y);
            changed += std::abs(a.red - c.red) + std::abs(a.green - c.green) + std::abs(a.blue - c.blue) > 24;
        }
    EXPECT_GT(changed, 100);
}

// Two clips of flat colours (clips without a file) with a Cross Dissolve of
// a second on their edit, the first faded in: the monitor's middle frame of
// the dissolve is half of each, and the first frame black.
TEST(SequenceFrames, ShowsADissolveAndAFade) {
    BE::Testing::ProjectBuilder b("V1: warm[0,2) cool[2,4) {warm|cool 1 0.5}");
    Dravo::SetProject(b.Project());
    const auto selection = b.Sequence()->GetCurrentSelection();
    selection->Add(b.Item("warm"));
    ASSERT_TRUE(Tesk::ApplyFade(b.Sequence(), selection, true, false, true, false, {}));
    SequenceFrames frames;
    frames.SetSequence(b.Sequence());
    const auto at = [&](double seconds) {
        const Tuvex::Bitmap frame = frames.FrameAt(qelmediatypes::TickTime::FromSeconds(seconds), 64, 36);
        EXPECT_TRUE(frame.IsValid());
        return frame.IsValid() ? frame.GetPixels()->At(32, 18) : Tuvex::Color();
    };
    const Recipebox::RGB warm = Recipebox::FlatColourForName(u"warm"), cool = Recipebox::FlatColourForName(u"cool");
    const Tuvex::Color middle = at(2.0), first = at(0.0);
    EXPECT_NEAR(middle.red, (warm.r + cool.r) / 2.0, 2);
    EXPECT_NEAR(middle.green, (warm.g + cool.g) / 2.0, 2);
    EXPECT_NEAR(middle.blue, (warm.b + cool.b) / 2.0, 2);
    EXPECT_EQ(first.red + first.green + first.blue, 0);
    Dravo::SetProject({});
}

// Fill frame: a portrait clip (shown 240 x 320) on 'Video 2' over its own
// copy on 'Video 1' at twice its size, blurred. In a 320 x 180 picture the
// clip covers x 92-227 and its copy x 25-295: the copy shows beside it.
TEST(SequenceFrames, ShowsTheCopyBelowBesideAPortraitClip) {
    BE::MediaDescription portrait;
    ASSERT_EQ(Dravo::Media::DescribeFile(qelcore::utility::UTF8to16(Dravo::Testing::SampleFiles::Get().portrait),
                                         portrait),
              Dravo::Media::kMedia_OK);
    BE::Testing::ProjectBuilder b;
    b.SetMedia("copy", portrait);
    b.SetMedia("clip", portrait);
    b.Add("V1: copy[0,1)\nV2: clip[0,1)");
    const BE::Ref<BE::IComponentOwner> owner{b.Item("copy")};
    const BE::Ref<BE::IExecutor> executor{b.Sequence()};
    const auto scale = owner->GetComponentChain()->GetComponents().front()->FindParam(u"Scale");
    ASSERT_TRUE(scale);
    ASSERT_TRUE(Dravo::ExecuteActionWithoutUndo(
        executor, scale->CreateSetKeyframesAction({{qelmediatypes::kTime_Zero, 200.0f}}), false));
    ASSERT_TRUE(Dravo::ExecuteActionWithoutUndo(
        executor, owner->GetComponentChain()->CreateAppendFilterAction(Varn::FindFilterModule(u"Gaussian Blur")),
        false));
    SequenceFrames frames;
    frames.SetSequence(b.Sequence());
    const Tuvex::Bitmap picture = frames.FrameAt(qelmediatypes::TickTime::FromSeconds(0.5), 320, 180);
    ASSERT_TRUE(picture.IsValid());
    const auto brightest = [&](int x) {
        int most = 0;
        for (int y = 45; y < 135; y += 3) {
            const Tuvex::Color c = picture.GetPixels()->At(x, y);
            most = std::max({most, int(c.red), int(c.green), int(c.blue)});
        }
        return most;
    };
    EXPECT_GT(brightest(160), 40) << "the clip does not show";
    EXPECT_GT(brightest(50), 40) << "the copy below does not show beside the clip";
    EXPECT_GT(brightest(270), 40) << "the copy below does not show beside the clip";
    EXPECT_LT(brightest(10), 8) << "outside the copy the picture is black";
}

}  // namespace
}  // namespace MonitorBay
