#include "Tuvex/Desktop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Tuvex/DC.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Scale.h"
#include "qelcore/threads/MainThread.h"
#include "Limits.h"
#include "PngWriter.h"
#include "ScreenRows.h"
#include "WindowSurface.h"

namespace Tuvex {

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

constexpr Color kDesktopColor{38, 42, 48};
// The snapshot's bands and its PNG rest on an opaque desktop: each band's
// first fill sets every pixel, and no pixel of the screen is translucent.
static_assert(kDesktopColor.alpha == 255);
}  // namespace

Desktop& Desktop::Get() {
    static Desktop desktop;
    return desktop;
}

Desktop::Desktop() : mBackend(std::make_unique<HeadlessBackend>()), mScreen(ReadScreenSize()) {}

Extent Desktop::GetScreenSize() const { return mScreen; }
void Desktop::SetScreenSize(const Extent& size) { mScreen = size; }

Rect Desktop::KeepOnScreen(const Rect& window) const {
    const int x = std::max(0, std::min(window.x, mScreen.width - window.width));
    const int y = std::max(0, std::min(window.y, mScreen.height - window.height));
    return {x, y, window.width, window.height};
}

Rect Desktop::CentredOnScreen(const Extent& size) const {
    return KeepOnScreen({(mScreen.width - size.width) / 2, (mScreen.height - size.height) / 2, size.width, size.height});
}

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

OSWindow* Desktop::FindWindowAt(const Point& screenPoint) const { return FindWindow(screenPoint, false); }

OSWindow* Desktop::FindDropWindowAt(const Point& screenPoint) const { return FindWindow(screenPoint, true); }

OSWindow* Desktop::FindWindow(const Point& screenPoint, bool passToolTips) const {
    for (auto it = mWindows.rbegin(); it != mWindows.rend(); ++it) {
        OSWindow* w = *it;
        if (!w->IsVisible() || !w->GetBounds().Contains(screenPoint)) continue;
        if (passToolTips && w->GetKind() == WindowKind::kToolTip) continue;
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
        if (!s || w == locked) continue;
        if (s->IsDrawn() && w->IsVisible()) mBackend->WindowPainted(*w, s->Pixels(), s->TakeDrawn());
        if (!s->IsInvalid()) continue;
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

namespace {
// A shown window as the desktop composites it: its surface's pixels (freshly
// painted), or a masked copy when its shape cuts it.
struct DesktopLayer {
    const PixelBuffer* pixels = nullptr;
    std::shared_ptr<PixelBuffer> own;
    Rect bounds;
    float opacity = 1.0f;
};

void ApplyShape(PixelBuffer& pixels, const PixelBuffer& shape) {
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) {
            const int mx = x * shape.Width() / std::max(1, pixels.Width());
            const int my = y * shape.Height() / std::max(1, pixels.Height());
            const unsigned a = shape.At(mx, my).alpha;
            if (a == 255) continue;
            const std::uint32_t p = pixels.Raw(x, y);
            // Premultiplied: every channel scales with the mask.
            std::uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) out |= ((((p >> shift) & 0xFF) * a + 127) / 255) << shift;
            pixels.SetRaw(x, y, out);
        }
}

// Draws the rows of the screen from logicalTop down into band (the screen's
// width, as many rows as it has), as one buffer of the whole screen would
// hold them.
void ComposeBand(PixelBuffer& band, int logicalTop, const Extent& screen, float scale,
                 const std::vector<DesktopLayer>& layers) {
    DC dc(band, scale);
    dc.Translate(0, -logicalTop);
    dc.FillRect(Rect({0, 0}, screen), kDesktopColor);
    for (const DesktopLayer& layer : layers) {
        // Borrowed, not copied: the bitmap must not own the window's surface.
        const Bitmap image(layer.own ? layer.own
                                     : std::shared_ptr<PixelBuffer>(std::shared_ptr<void>(),
                                                                    const_cast<PixelBuffer*>(layer.pixels)));
        dc.DrawImage(image, layer.bounds.x, layer.bounds.y, layer.bounds.width, layer.bounds.height, layer.opacity);
    }
}

// Logical rows per band: the screen is composed a band at a time. Only at
// whole scales: at a fractional one the picture sampling of windows placed
// on half pixels rounds differently from another origin, so the screen is
// then composed whole (zero).
int BandRows(float scale) {
    constexpr int kBandDeviceRows = 4;
    const int whole = int(std::lround(scale));
    if (whole < 1 || std::abs(scale - float(whole)) > 1e-6f) return 0;
    return std::max(1, kBandDeviceRows / whole);
}

// Every shown window as it is on the screen, bottom first: what waits to be
// repainted is painted first (a surface the loop painted is not painted again;
// one the update lock held back is painted whole).
std::vector<DesktopLayer> PaintLayers(Desktop& desktop) {
    std::vector<DesktopLayer> layers;
    const OSWindow* locked = desktop.GetUpdateLock() ? desktop.GetUpdateLock()->GetTopLevelWindow() : nullptr;
    for (OSWindow* w : desktop.GetTopLevelWindows()) {
        if (!w->IsVisible()) continue;
        DesktopLayer layer;
        layer.bounds = w->GetBounds();
        layer.opacity = w->GetWindowOpacity();
        WindowSurface* s = w->GetSurface();
        const auto& shape = w->GetWindowShape();
        if (s && !shape) {
            if (w == locked) s->InvalidateAll();
            if (s->IsInvalid()) PaintInvalid(*w, *s, s->TakeInvalid());
            layer.pixels = &s->Pixels();
        } else {
            layer.own = std::make_shared<PixelBuffer>(desktop.SnapshotWindow(*w));
            if (shape) ApplyShape(*layer.own, *shape);
            layer.pixels = layer.own.get();
        }
        layers.push_back(std::move(layer));
    }
    return layers;
}

// The layers as they are, when each covers whole device pixels at its own
// size and is shown at full opacity: then the screen's rows are copied
// together, not drawn.
bool PlainLayers(const std::vector<DesktopLayer>& layers, float scale, std::vector<internal::ScreenRows::Layer>& out) {
    for (const DesktopLayer& layer : layers) {
        const double left = layer.bounds.x * double(scale), top = layer.bounds.y * double(scale);
        if (layer.opacity != 1.0f || left != std::floor(left) || top != std::floor(top) ||
            layer.pixels->Width() != int(std::lround(layer.bounds.width * double(scale))) ||
            layer.pixels->Height() != int(std::lround(layer.bounds.height * double(scale))))
            return false;
        out.push_back({layer.pixels, int(left), int(top)});
    }
    return true;
}
}  // namespace

