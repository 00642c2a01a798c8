/*
 * Gives effects a cairo-backed picture to draw on through tables of plain functions, and keeps a
 * text log of their drawing calls. Each table function checks its pointers for null, casts the
 * opaque one back to the window and forwards to the method that does the work. Pens and paths are
 * heap objects owned by the window and known to callers only by address. A path just collects
 * segments; the picture changes when it is stroked with a pen. A second group of callbacks
 * converts fixed-point positions between layer, composition, source and frame using the window's
 * zoom and offsets.
 */
#include "EffectHost/CompositionWindow.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace EffectHost {

namespace {

// Tags stored in each draw object so that a pen handed in where a path is expected, or the
// reverse, can be told apart.
constexpr std::uint32_t kPenMagic = 0x50454E31, kPathMagic = 0x50415448;

// Pens and paths share this one type: a pen uses color and width, a path uses segments, and the
// other fields stay at their defaults.
struct DrawObject {
    std::uint32_t magic;
    // Path calls receive no window argument, so they find it through this pointer.
    CompositionWindow* owner;
    PennikColor color{};
    float width = 0;
    std::vector<std::pair<char, std::pair<float, float>>> segments;  // 'M' or 'L'
};

DrawObject* AsObject(void* p, std::uint32_t magic) {
    auto* object = static_cast<DrawObject*>(p);
    return object && object->magic == magic ? object : nullptr;
}

// Rounds to the nearest integer and saturates at the 32-bit limits. The inner clamp comes first
// because llround has no defined result for values beyond long long; 1e30 becomes 4e18, then
// INT32_MAX.
std::int32_t ToFixed(double value) {
    return static_cast<std::int32_t>(std::clamp<long long>(std::llround(std::clamp(value, -4e18, 4e18)), INT32_MIN, INT32_MAX));
}

CompositionWindow* Window(void* refcon) { return static_cast<CompositionWindow*>(refcon); }

// The context and both integer arguments are ignored: the conversion depends only on the window's
// current zoom and offset. The point is converted in place.
EffectErr LayerToCompCB(void* refcon, EffectContextHandle, std::int32_t, std::int32_t, EffectFixedPoint* p) {
    if (!refcon || !p) return kErrBadCallback;
    Window(refcon)->LayerToComp(*p);
    return kErrNone;
}
EffectErr CompToLayerCB(void* refcon, EffectContextHandle, std::int32_t, std::int32_t, EffectFixedPoint* p) {
    if (!refcon || !p) return kErrBadCallback;
    Window(refcon)->CompToLayer(*p);
    return kErrNone;
}
EffectErr SourceToFrameCB(void* refcon, EffectContextHandle, EffectFixedPoint* p) {
    if (!refcon || !p) return kErrBadCallback;
    Window(refcon)->SourceToFrame(*p);
    return kErrNone;
}
EffectErr FrameToSourceCB(void* refcon, EffectContextHandle, EffectFixedPoint* p) {
    if (!refcon || !p) return kErrBadCallback;
    Window(refcon)->FrameToSource(*p);
    return kErrNone;
}

// --- suites: the drawing reference, supplier and surface are the window ---

EffectErr GetSupplier(void* drawingRef, void** supplier) {
    if (!drawingRef || !supplier) return kErrBadCallback;
    Window(drawingRef)->Log("getSupplier");
    *supplier = drawingRef;
    return kErrNone;
}
EffectErr GetSurface(void* drawingRef, void** surface) {
    if (!drawingRef || !surface) return kErrBadCallback;
    Window(drawingRef)->Log("getSurface");
    *surface = drawingRef;
    return kErrNone;
}
EffectErr NewPen(void* supplier, const PennikColor* color, float width, void** pen) {
    if (!supplier || !color || !pen) return kErrBadCallback;
    *pen = Window(supplier)->NewPen(*color, width);
    return kErrNone;
}
EffectErr NewPath(void* supplier, void** path) {
    if (!supplier || !path) return kErrBadCallback;
    *path = Window(supplier)->NewPath();
    return kErrNone;
}
EffectErr DisposeObject(void* supplier, void* object) {
    if (!supplier) return kErrBadCallback;
    return Window(supplier)->Dispose(object) ? kErrNone : kErrBadCallback;
}
EffectErr SaveState(void* surface) {
    if (!surface) return kErrBadCallback;
    Window(surface)->Save();
    return kErrNone;
}
// An unmatched restore still reports success, since the window only logs it.
EffectErr RestoreState(void* surface) {
    if (!surface) return kErrBadCallback;
    Window(surface)->Restore();
    return kErrNone;
}
EffectErr StrokePath(void* surface, void* pen, void* path) {
    if (!surface) return kErrBadCallback;
    return Window(surface)->Stroke(pen, path) ? kErrNone : kErrBadCallback;
}
// The path is the only argument, so its tag is checked first and its owner then looks it up among
// the live objects.
EffectErr MoveTo(void* path, float x, float y) {
    DrawObject* object = AsObject(path, kPathMagic);
    return object && object->owner->MoveTo(path, x, y) ? kErrNone : kErrBadCallback;
}
EffectErr LineTo(void* path, float x, float y) {
    DrawObject* object = AsObject(path, kPathMagic);
    return object && object->owner->LineTo(path, x, y) ? kErrNone : kErrBadCallback;
}

const PennikDrawSuite1 kDraw{GetSupplier, GetSurface};
// Value-initialised before the named entries are set, so an entry not assigned here is null.
const PennikSupplierSuite1 kSupplier = [] {
    PennikSupplierSuite1 s{};
    s.newPen = NewPen;
    s.newPath = NewPath;
    s.disposeObject = DisposeObject;
    return s;
}();
const PennikSurfaceSuite2 kSurface = [] {
    PennikSurfaceSuite2 s{};
    s.saveState = SaveState;
    s.restoreState = RestoreState;
    s.strokePath = StrokePath;
    return s;
}();
const PennikPathSuite1 kPath{MoveTo, LineTo};

// Six significant digits at most, so a float such as 0.1f logs as 0.1 rather than 0.10000000149.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

}  // namespace

