// The editor as ./run.sh starts it, on a private X server: its main window
// appears with the product's title, the title bar and the start workspace (the
// same pixels as the headless snapshot), follows a resize and closes cleanly;
// with the demo project, the storyboard answers a click, Delete, Ctrl+Z and
// Ctrl+A from the real pointer and keyboard.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "Xvfb.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr char kTitle[] = "Vantrelle Mirovel";
constexpr int kScreenW = 1600, kScreenH = 1000;
// The main window's first size, centred on the screen.
constexpr int kWindowW = 1280, kWindowH = 800;
constexpr int kLeft = (kScreenW - kWindowW) / 2, kTop = (kScreenH - kWindowH) / 2;

fs::path Executable() { return fs::read_symlink("/proc/self/exe").parent_path() / "Cutwright"; }

// Starts the editor with extra environment entries; -1 when it cannot.
pid_t StartEditor(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
                  const fs::path& errors) {
    // The user's layout and preferences go beside the error file, one folder
    // per run: a run saves the layout it ends with, which decides where the
    // next one starts.
    const fs::path config = errors.parent_path() / (errors.stem().string() + ".config");
    std::vector<std::string> env;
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
    env.push_back("CW_VIEW_SCALE=1");
    env.push_back("XDG_CONFIG_HOME=" + config.string());
    env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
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
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// The exit status of the editor, or -1 when it is still running after the wait.
int WaitForExit(pid_t pid, std::chrono::seconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

bool PollUntil(const std::function<bool()>& done, std::chrono::seconds patience = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

class EditorOnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::temp_directory_path() / ("desktop-run-" + std::to_string(getpid()));
        fs::create_directories(mDir);
        std::string why;
        if (!mServer.Start(why)) GTEST_SKIP() << "No X server for the desktop run: " << why;
        mX = XOpenDisplay(mServer.Display().c_str());
        ASSERT_NE(mX, nullptr);
        // The editor's windows come and go while this side looks at them.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    void TearDown() override {
        if (mEditor > 0 && WaitForExit(mEditor, std::chrono::seconds(0)) == -1) {
            kill(mEditor, SIGKILL);
            waitpid(mEditor, nullptr, 0);
        }
        if (mX) XCloseDisplay(mX);
        std::error_code ignored;
        fs::remove_all(mDir, ignored);
    }

    // The mapped top-level window with the given title (0 while there is none).
    Window FindWindow(const std::string& title) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(mX, DefaultRootWindow(mX), &root, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            char* name = nullptr;
            if (XGetWindowAttributes(mX, children[i], &attributes) && attributes.map_state == IsViewable &&
                XFetchName(mX, children[i], &name) && name) {
                if (title == name) found = children[i];
            }
            if (name) XFree(name);
        }
        if (children) XFree(children);
        return found;
    }

    // The window's rectangle on the screen.
    Tuvex::Rect Placement(Window window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(mX, window, &attributes);
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(mX, window, DefaultRootWindow(mX), 0, 0, &x, &y, &child);
        return {x, y, attributes.width, attributes.height};
    }

    // The close box, as a window manager sends it.
    void AskToClose(Window window) {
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

    Tuvex::PixelBuffer ReadScreen(const Tuvex::Rect& r) {
        XSync(mX, False);
        Tuvex::PixelBuffer out(r.width, r.height);
        XImage* image = XGetImage(mX, DefaultRootWindow(mX), r.x, r.y, unsigned(r.width), unsigned(r.height),
                                  AllPlanes, ZPixmap);
        if (!image) return out;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) out.SetRaw(x, y, 0xFF000000u | std::uint32_t(XGetPixel(image, x, y)));
        XDestroyImage(image);
        return out;
    }

    // Whether a (at ax, ay) shows what b (at bx, by) shows over w x h. Text
    // is rasterised by the desktop's font settings on one side and the
    // headless defaults on the other, so glyph edges may differ a little; a
    // missing or misplaced control changes far more than the allowance.
    static bool Matches(const Tuvex::PixelBuffer& a, int ax, int ay, const Tuvex::PixelBuffer& b, int bx, int by,
                        int w, int h) {
        constexpr int kChannelTolerance = 32;
        const int allowance = w * h / 200;
        const auto channel = [](std::uint32_t p, int shift) { return int((p >> shift) & 0xFF); };
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t pa = a.Raw(ax + x, ay + y), pb = b.Raw(bx + x, by + y);
                for (const int shift : {0, 8, 16})
                    if (std::abs(channel(pa, shift) - channel(pb, shift)) > kChannelTolerance) {
                        ++differing;
                        break;
                    }
            }
        return differing <= allowance;
    }

    fs::path mDir;
    tuvexsdl_test::Xvfb mServer{std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24"};
    Display* mX = nullptr;
    pid_t mEditor = -1;
};

