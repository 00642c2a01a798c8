#include "Backend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DisplayLoss.h"
#include "DisplayScale.h"
#include "KeyMap.h"
#include "SoundInput.h"
#include "SoundOutput.h"
#include "WindowLoss.h"
#include "WindowRole.h"
#include "WindowShape.h"
#include "WindowStacking.h"
#include "Tuvex/FileDrop.h"
#include "Tuvex/Input.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/WeakRef.h"
#include "TuvexSDL/SDLBackend.h"
#include "qelcore/utility/UTF.h"

namespace TuvexSDL {

namespace {
// Work queued from another thread cannot wake an SDL wait; this bounds how
// late it runs while keeping an idle editor asleep almost all the time.
constexpr std::int64_t kMaxSleepNanos = 50'000'000;
// Larger windows are clamped to this many device pixels a side.
constexpr int kMaxWindowSide = 16384;

std::uint32_t WindowFlags(Tuvex::WindowKind kind) {
    switch (kind) {
        case Tuvex::WindowKind::kToolTip:
            return SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_TOOLTIP;
        case Tuvex::WindowKind::kPopup:
            return SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_POPUP_MENU;
        case Tuvex::WindowKind::kFloating: return SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR;
        default: return SDL_WINDOW_RESIZABLE;
    }
}

bool TakesFocus(Tuvex::WindowKind kind) {
    return kind != Tuvex::WindowKind::kToolTip && kind != Tuvex::WindowKind::kPopup;
}
}  // namespace

struct Backend::Shown {
    Tuvex::OSWindow* window;
    Tuvex::WeakRef<Tuvex::OSWindow> alive;
    SDL_Window* sdl = nullptr;
    std::vector<SDL_Rect> dirty;  // device pixels copied but not yet shown
    bool showAll = false;
    Tuvex::Rect placed;  // device pixels, as last given to SDL
    float opacity = 1.0f;
    bool visible = false;
    std::string title;  // as last given to the window system
    bool needsDraw = false;
    bool failed = false;  // SDL refused this window once; it stays off the screen
    std::shared_ptr<const Tuvex::PixelBuffer> shape;  // as last given to the window system
    Tuvex::Extent shapedSize;
};

Backend::Backend() : mScale(Tuvex::GetScaleFactor()) {}

Backend::~Backend() {
    for (auto& [key, shown] : mWindows) {
        if (shown->sdl) SDL_DestroyWindow(shown->sdl);
    }
    mWindows.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Backend::WindowCreated(Tuvex::OSWindow& window) {
    auto shown = std::make_unique<Shown>();
    shown->window = &window;
    shown->alive = &window;
    mWindows[&window] = std::move(shown);
}

void Backend::WindowDestroyed(Tuvex::OSWindow& window) {
    const auto it = mWindows.find(&window);
    if (it == mWindows.end()) return;
    Shown& s = *it->second;
    const bool hadKeyboard = s.sdl && SDL_GetKeyboardFocus() == s.sdl;
    if (s.sdl) SDL_DestroyWindow(s.sdl);
    mWindows.erase(it);
    if (hadKeyboard) GiveKeyboardToOwner(window);
}

// Without a window manager nobody else gives the keyboard on when a window
// that had it goes: the window that owns it gets it, as a desktop's own
// manager would give it.
void Backend::GiveKeyboardToOwner(const Tuvex::OSWindow& window) {
    for (const Tuvex::OSWindow* owner = window.GetOwner(); owner; owner = owner->GetOwner()) {
        const auto it = mWindows.find(owner);
        if (it == mWindows.end() || !it->second->sdl || !it->second->visible) continue;
        SDL_SetWindowInputFocus(it->second->sdl);
        return;
    }
}

SDL_Window* Backend::GetSDLWindow(const Tuvex::OSWindow& window) const {
    const auto it = mWindows.find(&window);
    return it == mWindows.end() ? nullptr : it->second->sdl;
}

Backend::Shown* Backend::Find(SDL_Window* sdl) {
    for (auto& [key, shown] : mWindows)
        if (shown->sdl == sdl && sdl) return shown.get();
    return nullptr;
}

Backend::Shown* Backend::Find(std::uint32_t windowID) { return Find(SDL_GetWindowFromID(windowID)); }

void Backend::Fail(Shown& shown, const char* what) {
    std::fprintf(stderr, "TuvexSDL: could not create the %s of window '%s': %s; it is not shown.\n", what,
                 shown.window->GetName().c_str(), SDL_GetError());
    if (shown.sdl) SDL_DestroyWindow(shown.sdl);
    shown.sdl = nullptr;
    shown.failed = true;
}

bool Backend::Sync(Shown& s) {
    if (s.failed || !s.alive.Get()) return false;
    Tuvex::OSWindow& w = *s.window;
    const Tuvex::Rect b = w.GetBounds();
    const Tuvex::Rect want(int(std::lround(b.x * mScale)), int(std::lround(b.y * mScale)),
                           std::clamp(int(std::ceil(b.width * mScale)), 0, kMaxWindowSide),
                           std::clamp(int(std::ceil(b.height * mScale)), 0, kMaxWindowSide));
    const bool visible = w.IsVisible() && want.width > 0 && want.height > 0;
    if (!visible) {
        if (s.sdl && s.visible) {
            const bool hadKeyboard = SDL_GetKeyboardFocus() == s.sdl;
            SDL_HideWindow(s.sdl);
            if (hadKeyboard) GiveKeyboardToOwner(w);
        }
        s.visible = false;
        return false;
    }
    if (!s.sdl) {
        std::uint32_t flags = WindowFlags(w.GetKind()) | SDL_WINDOW_HIDDEN;
        s.title = w.GetWindowTitle();
        s.sdl = SDL_CreateWindow(s.title.c_str(), want.x, want.y, want.width, want.height, flags);
        if (!s.sdl) {
            Fail(s, "window");
            return false;
        }
        s.placed = want;
        s.opacity = 1.0f;
        // Where the window system keeps no role, the window is still shown.
        SetWindowRole(s.sdl, w.GetWindowRole());
    }
    if (const std::string title = w.GetWindowTitle(); title != s.title) {
        SDL_SetWindowTitle(s.sdl, title.c_str());
        s.title = title;
    }
    if (want.Origin() != s.placed.Origin()) SDL_SetWindowPosition(s.sdl, want.x, want.y);
    if (want.Extent() != s.placed.Extent()) {
        SDL_SetWindowSize(s.sdl, want.width, want.height);
        s.showAll = true;
        s.needsDraw = true;
    }
    s.placed = want;
    if (const auto mask = w.GetWindowShape(); mask != s.shape || (mask && want.Extent() != s.shapedSize)) {
        // Where the window system cannot shape windows the window shows as
        // its rectangle; it is not asked again until the shape changes.
        ApplyWindowShape(s.sdl, mask.get(), want.width, want.height);
        s.shape = mask;
        s.shapedSize = want.Extent();
    }
    if (w.GetWindowOpacity() != s.opacity) {
        // Where the window system has no opacity the window stays opaque.
        SDL_SetWindowOpacity(s.sdl, w.GetWindowOpacity());
        s.opacity = w.GetWindowOpacity();
    }
    if (!s.visible) {
        // Pop-ups and tool tips take no focus when they appear.
        SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, TakesFocus(w.GetKind()) ? "0" : "1");
        SDL_ShowWindow(s.sdl);
        s.visible = true;
        mRestack = true;
        s.showAll = true;
        s.needsDraw = true;
    }
    return true;
}

bool Backend::Upload(Shown& s, const Tuvex::PixelBuffer& pixels, const Tuvex::Rect& area) {
    // The pixels are drawn by the CPU: they are copied into the window's own
    // buffer and only the copied rectangles go to the window system, with no
    // GPU driver in between.
    if (pixels.IsEmpty()) return false;
    SDL_Surface* target = SDL_GetWindowSurface(s.sdl);
    if (!target) {
        Fail(s, "surface");
        return false;
    }
    const Tuvex::Rect r = area.Intersect(Tuvex::Rect(0, 0, std::min(pixels.Width(), target->w),
                                                     std::min(pixels.Height(), target->h)));
    if (r.IsEmpty()) return true;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    const int pitch = pixels.Width() * 4;
    const auto* from = reinterpret_cast<const std::uint8_t*>(pixels.Data()) + std::size_t(r.y) * pitch + r.x * 4;
    auto* to = static_cast<std::uint8_t*>(target->pixels) + std::size_t(r.y) * target->pitch + r.x * 4;
    const std::uint32_t format = target->format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
        for (int y = 0; y < r.height; ++y)
            std::memcpy(to + std::size_t(y) * target->pitch, from + std::size_t(y) * pitch, std::size_t(r.width) * 4);
    } else {
        to = static_cast<std::uint8_t*>(target->pixels) + std::size_t(r.y) * target->pitch +
             r.x * target->format->BytesPerPixel;
        SDL_ConvertPixels(r.width, r.height, SDL_PIXELFORMAT_ARGB8888, from, pitch, format, to, target->pitch);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    mUploadedPixels += std::size_t(r.width) * std::size_t(r.height);
    s.dirty.push_back({r.x, r.y, r.width, r.height});
    s.needsDraw = true;
    return true;
}

void Backend::WindowPainted(Tuvex::OSWindow& window, const Tuvex::PixelBuffer& pixels, const Tuvex::Rect& area) {
    const auto it = mWindows.find(&window);
    if (it == mWindows.end() || !Sync(*it->second)) return;
    // The area in device pixels, grown to whole pixels.
    const Tuvex::Rect device(int(std::floor(area.x * mScale)), int(std::floor(area.y * mScale)),
                             int(std::ceil((area.x + area.width) * mScale)) - int(std::floor(area.x * mScale)),
                             int(std::ceil((area.y + area.height) * mScale)) - int(std::floor(area.y * mScale)));
    Upload(*it->second, pixels, device);
}

void Backend::Draw(Shown& s) {
    if (!s.sdl) return;
    if (s.showAll || s.dirty.empty())
        SDL_UpdateWindowSurface(s.sdl);
    else
        SDL_UpdateWindowSurfaceRects(s.sdl, s.dirty.data(), int(s.dirty.size()));
    s.dirty.clear();
    s.showAll = false;
    s.needsDraw = false;
}

std::unique_ptr<Tuvex::SoundOutput> Backend::OpenSoundOutput(int sampleRate, int channels) {
    return TuvexSDL::OpenSoundOutput(sampleRate, channels);
}

std::unique_ptr<Tuvex::SoundInput> Backend::OpenSoundInput(int sampleRate, int channels) {
    return TuvexSDL::OpenSoundInput(sampleRate, channels);
}

std::vector<std::string> Backend::ListSoundInputs() { return TuvexSDL::ListSoundInputs(); }

void Backend::Present() {
    for (auto& [key, shown] : mWindows) {
        if (!Sync(*shown)) continue;
        if (shown->needsDraw) Draw(*shown);
    }
    Restack();
}

void Backend::Restack() {
    // The window system puts a window it shows on top and knows nothing of
    // the framework's raises: left to itself, a window could show under
    // another and still take the clicks there.
    std::vector<SDL_Window*> order;
    for (const Tuvex::OSWindow* w : Tuvex::Desktop::Get().GetTopLevelWindows()) {
        const auto it = mWindows.find(w);
        if (it != mWindows.end() && it->second->sdl && it->second->visible) order.push_back(it->second->sdl);
    }
    if (!mRestack && order == mStacked) return;
    RestackWindows(order);
    mStacked = std::move(order);
    mRestack = false;
}

Tuvex::Point Backend::GlobalPointer() const {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {int(std::floor(x / mScale)), int(std::floor(y / mScale))};
}

Tuvex::Point Backend::ToScreen(const Shown& s, int x, int y) const {
    const Tuvex::Rect b = s.window->GetBounds();
    return {b.x + int(std::floor(x / mScale)), b.y + int(std::floor(y / mScale))};
}

namespace {
// The framework's buttons among SDL's button state bits.
Tuvex::KeyModifiers ButtonsOf(std::uint32_t state) {
    Tuvex::KeyModifiers held = Tuvex::kKeyModNone;
    if (state & SDL_BUTTON_LMASK) held |= Tuvex::kKeyModLeftButton;
    if (state & SDL_BUTTON_MMASK) held |= Tuvex::kKeyModMiddleButton;
    if (state & SDL_BUTTON_RMASK) held |= Tuvex::kKeyModRightButton;
    return held;
}

// A button the framework counts as held that the window system says is up,
// once every press and release it gave has been handed on: its release went
// unseen (it came to a window that was gone, or another client took it). The
// gesture cannot end as it should; it is cancelled.
void CancelUnseenReleases(std::uint32_t sdlState) {
    const Tuvex::KeyModifiers held = Tuvex::InputEvents::HeldButtons();
    if ((held & ~ButtonsOf(sdlState)) != 0) Tuvex::InputEvents::CancelPointer();
}

bool ToButton(std::uint8_t sdl, Tuvex::MouseButton& button) {
    switch (sdl) {
        case SDL_BUTTON_LEFT: button = Tuvex::MouseButton::kLeft; return true;
        case SDL_BUTTON_MIDDLE: button = Tuvex::MouseButton::kMiddle; return true;
        case SDL_BUTTON_RIGHT: button = Tuvex::MouseButton::kRight; return true;
        default: return false;
    }
}
}  // namespace

void Backend::Dispatch(const SDL_Event& e) {
    const Tuvex::KeyModifiers mods = ModifiersFromKeymod(SDL_GetModState());
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (Shown* s = Find(e.motion.windowID); s && s->alive.Get())
                Tuvex::InputEvents::MouseMove(ToScreen(*s, e.motion.x, e.motion.y), mods);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            Tuvex::MouseButton button;
            if (!ToButton(e.button.button, button)) break;
            Shown* s = Find(e.button.windowID);
            if (!s || !s->alive.Get()) {
                // A release over a window that is gone still ends its press,
                // where the pointer is.
                if (e.type == SDL_MOUSEBUTTONUP) Tuvex::InputEvents::MouseUp(GlobalPointer(), button, mods);
                break;
            }
            // Clicks are counted by the framework's own double-click rule.
            const Tuvex::Point p = ToScreen(*s, e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Tuvex::InputEvents::MouseDown(p, button, mods);
            else
                Tuvex::InputEvents::MouseUp(p, button, mods);
            break;
        }
        case SDL_MOUSEWHEEL: {
            Shown* s = Find(e.wheel.windowID);
            if (!s || !s->alive.Get()) break;
            // SDL counts whole notches (a smooth wheel's parts of a notch add
            // up there), as the framework does; its x grows to the right,
            // the framework's horizontal delta to the left.
            const int dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            const Tuvex::Point at = ToScreen(*s, e.wheel.mouseX, e.wheel.mouseY);
            if (e.wheel.y != 0) Tuvex::InputEvents::MouseWheel(at, dir * e.wheel.y, mods);
            if (e.wheel.x != 0) Tuvex::InputEvents::HorizontalWheel(at, -dir * e.wheel.x, mods);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int vk = VirtualKeyFromKeycode(e.key.keysym.sym);
            if (!vk) break;
            const Tuvex::KeyModifiers keyMods = ModifiersFromKeymod(e.key.keysym.mod);
            if (e.type == SDL_KEYDOWN)
                Tuvex::InputEvents::KeyDown(vk, keyMods, e.key.repeat != 0);
            else
                Tuvex::InputEvents::KeyUp(vk, keyMods);
            break;
        }
        case SDL_TEXTINPUT: {
            // Characters after the keyboard layout and input method; the key
            // presses that made them went their own way as virtual keys.
            const std::u16string text = qelcore::utility::UTF8to16(e.text.text);
            if (!text.empty()) Tuvex::InputEvents::Text(text);
            break;
        }
        case SDL_DROPBEGIN:
            mDropped.clear();
            break;
        case SDL_DROPFILE:
            if (e.drop.file) {
                mDropped.emplace_back(e.drop.file);
                SDL_free(e.drop.file);
            }
            break;
        case SDL_DROPTEXT:
            SDL_free(e.drop.file);
            break;
        case SDL_DROPCOMPLETE:
            DeliverDrop(e.drop.windowID);
            break;
        case SDL_SYSWMEVENT:
            NoteWindowSystemEvent(e);
            break;
        case SDL_WINDOWEVENT: {
            Shown* s = Find(e.window.windowID);
            if (!s || !s->alive.Get()) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: s->window->RequestClose(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The keyboard went to another program with a button
                    // held: the window system gives that program the rest
                    // of the gesture, so it ends here.
                    if (!SDL_GetKeyboardFocus() && Tuvex::InputEvents::HeldButtons() != Tuvex::kKeyModNone)
                        Tuvex::InputEvents::CancelPointer();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    s->showAll = true;
                    s->needsDraw = true;
                    break;
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // The user moved or resized the window: the framework
                    // window follows (and lays out again on a new size).
                    int x = 0, y = 0, w = 0, h = 0;
                    SDL_GetWindowPosition(s->sdl, &x, &y);
                    SDL_GetWindowSize(s->sdl, &w, &h);
                    s->placed = Tuvex::Rect(x, y, w, h);
                    const Tuvex::Rect logical(int(std::lround(x / mScale)), int(std::lround(y / mScale)),
                                              std::max(1, int(std::lround(w / mScale))),
                                              std::max(1, int(std::lround(h / mScale))));
                    if (logical != s->window->GetBounds()) s->window->SetBounds(logical);
                    s->showAll = true;
                    s->needsDraw = true;
                    break;
                }
                default: break;
            }
            break;
        }
        default: break;
    }
}

