// The monitor's pictures show a clip's effects as an export does, and an
// effect dropped on a clip (an edit) shows at once.
#include <gtest/gtest.h>

#include <cstdlib>

#include "BE/IAction.h"
#include "BE/IComponent.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "DravoMedia/Media.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "MonitorBay/SequenceFrames.h"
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

}  // namespace
}  // namespace MonitorBay
