// A photo and a sound brought through Add Media, with the real pointer and
// keyboard on a private X server: the photo shows itself on the storyboard,
// keeps its 4:3 shape in the monitor and in the exported movie, and the
// sound goes under it, from the movie's start, adding no black. The Share page's window carries its
// panel's name, and when it is closed with the close box the keyboard comes
// back to the main window although no window manager gives it back.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "DesktopEditor.h"
#include "SharePage.h"
#include "DravoMedia/AudioReader.h"
#include "DravoMedia/FileFrames.h"
#include "DravoMedia/MediaProbe.h"
#include "DravoMedia/SampleMedia.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test::stills {
namespace {

// Places in the main window (window coordinates) at the editor's first size
// and scale 1, from the title bar's and Add Media's layouts.
constexpr Tuvex::Point kAddMedia{36, 21};
constexpr Tuvex::Point kExportAndShare{1131, 21};
constexpr Tuvex::Point kFilesAndFolders{210, 125};
constexpr Tuvex::Point kPathField{140, 58};
constexpr Tuvex::Point kGo{311, 58};
constexpr Tuvex::Point kImport{311, 474};
constexpr int kFileX = 240, kFirstFileY = 102, kFilePitch = 18;
constexpr Tuvex::Rect kAddMediaArea{0, 44, 410, 470};

// The photo: four quarters, red and green above, blue and white below.
struct RGB {
    int r, g, b;
};
constexpr RGB kRed{220, 30, 30}, kGreen{30, 200, 30}, kBlue{30, 30, 220}, kWhite{250, 250, 250};
constexpr int kPhotoW = 400, kPhotoH = 300;
constexpr double kSoundSeconds = 1.5, kStillSeconds = 5.0;

bool Near(const RGB& c, const RGB& want) {
    return std::abs(c.r - want.r) < 40 && std::abs(c.g - want.g) < 40 && std::abs(c.b - want.b) < 40;
}
RGB ColourAt(const Tuvex::PixelBuffer& screen, int x, int y) {
    if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height()) return {-255, -255, -255};
    const std::uint32_t p = screen.Raw(x, y);
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

bool WritePhoto(const fs::path& file) {
    Tuvex::PixelBuffer photo(kPhotoW, kPhotoH);
    for (int y = 0; y < kPhotoH; ++y)
        for (int x = 0; x < kPhotoW; ++x) {
            const RGB c = y < kPhotoH / 2 ? (x < kPhotoW / 2 ? kRed : kGreen) : (x < kPhotoW / 2 ? kBlue : kWhite);
            photo.SetRaw(x, y, 0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | std::uint32_t(c.b));
        }
    return photo.WritePNG(file.string());
}

// Where the photo shows inside the area: each red patch with green to its
// right and blue below it, as the rectangle of its red quarter.
std::vector<Tuvex::Rect> PhotosIn(const Tuvex::PixelBuffer& screen, const Tuvex::Rect& area) {
    std::vector<Tuvex::Rect> found;
    std::vector<char> seen(std::size_t(area.width) * area.height, 0);
    const auto red = [&](int x, int y) { return Near(ColourAt(screen, x, y), kRed); };
    for (int y0 = 0; y0 < area.height; ++y0)
        for (int x0 = 0; x0 < area.width; ++x0) {
            if (seen[std::size_t(y0) * area.width + x0] || !red(area.x + x0, area.y + y0)) continue;
            // The patch's extent, by a flood over red pixels.
            int left = x0, right = x0, top = y0, bottom = y0;
            std::vector<std::pair<int, int>> todo{{x0, y0}};
            seen[std::size_t(y0) * area.width + x0] = 1;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= area.width || ny >= area.height) continue;
                    char& mark = seen[std::size_t(ny) * area.width + nx];
                    if (mark || !red(area.x + nx, area.y + ny)) continue;
                    mark = 1;
                    todo.emplace_back(nx, ny);
                }
            }
            const Tuvex::Rect patch{area.x + left, area.y + top, right - left + 1, bottom - top + 1};
            if (patch.width < 8 || patch.height < 6) continue;
            const int midY = patch.y + patch.height / 2, midX = patch.x + patch.width / 2;
            if (Near(ColourAt(screen, patch.x + patch.width + patch.width / 2, midY), kGreen) &&
                Near(ColourAt(screen, midX, patch.y + patch.height + patch.height / 2), kBlue))
                found.push_back(patch);
        }
    return found;
}