void Backend::DeliverDrop(std::uint32_t windowID) {
    std::vector<std::string> paths = std::move(mDropped);
    mDropped.clear();
    Shown* s = Find(windowID);
    if (paths.empty() || !s || !s->alive.Get()) return;
    // SDL gives no drop point: the pointer is where the user let go. A point
    // outside the window (a drop made by a program) goes to its middle.
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    const Tuvex::Rect b = s->window->GetBounds();
    Tuvex::Point at(int(std::floor(x / mScale)), int(std::floor(y / mScale)));
    if (!b.Contains(at)) at = Tuvex::Point(b.x + b.width / 2, b.y + b.height / 2);
    Tuvex::DropFiles(at, std::move(paths));
}

std::size_t Backend::DispatchEvents() {
    std::size_t handled = 0;
    SDL_Event event;
    // Bounded: input that keeps arriving cannot starve timers and repaints.
    bool dry = false;
    for (int i = 0; i < 256; ++i) {
        if (!SDL_PollEvent(&event)) {
            dry = true;
            break;
        }
        Dispatch(event);
        ++handled;
    }
    // Every press and release the window system gave has been handed on (SDL
    // stops a round of polling at what was queued when it began, so later
    // ones may wait): its buttons and the framework's agree, unless a release
    // went astray.
    if (dry && !SDL_HasEvents(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP))
        CancelUnseenReleases(SDL_GetMouseState(nullptr, nullptr));
    return handled + CloseLostWindows();
}

