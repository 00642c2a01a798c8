// The SDL backend on a real X server: an Xvfb of the test's own, started on a
// display number it picks itself and stopped by its process id.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Backend.h"
#include "Xvfb.h"
#include "Tuvex/Application.h"
#include "Tuvex/DC.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/FileDrop.h"
#include "Tuvex/Input.h"
#include "Tuvex/SubView.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/UILoop.h"
#include "Tuvex/WindowImpl.h"
#include "TuvexSDL/SDLBackend.h"
#include "qelcore/threads/MainThread.h"
#include "qelui/ui/Node.h"

using namespace Tuvex;
using tuvexsdl_test::Xvfb;

namespace {

// How long a desktop test waits for what the server or the backend answers.
constexpr std::chrono::seconds kDesktopPatience{60};

class KeyView : public SubView {
public:
    using SubView::SubView;
    struct Key {
        int vk;
        KeyModifiers mods;
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> keys;
    std::vector<Point> downs;
    std::u16string text;
    Color fill{0, 0, 0, 0};

protected:
    bool KeyDownSelf(int vk, KeyModifiers mods, bool) override {
        keys.push_back({vk, mods});
        return true;
    }
    bool CharSelf(char16_t c) override {
        text += c;
        return true;
    }
    bool LeftButtonDownSelf(const Point& p, KeyModifiers) override {
        downs.push_back(p);
        return true;
    }
    void PaintSelf(DC& dc) override {
        dc.FillRect(ClientRect(), fill);
        dc.FrameRect(ClientRect().Inset(4, 4), Color{255, 255, 255});
    }
};

// A window-layer node that takes drops of files.
class DropTarget : public qelui::ui::UI_SubWindowView {
public:
    bool accepts = true;
    int enters = 0, leaves = 0, drops = 0;
    std::vector<PlatformString> paths;
    std::vector<std::string> nativePaths;
    qelui::ui::PointF at;

    bool UI_AcceptsDragAndDrop() const override { return true; }
    int UI_DragEnter(const void*, const qelui::ui::PointF&) override {
        ++enters;
        return accepts ? 1 : 0;
    }
    void UI_DragLeave() override { ++leaves; }
    bool UI_Drop(const void* data, const qelui::ui::PointF& p) override {
        const auto* files =
            dynamic_cast<const FileListData*>(static_cast<const qelui::datatransfer::OS_ReceiveData*>(data));
        if (!files) return false;
        ++drops;
        paths = files->GetPaths();
        nativePaths = files->GetNativePaths();
        at = p;
        return true;
    }
};

class SDLDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!mServer.Start(why)) GTEST_SKIP() << "No X server for the desktop tests: " << why;
        setenv("DISPLAY", mServer.Display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        mX = XOpenDisplay(mServer.Display().c_str());
        ASSERT_NE(mX, nullptr);
        qelcore::threads::SetMainThread();
        CW_LSAN_DISABLE();
        mLeakCheckOff = true;
        auto backend = TuvexSDL::CreateBackend(why);
        ASSERT_TRUE(backend) << why;
        mBackend = static_cast<TuvexSDL::Backend*>(backend.get());
        SetWindowBackend(std::move(backend));
        Testing::EventDriver::Reset();

        mWindow.CreateTopLevel("Known view", Rect(kLeft, kTop, 200, 120));
        mRed.Create(&mWindow, Rect(10, 10, 80, 50));
        mRed.fill = Color{200, 40, 30};
        mRed.Show();
        mBlue.Create(&mWindow, Rect(100, 40, 90, 70));
        mBlue.fill = Color{20, 60, 220};
        mBlue.Show();
        mWindow.Show();
        UILoop::RunUntilIdle();
    }
    void TearDown() override {
        mRed.Destroy();
        mBlue.Destroy();
        mWindow.Destroy();
        SetWindowBackend(nullptr);
        if (mX) XCloseDisplay(mX);
        if (mLeakCheckOff) { CW_LSAN_ENABLE(); }
    }