TEST_F(EditorOnTheDesktop, TheMainWindowShowsFollowsAResizeAndCloses) {
    // The headless run's picture of the same screen.
    const fs::path reference = mDir / "headless.png";
    const pid_t headless =
        StartEditor({"--headless", "--snapshot", reference.string()},
                    {"CW_SCREEN_SIZE=" + std::to_string(kScreenW) + "x" + std::to_string(kScreenH)},
                    mDir / "headless.err");
    ASSERT_GT(headless, 0);
    ASSERT_EQ(WaitForExit(headless, std::chrono::seconds(60)), 0);
    const Tuvex::PixelBuffer expected = Tuvex::PixelBuffer::ReadPNG(reference.string());
    ASSERT_EQ(expected.Width(), kScreenW);

    mEditor = StartEditor({}, {"DISPLAY=" + mServer.Display()}, mDir / "desktop.err");
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    EXPECT_EQ(Placement(window), Tuvex::Rect(kLeft, kTop, kWindowW, kWindowH));

    // The window shows what the headless snapshot shows at its place.
    Tuvex::PixelBuffer screen;
    const bool same = PollUntil([&] {
        screen = ReadScreen({kLeft, kTop, kWindowW, kWindowH});
        return Matches(screen, 0, 0, expected, kLeft, kTop, kWindowW, kWindowH);
    });
    screen.WritePNG(::testing::TempDir() + "desktop-main-window.png");
    EXPECT_TRUE(same) << "the window differs from the headless snapshot; see " << ::testing::TempDir()
                      << "desktop-main-window.png";

    // Wider and taller: the title bar spans the new width (its right end
    // moves with the window's right edge) and the workspace fills the rest
    // (its bottom bar sits on the new bottom edge).
    constexpr int kNewW = 1500, kNewH = 900, kEnd = 220, kBar = 44, kBottom = 30;
    XMoveResizeWindow(mX, window, 0, 0, kNewW, kNewH);
    XSync(mX, False);
    const bool followed = PollUntil([&] {
        screen = ReadScreen({0, 0, kNewW, kNewH});
        return Matches(screen, kNewW - kEnd, 0, expected, kLeft + kWindowW - kEnd, kTop, kEnd, kBar) &&
               Matches(screen, kNewW - kEnd, kNewH - kBottom, expected, kLeft + kWindowW - kEnd,
                       kTop + kWindowH - kBottom, kEnd, kBottom);
    });
    screen.WritePNG(::testing::TempDir() + "desktop-main-window-resized.png");
    EXPECT_TRUE(followed) << "the content did not follow the new size; see " << ::testing::TempDir()
                          << "desktop-main-window-resized.png";

    // The close box ends the run with status 0.
    AskToClose(window);
    EXPECT_EQ(WaitForExit(mEditor, std::chrono::seconds(30)), 0);
    mEditor = -1;
}

// A window destroyed by another client (a window manager's kill, a script's
// windowclose) ends the run as a close does: status 0, no X error.
TEST_F(EditorOnTheDesktop, AMainWindowDestroyedFromOutsideEndsTheRunAsACloseDoes) {
    const fs::path errors = mDir / "destroyed.err";
    mEditor = StartEditor({}, {"DISPLAY=" + mServer.Display()}, errors);
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    XDestroyWindow(mX, window);
    XSync(mX, False);
    EXPECT_EQ(WaitForExit(mEditor, std::chrono::seconds(30)), 0);
    mEditor = -1;
    std::ifstream in(errors);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(said.find("X Error"), std::string::npos) << said;
    EXPECT_EQ(said.find("BadWindow"), std::string::npos) << said;
}

