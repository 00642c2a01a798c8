#include "Tuvex/Testing/Desktop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Tuvex/DC.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Scale.h"
#include "qelcore/threads/MainThread.h"
#include "WindowSurface.h"

namespace Tuvex::Testing {

namespace {
class HeadlessBackend : public WindowBackend {
public:
    void WindowCreated(OSWindow&) override {}
    void WindowDestroyed(OSWindow&) override {}
    void WindowPainted(OSWindow&, const PixelBuffer&, const Rect&) override {}
};

Extent ReadScreenSize() {
    int w = 0, h = 0;
    if (const char* s = std::getenv("CW_SCREEN_SIZE"); s && std::sscanf(s, "%dx%d", &w, &h) == 2 && w > 0 &&
                                                        h > 0 && w <= 16384 && h <= 16384)
        return {w, h};
    return {1920, 1080};
}

int Layer(const OSWindow* w) {
    switch (w->GetKind()) {
        case WindowKind::kToolTip: return 2;
        case WindowKind::kPopup: return 1;
        default: return 0;
    }
}

const Color kDesktopColor{38, 42, 48};
}  // namespace

Desktop& Desktop::Get() {
    static Desktop desktop;
    return desktop;
}

Desktop::Desktop() : mBackend(std::make_unique<HeadlessBackend>()), mScreen(ReadScreenSize()) {}

Extent Desktop::GetScreenSize() const { return mScreen; }
void Desktop::SetScreenSize(const Extent& size) { mScreen = size; }

void Desktop::SetBackend(std::unique_ptr<WindowBackend> backend) {
    mBackend = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
    // The new backend shows the windows that exist already.
    for (OSWindow* w : mWindows) {
        mBackend->WindowCreated(*w);
        if (w->GetSurface()) w->GetSurface()->InvalidateAll();
    }
}
WindowBackend& Desktop::GetBackend() { return *mBackend; }

std::vector<OSWindow*> Desktop::GetTopLevelWindows() const { return mWindows; }

void Desktop::AddWindow(OSWindow* window) {
    if (std::find(mWindows.begin(), mWindows.end(), window) != mWindows.end()) return;
    mWindows.push_back(window);
    RaiseWindow(window);
    mBackend->WindowCreated(*window);
}

void Desktop::RemoveWindow(OSWindow* window) {
    const auto it = std::find(mWindows.begin(), mWindows.end(), window);
    if (it == mWindows.end()) return;
    mWindows.erase(it);
    mBackend->WindowDestroyed(*window);
}

void Desktop::RaiseWindow(OSWindow* window) {
    // The window, then the windows it owns (recursively), go to the top of
    // their layer: owned windows stay above their owner.
    std::vector<OSWindow*> moving{window};
    for (std::size_t i = 0; i < moving.size(); ++i)
        for (OSWindow* w : mWindows)
            if (w->GetOwner() == moving[i] && std::find(moving.begin(), moving.end(), w) == moving.end())
                moving.push_back(w);
    std::vector<OSWindow*> rest;
    for (OSWindow* w : mWindows)
        if (std::find(moving.begin(), moving.end(), w) == moving.end()) rest.push_back(w);
    rest.insert(rest.end(), moving.begin(), moving.end());
    std::stable_sort(rest.begin(), rest.end(), [](OSWindow* a, OSWindow* b) { return Layer(a) < Layer(b); });
    mWindows = std::move(rest);
}

OSWindow* Desktop::FindWindowAt(const Point& screenPoint) const {
    for (auto it = mWindows.rbegin(); it != mWindows.rend(); ++it) {
        OSWindow* w = *it;
        if (!w->IsVisible() || !w->GetBounds().Contains(screenPoint)) continue;
        if (const auto& shape = w->GetWindowShape()) {
            const Rect b = w->GetBounds();
            const int mx = (screenPoint.x - b.x) * shape->Width() / std::max(1, b.width);
            const int my = (screenPoint.y - b.y) * shape->Height() / std::max(1, b.height);
            if (shape->At(mx, my).alpha == 0) continue;
        }
        return w;
    }
    return nullptr;
}

static void PaintInvalid(OSWindow& window, WindowSurface& surface, const Rect& area) {
    DC dc(surface.Pixels(), surface.Scale());
    dc.ClipRect(area);
    dc.Clear();
    window.PaintTree(dc, area);
}

void Desktop::SetUpdateLock(OSWindow* window) { mUpdateLock = window; }
OSWindow* Desktop::GetUpdateLock() const { return mUpdateLock.Get(); }

int Desktop::UpdateAll() {
    int painted = 0;
    const OSWindow* locked = mUpdateLock.Get() ? mUpdateLock->GetTopLevelWindow() : nullptr;
    for (OSWindow* w : std::vector<OSWindow*>(mWindows)) {
        WindowSurface* s = w->GetSurface();
        if (!s || !s->IsInvalid() || w == locked) continue;
        const Rect area = s->TakeInvalid();
        if (!w->IsVisible()) {
            // Hidden windows repaint when shown again.
            s->Invalidate(area);
            continue;
        }
        PaintInvalid(*w, *s, area);
        mBackend->WindowPainted(*w, s->Pixels(), area);
        ++painted;
    }
    return painted;
}

bool Desktop::HasInvalidWindows() const {
    for (OSWindow* w : mWindows)
        if (w->GetSurface() && w->GetSurface()->IsInvalid() && w->IsVisible()) return true;
    return false;
}

PixelBuffer Desktop::ShownPixels(const OSWindow& window) const {
    if (WindowSurface* s = window.GetSurface()) return s->Pixels();
    return {};
}

PixelBuffer Desktop::SnapshotWindow(OSWindow& window) {
    if (WindowSurface* s = window.GetSurface()) {
        s->InvalidateAll();
        const Rect area = s->TakeInvalid();
        PaintInvalid(window, *s, area);
        return s->Pixels();
    }
    // A child window: paint it alone into a buffer of its size.
    const Extent size = window.Size();
    DC dc(size.width, size.height, GetScaleFactor());
    window.PaintTree(dc, window.ClientRect());
    return dc.GetPixels();
}

PixelBuffer Desktop::SnapshotDesktop() {
    const float scale = GetScaleFactor() > 0 ? GetScaleFactor() : 1.0f;
    // Drawn straight into the buffer handed back: copying a full-screen
    // context's pixels out at the end would hold the screen twice.
    PixelBuffer screen(int(std::ceil(double(std::max(0, mScreen.width)) * scale)),
                       int(std::ceil(double(std::max(0, mScreen.height)) * scale)));
    {
        DC dc(screen, scale);
        dc.FillRect(Rect({0, 0}, mScreen), kDesktopColor);
        for (OSWindow* w : std::vector<OSWindow*>(mWindows)) {
            if (!w->IsVisible()) continue;
            PixelBuffer pixels = SnapshotWindow(*w);
            if (const auto& shape = w->GetWindowShape()) {
                for (int y = 0; y < pixels.Height(); ++y)
                    for (int x = 0; x < pixels.Width(); ++x) {
                        const int mx = x * shape->Width() / std::max(1, pixels.Width());
                        const int my = y * shape->Height() / std::max(1, pixels.Height());
                        const unsigned a = shape->At(mx, my).alpha;
                        if (a == 255) continue;
                        const std::uint32_t p = pixels.Raw(x, y);
                        // Premultiplied: every channel scales with the mask.
                        std::uint32_t out = 0;
                        for (int shift = 0; shift < 32; shift += 8)
                            out |= ((((p >> shift) & 0xFF) * a + 127) / 255) << shift;
                        pixels.SetRaw(x, y, out);
                    }
            }
            const Rect b = w->GetBounds();
            dc.DrawImage(Bitmap(std::make_shared<PixelBuffer>(std::move(pixels))), b.x, b.y, b.width, b.height,
                         w->GetWindowOpacity());
        }
    }  // the context goes before its buffer is handed back
    return screen;
}

bool Desktop::WriteSnapshot(const std::string& pngPath, OSWindow* window) {
    const PixelBuffer pixels = window ? SnapshotWindow(*window) : SnapshotDesktop();
    return pixels.WritePNG(pngPath);
}

}  // namespace Tuvex::Testing

namespace Tuvex {

void WindowBackend::WaitForEvents(std::int64_t timeoutNanos) {
    // Only main-thread work can wake a headless loop; a short cap keeps it
    // from sleeping through work whose wake-up it cannot see.
    qelcore::threads::WaitForMainThreadWork(std::clamp<std::int64_t>(timeoutNanos, 0, 10'000'000));
}

void SetWindowBackend(std::unique_ptr<WindowBackend> backend) { Testing::Desktop::Get().SetBackend(std::move(backend)); }
WindowBackend& GetWindowBackend() { return Testing::Desktop::Get().GetBackend(); }

}  // namespace Tuvex