    // Runs the loop until done() or a generous deadline (the X server answers
    // asynchronously, and a loaded two-core machine took ten seconds now and
    // then; a wait that is met returns at once); answers done().
    bool PumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + kDesktopPatience;
        while (!done() && std::chrono::steady_clock::now() < end) {
            XSync(mX, False);
            UILoop::RunUntilIdle();
            mBackend->WaitForEvents(5'000'000);
        }
        return done();
    }

    PixelBuffer ReadScreen(const Rect& r) {
        XImage* image = XGetImage(mX, DefaultRootWindow(mX), r.x, r.y, unsigned(r.width), unsigned(r.height), AllPlanes,
                                  ZPixmap);
        PixelBuffer out(r.width, r.height);
        if (!image) return out;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) out.SetRaw(x, y, 0xFF000000u | std::uint32_t(XGetPixel(image, x, y)));
        XDestroyImage(image);
        return out;
    }

    static bool SamePixels(const PixelBuffer& a, const PixelBuffer& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if ((a.Raw(x, y) & 0xFFFFFF) != (b.Raw(x, y) & 0xFFFFFF)) return false;
        return true;
    }

    void MovePointer(int x, int y) {
        XTestFakeMotionEvent(mX, -1, x, y, CurrentTime);
        XSync(mX, False);
    }

    static constexpr int kLeft = 60, kTop = 40;
    Xvfb mServer;
    Display* mX = nullptr;
    bool mLeakCheckOff = false;
    TuvexSDL::Backend* mBackend = nullptr;
    WindowImpl mWindow;
    KeyView mRed, mBlue;
};

TEST_F(SDLDesktopTest, TheWindowOnTheScreenShowsTheHeadlessSnapshot) {
    ASSERT_NE(mBackend->GetSDLWindow(mWindow), nullptr);
    const PixelBuffer expected = Testing::Desktop::Get().SnapshotWindow(mWindow);
    UILoop::RunUntilIdle();
    PixelBuffer screen;
    const bool same = PumpUntil([&] {
        screen = ReadScreen(mWindow.GetBounds());
        return SamePixels(screen, expected);
    });
    screen.WritePNG(::testing::TempDir() + "sdl-window.png");
    expected.WritePNG(::testing::TempDir() + "sdl-expected.png");
    EXPECT_TRUE(same) << "screen read-back differs from the snapshot; see " << ::testing::TempDir();

    // An invalid area reaches the screen too.
    mBlue.fill = Color{30, 160, 60};
    mBlue.Invalidate();
    const PixelBuffer changed = Testing::Desktop::Get().SnapshotWindow(mWindow);
    mWindow.Invalidate();
    EXPECT_TRUE(PumpUntil([&] { return SamePixels(ReadScreen(mWindow.GetBounds()), changed); }));
}

// The window system shows a window's title (what the user sees) and keeps
// its name as its role, which stays when the title changes.
TEST_F(SDLDesktopTest, TheTitleShowsWhatTheWindowHoldsAndTheRoleItsName) {
    SDL_Window* sdl = mBackend->GetSDLWindow(mWindow);
    ASSERT_NE(sdl, nullptr);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(sdl, &info));
    const ::Window x = info.info.x11.window;
    const auto text = [&](const char* property) {
        Atom type = 0;
        int format = 0;
        unsigned long length = 0, left = 0;
        unsigned char* value = nullptr;
        std::string out;
        if (XGetWindowProperty(mX, x, XInternAtom(mX, property, False), 0, 256, False, AnyPropertyType, &type,
                               &format, &length, &left, &value) == Success && value && format == 8)
            out.assign(reinterpret_cast<const char*>(value), length);
        if (value) XFree(value);
        return out;
    };
    // No application here: the window's name stands in for its title.
    EXPECT_EQ(text("WM_NAME"), "Known view");
    EXPECT_EQ(text("WM_WINDOW_ROLE"), "Known view");
    mWindow.SetWindowTitle("Select the clip");
    EXPECT_TRUE(PumpUntil([&] { return text("WM_NAME") == "Select the clip"; })) << text("WM_NAME");
    EXPECT_EQ(text("WM_WINDOW_ROLE"), "Known view");
}

