// The score messages reach the user only through the box the start-up
// installs: the editing layer links no UI framework.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dravo/ScoreAssets.h"
#include "qelcore/utility/PlatformString.h"

namespace {

using qelcore::utility::PlatformString;

struct Shown {
    PlatformString message;
    PlatformString title;
};

TEST(ScoreMessages, GoToTheInstalledBoxWithTheirTitleAndNothingShowsWithoutOne) {
    Dravo::SoundScoreUtils::SetScoreMessageBox({});
    Dravo::SoundScoreUtils::AssetMissingForScore();  // no box installed: nothing to show, nothing fails

    std::vector<Shown> shown;
    Dravo::SoundScoreUtils::SetScoreMessageBox(
        [&](const PlatformString& message, const PlatformString& title) { shown.push_back({message, title}); });
    Dravo::SoundScoreUtils::AssetMissingForScore();
    Dravo::SoundScoreUtils::OnlineAssetsMissingForScoreMessage(u"Theme.score");
    Dravo::SoundScoreUtils::SetScoreMessageBox({});

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message,
              u"Some files this score needs are missing. Download the score again from the Audio panel.");
    EXPECT_EQ(shown[1].message,
              u"This score is not downloaded completely. Connect to the internet and drop it again:\n\nTheme.score");
    EXPECT_EQ(shown[0].title, u"Score");
    EXPECT_EQ(shown[1].title, u"Score");
}

}  // namespace
