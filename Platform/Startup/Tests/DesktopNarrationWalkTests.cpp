// The narration edit walked from its card to "You're Done!" on the private
// X server, with the real pointer only and SDL's silent capture driver as
// the microphone: Tools and Narration in clip options, Record and Stop in
// the narration panel, Play to review, each clicked where the overlay's
// arrow points. The recording is read back from the file the panel saved.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "DesktopEditor.h"
#include "GuidedWalk.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test {
namespace {

namespace fs = std::filesystem;

// The narration edit's card in its category.
constexpr int kNarrationCard = 0;

struct Wav {
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0, dataBytes = 0;
};

std::optional<Wav> ReadWavHeader(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[44] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    const auto u16 = [&](int at) { return std::uint16_t(h[at] | h[at + 1] << 8); };
    const auto u32 = [&](int at) { return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16; };
    if (std::string(reinterpret_cast<char*>(h), 4) != "RIFF") return std::nullopt;
    return Wav{u16(20), u16(22), u16(34), u32(24), u32(40)};
}

class NarrationWalk : public GuidedWalk {
protected:
    // The demo with the silent capture driver as the machine's microphone,
    // and a documents folder of the test's own, where the unsaved demo's
    // narration goes.
    Window StartWithMicrophone(const std::string& name) {
        mDocuments = mDir / (name + "-documents");
        fs::create_directories(mDocuments);
        return StartDemo(name, {"SDL_AUDIODRIVER=dummy", "XDG_DOCUMENTS_DIR=" + mDocuments.string()});
    }

    // The narrations the panel saved.
    std::vector<fs::path> Narrations() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(mDocuments))
            if (entry.path().extension() == ".wav") found.push_back(entry.path());
        return found;
    }

    fs::path mDocuments;
};

TEST_F(NarrationWalk, NarrationFromItsCardToItsEnd) {
    UseScreen(kSmallScreen);
    UseClicks(ClickStyle::kHeld);
    const std::string edit = "narration";
    const Window window = StartWithMicrophone(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    Shot(edit, "list");
    ASSERT_TRUE(ClickCategory(*panel, kAudioAdjustments)) << "Audio Adjustments took no click";
    Shot(edit, "audio-adjustments");
    ClickCard(*panel, kNarrationCard);
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    // Started outside Expert, the edit opens it at the Tools step: a
    // microphone is there, so the set-up steps are passed over.
    Shot(edit, "tools");

    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "narration-entry", "Tools did not move on to Narration"));
    // Back to the Tools step, and Next there opens Tools as a click would.
    ASSERT_NO_FATAL_FAILURE(BackTo(edit, "tools-again", "Back did not return to the Tools step"));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "narration-entry-by-next", "Next at Tools did not open them and move on"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "record", "Narration did not open the narration panel"));
    // Next where the step waits for a recording: Record stays lit, and the
    // recording below still moves the edit on.
    ASSERT_TRUE(ClickNext());
    Shot(edit, "record-after-next");

    // Record, then Stop where Record stood, once a second of sound is saved.
    const std::optional<Tuvex::Point> record = ClickWhereTheArrowPoints(kPastTheTip);
    ASSERT_TRUE(record) << "no arrow at Record";
    constexpr std::uintmax_t kSecondOfSound = 44 + 48000 * 2;
    ASSERT_TRUE(PollUntil([&] {
        const auto files = Narrations();
        return files.size() == 1 && fs::file_size(files.front()) >= kSecondOfSound;
    })) << "Record saved no sound in " << mDocuments;
    Shot(edit, "recording");
    const Tuvex::PixelBuffer before = InfoPicture();
    Click(record->x, record->y);
    ASSERT_TRUE(InfoChanges(before)) << "Stop did not move on to the review";
    Shot(edit, "review");

    // Play reviews the movie from the narration; pressed again it stops, so
    // that the screen comes to rest for the last shots.
    const Tuvex::PixelBuffer reviewing = InfoPicture();
    const std::optional<Tuvex::Point> play = ClickWhereTheArrowPoints(kPastTheTip);
    ASSERT_TRUE(play) << "no arrow at Play";
    ASSERT_TRUE(InfoChanges(reviewing)) << "Play did not move on to the end";
    Shot(edit, "playing", false);
    // At the end every view takes presses: once the review has played to
    // its end, the transport's Play plays the movie again.
    EXPECT_TRUE(PollUntil([&] { return ComesToRest(); }, std::chrono::seconds(120)))
        << "the review did not stop at the movie's end";
    // The set-up steps passed the first on: the selector takes presses here.
    ASSERT_NO_FATAL_FAILURE(QuickThenCancel(edit, main));
    ASSERT_NO_FATAL_FAILURE(PlayAtTheLastStep(edit, main));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(UndoHistoryIs({"Insert"}));

    const auto files = Narrations();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.front().filename(), "Narration 1.wav");
    const std::optional<Wav> wav = ReadWavHeader(files.front());
    ASSERT_TRUE(wav) << files.front();
    EXPECT_EQ(wav->format, 1);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->bits, 16);
    EXPECT_EQ(wav->rate, 48000u);
    EXPECT_GE(wav->dataBytes, 48000u * 2);
    EXPECT_EQ(fs::file_size(files.front()), 44 + std::uintmax_t(wav->dataBytes));
    EXPECT_TRUE(ShowedSteps({"Adding Narration to your movie", "Start Recording", "Review Recording",
                             "You're Done!"}));
}

}  // namespace
}  // namespace startup_desktop_test
