/*
 * Runs the editor as a process of its own on a private X server, works it with synthetic pointer
 * and key events, and judges it by the pixels and window properties read back. The server starts
 * at the first call of DisplayName, so the screen size must be settled before that. Input and
 * screen reading use one connection; a second one carries the pings that tell when the editor has
 * read its events. Waiting is done by polling with a time limit, and the picture helpers find
 * storyboard cells by colour alone.
 */
#include "DesktopEditor.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace startup_desktop_test {

namespace {

fs::path Executable() { return fs::read_symlink("/proc/self/exe").parent_path() / "Cutwright"; }

// A file URI: every byte outside the unreserved set and '/' percent-encoded.
std::string FileUri(const fs::path& path) {
    std::string uri = "file://";
    // The path is made absolute because a file URI starts at the root. The unsigned type keeps
    // bytes above 127 positive for isalnum and for the hex digits: a space becomes %20, and a
    // two-byte UTF-8 letter becomes two escapes.
    for (const unsigned char c : fs::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += char(c);
        } else {
            // Room for the percent sign, two digits and the closing null.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

}  // namespace

// Returns the process id, or -1 when the program could not be started. The caller owns the process
// and has to collect it. The display comes in through extraEnvironment, as the inherited one is
// dropped below.
pid_t StartEditor(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
                  const fs::path& errors) {
    // The user's layout and preferences go beside the error file, one folder
    // per run: a run saves the layout it ends with, which decides where the
    // next one starts.
    const fs::path config = errors.parent_path() / (errors.stem().string() + ".config");
    std::vector<std::string> env;
    // The entries set for the run are left out of the copy: of two entries with one name the first
    // is read, so an inherited value would win over the run's own.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") ||
            entry.starts_with("CW_SCREEN_SIZE=") || entry.starts_with("CW_VIEW_SCALE=") ||
            entry.starts_with("ASAN_OPTIONS=") || entry.starts_with("XDG_CONFIG_HOME="))
            continue;
        env.push_back(entry);
    }
    // SDL's session-bus library keeps buffers for the life of the process.
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    // Scale 1 unless the run asks for another (the first entry of a name is
    // the one read).
    if (std::none_of(extraEnvironment.begin(), extraEnvironment.end(),
                     [](const std::string& e) { return e.starts_with("CW_VIEW_SCALE="); }))
        env.push_back("CW_VIEW_SCALE=1");
    env.push_back("XDG_CONFIG_HOME=" + config.string());
    // These come last, so an entry for a name already added above, such as XDG_CONFIG_HOME, is not
    // the one read.
    env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
    // The pointers lead into the strings of env, which must not grow or change from here until the
    // spawn.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = Executable().string();
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Each run starts its error file anew. Standard output is thrown away and standard input is
    // empty, so the editor cannot wait on the test's terminal.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns an error number and does not set errno; any value but zero means that
    // pid is not to be used.
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Gives the exit code, 128 for a process ended by a signal, or -1 when it has not ended in time. A
// process that has ended is collected here, so its id must not be waited for or signalled
// afterwards.
int WaitForExit(pid_t pid, std::chrono::seconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

// The condition is asked before the clock is looked at, so it runs at least once even with no
// patience, and once more after the last sleep. It may therefore have side effects that callers
// rely on, such as keeping the latest picture.
bool PollUntil(const std::function<bool()>& done, std::chrono::seconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::optional<Tuvex::Extent> ScreenFromEnvironment() {
    const char* value = std::getenv(kScreenVariable);
    if (!value || !*value) return std::nullopt;
    int width = 0, height = 0;
    char end = 0;
    // The extra %c catches anything after the size: "1280x720" fills two fields and passes,
    // "1280x720p" fills three and "1280" only one, and both are refused.
    if (std::sscanf(value, "%dx%d%c", &width, &height, &end) != 2 || width < 320 || height < 240 || width > 8192 ||
        height > 8192) {
        // Marks the test as failed but lets it go on; the caller then sees no forced size.
        ADD_FAILURE() << kScreenVariable << "=" << value << " is no screen size (WIDTHxHEIGHT, 320x240 to 8192x8192)";
        return std::nullopt;
    }
    return Tuvex::Extent{width, height};
}

bool Matches(const Tuvex::PixelBuffer& a, int ax, int ay, const Tuvex::PixelBuffer& b, int bx, int by, int w, int h) {
    const auto inside = [&](const Tuvex::PixelBuffer& p, int x, int y) {
        // Comparing with the width minus w, and not x + w with the width, avoids an overflow for
        // large positions.
        return w >= 0 && h >= 0 && x >= 0 && y >= 0 && x <= p.Width() - w && y <= p.Height() - h;
    };
    // An area that reaches outside is a mistake in the test, so it is reported as a failure and
    // not just as a difference.
    if (!inside(a, ax, ay) || !inside(b, bx, by)) {
        ADD_FAILURE() << "compared a " << w << "x" << h << " area at " << ax << ", " << ay << " of a " << a.Width()
                      << "x" << a.Height() << " picture with one at " << bx << ", " << by << " of a " << b.Width()
                      << "x" << b.Height() << " picture: it reaches outside";
        return false;
    }
    constexpr int kChannelTolerance = 32;
    // One pixel in 200 may differ: 20 in an area of 100x40. Below 200 pixels the allowance is
    // zero, and a single differing pixel decides.
    const int allowance = w * h / 200;
    const auto channel = [](std::uint32_t p, int shift) { return int((p >> shift) & 0xFF); };
    // Row by row over the pixels themselves, equal colours passed over at
    // once and the count left as soon as it is over the allowance: the runs
    // compare whole screens many times a second, and on a loaded machine
    // that work was as much as the editor's own.
    int differing = 0;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* rowA = a.Data() + std::size_t(ay + y) * std::size_t(a.Width()) + std::size_t(ax);
        const std::uint32_t* rowB = b.Data() + std::size_t(by + y) * std::size_t(b.Width()) + std::size_t(bx);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t pa = rowA[x], pb = rowB[x];
            // The mask leaves out the top byte, so alpha plays no part in the comparison.
            if (((pa ^ pb) & 0xFFFFFFu) == 0) continue;
            // A channel may be off by 32; from 33 on the pixel counts as differing. The break
            // below makes it count once, even when all three channels are off.
            for (const int shift : {0, 8, 16})
                if (std::abs(channel(pa, shift) - channel(pb, shift)) > kChannelTolerance) {
                    if (++differing > allowance) return false;
                    break;
                }
        }
    }
    return true;
}

// Looks in the cell's top right corner for the first row whose grey pixels span at least seven
// columns, and returns the middle of that span one row further down. With grey from column 100 to
// 108 the point is at 104. Gaps inside the span are not checked.
std::optional<Tuvex::Point> FindMenuTriangle(const Tuvex::PixelBuffer& screen, const StoryboardCell& cell) {
    const auto grey = [&](int x, int y) {
        const std::uint32_t p = screen.Raw(x, y);
        // Mid to light grey only: red from 171 to 234 with its neighbours within 7, which leaves
        // out the nearly white panel and dark text.
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        return std::abs(r - g) < 8 && std::abs(g - b) < 8 && r > 170 && r < 235;
    };
    const int right = cell.cell.x + cell.cell.width, top = cell.cell.y;
    for (int y = top + 4; y < top + 30; ++y) {
        int first = -1, last = -1;
        for (int x = right - 30; x < right - 3; ++x)
            if (grey(x, y)) {
                if (first < 0) first = x;
                last = x;
            }
        if (first >= 0 && last - first >= 6) return Tuvex::Point((first + last) / 2, y + 1);
    }
    return std::nullopt;
}

// Finds the pictures' rows by their colour first, then the cells by the white panels just above
// them. The cells come back from left to right, each with the whole panel and the picture in it;
// the list is empty when no such rows are found.
std::vector<StoryboardCell> FindStoryboardCells(const Tuvex::PixelBuffer& screen, const Tuvex::Rect& area) {
    const int left = std::max(area.x, 0), right = std::min(area.x + area.width, screen.Width());
    const int bottom = std::min(area.y + area.height, screen.Height());
    const auto rgb = [&](int x, int y) {
        const std::uint32_t p = screen.Raw(x, y);
        // The order is blue, green, red, which does not matter here: the values are only compared
        // with each other or with those of another pixel.
        return std::array<int, 3>{int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF)};
    };
    // The footage's pictures are strongly coloured; the storyboard's ground
    // and panels are grey, the panels nearly white.
    const auto coloured = [&](int x, int y) {
        const auto c = rgb(x, y);
        return *std::max_element(c.begin(), c.end()) - *std::min_element(c.begin(), c.end()) >= 60;
    };
    const auto panel = [&](int x, int y) {
        // The loops that follow a panel up and down may step off the screen; a point out there
        // counts as no panel and ends them.
        if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height()) return false;
        const auto c = rgb(x, y);
        return *std::min_element(c.begin(), c.end()) >= 240;
    };
    constexpr int kMinColouredPerRow = 50, kMinPictureHeight = 40, kMinCellWidth = 60, kPlayheadWidth = 3;
    // The pictures' rows: the first run of rows with many coloured pixels.
    int top = -1, run = 0;
    // Only the lower half of the area is searched. Shorter runs of coloured rows start the count
    // again. When rows 500 to 589 are coloured, the run is 90 at row 590 and top becomes 500.
    for (int y = std::max(area.y + area.height / 2, 0); y < bottom && top < 0; ++y) {
        int count = 0;
        // Every second column is sampled, so 50 hits stand for about 100 coloured pixels in the
        // row.
        for (int x = left; x < right; x += 2) count += coloured(x, y) ? 1 : 0;
        if (count >= kMinColouredPerRow) ++run;
        else if (run >= kMinPictureHeight) top = y - run;
        else run = 0;
    }
    // The top is set only by a row without colour below the pictures, so pictures running on to
    // the area's bottom edge are not found.
    if (top < 0 || run < kMinPictureHeight) return {};
    const int height = run;
    // The cells along the panels' row just above the pictures; the playhead
    // may cross a panel there.
    std::vector<StoryboardCell> cells;
    const int y = top - 1;
    int start = -1, end = -1;
    // Goes one column past the area, where nothing is read, so that a panel reaching the right
    // edge is closed as well.
    for (int x = left; x <= right; ++x) {
        if (x < right && panel(x, y)) {
            if (start < 0) start = x;
            end = x;
            continue;
        }
        // A gap of up to three columns is bridged. With the last white column at 200, columns 201
        // to 203 are passed over; if 204 is not white either, the cell ends at 200.
        if (start < 0 || (x < right && x - end <= kPlayheadWidth)) continue;
        if (end - start + 1 >= kMinCellWidth) {
            StoryboardCell found;
            // Both edges are followed two columns inside the panel. The lower one goes on for as
            // long as that column differs from the ground two columns to the left of the cell.
            int cellTop = y, cellBottom = top + height;
            while (panel(start + 2, cellTop - 1)) --cellTop;
            // Down past the picture and the label's box to the panel's end.
            while (cellBottom + 1 < bottom && !(rgb(start + 2, cellBottom + 1) == rgb(start - 2, cellBottom + 1)))
                ++cellBottom;
            found.cell = {start, cellTop, end - start + 1, cellBottom - cellTop + 1};
            found.picture = {start, top, end - start + 1, height};
            cells.push_back(found);
        }
        start = end = -1;
    }
    // The playhead stands on a cell's left edge at the cell's start: every
    // cell has one width, so each starts that far left of its right edge.
    int width = 0;
    // The widest cell gives the true width. With cells 160 wide, one found from 103 to 259 has its
    // right edge at 260 and is moved to start at 100.
    for (const StoryboardCell& c : cells) width = std::max(width, c.cell.width);
    for (StoryboardCell& c : cells) {
        const int right = c.cell.x + c.cell.width;
        c.cell.x = c.picture.x = right - width;
        c.cell.width = c.picture.width = width;
    }
    return cells;
}