std::size_t Backend::CloseLostWindows() {
    if (!AnyWindowLoss()) return 0;
    // Collected first: a close may destroy framework windows, and with them
    // entries of the map.
    std::vector<Tuvex::WeakRef<Tuvex::OSWindow>> lost;
    for (auto& [key, shown] : mWindows) {
        if (!shown->sdl || !TakeWindowLoss(shown->sdl)) continue;
        // What is left of it on this side goes; should the close be refused,
        // the next sync makes the window again.
        SDL_DestroyWindow(shown->sdl);
        shown->sdl = nullptr;
        shown->visible = false;
        shown->shape.reset();
        lost.push_back(shown->alive);
    }
    ForgetWindowLosses();
    for (auto& window : lost)
        if (Tuvex::OSWindow* w = window.Get()) w->RequestClose();
    return lost.size();
}

void Backend::WaitForEvents(std::int64_t timeoutNanos) {
    const std::int64_t nanos = std::clamp<std::int64_t>(timeoutNanos, 0, kMaxSleepNanos);
    // Sleeps in the window system's wait; the event stays queued for DispatchEvents.
    SDL_WaitEventTimeout(nullptr, int((nanos + 999'999) / 1'000'000));
}

bool IsDisplayNamed() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Tuvex::WindowBackend> CreateBackend(std::string& error) {
    if (!IsDisplayNamed()) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    // Ctrl+C in the terminal keeps ending the editor (SDL would turn it into
    // an event nobody asked for).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // An editor left idle lets the desktop blank the screen.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window's buffer is the window system's own (shared memory on X11):
    // left to itself SDL may put a GL texture behind it, and with a software
    // GL every frame then runs through the whole window on all cores.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    InstallWindowLossHandler();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("the display could not be opened: ") + SDL_GetError();
        return nullptr;
    }
    // SDL falls back to drivers that show nothing (offscreen, dummy); those
    // are no desktop.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "x11" && driver != "wayland") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "the display could not be opened (SDL found only its '" + driver + "' video driver)";
        return nullptr;
    }
    if (driver == "x11") {
        InstallDisplayLossHandler();
        WatchForDestroyedWindows();
    }
    // Too late once a library has laid something out; CW_VIEW_SCALE wins.
    Tuvex::OfferDisplayViewScale(QueryDisplayViewScale());
    // Windows are placed and clamped on the real screen unless the
    // environment fixes its size.
    const char* fixedSize = std::getenv("CW_SCREEN_SIZE");
    SDL_Rect screen;
    if ((!fixedSize || !*fixedSize) && SDL_GetDisplayBounds(0, &screen) == 0 && screen.w > 0 && screen.h > 0) {
        const float scale = Tuvex::GetScaleFactor();
        Tuvex::Desktop::Get().SetScreenSize(
            {std::max(1, int(std::floor(screen.w / scale))), std::max(1, int(std::floor(screen.h / scale)))});
    }
    return std::make_unique<Backend>();
}

}  // namespace TuvexSDL

bool TuvexSDL_InstallBackend(std::string* error) {
    std::string why;
    auto backend = TuvexSDL::CreateBackend(why);
    if (!backend) {
        if (error) *error = why;
        return false;
    }
    Tuvex::SetWindowBackend(std::move(backend));
    return true;
}