const PennikDrawSuite1* PennikDraw() { return &kDraw; }
const PennikSupplierSuite1* PennikSupplier() { return &kSupplier; }
const PennikSurfaceSuite2* PennikSurface() { return &kSurface; }
const PennikPathSuite1* PennikPath() { return &kPath; }

struct CompositionWindow::Impl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    // Owns each pen and path, keyed by the address given to the caller. Anything not disposed is
    // freed with the window.
    std::map<void*, std::unique_ptr<DrawObject>> objects;
    // Saves not yet restored by the caller; the save and restore pairs inside Clear and Stroke are
    // not counted.
    int saved = 0;
};

// Sizes below 1 become 1, so the surface has at least one pixel. The callbacks carry this object's
// address and must not be used after it is gone.
CompositionWindow::CompositionWindow(std::int32_t width, std::int32_t height)
    : impl_(std::make_unique<Impl>()), width_(std::max(1, width)), height_(std::max(1, height)) {
    impl_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    impl_->cr = cairo_create(impl_->surface);
    Clear();
    callbacks_.refcon = this;
    callbacks_.layerToComp = LayerToCompCB;
    callbacks_.compToLayer = CompToLayerCB;
    callbacks_.sourceToFrame = SourceToFrameCB;
    callbacks_.frameToSource = FrameToSourceCB;
}

CompositionWindow::~CompositionWindow() {
    cairo_destroy(impl_->cr);
    cairo_surface_destroy(impl_->surface);
}

void CompositionWindow::SetOffset(double x, double y) {
    offsetX_ = x;
    offsetY_ = y;
}

void CompositionWindow::SetFrameOffset(double x, double y) {
    frameX_ = x;
    frameY_ = y;
}

void CompositionWindow::Clear() {
    cairo_save(impl_->cr);
    cairo_set_source_rgb(impl_->cr, 0.12, 0.12, 0.14);
    cairo_paint(impl_->cr);
    cairo_restore(impl_->cr);
}

// Returns cairo's native-endian ARGB32 value, or 0 outside the picture. The flush completes
// pending drawing before memory is read, and rows are found by stride because cairo may pad them.
std::uint32_t CompositionWindow::PixelAt(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(impl_->surface);
    const unsigned char* data = cairo_image_surface_get_data(impl_->surface);
    const int stride = cairo_image_surface_get_stride(impl_->surface);
    std::uint32_t pixel;
    std::memcpy(&pixel, data + std::ptrdiff_t(y) * stride + std::ptrdiff_t(x) * 4, 4);
    return pixel;
}