// Finds a cell that has only its black frame: a black run of at least 60 pixels with a black right
// side going down and lighter pixels inside. Like the search for filled cells, it looks at the
// lower half of the area only.
std::optional<Tuvex::Rect> FindEmptyStoryboardCell(const Tuvex::PixelBuffer& screen, const Tuvex::Rect& area) {
    const int left = std::max(area.x, 0), right = std::min(area.x + area.width, screen.Width());
    const int bottom = std::min(area.y + area.height, screen.Height());
    const auto black = [&](int x, int y) { return (screen.Raw(x, y) & 0xFFFFFF) == 0; };
    constexpr int kMinSide = 60;
    // The playhead's line (red, blended at its edges) may cover the frame's
    // left side: anything but the storyboard's light grey ground there.
    const auto playhead = [&](int x, int y) {
        const std::uint32_t p = screen.Raw(x, y);
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        // True for anything but a light grey, meaning all channels at 190 or more and less than 12
        // apart.
        return !(std::min({r, g, b}) >= 190 && std::max({r, g, b}) - std::min({r, g, b}) < 12);
    };
    for (int y = std::max(area.y + area.height / 2, 0); y < bottom; ++y) {
        // The frame's top: a long black run with a black side going down
        // from its right end.
        for (int x = left; x < right; ++x) {
            if (!black(x, y)) continue;
            int end = x;
            while (end + 1 < right && black(end + 1, y)) ++end;
            // A frame, not a black fill (the monitor's picture, larger
            // while the window is still being laid out): light inside.
            if (end - x + 1 >= kMinSide && y + kMinSide < bottom && black(end, y + kMinSide) &&
                !black((x + end) / 2, y + kMinSide / 2) && !black(end - kMinSide / 2, y + kMinSide / 2)) {
                // The right side is followed down to the frame's bottom. The left edge may move at
                // most three columns out, over what the playhead covers.
                int low = y + kMinSide, from = x;
                while (low + 1 < bottom && black(end, low + 1)) ++low;
                while (from - 1 >= left && from > x - 3 && playhead(from - 1, y)) --from;
                return Tuvex::Rect{from, y, end - from + 1, low - y + 1};
            }
            // Goes on after the run, so that its shorter tails are not tried as frames of their
            // own.
            x = end;
        }
    }
    return std::nullopt;
}