// The largest of the photos (the monitor's).
Tuvex::Rect Largest(const std::vector<Tuvex::Rect>& photos) {
    Tuvex::Rect best{};
    for (const Tuvex::Rect& r : photos)
        if (r.width * r.height > best.width * best.height) best = r;
    return best;
}

TEST_F(EditorOnTheDesktop, APhotoKeepsItsShapeAndASoundGoesUnderIt) {
    const fs::path media = mDir / "media", exports = mDir / "export";
    fs::create_directories(media);
    fs::create_directories(exports);
    ASSERT_TRUE(WritePhoto(media / "photo.png"));
    std::string why;
    ASSERT_TRUE(Dravo::Media::WriteSampleSound((media / "song.wav").string(), kSoundSeconds, 440.0, &why)) << why;

    const auto click = [&](const Tuvex::Point& inWindow, std::initializer_list<KeySym> held = {}) {
        Click(Left() + inWindow.x, Top() + inWindow.y, held);
    };
    const auto moved = [&](const Tuvex::Rect& r) { return Tuvex::Rect{Left() + r.x, Top() + r.y, r.width, r.height}; };
    const Tuvex::Rect mainArea = FirstPlacement();

    mEditor = StartEditor({"--new"}, {"DISPLAY=" + DisplayName()}, mDir / "stills.err");
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; })) << "the main window did not appear";
    Tuvex::PixelBuffer screen = SettledScreen();

    // Add Media > Files and Folders > the folder > both files > Import.
    click(kAddMedia);
    ASSERT_TRUE(AreaChanges(screen, moved(kAddMediaArea))) << "Add Media did not open";
    screen = SettledScreen();
    click(kFilesAndFolders);
    ASSERT_TRUE(AreaChanges(screen, moved(kAddMediaArea))) << "the file chooser did not open";
    screen = SettledScreen();
    Retype(Left() + kPathField.x, Top() + kPathField.y, media.string());
    click(kGo);
    ASSERT_TRUE(AreaChanges(screen, moved(kAddMediaArea))) << "the folder did not show its files";
    SettledScreen();
    click({kFileX, kFirstFileY});
    click({kFileX, kFirstFileY + kFilePitch}, {XK_Shift_L});
    screen = SettledScreen();
    click(kImport);
    ASSERT_TRUE(AreaChanges(screen, mainArea)) << "the import did not change the editor";
    SettledScreen();
    click(kAddMedia);
    // The monitor shows the photo; the storyboard's cell shows it too.
    std::vector<Tuvex::Rect> photos;
    const bool both = PollUntil([&] { return (photos = PhotosIn(ReadScreen(), mainArea)).size() >= 2; });
    screen = SettledScreen();
    Shot("stills-imported");
    photos = PhotosIn(screen, mainArea);
    ASSERT_FALSE(photos.empty()) << "the photo shows nowhere";
    EXPECT_TRUE(both) << "the photo shows " << photos.size() << " time(s): its storyboard cell does not show it";
    // The monitor's picture keeps the photo's shape.
    const Tuvex::Rect monitor = Largest(photos);
    const double shape = double(monitor.width) / monitor.height;
    EXPECT_NEAR(shape, double(kPhotoW) / kPhotoH, 0.08)
        << "the monitor shows the photo " << 2 * monitor.width << " x " << 2 * monitor.height;

    // Export & Share opens the Share page in a window named after it (the
    // page is looked for by its panel's role too, so what follows runs
    // either way).
    const auto sharePage = [&] {
        const Window named = FindWindow("Export & Share");
        return named ? named : FindWindow("FloatingViewContainer");
    };
    click(kExportAndShare);
    Window share = 0;
    ASSERT_TRUE(PollUntil([&] { return (share = sharePage()) != 0; })) << "the Share page did not open";
    EXPECT_EQ(share, FindWindow("Export & Share")) << "the Share page's window is not titled \"Export & Share\"";
    const SharePage page{Placement(share)};
    SettledScreen();
    Click(page.FirstDestination().x, page.FirstDestination().y);
    Retype(page.NameField().x, page.NameField().y, "stills");
    Retype(page.FolderField().x, page.FolderField().y, exports.string());
    SettledScreen();
    Click(page.Save().x, page.Save().y);
    const fs::path movie = exports / "stills.mp4";
    const bool saved = PollUntil([&] { return fs::is_regular_file(movie); }, std::chrono::seconds(240));
    Shot("stills-saved");
    ASSERT_TRUE(saved) << movie << " was not saved";

    // The movie: the photo for its five seconds, fitted with black at its
    // sides, the sound under its start, and nothing after it.
    Dravo::Media::MediaInfo info;
    ASSERT_TRUE(Dravo::Media::ProbeFile(movie.string(), info));
    EXPECT_TRUE(info.hasAudio);
    EXPECT_NEAR(info.duration.GetSeconds(), kStillSeconds, 0.1) << "the sound added black to the movie";
    ASSERT_GT(info.width, 0);
    ASSERT_GT(info.height, 0);
    std::vector<std::uint8_t> frame(std::size_t(info.width) * info.height * 3);
    ASSERT_TRUE(Dravo::Media::ReadFileFrameRGB(movie.string(), qelmediatypes::TickTime::FromSeconds(2), info.width,
                                               info.height, frame.data(), std::ptrdiff_t(info.width) * 3));
    const auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &frame[(std::size_t(y) * info.width + x) * 3];
        return RGB{p[0], p[1], p[2]};
    };
    const int fittedW = info.height * kPhotoW / kPhotoH, left = (info.width - fittedW) / 2;
    EXPECT_TRUE(Near(pixel(left / 2, info.height / 2), {0, 0, 0})) << "no black at the photo's left";
    EXPECT_TRUE(Near(pixel(info.width - left / 2, info.height / 2), {0, 0, 0})) << "no black at the photo's right";
    EXPECT_TRUE(Near(pixel(left + fittedW / 4, info.height / 4), kRed));
    EXPECT_TRUE(Near(pixel(left + 3 * fittedW / 4, info.height / 4), kGreen));
    EXPECT_TRUE(Near(pixel(left + fittedW / 4, 3 * info.height / 4), kBlue));
    const auto sound = Dravo::Media::AudioReader::Open(movie.string(), 48000, 1);
    ASSERT_TRUE(sound);
    const auto peak = [&](double from, double to) {
        std::vector<float> samples;
        sound->Read(qelmediatypes::TickTime::FromSeconds(from), std::int64_t((to - from) * 48000), samples);
        float p = 0;
        for (const float s : samples) p = std::max(p, std::fabs(s));
        return p;
    };
    EXPECT_GT(peak(0.2, kSoundSeconds - 0.2), 0.3f) << "no sound under the photo's start";
    EXPECT_LT(peak(kSoundSeconds + 0.2, kStillSeconds - 0.2), 0.01f) << "sound after the song's end";

    // The close box hides the page. With no window manager the keyboard
    // must still come back to the main window, for the keys typed next with
    // the pointer away from every window.
    AskToClose(share);
    ASSERT_TRUE(PollUntil([&] { return sharePage() == 0; })) << "the Share page did not close";
    MoveTo(2, 2);
    Window focused = 0;
    int revert = 0;
    EXPECT_TRUE(PollUntil([&] {
        XGetInputFocus(mX, &focused, &revert);
        return focused == window;
    })) << "the keyboard is with window " << focused << ", not the main window";
    // Ctrl+Z takes the photo and the sound off the movie again.
    SettledScreen();
    Press({XK_Control_L}, XK_z);
    EXPECT_TRUE(PollUntil([&] { return PhotosIn(ReadScreen(), mainArea).empty(); }))
        << "Ctrl+Z did not reach the editor";
    Shot("stills-undone");

    AskToClose(window);
    EXPECT_EQ(WaitForExit(mEditor, kPatience), 0);
    mEditor = -1;
}

}  // namespace
}  // namespace startup_desktop_test::stills
