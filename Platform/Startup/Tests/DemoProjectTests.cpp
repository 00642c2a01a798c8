// The demo project's clips are footage made on the spot: their thumbnails
// are decoded frames, their sound lies linked under them, and the footage
// goes with the demo.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "BE/IClip.h"
#include "BE/ITrackItem.h"
#include "Dravo/Dravo.h"
#include "DravoMedia/FileFrames.h"
#include "StartupEditor/DemoProject.h"
#include "Tesk/ThumbnailGenerator.h"
#include "qelcore/utility/UTF.h"

namespace {

TEST(DemoProject, ClipsAreDecodedFootageThatGoesWithTheDemo) {
    std::string footage;
    {
        Startup::DemoProject demo;
        const auto sequence = Dravo::GetActiveSequence();
        ASSERT_TRUE(sequence);
        int clips = 0;
        for (const auto& item : sequence->GetTrackGroup(BE::kMediaType_Video)
                                    ->GetTracks()[0]
                                    ->GetTrackItems(BE::kListClipsAndGaps, false)) {
            if (item->GetType() != BE::kTrackItemType_Clip) continue;
            const auto master = BE::Ref<BE::IClipTrackItem> { item } -> GetChildClip()->GetMasterClip();
            ASSERT_EQ(master->GetContentType(), BE::ContentType::kMovie);
            footage = qelcore::utility::UTF16to8(master->GetMedia(0)->GetPath());
            ASSERT_TRUE(std::filesystem::is_regular_file(footage));
            // The thumbnail is the file's frame (kept once in the cache).
            const auto time = item->GetStart();
            const auto still = Tesk::RenderStill(master, time, 160, 90);
            ASSERT_TRUE(still);
            EXPECT_EQ(still.get(), Dravo::Media::FileFrameAt(footage, time, 160, 90).get());
            // Its sound comes with it, as an import of the footage brings it.
            EXPECT_TRUE(BE::Ref<BE::IClipTrackItem>{item}->IsLinked());
            ++clips;
        }
        EXPECT_EQ(clips, 5);
        const auto sound = sequence->GetTrackGroup(BE::kMediaType_Audio)->GetTracks()[0]->GetTrackItems(
            BE::kListClipsAndGaps, false);
        EXPECT_EQ(std::count_if(sound.begin(), sound.end(),
                                [](const auto& item) {
                                    return item->GetType() == BE::kTrackItemType_Clip &&
                                           BE::Ref<BE::IClipTrackItem>{item}->IsLinked();
                                }),
                  5);
    }
    EXPECT_FALSE(std::filesystem::exists(footage));
    Dravo::Media::ResetFileFrames();
}

}  // namespace