// The size is taken from the first area; of the second only the position counts.
bool SameArea(const Tuvex::PixelBuffer& a, const Tuvex::Rect& ra, const Tuvex::PixelBuffer& b, const Tuvex::Rect& rb) {
    return Matches(a, ra.x, ra.y, b, rb.x, rb.y, ra.width, ra.height);
}

// Compares piece by piece because the allowance grows with the area. A strip of 1000x40 taken
// whole would let 200 pixels differ, enough to hide a small change in one place, while a 40x40
// piece lets only 8.
bool SameAlongTheStrip(const Tuvex::PixelBuffer& a, const Tuvex::Rect& ra, const Tuvex::PixelBuffer& b,
                       const Tuvex::Rect& rb) {
    // At least one, so that a strip without height does not keep the loop at the same x for ever.
    const int piece = std::max(ra.height, 1);
    for (int x = 0; x < ra.width; x += piece) {
        const int w = std::min(piece, ra.width - x);
        if (!Matches(a, ra.x + x, ra.y, b, rb.x + x, rb.y, w, ra.height)) return false;
    }
    return true;
}

namespace {
// Whether a program of that name lies on the search path.
bool OnThePath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    // The last folder has no colon after it, so the missing colon is replaced by the string's end,
    // and the step past it ends the loop. An empty piece leaves the bare program name, which is
    // looked up in the working folder.
    for (std::size_t from = 0; from <= folders.size();) {
        const std::size_t colon = std::min(folders.find(':', from), folders.size());
        const fs::path candidate = fs::path(folders.substr(from, colon - from)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        from = colon + 1;
    }
    return false;
}

// A folder of its own under base, named after the test that runs now.
fs::path MakePictureFolder(const fs::path& base) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "cutwright-desktop-";
    if (test) name += std::string(test->test_suite_name()) + "." + test->name() + "-";
    // Names of parameterised tests hold slashes, which would otherwise ask for folders inside
    // folders.
    for (char& c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) c = '_';
    std::error_code ignored;
    fs::create_directories(base, ignored);
    // mkdtemp writes the name it chose over the six X's, so the string must be writable. An empty
    // path tells the caller that no folder was made.
    std::string pattern = (base / (name + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

// Set by SetUp and cleared by TearDown. It is empty for a test that was skipped before its folder
// was made.
fs::path EditorOnTheDesktop::sPictures;

const fs::path& EditorOnTheDesktop::Pictures() { return sPictures; }

void EditorOnTheDesktop::SetUp() {
    mDir = fs::temp_directory_path() / ("desktop-run-" + std::to_string(getpid()));
    fs::create_directories(mDir);
    // The skip leaves SetUp before the screen and the pictures are prepared; TearDown still runs
    // and copes with both missing.
    if (!OnThePath("Xvfb")) GTEST_SKIP() << "No X server for the desktop run (is the xvfb package installed?)";
    mForcedScreen = ScreenFromEnvironment();
    // A size from the environment replaces the default here and makes UseScreen do nothing, so one
    // setting holds for every test of the run.
    if (mForcedScreen) mScreen = *mForcedScreen;
    const char* chosen = std::getenv("CW_DESKTOP_PICTURES");
    // With a folder named by the user the pictures stay there after a pass too; otherwise only a
    // failed test keeps them.
    mKeepPictures = chosen && *chosen;
    sPictures = MakePictureFolder(mKeepPictures ? fs::path(chosen) : fs::path(::testing::TempDir()));
    if (sPictures.empty()) {
        FAIL() << "no folder for the test's pictures";
    }
}

void EditorOnTheDesktop::UseScreen(Tuvex::Extent size) {
    if (mForcedScreen) return;
    if (mServer && !(size == mScreen)) ADD_FAILURE() << "the screen is chosen before the display is first used";
    mScreen = size;
}

// Starts the server on the first call and afterwards only returns its name. Input and screen
// reading need the connection opened here, so this call comes before them.
const std::string& EditorOnTheDesktop::DisplayName() {
    if (mServer) return mServer->Display();
    // The last number is the colour depth: 24 bits, eight for each channel.
    mServer.emplace(std::to_string(mScreen.width) + "x" + std::to_string(mScreen.height) + "x24");
    std::string why;
    // Thrown, not returned: every caller would go on with no display. The
    // test framework reports the exception as the test's failure.
    if (!mServer->Start(why)) throw NoDisplay("No X server for the desktop run: " + why);
    mX = XOpenDisplay(mServer->Display().c_str());
    // EditorCaughtUp empties this connection's queue. On the main connection that would swallow
    // the answers DropFiles waits for.
    mPingX = XOpenDisplay(mServer->Display().c_str());
    if (!mX || !mPingX) throw NoDisplay("the private X server " + mServer->Display() + " took no connection");
    // The editor's windows come and go while this side looks at them.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // Until a window is given the focus, keys go to the window under the pointer.
    XSetInputFocus(mX, PointerRoot, RevertToPointerRoot, CurrentTime);
    // Answered pings arrive as events sent to the root window, and this mask is what lets them
    // through. The sync after it makes sure the server knows of it before the first ping.
    XSelectInput(mPingX, DefaultRootWindow(mPingX), SubstructureNotifyMask);
    XSync(mPingX, False);
    return mServer->Display();
}

// Centred and never larger than the screen: where the window is cut to the screen's width, its x
// is 0.
Tuvex::Rect EditorOnTheDesktop::FirstPlacement() const {
    const int width = std::min(kWindowW, mScreen.width), height = std::min(kWindowH, mScreen.height);
    return {(mScreen.width - width) / 2, (mScreen.height - height) / 2, width, height};
}

void EditorOnTheDesktop::TearDown() {
    if (mEditor > 0 && WaitForExit(mEditor, std::chrono::seconds(0)) == -1) {
        kill(mEditor, SIGKILL);
        waitpid(mEditor, nullptr, 0);
    }
    // Connections are closed while the server still runs: closing talks to the server, and Xlib
    // ends the whole process when a connection is broken.
    if (mPingX) XCloseDisplay(mPingX);
    if (mX) XCloseDisplay(mX);
    mServer.reset();
    std::error_code ignored;
    fs::remove_all(mDir, ignored);
    if (!sPictures.empty()) {
        // HasFailure is asked here, after the test's body, so a failure at any point of it keeps
        // the pictures.
        if (HasFailure() || mKeepPictures)
            std::cout << "The test's pictures are in " << sPictures.string() << "\n";
        else
            fs::remove_all(sPictures, ignored);
    }
    sPictures.clear();
}

// Empty when there is no window, no such property, or one that is not made of bytes. The length
// asked for counts units of four bytes, so up to 4096 bytes are read.
std::string EditorOnTheDesktop::RoleOf(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long length = 0, left = 0;
    unsigned char* value = nullptr;
    std::string text;
    if (window &&
        XGetWindowProperty(mX, window, XInternAtom(mX, "WM_WINDOW_ROLE", False), 0, 1024, False, XA_STRING, &type,
                           &format, &length, &left, &value) == Success &&
        value && format == 8)
        text.assign(reinterpret_cast<const char*>(value), length);
    // Xlib may return a buffer for a property of another format too, so it is freed whether or not
    // it was used.
    if (value) XFree(value);
    return text;
}

std::string EditorOnTheDesktop::TitleOf(Window window) {
    char* name = nullptr;
    std::string text;
    if (window && XFetchName(mX, window, &name) && name) text = name;
    if (name) XFree(name);
    return text;
}

// Looks at the visible children of the root window. A matching role ends the search and wins over
// a title, which is kept only in case no role matches. Returns 0 when nothing fits.
Window EditorOnTheDesktop::FindWindow(const std::string& roleOrTitle) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(mX, DefaultRootWindow(mX), &root, &parent, &children, &count)) return 0;
    Window byRole = 0, byTitle = 0;
    for (unsigned i = 0; i < count && !byRole; ++i) {
        XWindowAttributes attributes;
        // A window may close between the listing and this question; it is then passed over.
        if (!XGetWindowAttributes(mX, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        if (RoleOf(children[i]) == roleOrTitle) byRole = children[i];
        else if (!byTitle && TitleOf(children[i]) == roleOrTitle) byTitle = children[i];
    }
    if (children) XFree(children);
    return byRole ? byRole : byTitle;
}

// The attributes give a position relative to the parent, so the window's own origin is translated
// to the root window instead. The size is zero when the window is gone, because the attributes
// start out cleared.
Tuvex::Rect EditorOnTheDesktop::Placement(Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(mX, window, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(mX, window, DefaultRootWindow(mX), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

void EditorOnTheDesktop::Focus(Window window) {
    XSetInputFocus(mX, window, RevertToPointerRoot, CurrentTime);
    XSync(mX, False);
}

// Sends the message a window manager sends for the close button, so the editor decides what to do,
// and may ask first. The window may still be there on return.
void EditorOnTheDesktop::AskToClose(Window window) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(mX, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(mX, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(mX, window, False, NoEventMask, &close);
    XSync(mX, False);
}

// The area must lie on the screen; otherwise the server gives no image and the buffer comes back
// without a picture in it.
Tuvex::PixelBuffer EditorOnTheDesktop::ReadScreen(const Tuvex::Rect& r) {
    XSync(mX, False);
    Tuvex::PixelBuffer out(r.width, r.height);
    XImage* image =
        XGetImage(mX, DefaultRootWindow(mX), r.x, r.y, unsigned(r.width), unsigned(r.height), AllPlanes, ZPixmap);
    if (!image) return out;
    // The server's 32-bit pixels in this machine's byte order (what a
    // private server on it sends) are the buffer's, row by row; any other
    // layout goes pixel by pixel through Xlib, which is many times slower.
    const bool native = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                        image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                        (image->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
    for (int y = 0; y < r.height; ++y) {
        std::uint32_t* row = out.Data() + std::size_t(y) * std::size_t(r.width);
        if (native) {
            // The rows are copied one at a time because the image's rows may be padded to more
            // bytes than the buffer's.
            std::memcpy(row, image->data + std::size_t(y) * std::size_t(image->bytes_per_line),
                        std::size_t(r.width) * sizeof(std::uint32_t));
            // The top byte means nothing in a 24-bit picture. Both ways of reading set it to full,
            // so they give equal pixels.
            for (int x = 0; x < r.width; ++x) row[x] |= 0xFF000000u;
        } else {
            for (int x = 0; x < r.width; ++x) row[x] = 0xFF000000u | std::uint32_t(XGetPixel(image, x, y));
        }
    }
    XDestroyImage(image);
    return out;
}

// A screen that never rests (a movie playing) is taken as it is after this.
constexpr std::chrono::seconds kRestlessScreen{20};

Tuvex::PixelBuffer EditorOnTheDesktop::SettledScreen() {
    // The ping comes first: two equal pictures taken before the editor has read the last input
    // would pass for a settled screen.
    EditorCaughtUp();
    return ScreenAtRest(kRestlessScreen);
}

Tuvex::PixelBuffer EditorOnTheDesktop::ScreenAtRest(std::chrono::seconds atMost) {
    Tuvex::PixelBuffer before = ReadScreen();
    // Each picture is compared with the one just before it, not with the first, so the screen may
    // change as often as it likes before it rests. When time runs out, the latest picture is
    // returned all the same.
    PollUntil([&] {
        Tuvex::PixelBuffer again = ReadScreen();
        const bool settled = Matches(again, 0, 0, before, 0, 0, ScreenW(), ScreenH());
        before = std::move(again);
        return settled;
    }, atMost);
    return before;
}

// Takes the screen as it is at this moment, without waiting for it to settle, and returns the same
// picture it writes.
Tuvex::PixelBuffer EditorOnTheDesktop::Shot(const std::string& name) {
    Tuvex::PixelBuffer screen = ReadScreen();
    screen.WritePNG((Pictures() / (name + ".png")).string());
    return screen;
}

// The earlier picture has to be one of the whole screen, since the same area is cut from both.
bool EditorOnTheDesktop::AreaChanges(const Tuvex::PixelBuffer& before, const Tuvex::Rect& area,
                                     std::chrono::seconds patience) {
    return PollUntil([&] { return !SameArea(ReadScreen(), area, before, area); }, patience);
}

void EditorOnTheDesktop::Retype(int x, int y, const std::string& text) {
    Click(x, y);
    // Selects the old text, so that the first letter typed replaces it.
    Press({XK_Control_L}, XK_a);
    // The editor shows the selection before the typing starts: a letter
    // pressed on the heels of Control reached a loaded editor with Control
    // still held now and then (the "z" of "frozen" undid the last edit).
    SettledScreen();
    Type(text);
}

::testing::AssertionResult EditorOnTheDesktop::DropFiles(int x, int y, const std::vector<fs::path>& files) {
    const Window target = TopLevelAt(x, y);
    if (!target) return ::testing::AssertionFailure() << "no window at " << x << ", " << y;
    const auto atom = [&](const char* name) { return XInternAtom(mX, name, False); };
    const Atom aware = atom("XdndAware"), enter = atom("XdndEnter"), position = atom("XdndPosition"),
               status = atom("XdndStatus"), leave = atom("XdndLeave"), drop = atom("XdndDrop"),
               finished = atom("XdndFinished"), selection = atom("XdndSelection"), copy = atom("XdndActionCopy"),
               uriList = atom("text/uri-list");
    // The protocol version the window speaks, at most the one spoken here.
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* value = nullptr;
    const int read = XGetWindowProperty(mX, target, aware, 0, 1, False, XA_ATOM, &type, &format, &count, &left, &value);
    const bool takesDrops = read == Success && value && count == 1;
    // A window that announces version 3 is spoken to in version 3, one that announces 6 in version
    // 5.
    const long version = takesDrops ? std::min(5L, long(*reinterpret_cast<Atom*>(value))) : 0;
    if (value) XFree(value);
    if (!takesDrops) return ::testing::AssertionFailure() << "the window under the point takes no drops";

    std::string uris;
    // Each address ends with a carriage return and a line feed, the last one too, as the
    // text/uri-list form wants.
    for (const fs::path& file : files) uris += FileUri(file) + "\r\n";
    // The source: a window of this connection, owner of the drag's selection.
    const Window source = XCreateSimpleWindow(mX, DefaultRootWindow(mX), -10, -10, 1, 1, 0, 0, 0);
    // The files are not in the messages: the window asks the selection's owner for them, so the
    // ownership must stand before the first message goes out.
    XSetSelectionOwner(mX, selection, source, CurrentTime);
    MoveTo(x, y);
    const auto send = [&](Atom message, long l1, long l2, long l3, long l4) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = target;
        e.xclient.message_type = message;
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(source);
        e.xclient.data.l[1] = l1;
        e.xclient.data.l[2] = l2;
        e.xclient.data.l[3] = l3;
        e.xclient.data.l[4] = l4;
        XSendEvent(mX, target, False, NoEventMask, &e);
        XFlush(mX);
    };
    // The version goes into the top byte. The lowest bit is left clear, which says that the types
    // offered are all in this message; there is one.
    send(enter, version << 24, long(uriList), 0, 0);
    // Both coordinates share one number: 300, 200 becomes 300 * 65536 + 200.
    send(position, 0, (long(x) << 16) | long(y), CurrentTime, long(copy));

    ::testing::AssertionResult result = ::testing::AssertionFailure() << "the window did not answer the drag";
    bool dropped = false, done = false;
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (!done && std::chrono::steady_clock::now() < end) {
        // XNextEvent would block on an empty queue and the time limit would not be looked at, so
        // the queue is asked first.
        if (!XPending(mX)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        XEvent e;
        XNextEvent(mX, &e);
        // Further status messages are passed over once the drop is sent, so it goes out only once.
        if (e.type == ClientMessage && e.xclient.message_type == status && !dropped) {
            if (!(e.xclient.data.l[1] & 1)) {
                send(leave, 0, 0, 0, 0);
                result = ::testing::AssertionFailure() << "the window refused the files";
                done = true;
            } else {
                send(drop, 0, CurrentTime, 0, 0);
                dropped = true;
                // The result says how far the drag has come, so running out of time from here on
                // names the right step.
                result = ::testing::AssertionFailure() << "the window did not take the dropped files";
            }
        } else if (e.type == SelectionRequest) {
            // The window asks for the files in the form it chose.
            const XSelectionRequestEvent& asked = e.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = asked.requestor;
            reply.xselection.selection = asked.selection;
            reply.xselection.target = asked.target;
            reply.xselection.time = asked.time;
            // No property means that the request is refused. It is filled in only when the window
            // asks for the list of addresses; any other form still gets an answer, so the window
            // does not wait in vain.
            reply.xselection.property = None;
            if (asked.target == uriList && asked.property != None) {
                XChangeProperty(mX, asked.requestor, asked.property, uriList, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(uris.data()), int(uris.size()));
                reply.xselection.property = asked.property;
            }
            XSendEvent(mX, asked.requestor, False, NoEventMask, &reply);
            XFlush(mX);
        } else if (e.type == ClientMessage && e.xclient.message_type == finished && dropped) {
            // Only this message counts as success; having handed over the list is not enough.
            result = ::testing::AssertionSuccess();
            done = true;
        }
    }
    XDestroyWindow(mX, source);
    XSync(mX, False);
    return result;
}

void EditorOnTheDesktop::MoveTo(int x, int y) {
    XTestFakeMotionEvent(mX, -1, x, y, CurrentTime);
    XSync(mX, False);
}

// Children of the root have their position in screen coordinates already. The right and bottom
// edges are outside, so a point at x + width belongs to what lies beside the window.
Window EditorOnTheDesktop::TopLevelAt(int x, int y) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(mX, DefaultRootWindow(mX), &root, &parent, &children, &count)) return 0;
    // The tree lists the root's children bottom to top.
    for (unsigned i = count; i-- > 0 && !found;) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(mX, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        if (x >= attributes.x && x < attributes.x + attributes.width && y >= attributes.y &&
            y < attributes.y + attributes.height)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

void EditorOnTheDesktop::Click(int x, int y, std::initializer_list<KeySym> held) {
    // The server does not move the focus on a click by itself, so it is done here as a window
    // manager would. A window that has it already is left alone, which spares it needless focus
    // events.
    if (const Window under = TopLevelAt(x, y)) {
        Window focused = 0;
        int revert = 0;
        XGetInputFocus(mX, &focused, &revert);
        if (focused != under) Focus(under);
    }
    MoveTo(x, y);
    // The keys go down before the button and come up after it, so the editor sees the whole click
    // with them held.
    for (const KeySym k : held) XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, k), True, CurrentTime);
    ClickButton(1);
    for (const KeySym k : held) XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, k), False, CurrentTime);
    XSync(mX, False);
}

// A person's click lasts a good part of a second: the editor has long taken
// the press, and drawn what came of it, when the release comes.
constexpr std::chrono::seconds kHoldAtMost{3};

void EditorOnTheDesktop::ClickButton(unsigned button) {
    XTestFakeButtonEvent(mX, button, True, CurrentTime);
    XSync(mX, False);
    // In the held style the release waits until the press is read and the screen has come to rest.
    // A window that answers no pings gets its release at once.
    if (mClicks == ClickStyle::kHeld && EditorCaughtUp()) ScreenAtRest(kHoldAtMost);
    XTestFakeButtonEvent(mX, button, False, CurrentTime);
    XSync(mX, False);
}

// True once the window under the pointer has read everything sent before; false when there is no
// such window, it takes no pings, or the answer is late. Reading is not drawing, so SettledScreen
// also waits for the picture to rest.
bool EditorOnTheDesktop::EditorCaughtUp() {
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(mX, DefaultRootWindow(mX), &root, &child, &rootX, &rootY, &x, &y, &mask);
    const Window under = TopLevelAt(rootX, rootY);
    if (!under) return false;
    // A window that does not say it answers pings is not waited for.
    Atom* protocols = nullptr;
    int count = 0;
    const Atom pingProtocol = XInternAtom(mPingX, "_NET_WM_PING", False);
    bool answersPings = false;
    if (XGetWMProtocols(mPingX, under, &protocols, &count) && protocols)
        answersPings = std::find(protocols, protocols + count, pingProtocol) != protocols + count;
    if (protocols) XFree(protocols);
    if (!answersPings) return false;
    // The window system's ping: the window's owner sends it back to the root
    // window once it has read it, and so everything that came before it.
    const long serial = ++mPings;
    XEvent ping{};
    ping.xclient.type = ClientMessage;
    ping.xclient.window = under;
    ping.xclient.message_type = XInternAtom(mPingX, "WM_PROTOCOLS", False);
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = long(pingProtocol);
    ping.xclient.data.l[1] = serial;
    ping.xclient.data.l[2] = long(under);
    XSendEvent(mPingX, under, False, NoEventMask, &ping);
    XFlush(mPingX);
    return PollUntil([&] {
        bool answered = false;
        // The queue is emptied even after the answer is found; window notices from the root end up
        // here too and are dropped.
        while (XPending(mPingX)) {
            XEvent e;
            XNextEvent(mPingX, &e);
            answered = answered || (e.type == ClientMessage && e.xclient.data.l[1] == serial);
        }
        return answered;
    });
}

void EditorOnTheDesktop::Wheel(int x, int y, int notches) {
    MoveTo(x, y);
    // X buttons 4 and 5: a notch away from the user and towards the user.
    const unsigned button = notches > 0 ? 4 : 5;
    // The sign has already chosen the button, so only the count matters here. With zero notches
    // the pointer moves and nothing is turned.
    for (int i = 0; i < std::abs(notches); ++i) {
        XTestFakeButtonEvent(mX, button, True, CurrentTime);
        XTestFakeButtonEvent(mX, button, False, CurrentTime);
    }
    XSync(mX, False);
}

// The held keys go down in the order given and come up in the same order after the key itself.
void EditorOnTheDesktop::Press(std::initializer_list<KeySym> held, KeySym key) {
    for (const KeySym k : held) XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, k), True, CurrentTime);
    XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, key), True, CurrentTime);
    XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, key), False, CurrentTime);
    for (const KeySym k : held) XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, k), False, CurrentTime);
    XSync(mX, False);
}

void EditorOnTheDesktop::Type(const std::string& text) {
    for (const char c : text) {
        // Printable ASCII keysyms are the characters' codes.
        const KeySym symbol = KeySym(static_cast<unsigned char>(c));
        const KeyCode code = XKeysymToKeycode(mX, symbol);
        // A character without a key on the server's keyboard is left out of the typed text without
        // a message.
        if (!code) continue;
        // Column 0 is what the key gives without Shift. For "a" it is the symbol itself; "A" sits
        // on the same key, column 0 still gives "a", and so Shift is held.
        if (XkbKeycodeToKeysym(mX, code, 0, 0) == symbol) Press({}, symbol);
        else Press({XK_Shift_L}, symbol);
    }
}

}  // namespace startup_desktop_test