PixelBuffer Desktop::SnapshotDesktop() {
    const float scale = GetScaleFactor() > 0 ? GetScaleFactor() : 1.0f;
    // Drawn straight into the buffer handed back: copying a full-screen
    // context's pixels out at the end would hold the screen twice.
    PixelBuffer screen(int(std::ceil(double(std::max(0, mScreen.width)) * scale)),
                       int(std::ceil(double(std::max(0, mScreen.height)) * scale)));
    ComposeBand(screen, 0, mScreen, scale, PaintLayers(*this));
    return screen;
}

bool Desktop::WriteSnapshot(const std::string& pngPath, OSWindow* window) {
    if (window) {
        // A top-level window's surface is written as it is, without a copy.
        if (WindowSurface* s = window->GetSurface()) {
            s->InvalidateAll();
            PaintInvalid(*window, *s, s->TakeInvalid());
            return s->Pixels().WritePNG(pngPath);
        }
        return SnapshotWindow(*window).WritePNG(pngPath);
    }
    // The screen is composed and written a row (or a band of rows) at a
    // time: only the windows' own surfaces are whole in memory.
    const float scale = GetScaleFactor() > 0 ? GetScaleFactor() : 1.0f;
    const int rows = BandRows(scale);
    const int width = int(std::ceil(double(std::max(0, mScreen.width)) * scale));
    const int height = int(std::ceil(double(std::max(0, mScreen.height)) * scale));
    if (rows == 0 || !internal::IsSurfaceSizeAllowed(width, height)) return SnapshotDesktop().WritePNG(pngPath);
    const std::vector<DesktopLayer> layers = PaintLayers(*this);
    // The background is opaque, so is every pixel over it.
    internal::PngWriter writer(pngPath, width, height, true);
    std::vector<internal::ScreenRows::Layer> plain;
    if (PlainLayers(layers, scale, plain)) {
        const internal::ScreenRows screenRows(width, kDesktopColor, std::move(plain));
        std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
        for (int y = 0; y < height && writer.IsGood(); ++y) {
            screenRows.Compose(y, row.data());
            writer.WriteRow(row.data());
        }
        return writer.Finish();
    }
    const int bandDeviceRows = int(std::lround(rows * double(scale)));
    // Not cleared between bands: the opaque desktop fill that each band starts
    // with sets every pixel of it.
    PixelBuffer band(width, bandDeviceRows);
    for (int top = 0; top < height && writer.IsGood(); top += bandDeviceRows) {
        ComposeBand(band, int(std::lround(top / double(scale))), mScreen, scale, layers);
        for (int y = 0; y < bandDeviceRows && top + y < height; ++y)
            writer.WriteRow(band.Data() + std::size_t(y) * std::size_t(width));
    }
    return writer.Finish();
}

void WindowBackend::WaitForEvents(std::int64_t timeoutNanos) {
    // Only main-thread work can wake a headless loop; a short cap keeps it
    // from sleeping through work whose wake-up it cannot see.
    qelcore::threads::WaitForMainThreadWork(std::clamp<std::int64_t>(timeoutNanos, 0, 10'000'000));
}

void SetWindowBackend(std::unique_ptr<WindowBackend> backend) { Desktop::Get().SetBackend(std::move(backend)); }
WindowBackend& GetWindowBackend() { return Desktop::Get().GetBackend(); }

}  // namespace Tuvex
