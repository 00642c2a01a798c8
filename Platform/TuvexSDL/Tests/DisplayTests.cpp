// What the backend takes from the display: its scale, and its going away.
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "Backend.h"
#include "DisplayLoss.h"
#include "DisplayScale.h"
#include "Xvfb.h"
#include "Tuvex/UILoop.h"
#include "Tuvex/WindowImpl.h"
#include "TuvexSDL/SDLBackend.h"
#include "qelcore/threads/MainThread.h"

using tuvexsdl_test::Xvfb;

namespace {

TEST(DisplayScaleTest, DotsPerInchGiveAQuarterStepScaleNeverBelowOne) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct {
        float dpi;
        float scale;
    } cases[] = {{96, 1.0f},   {120, 1.25f}, {144, 1.5f}, {192, 2.0f}, {200, 2.0f},  {72, 1.0f},
                 {0, 1.0f},    {-96, 1.0f},  {kInf, 1.0f}, {std::nanf(""), 1.0f}, {1000, 4.0f}};
    for (const auto& c : cases) EXPECT_EQ(TuvexSDL::ViewScaleFromDpi(c.dpi), c.scale) << c.dpi;
}

// A private server that cannot start is tried once more, and the failure
// carries what the server itself said (its error output was thrown away,
// and every failure was blamed on a missing package).
TEST(PrivateXServerTest, AStartThatFailsIsTriedAgainAndSaysWhatTheServerSaid) {
    Xvfb server("100x100x3");  // no server has a depth of 3
    std::string why;
    ASSERT_FALSE(server.Start(why));
    if (why.find("no Xvfb to run") != std::string::npos) GTEST_SKIP() << why;
    EXPECT_NE(why.find("twice"), std::string::npos) << why;
    EXPECT_NE(why.find("Couldn't add screen"), std::string::npos) << why;
    EXPECT_EQ(why.find("is the xvfb package installed"), std::string::npos) << why;
}

// The scale SDL's video sees on a server of the given density, optionally
// with the desktop's "Xft.dpi" resource set.
float ScaleOnServer(int dpi, const char* xftDpi) {
    Xvfb server("1024x768x24", dpi);
    std::string why;
    if (!server.Start(why)) return -1.0f;
    setenv("DISPLAY", server.Display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    if (xftDpi) {
        Display* x = XOpenDisplay(server.Display().c_str());
        const std::string resources = std::string("Xft.dpi:\t") + xftDpi + "\n";
        XChangeProperty(x, DefaultRootWindow(x), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(resources.data()), int(resources.size()));
        XCloseDisplay(x);
    }
    CW_LSAN_DISABLE();
    float scale = 0.0f;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        scale = TuvexSDL::QueryDisplayViewScale();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    CW_LSAN_ENABLE();
    return scale;
}

TEST(DisplayScaleTest, TheDesktopsResourceWinsOverTheScreenSize) {
    const float dense = ScaleOnServer(192, nullptr);
    if (dense < 0) GTEST_SKIP() << "No X server";
    EXPECT_EQ(dense, 2.0f);
    EXPECT_EQ(ScaleOnServer(96, nullptr), 1.0f);
    EXPECT_EQ(ScaleOnServer(96, "144"), 1.5f);
    EXPECT_EQ(ScaleOnServer(192, "nonsense"), 2.0f);
}

// The whole run happens in the child: the parent never talks to the server,
// so killing it cannot take the test process down.
void ShowAWindowThenLoseTheDisplay(const Xvfb& server) {
    setenv("DISPLAY", server.Display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    CW_LSAN_DISABLE();
    qelcore::threads::SetMainThread();
    std::string why;
    auto backend = TuvexSDL::CreateBackend(why);
    if (!backend) std::exit(10);
    auto* sdl = static_cast<TuvexSDL::Backend*>(backend.get());
    Tuvex::SetWindowBackend(std::move(backend));
    Tuvex::WindowImpl window;
    window.CreateTopLevel("Doomed", Tuvex::Rect(10, 10, 120, 80));
    window.Show();
    Tuvex::UILoop::RunUntilIdle();
    server.Kill();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        window.Invalidate();
        Tuvex::UILoop::RunUntilIdle();
        sdl->DispatchEvents();
        sdl->WaitForEvents(5'000'000);
    }
    std::exit(0);  // the loss went unnoticed
}

TEST(DisplayLossDeathTest, ALostDisplayEndsTheEditorWithOneLine) {
    Xvfb server;
    std::string why;
    if (!server.Start(why)) GTEST_SKIP() << "No X server: " << why;
    EXPECT_EXIT(ShowAWindowThenLoseTheDisplay(server), ::testing::ExitedWithCode(TuvexSDL::kExitDisplayLost),
                "the display went away; the editor ends");
}

}  // namespace
