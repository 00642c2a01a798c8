#include "ClipOptionsBay/GraphicPictures.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "Tuvex/PixelBuffer.h"

namespace ClipOptionsBay {

namespace {
namespace fs = std::filesystem;

constexpr int kGraphicWidth = 640, kGraphicHeight = 360;

using Painter = std::uint32_t (*)(int x, int y);

std::uint32_t Rgb(int r, int g, int b) {
    const auto channel = [](int value) { return std::uint32_t(std::clamp(value, 0, 255)); };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// A five-pointed gold star on deep blue.
std::uint32_t StarBadge(int x, int y) {
    constexpr double kPi = 3.14159265358979323846;
    const double dx = x - kGraphicWidth / 2.0, dy = y - kGraphicHeight / 2.0;
    const double radius = std::hypot(dx, dy);
    const double angle = std::atan2(dx, -dy);
    // The star's edge runs between outer and inner points every 36 degrees.
    const double sector = std::fmod(angle + 2 * kPi, 2 * kPi / 5) / (2 * kPi / 5);
    const double edge = 150.0 - 90.0 * (1.0 - std::abs(2.0 * sector - 1.0));
    return radius <= edge ? Rgb(250, 200, 40) : Rgb(20, 40, 110);
}

// A sky from deep blue at the top to pale near the horizon, with a band of cloud.
std::uint32_t DriftingSky(int x, int y) {
    const double t = double(y) / kGraphicHeight;
    const double cloud = std::max(0.0, 1.0 - std::abs(y - 150 - 20 * std::sin(x / 60.0)) / 25.0);
    const auto mix = [&](int top, int bottom) { return int(top + (bottom - top) * t + (250 - top) * cloud * 0.8); };
    return Rgb(mix(40, 190), mix(90, 220), mix(200, 245));
}

// Six panes of glass: white panes in a black frame, for a matte.
std::uint32_t GlassPanes(int x, int y) {
    constexpr int kFrame = 16;
    const bool inPaneX = x % (kGraphicWidth / 3) >= kFrame && x % (kGraphicWidth / 3) < kGraphicWidth / 3 - kFrame / 2;
    const bool inPaneY = y % (kGraphicHeight / 2) >= kFrame && y % (kGraphicHeight / 2) < kGraphicHeight / 2 - kFrame / 2;
    return inPaneX && inPaneY ? Rgb(255, 255, 255) : Rgb(0, 0, 0);
}

struct Drawn {
    GraphicItem item;
    Painter paint;
};

constexpr Drawn kDrawn[] = {
    {{"Star Badge", "star-badge.png", "Clip Art"}, StarBadge},
    // Named anew when its drawing changes: a picture is written once and kept.
    {{"Drifting Sky", "drifting-sky-2.png", "Video Background"}, DriftingSky},
    {{"Glass Panes", "glass-panes.png", "Matte Overlay"}, GlassPanes},
};

constexpr GraphicItem kItems[] = {kDrawn[0].item, kDrawn[1].item, kDrawn[2].item};

// The folders tried in turn; a relative variable is ignored, as the base
// directory rules say.
std::vector<fs::path> Folders() {
    std::vector<fs::path> folders;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && fs::path(cache).is_absolute())
        folders.push_back(fs::path(cache) / "cutwright" / "graphics");
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        folders.push_back(fs::path(home) / ".cache" / "cutwright" / "graphics");
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    if (!error) folders.push_back(temp / ("cutwright-graphics-" + std::to_string(::getuid())));
    return folders;
}

// A folder (not a link) that the user owns: one in the shared temporary
// folder may have been made by somebody else.
bool IsOwnFolder(const fs::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

// A regular file of ours (not a link somebody put there).
bool IsPicture(const fs::path& path) {
    std::error_code error;
    const auto status = fs::symlink_status(path, error);
    return !error && fs::is_regular_file(status) && fs::file_size(path, error) > 0 && !error;
}

bool Write(const fs::path& path, Painter paint) {
    Tuvex::PixelBuffer picture(kGraphicWidth, kGraphicHeight);
    for (int y = 0; y < kGraphicHeight; ++y)
        for (int x = 0; x < kGraphicWidth; ++x) picture.SetRaw(x, y, paint(x, y));
    // Written beside it and renamed, so a reader never meets half a picture.
    const fs::path partial = path.string() + ".part" + std::to_string(::getpid());
    std::error_code error;
    if (!picture.WritePNG(partial.string())) {
        fs::remove(partial, error);
        return false;
    }
    fs::rename(partial, path, error);
    if (error) fs::remove(partial, error);
    return !error;
}
}  // namespace

std::span<const GraphicItem> GraphicItems() { return kItems; }

std::optional<std::string> GraphicPicturePath(const GraphicItem& item) {
    Painter paint = nullptr;
    for (const Drawn& drawn : kDrawn)
        if (std::string_view(drawn.item.name) == item.name) paint = drawn.paint;
    if (!paint) return std::nullopt;
    for (const fs::path& folder : Folders()) {
        const fs::path path = folder / item.file;
        if (IsOwnFolder(folder) && IsPicture(path)) return path.string();
        std::error_code error;
        fs::create_directories(folder, error);
        if (error || !IsOwnFolder(folder)) continue;
        if (Write(path, paint) && IsPicture(path)) return path.string();
    }
    return std::nullopt;
}

}  // namespace ClipOptionsBay