TEST_F(SDLDesktopTest, AClickReachesTheViewUnderItInLocalCoordinates) {
    const int x = kLeft + 100 + 17, y = kTop + 40 + 9;  // inside the blue view
    MovePointer(x, y);
    XTestFakeButtonEvent(mX, 1, True, CurrentTime);
    XTestFakeButtonEvent(mX, 1, False, CurrentTime);
    XSync(mX, False);
    ASSERT_TRUE(PumpUntil([&] { return !mBlue.downs.empty(); }));
    EXPECT_EQ(mBlue.downs.front(), Point(17, 9));
    EXPECT_TRUE(mRed.downs.empty());
}

TEST_F(SDLDesktopTest, TypedKeysArriveAsVirtualKeysWithModifiers) {
    MovePointer(kLeft + 30, kTop + 30);
    XSetInputFocus(mX, PointerRoot, RevertToPointerRoot, CurrentTime);
    mRed.SetFocus();
    const struct {
        std::vector<KeySym> held;
        KeySym key;
        KeyView::Key expected;
    } cases[] = {
        {{}, XK_a, {'A', kKeyModNone}},
        {{XK_Shift_L}, XK_7, {'7', kKeyModShift}},
        {{XK_Control_L}, XK_s, {'S', kKeyModControl}},
        {{XK_Control_L, XK_Shift_L}, XK_z, {'Z', kKeyModControl | kKeyModShift}},
        {{XK_Alt_L}, XK_F4, {0x73, kKeyModAlt}},
        {{}, XK_Escape, {0x1B, kKeyModNone}},
        {{}, XK_Delete, {0x2E, kKeyModNone}},
        {{}, XK_Left, {0x25, kKeyModNone}},
        {{}, XK_Return, {0x0D, kKeyModNone}},
        {{}, XK_KP_5, {0x65, kKeyModNone}},
    };
    for (const auto& c : cases) {
        mRed.keys.clear();
        for (KeySym k : c.held) XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, k), True, CurrentTime);
        XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, c.key), True, CurrentTime);
        XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, c.key), False, CurrentTime);
        for (auto it = c.held.rbegin(); it != c.held.rend(); ++it)
            XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, *it), False, CurrentTime);
        XSync(mX, False);
        // The modifier keys themselves arrive too; the last key is the typed one.
        ASSERT_TRUE(PumpUntil([&] { return !mRed.keys.empty() && mRed.keys.back().vk == c.expected.vk; }))
            << XKeysymToString(c.key);
        EXPECT_EQ(mRed.keys.back(), c.expected) << XKeysymToString(c.key);
    }
}

TEST_F(SDLDesktopTest, TypedCharactersReachTheFocusedViewAsText) {
    MovePointer(kLeft + 30, kTop + 30);
    XSetInputFocus(mX, PointerRoot, RevertToPointerRoot, CurrentTime);
    mRed.SetFocus();
    const auto tap = [&](KeySym key, bool shifted) {
        if (shifted) XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, XK_Shift_L), True, CurrentTime);
        XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, key), True, CurrentTime);
        XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, key), False, CurrentTime);
        if (shifted) XTestFakeKeyEvent(mX, XKeysymToKeycode(mX, XK_Shift_L), False, CurrentTime);
    };
    tap(XK_h, false);
    tap(XK_i, true);
    tap(XK_7, false);
    tap(XK_Escape, false);  // a key that types nothing
    XSync(mX, False);
    ASSERT_TRUE(PumpUntil([&] { return mRed.text.size() >= 3 && !mRed.keys.empty() && mRed.keys.back().vk == 0x1B; }));
    EXPECT_EQ(mRed.text, u"hI7");
}