bool CompositionWindow::WritePng(const std::filesystem::path& path) const {
    cairo_surface_flush(impl_->surface);
    return cairo_surface_write_to_png(impl_->surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::size_t CompositionWindow::LiveDrawObjects() const { return impl_->objects.size(); }

// Positions are 16.16 fixed point while offsets are in whole units, hence the 65536. With zoom 2
// and offset 10, 1.0 (65536) becomes 131072 + 655360 = 786432, which is 12.0.
void CompositionWindow::LayerToComp(EffectFixedPoint& p) const {
    p.x = ToFixed(p.x * zoom_ + offsetX_ * 65536.0);
    p.y = ToFixed(p.y * zoom_ + offsetY_ * 65536.0);
}

// Undoes LayerToComp by removing the offset before dividing: 786432 goes back to 65536 in the same
// example. A zoom of 0 is treated as 1 to avoid dividing by zero.
void CompositionWindow::CompToLayer(EffectFixedPoint& p) const {
    const double zoom = zoom_ != 0 ? zoom_ : 1;
    p.x = ToFixed((p.x - offsetX_ * 65536.0) / zoom);
    p.y = ToFixed((p.y - offsetY_ * 65536.0) / zoom);
}

void CompositionWindow::SourceToFrame(EffectFixedPoint& p) const {
    p.x = ToFixed(p.x + frameX_ * 65536.0);
    p.y = ToFixed(p.y + frameY_ * 65536.0);
}

void CompositionWindow::FrameToSource(EffectFixedPoint& p) const {
    p.x = ToFixed(p.x - frameX_ * 65536.0);
    p.y = ToFixed(p.y - frameY_ * 65536.0);
}

// At 1024 entries the oldest 512 are dropped in one go, so the log stays bounded without shifting
// it on each call. Positions in the log are therefore not stable over a long run.
void CompositionWindow::Log(std::string line) {
    static constexpr std::size_t kKeptEntries = 1024;
    if (log_.size() >= kKeptEntries) log_.erase(log_.begin(), log_.begin() + kKeptEntries / 2);
    log_.push_back(std::move(line));
}

// The address is taken before ownership moves into the map; moving the unique_ptr leaves the
// object where it is, so the key stays valid until Dispose.
void* CompositionWindow::NewPen(const PennikColor& color, float width) {
    auto object = std::make_unique<DrawObject>(DrawObject{kPenMagic, this, color, width, {}});
    void* key = object.get();
    Log("newPen " + Number(color.red) + " " + Number(color.green) + " " + Number(color.blue) + " " +
        Number(color.alpha) + " width " + Number(width));
    impl_->objects.emplace(key, std::move(object));
    return key;
}

void* CompositionWindow::NewPath() {
    auto object = std::make_unique<DrawObject>(DrawObject{kPathMagic, this, {}, 0, {}});
    void* key = object.get();
    Log("newPath");
    impl_->objects.emplace(key, std::move(object));
    return key;
}

// An unknown, null or already disposed pointer is only compared with the keys, not followed, and
// gives false with no log entry.
bool CompositionWindow::Dispose(void* object) {
    const auto found = impl_->objects.find(object);
    if (found == impl_->objects.end()) return false;
    Log(found->second->magic == kPenMagic ? "disposePen" : "disposePath");
    impl_->objects.erase(found);
    return true;
}

bool CompositionWindow::MoveTo(void* path, float x, float y) {
    const auto found = impl_->objects.find(path);
    if (found == impl_->objects.end()) return false;
    Log("moveTo " + Number(x) + " " + Number(y));
    found->second->segments.push_back({'M', {x, y}});
    return true;
}

bool CompositionWindow::LineTo(void* path, float x, float y) {
    const auto found = impl_->objects.find(path);
    if (found == impl_->objects.end()) return false;
    Log("lineTo " + Number(x) + " " + Number(y));
    found->second->segments.push_back({'L', {x, y}});
    return true;
}

// Both handles must be live and of the right kind, otherwise nothing is logged or drawn. The path
// keeps its segments and can be stroked again.
bool CompositionWindow::Stroke(void* pen, void* path) {
    const auto penFound = impl_->objects.find(pen);
    const auto pathFound = impl_->objects.find(path);
    if (penFound == impl_->objects.end() || pathFound == impl_->objects.end() ||
        penFound->second->magic != kPenMagic || pathFound->second->magic != kPathMagic)
        return false;
    Log("stroke");
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    // Cairo's current path is not part of what cairo_save keeps, so leftovers must be cleared
    // explicitly.
    cairo_new_path(cr);
    // Pixel centres, so a one-pixel line covers whole pixels.
    for (const auto& [kind, point] : pathFound->second->segments) {
        // The clamp keeps coordinates within the range of cairo's internal fixed-point numbers.
        // With the half added, a vertical line at x = 3 and width 1 is centred on 3.5 and covers 3
        // to 4.
        const double x = std::clamp(double(point.first), -1e6, 1e6) + 0.5;
        const double y = std::clamp(double(point.second), -1e6, 1e6) + 0.5;
        if (kind == 'M')
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    const PennikColor& c = penFound->second->color;
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
    cairo_set_line_width(cr, penFound->second->width);
    // Without antialiasing a pixel is either painted or left alone, so edges have no blended
    // shades.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_stroke(cr);
    cairo_restore(cr);
    return true;
}

void CompositionWindow::Save() {
    Log("save");
    cairo_save(impl_->cr);
    ++impl_->saved;
}

void CompositionWindow::Restore() {
    Log("restore");
    // Cairo puts a context into a lasting error state on a restore without a save, and later
    // drawing would be lost.
    if (impl_->saved == 0) return;  // unbalanced: ignored
    cairo_restore(impl_->cr);
    --impl_->saved;
}

}  // namespace EffectHost
