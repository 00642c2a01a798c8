// The editing layer's notices (a score's missing assets, what is not
// available here) reach the user only through the box the start-up
// installs: the layer links no UI framework. Edit Original hands the clip's
// file to the opener the start-up installs, and says so when none takes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BE/ProjectTextBuilder.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/EditOriginal.h"
#include "Dravo/Notices.h"
#include "Dravo/ScoreAssets.h"
#include "Dravo/Testing/CallLog.h"
#include "qelcore/utility/PlatformString.h"

namespace {

using qelcore::utility::PlatformString;

// One call of the notice box, recorded by the test's callback so that number, order and wording
// can be checked afterwards.
struct Shown {
    PlatformString message;
    PlatformString title;
};

TEST(ScoreMessages, GoToTheInstalledBoxWithTheirTitleAndNothingShowsWithoutOne) {
    // The box is shared state that outlives a test, so it is emptied before the case without one.
    Dravo::SetNoticeBox({});
    Dravo::SoundScoreUtils::AssetMissingForScore();  // no box installed: nothing to show, nothing fails

    std::vector<Shown> shown;
    Dravo::SetNoticeBox(
        [&](const PlatformString& message, const PlatformString& title) { shown.push_back({message, title}); });
    Dravo::SoundScoreUtils::AssetMissingForScore();
    Dravo::SoundScoreUtils::OnlineAssetsMissingForScoreMessage(u"Theme.score");
    // The callback holds a reference to the local list, so it has to be removed before the list
    // goes out of scope.
    Dravo::SetNoticeBox({});

    // Stops the test on a wrong count, since the indexing below would otherwise read past the end.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message,
              u"Some files this score needs are missing. Download the score again from the Audio panel.");
    // The score's name is appended to the text after a blank line.
    EXPECT_EQ(shown[1].message,
              u"This score is not downloaded completely. Connect to the internet and drop it again:\n\nTheme.score");
    EXPECT_EQ(shown[0].title, u"Score");
    EXPECT_EQ(shown[1].title, u"Score");
}

TEST(EditOriginal, HandsTheFileToTheOpenerAndSaysSoWhenNoneTakesIt) {
    BE::Testing::ProjectBuilder b;
    BE::MediaDescription movie;
    movie.path = u"/footage/beach.mp4";
    b.SetMedia("Beach", movie);
    b.Add("V1: Beach[0,2)");
    std::vector<Shown> shown;
    Dravo::SetNoticeBox(
        [&](const PlatformString& message, const PlatformString& title) { shown.push_back({message, title}); });
    std::vector<PlatformString> opened;
    const struct {
        const char* what;
        bool installed;
        // What the opener returns; false means that no program took the file.
        bool takes;
        std::size_t notices;
    } cases[] = {{"no opener (headless tests)", false, false, 0}, {"an opener that opens it", true, true, 0},
                 {"no program for it", true, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        opened.clear();
        // Both branches are spelled as Opener because a lambda and an empty opener share no common
        // type for the conditional. The lambda refers to the current case and is replaced in the
        // next round.
        Dravo::EditOriginal::SetOpener(c.installed ? Dravo::EditOriginal::Opener([&](const PlatformString& path) {
            opened.push_back(path);
            return c.takes;
        })
                                                   : Dravo::EditOriginal::Opener());
        // True in all three cases, even when nothing opened the file, so the result does not tell
        // whether it was opened.
        EXPECT_TRUE(Dravo::EditOriginal::EditOriginal(b.Master("Beach")));
        EXPECT_EQ(opened.size(), c.installed ? 1u : 0u);
        // Without an opener the list is empty, and front() must not be called on it.
        if (!opened.empty()) EXPECT_EQ(opened.front(), u"/footage/beach.mp4");
        ASSERT_EQ(shown.size(), c.notices);
        if (c.notices) EXPECT_NE(shown.front().message.find(u"/footage/beach.mp4"), PlatformString::npos);
    }
    // Both callbacks refer to locals of this test and are taken out before those locals end.
    Dravo::EditOriginal::SetOpener({});
    Dravo::SetNoticeBox({});
}

}  // namespace