// The screen stacks the windows in the order clicks are hit-tested in: a
// window raised from under another shows on top where they overlap and takes
// the click there, and stays on top when the other is shown again (the
// window system maps a window it shows on top of the rest).
TEST_F(SDLDesktopTest, ARaisedWindowShowsOnTopAndTakesTheClickWhereTheWindowsOverlap) {
    WindowImpl other;
    other.CreateTopLevel("Other", Rect(kLeft + 100, kTop + 40, 200, 120));
    KeyView green;
    green.Create(&other, Rect(0, 0, 200, 120));
    green.fill = Color{40, 190, 70};
    green.Show();
    other.Show();
    const Point overlap(kLeft + 120, kTop + 60);  // inside the blue view and the green one
    const auto showsAtTheOverlap = [&](OSWindow& window) {
        // The snapshot paints the window's invalid area: it is shown again.
        const PixelBuffer expected = Testing::Desktop::Get().SnapshotWindow(window);
        window.Invalidate();
        const Rect b = window.GetBounds();
        const std::uint32_t want = expected.Raw(overlap.x - b.x, overlap.y - b.y) & 0xFFFFFF;
        return PumpUntil([&] { return (ReadScreen(Rect(overlap, Extent(1, 1))).Raw(0, 0) & 0xFFFFFF) == want; });
    };
    ASSERT_TRUE(showsAtTheOverlap(other)) << "the window made last does not show on top";

    mWindow.BringWindowToTop();
    EXPECT_TRUE(showsAtTheOverlap(mWindow)) << "the raised window shows under the other";
    MovePointer(overlap.x, overlap.y);
    XTestFakeButtonEvent(mX, 1, True, CurrentTime);
    XTestFakeButtonEvent(mX, 1, False, CurrentTime);
    XSync(mX, False);
    EXPECT_TRUE(PumpUntil([&] { return !mBlue.downs.empty(); })) << "the raised window did not take the click";
    EXPECT_TRUE(green.downs.empty()) << "the window under it took the click";

    other.Hide();
    ASSERT_TRUE(PumpUntil([&] {
        SDL_Window* sdl = mBackend->GetSDLWindow(other);
        return !sdl || !(SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN);
    }));
    other.Show();
    EXPECT_TRUE(showsAtTheOverlap(mWindow)) << "the window shown again shows over the raised one";
    green.Destroy();
    other.Destroy();
}

TEST_F(SDLDesktopTest, ClosingTheMainWindowAsksTheApplication) {
    Application app(u"Close test", 0);
    app.SetMainWindow(&mWindow);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(mBackend->GetSDLWindow(mWindow), &info));
    // What a window manager sends when the user clicks the close box.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = info.info.x11.window;
    close.xclient.message_type = XInternAtom(mX, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(mX, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(mX, info.info.x11.window, False, NoEventMask, &close);
    XSync(mX, False);
    EXPECT_TRUE(PumpUntil([] { return UILoop::IsQuitRequested(); }));
    UILoop::Run();  // consumes the quit request
}

TEST_F(SDLDesktopTest, AnIdleLoopSleeps) {
    // One second of the real loop with nothing to do. A loop that polls
    // would use the whole core; the bound leaves room for a slow machine.
    qelcore::threads::AsyncCallFromMainThread([] { UILoop::Quit(0); }, 1000);
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    const auto start = std::chrono::steady_clock::now();
    UILoop::Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    getrusage(RUSAGE_THREAD, &after);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    const double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                       seconds(before.ru_stime);
    RecordProperty("IdleCpuPercent", std::to_string(100.0 * cpu / wall));
    std::printf("idle loop: %.2f %% of one core over %.2f s\n", 100.0 * cpu / wall, wall);
    EXPECT_LT(cpu / wall, 0.15);
}

TEST(SDLBackendTest, WithoutADisplayItSaysWhy) {
    const char* saved = std::getenv("DISPLAY");
    const std::string savedDisplay = saved ? saved : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string why;
    EXPECT_EQ(TuvexSDL::CreateBackend(why), nullptr);
    EXPECT_NE(why.find("no display"), std::string::npos) << why;
    setenv("DISPLAY", ":32767", 1);  // names a display nobody serves
    why.clear();
    EXPECT_EQ(TuvexSDL::CreateBackend(why), nullptr);
    EXPECT_FALSE(why.empty());
    if (saved) setenv("DISPLAY", savedDisplay.c_str(), 1); else unsetenv("DISPLAY");
}

}  // namespace