// The demo's storyboard driven as a user would, through the X server's input:
// a click draws the first clip selected, Delete takes it out and the clips
// after it move into its place, Ctrl+Z brings it back, Ctrl+A selects all.
TEST_F(EditorOnTheDesktop, TheDemoStoryboardAnswersClicksAndKeys) {
    mEditor = StartEditor({"--demo"}, {"DISPLAY=" + mServer.Display()}, mDir / "demo.err");
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    // The storyboard's cells, left to right, in screen pixels: each clip's
    // whole cell, and the inside of its thumbnail (what a selection frame
    // leaves alone).
    constexpr int kCellLeft = kLeft + 18, kCellTop = kTop + 558, kCellPitch = 200, kCellW = 196, kCellH = 148;
    const auto cell = [&](int i) { return Tuvex::Rect(kCellLeft + i * kCellPitch, kCellTop, kCellW, kCellH); };
    const auto inside = [&](int i) {
        const Tuvex::Rect c = cell(i);
        return Tuvex::Rect(c.x + 30, c.y + 12, c.width - 60, 80);
    };
    // The duration label under the thumbnail.
    const auto label = [&](int i) { return Tuvex::Rect(cell(i).x + 4, cell(i).y + 116, 90, 26); };
    const auto same = [&](const Tuvex::PixelBuffer& a, const Tuvex::Rect& ra, const Tuvex::PixelBuffer& b,
                          const Tuvex::Rect& rb) { return Matches(a, ra.x, ra.y, b, rb.x, rb.y, ra.width, ra.height); };
    const auto shot = [&](const char* name) {
        Tuvex::PixelBuffer screen = ReadScreen({0, 0, kScreenW, kScreenH});
        screen.WritePNG(::testing::TempDir() + "desktop-demo-" + name + ".png");
        return screen;
    };
    const auto click = [&](int x, int y) {
        XTestFakeMotionEvent(mX, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(mX, 1, True, CurrentTime);
        XTestFakeButtonEvent(mX, 1, False, CurrentTime);
        XSync(mX, False);
    };
    const auto press = [&](std::initializer_list<KeySym> held, KeySym key) {
        for (const KeySym k : held) XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, k), True, CurrentTime);
        XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, key), True, CurrentTime);
        XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, key), False, CurrentTime);
        for (const KeySym k : held) XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, k), False, CurrentTime);
        XSync(mX, False);
    };
    XSetInputFocus(mX, PointerRoot, RevertToPointerRoot, CurrentTime);

    // The five demo clips' thumbnails are decoded after the window shows.
    Tuvex::PixelBuffer before;
    ASSERT_TRUE(PollUntil([&] {
        before = ReadScreen({0, 0, kScreenW, kScreenH});
        const Tuvex::Rect r = inside(4);
        const std::uint32_t p = before.Raw(r.x + r.width / 2, r.y + r.height / 2) & 0xFFFFFF;
        return p != 0x262A33 && p != (before.Raw(r.x - 40, r.y - 30) & 0xFFFFFF);
    })) << "the demo's clips did not show";
    // Whatever was still arriving has arrived when two reads agree.
    ASSERT_TRUE(PollUntil([&] {
        const Tuvex::PixelBuffer again = ReadScreen({0, 0, kScreenW, kScreenH});
        const bool settled = same(again, {0, 0, kScreenW, kScreenH}, before, {0, 0, kScreenW, kScreenH});
        before = again;
        return settled;
    }));
    before.WritePNG(::testing::TempDir() + "desktop-demo-start.png");
    ASSERT_FALSE(same(before, inside(0), before, inside(1))) << "the first two clips look alike; nothing to tell";
    ASSERT_FALSE(same(before, label(0), before, label(1))) << "the first two labels look alike; nothing to tell";

    const Tuvex::Rect first = cell(0);
    click(first.x + first.width / 2, first.y + 50);
    Tuvex::PixelBuffer screen;
    EXPECT_TRUE(PollUntil([&] {
        screen = ReadScreen({0, 0, kScreenW, kScreenH});
        return !same(screen, first, before, first);
    })) << "the clicked clip did not change its look";
    EXPECT_TRUE(same(screen, inside(0), before, inside(0)));
    EXPECT_TRUE(same(screen, cell(1), before, cell(1))) << "a clip not clicked changed";
    shot("selected");

    press({}, XK_Delete);
    EXPECT_TRUE(PollUntil([&] {
        screen = ReadScreen({0, 0, kScreenW, kScreenH});
        for (int i = 0; i < 4; ++i)
            if (!same(screen, inside(i), before, inside(i + 1)) || !same(screen, label(i), before, label(i + 1)))
                return false;
        return !same(screen, cell(4), before, cell(4));
    })) << "the clips after the deleted one did not close the gap";
    shot("deleted");

    press({XK_Control_L}, XK_z);
    EXPECT_TRUE(PollUntil([&] {
        screen = ReadScreen({0, 0, kScreenW, kScreenH});
        return same(screen, inside(0), before, inside(0)) && same(screen, inside(4), before, inside(4));
    })) << "undo did not bring the clip back";
    shot("undone");

    press({XK_Control_L}, XK_a);
    EXPECT_TRUE(PollUntil([&] {
        screen = ReadScreen({0, 0, kScreenW, kScreenH});
        for (int i = 0; i < 5; ++i)
            if (same(screen, cell(i), before, cell(i)) || !same(screen, inside(i), before, inside(i))) return false;
        return true;
    })) << "select all did not draw every clip selected";
    shot("all-selected");

    // Closed as a user closes it, so the run removes its sample footage.
    AskToClose(window);
    EXPECT_EQ(WaitForExit(mEditor, std::chrono::seconds(30)), 0);
    mEditor = -1;
}

}  // namespace