namespace {

// What the window system sends when files are dropped on a window.
void PushDrop(SDL_Window* window, const std::vector<std::string>& files) {
    SDL_Event e{};
    e.drop.windowID = SDL_GetWindowID(window);
    e.type = SDL_DROPBEGIN;
    SDL_PushEvent(&e);
    for (const std::string& file : files) {
        e.type = SDL_DROPFILE;
        e.drop.file = SDL_strdup(file.c_str());
        SDL_PushEvent(&e);
    }
    e.type = SDL_DROPCOMPLETE;
    e.drop.file = nullptr;
    SDL_PushEvent(&e);
}

TEST_F(SDLDesktopTest, DroppedFilesReachTheHandlerUnderThePointerAsFileListData) {
    auto target = qelui::MakeRef<DropTarget>();
    target->UI_SetLocalRectF(qelui::ui::RectF(20, 10, 60, 40));
    mWindow.GetHostNode()->ChildPushBack(target);
    MovePointer(kLeft + 30, kTop + 25);
    const std::string longPath = "/" + std::string(5000, 'x') + "/clip.mov";
    const struct {
        std::vector<std::string> files;
        std::vector<PlatformString> expected;
    } cases[] = {
        {{"/home/ana/clip 1.mov", "/tmp/\xC3\xBC" "ber.mp4"}, {u"/home/ana/clip 1.mov", u"/tmp/\u00FCber.mp4"}},
        // Bytes that are not UTF-8 stay recognisable, one lone surrogate each.
        {{"/tmp/\xFF\xFE.mov"}, {u"/tmp/\xDCFF\xDCFE.mov"}},
        {{longPath}, {PlatformString(longPath.begin(), longPath.end())}},
    };
    for (const auto& c : cases) {
        const int before = target->drops;
        PushDrop(mBackend->GetSDLWindow(mWindow), c.files);
        ASSERT_TRUE(PumpUntil([&] { return target->drops > before; })) << c.files.front().substr(0, 40);
        EXPECT_EQ(target->paths, c.expected);
        EXPECT_EQ(target->nativePaths, c.files);
        EXPECT_EQ(target->at.x, 10.0f);
        EXPECT_EQ(target->at.y, 15.0f);
    }

    // A drop of nothing is ignored; a handler that refuses the drag hears it
    // leave and gets no drop.
    const int enters = target->enters;
    PushDrop(mBackend->GetSDLWindow(mWindow), {});
    target->accepts = false;
    PushDrop(mBackend->GetSDLWindow(mWindow), {"/tmp/refused.mov"});
    ASSERT_TRUE(PumpUntil([&] { return target->leaves == 1; }));
    EXPECT_EQ(target->enters, enters + 1);
    EXPECT_EQ(target->drops, int(std::size(cases)));
    mWindow.GetHostNode()->ChildRequestRemove(target.Get());
}

TEST_F(SDLDesktopTest, AWindowShapeReachesTheWindowSystem) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(mBackend->GetSDLWindow(mWindow), &info));
    const ::Window xwindow = info.info.x11.window;
    const auto shapeRects = [&] {
        int count = 0, ordering = 0;
        std::vector<Rect> rects;
        XSync(mX, False);
        if (XRectangle* r = XShapeGetRectangles(mX, xwindow, ShapeBounding, &count, &ordering)) {
            for (int i = 0; i < count; ++i) rects.emplace_back(r[i].x, r[i].y, r[i].width, r[i].height);
            XFree(r);
        }
        return rects;
    };
    // The left half cut away (a mask of 4 x 2 pixels, stretched to the window).
    auto mask = std::make_shared<PixelBuffer>(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) mask->SetRaw(x, y, x < 2 ? 0x00000000u : 0xFF000000u);
    mWindow.SetWindowShape(mask);
    mWindow.Invalidate();
    std::vector<Rect> rects;
    ASSERT_TRUE(PumpUntil([&] {
        rects = shapeRects();
        return !rects.empty() && rects.front().x == 100;
    }));
    // One run per row, each covering the right half only.
    EXPECT_EQ(rects.size(), 120u);
    for (const Rect& r : rects) EXPECT_EQ(r.x == 100 && r.width == 100 && r.height == 1, true) << r.x << "," << r.width;
    // The kept half shows the window's pixels.
    const PixelBuffer expected = Testing::Desktop::Get().SnapshotWindow(mWindow);
    EXPECT_TRUE(PumpUntil([&] {
        const PixelBuffer right = ReadScreen(Rect(kLeft + 100, kTop, 100, 120));
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 100; ++x)
                if ((right.Raw(x, y) & 0xFFFFFF) != (expected.Raw(100 + x, y) & 0xFFFFFF)) return false;
        return true;
    }));

    // No shape: the rectangle again.
    mWindow.SetWindowShape(nullptr);
    mWindow.Invalidate();
    EXPECT_TRUE(PumpUntil([&] {
        rects = shapeRects();
        return rects.size() == 1 && rects.front() == Rect(0, 0, 200, 120);
    }));
}

// A drag started on the desktop runs its own loop over the window system's
// input: the pointer moved onto a view that takes drops and released there
// drops the drag's data on it, at the view's own coordinates.
class DragSourceView : public SubView {
public:
    using SubView::SubView;
    std::atomic<bool> started{false};
    std::int32_t result = -1;

protected:
    bool LeftButtonDownSelf(const Point&, KeyModifiers) override {
        CaptureMouse();
        return true;
    }
    bool MouseMoveSelf(const Point&, KeyModifiers) override {
        if (started) return true;
        const std::uint64_t value = 0x0102030405060708ull;
        DataSource source = GetDataSource();
        source.AddItem(kDataTypeName_Transition, &value, sizeof value);
        started = true;
        result = source.DoDragAndDrop(kDropEffectCopy);
        ReleaseMouse();
        return true;
    }
};

class DragTargetView : public SubView {
public:
    using SubView::SubView;
    int overs = 0;
    std::vector<Point> drops;
    std::uint64_t dropped = 0;

protected:
    std::int32_t DragEnterSelf(const DataObject&, KeyModifiers, const Point&) override { return kDropEffectCopy; }
    std::int32_t DragOverSelf(const DataObject&, KeyModifiers, const Point&) override {
        ++overs;
        return kDropEffectCopy;
    }
    bool DropSelf(const DataObject& data, std::int32_t, const Point& p) override {
        drops.push_back(p);
        return data.GetDragData(kDataTypeName_Transition, &dropped, sizeof dropped);
    }
};

TEST_F(SDLDesktopTest, ADragRunsOverTheDesktopsInputAndDropsOnTheViewUnderThePointer) {
    Testing::DragScript::ClearRecords();
    DragSourceView source;
    source.Create(&mWindow, Rect(10, 70, 60, 40));
    source.Show();
    DragTargetView target;
    target.Create(&mWindow, Rect(100, 40, 90, 70));
    target.WantsDragAndDropEvents(true);
    target.Show();
    UILoop::RunUntilIdle();

    // The hand that moves the pointer and lets go while the drag's own loop
    // runs: another connection to the server, from another thread.
    const std::string display = mServer.Display();
    std::thread hand([&source, display] {
        Display* x = XOpenDisplay(display.c_str());
        if (!x) return;
        const auto end = std::chrono::steady_clock::now() + kDesktopPatience;
        while (!source.started && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const int dx : {0, 5, 10}) {
            XTestFakeMotionEvent(x, -1, kLeft + 120 + dx, kTop + 60, CurrentTime);
            XSync(x, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }
        XTestFakeButtonEvent(x, 1, False, CurrentTime);
        XSync(x, False);
        XCloseDisplay(x);
    });
    MovePointer(kLeft + 30, kTop + 90);
    XTestFakeButtonEvent(mX, 1, True, CurrentTime);
    XSync(mX, False);
    MovePointer(kLeft + 36, kTop + 92);
    const bool dropped = PumpUntil([&] { return source.result != -1; });
    hand.join();
    ASSERT_TRUE(dropped) << "the drag did not end";
    EXPECT_EQ(source.result, kDropEffectCopy);
    EXPECT_GT(target.overs, 0);
    ASSERT_EQ(target.drops.size(), 1u);
    EXPECT_EQ(target.drops.front(), Point(30, 20));
    EXPECT_EQ(target.dropped, 0x0102030405060708ull);
    target.Destroy();
    source.Destroy();
}

// Holds its press as the editor's views do (captures the pointer) and counts
// how each press ended: its release, or the loss of the pointer.
class PressView : public SubView {
public:
    int presses = 0, releases = 0, lost = 0;

protected:
    bool LeftButtonDownSelf(const Point&, KeyModifiers) override {
        ++presses;
        mPressed = true;
        CaptureMouse();
        return true;
    }
    bool LeftButtonDoubleClickSelf(const Point& point, KeyModifiers mods) override {
        return LeftButtonDownSelf(point, mods);
    }
    bool LeftButtonUpSelf(const Point&, KeyModifiers) override {
        if (std::exchange(mPressed, false)) ++releases;
        ReleaseMouse();
        return true;
    }
    void CaptureLostSelf() override {
        if (std::exchange(mPressed, false)) ++lost;
    }

private:
    bool mPressed = false;
};

// When the window system takes the pointer away in the middle of a press (the
// keyboard goes to another program, or its buttons are up while the editor
// counts one held), the press ends there: the view hears it lost the
// pointer, a late release reaches nobody, and the next click works.
TEST_F(SDLDesktopTest, APressTheWindowSystemTakesAwayEndsThere) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(mBackend->GetSDLWindow(mWindow), &info));
    const ::Window ours = info.info.x11.window;
    const ::Window other = XCreateSimpleWindow(mX, DefaultRootWindow(mX), 600, 400, 50, 50, 0, 0, 0);
    XMapWindow(mX, other);
    XSync(mX, False);
    const std::uint32_t sdlWindow = SDL_GetWindowID(mBackend->GetSDLWindow(mWindow));
    const auto realPress = [&] {
        XTestFakeButtonEvent(mX, 1, True, CurrentTime);
        XSync(mX, False);
    };
    const struct {
        const char* name;
        std::function<void()> press, takeAway;
    } cases[] = {
        {"the keyboard went to another program", realPress,
         [&] {
             XSetInputFocus(mX, other, RevertToParent, CurrentTime);
             XSync(mX, False);
         }},
        // A press whose release the window system never shows: its own
        // state has the button up.
        {"the window system's buttons are up",
         [&] {
             SDL_Event press{};
             press.type = SDL_MOUSEBUTTONDOWN;
             press.button.windowID = sdlWindow;
             press.button.button = SDL_BUTTON_LEFT;
             press.button.state = SDL_PRESSED;
             press.button.x = 100;
             press.button.y = 60;
             SDL_PushEvent(&press);
         },
         [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PressView view;
        view.Create(&mWindow, Rect(0, 0, 200, 120));
        view.Show();
        XSetInputFocus(mX, ours, RevertToParent, CurrentTime);
        MovePointer(kLeft + 100, kTop + 60);
        c.press();
        ASSERT_TRUE(PumpUntil([&] { return view.presses == 1; }));
        c.takeAway();
        EXPECT_TRUE(PumpUntil([&] { return view.lost == 1; })) << "the press did not end";
        EXPECT_EQ(InputEvents::HeldButtons(), kKeyModNone);
        XTestFakeButtonEvent(mX, 1, False, CurrentTime);
        XSync(mX, False);
        // Once the window system's buttons show it up, a release was seen.
        EXPECT_TRUE(PumpUntil([] { return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) == 0; }));
        EXPECT_EQ(view.releases, 0);
        EXPECT_EQ(ViewBase::GetCapturedView(), nullptr);
        MovePointer(kLeft + 140, kTop + 80);
        XTestFakeButtonEvent(mX, 1, True, CurrentTime);
        XTestFakeButtonEvent(mX, 1, False, CurrentTime);
        XSync(mX, False);
        EXPECT_TRUE(PumpUntil([&] { return view.releases == 1; })) << "the next click did not arrive";
        EXPECT_EQ(view.presses, 2);
        view.Destroy();
    }
    XDestroyWindow(mX, other);
}

// A target that answers a drag by drawing straight into its window, as a
// view shows its drop feedback while the drag's own loop runs.
class DrawingDragTarget : public DragTargetView {
public:
    using DragTargetView::DragTargetView;
    std::atomic<bool> drew{false};

protected:
    std::int32_t DragEnterSelf(const DataObject& data, KeyModifiers mods, const Point& p) override {
        Draw();
        return DragTargetView::DragEnterSelf(data, mods, p);
    }
    std::int32_t DragOverSelf(const DataObject& data, KeyModifiers mods, const Point& p) override {
        Draw();
        return DragTargetView::DragOverSelf(data, mods, p);
    }

private:
    void Draw() {
        if (auto dc = GetDC()) dc->FillRect(ClientRect(), Color{250, 200, 0}, 255);
        drew = true;
    }
};

TEST_F(SDLDesktopTest, WhatADragTargetDrawsReachesTheScreenWhileTheDragRuns) {
    DragSourceView source;
    source.Create(&mWindow, Rect(10, 70, 60, 40));
    source.Show();
    DrawingDragTarget target;
    target.Create(&mWindow, Rect(100, 40, 90, 70));
    target.WantsDragAndDropEvents(true);
    target.Show();
    UILoop::RunUntilIdle();
    const Rect onScreen(kLeft + 100 + 40, kTop + 40 + 30, 4, 4);
    const auto isDrawn = [](const PixelBuffer& shot) { return (shot.Raw(1, 1) & 0xFFFFFF) == 0xFAC800u; };
    ASSERT_FALSE(isDrawn(ReadScreen(onScreen)));

    // The hand moves onto the target and, before letting go, reads the
    // screen until the target's picture is there (or a generous deadline).
    const std::string display = mServer.Display();
    std::atomic<bool> seenMidDrag{false};
    std::thread hand([&, display] {
        Display* x = XOpenDisplay(display.c_str());
        if (!x) return;
        const auto end = std::chrono::steady_clock::now() + kDesktopPatience;
        while (!source.started && std::chrono::steady_clock::now() < end) std::this_thread::yield();
        for (const int dx : {0, 5}) {
            XTestFakeMotionEvent(x, -1, kLeft + 120 + dx, kTop + 60, CurrentTime);
            XSync(x, False);
        }
        while (!target.drew && std::chrono::steady_clock::now() < end) std::this_thread::yield();
        while (!seenMidDrag && std::chrono::steady_clock::now() < end) {
            XImage* image = XGetImage(x, DefaultRootWindow(x), onScreen.x, onScreen.y, 4, 4, AllPlanes, ZPixmap);
            if (image) {
                seenMidDrag = (XGetPixel(image, 1, 1) & 0xFFFFFF) == 0xFAC800u;
                XDestroyImage(image);
            }
        }
        XTestFakeButtonEvent(x, 1, False, CurrentTime);
        XSync(x, False);
        XCloseDisplay(x);
    });
    MovePointer(kLeft + 30, kTop + 90);
    XTestFakeButtonEvent(mX, 1, True, CurrentTime);
    XSync(mX, False);
    MovePointer(kLeft + 36, kTop + 92);
    const bool ended = PumpUntil([&] { return source.result != -1; });
    hand.join();
    ASSERT_TRUE(ended) << "the drag did not end";
    EXPECT_TRUE(target.drew);
    EXPECT_TRUE(seenMidDrag) << "the target's drawing never reached the screen during the drag";
    target.Destroy();
    source.Destroy();
}

// Wheels reach the view under the pointer a notch at a time, whatever the
// window system counts a notch as; a horizontal wheel as its own event.
class WheelView : public SubView {
public:
    using SubView::SubView;
    std::vector<int> vertical, horizontal;

protected:
    bool MouseWheelSelf(const Point&, KeyModifiers, int delta) override {
        vertical.push_back(delta);
        return true;
    }
    bool HorizontalScrollSelf(const Point&, KeyModifiers, int delta) override {
        horizontal.push_back(delta);
        return true;
    }
};

TEST_F(SDLDesktopTest, AWheelNotchIsADeltaOfOneAndSidewaysWheelsArriveApart) {
    WheelView view;
    view.Create(&mWindow, Rect(100, 40, 90, 70));
    view.Show();
    UILoop::RunUntilIdle();
    MovePointer(kLeft + 140, kTop + 70);
    // X buttons 4 and 5 turn the wheel away and towards the user, 6 and 7
    // tilt it left and right.
    for (const unsigned button : {4u, 5u, 5u, 6u, 7u}) {
        XTestFakeButtonEvent(mX, button, True, CurrentTime);
        XTestFakeButtonEvent(mX, button, False, CurrentTime);
    }
    XSync(mX, False);
    EXPECT_TRUE(PumpUntil([&] { return view.vertical.size() + view.horizontal.size() >= 5; }));
    EXPECT_EQ(view.vertical, (std::vector<int>{1, -1, -1}));
    EXPECT_EQ(view.horizontal, (std::vector<int>{1, -1}));
    view.Destroy();
}

}  // namespace
