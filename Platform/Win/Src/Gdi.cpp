#include "Win/Gdi.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <set>
#include <vector>

// Objects are heap records behind the opaque handles; a registry of live ones
// turns a stale or foreign handle into a failed call instead of a crash.
struct HGDIOBJ__ {
    enum class Kind { Region, Bitmap, Brush } kind;
    // Region
    std::vector<POINT> points;
    int fillMode = ALTERNATE;
    // Bitmap
    int width = 0, height = 0, stride = 0;
    std::vector<BYTE> bits;
    // Brush
    bool white = false;
};

struct HDC__ {
    HGDIOBJ selectedBitmap = nullptr;
    HGDIOBJ initialBitmap = nullptr;  // the one-pixel stock bitmap a new context holds
};

namespace {

// The live handles, in shards by address: the threads of a sliced render each
// check their own objects at every drawing call, and one lock for all made
// them queue behind each other. A thread that finds a shard's lock taken
// sleeps, which costs far more than the check, so there are many shards,
// each on a cache line of its own, and the address is mixed before it picks one.
struct alignas(64) LiveShard {
    std::mutex mutex;
    std::set<const void*> objects;
};
constexpr std::size_t kLiveShardBits = 8;
std::array<LiveShard, std::size_t(1) << kLiveShardBits> gLive;

LiveShard& ShardOf(const void* object) {
    const std::uint64_t mixed = std::uint64_t(reinterpret_cast<std::uintptr_t>(object)) * 0x9E3779B97F4A7C15ull;
    return gLive[mixed >> (64 - kLiveShardBits)];
}
std::atomic<bool> gFail[3] = {false, false, false};

HGDIOBJ__ gWhiteBrush{HGDIOBJ__::Kind::Brush, {}, ALTERNATE, 0, 0, 0, {}, true};
HGDIOBJ__ gBlackBrush{HGDIOBJ__::Kind::Brush, {}, ALTERNATE, 0, 0, 0, {}, false};
HGDIOBJ__ gStockBitmap{HGDIOBJ__::Kind::Bitmap, {}, ALTERNATE, 1, 1, 2, {0, 0}, false};

bool Failing(Win::GdiTesting::ObjectKind kind) { return gFail[static_cast<int>(kind)].load(); }

bool IsLive(const void* object) {
    LiveShard& shard = ShardOf(object);
    std::lock_guard lock(shard.mutex);
    return shard.objects.count(object) != 0;
}

void Track(const void* object) {
    LiveShard& shard = ShardOf(object);
    std::lock_guard lock(shard.mutex);
    shard.objects.insert(object);
}

bool Untrack(const void* object) {
    LiveShard& shard = ShardOf(object);
    std::lock_guard lock(shard.mutex);
    return shard.objects.erase(object) != 0;
}

HGDIOBJ__* Object(HGDIOBJ handle) {
    if (handle == &gWhiteBrush || handle == &gBlackBrush || handle == &gStockBitmap) return handle;
    return IsLive(handle) ? handle : nullptr;
}

// Sets or clears pixels [x0, x1) of row y, whole bytes at a time where it can.
void FillSpan(HGDIOBJ__& bitmap, int y, int x0, int x1, bool on) {
    BYTE* row = bitmap.bits.data() + std::size_t(y) * std::size_t(bitmap.stride);
    auto apply = [on](BYTE& byte, BYTE mask) { byte = on ? BYTE(byte | mask) : BYTE(byte & ~mask); };
    while (x0 < x1 && x0 % 8) {
        apply(row[x0 / 8], BYTE(0x80 >> (x0 % 8)));
        ++x0;
    }
    if (x1 - x0 >= 8) {
        const int bytes = (x1 - x0) / 8;
        std::memset(row + x0 / 8, on ? 0xFF : 0x00, std::size_t(bytes));
        x0 += bytes * 8;
    }
    for (; x0 < x1; ++x0) apply(row[x0 / 8], BYTE(0x80 >> (x0 % 8)));
}

// Pixel (x, y) is inside when its centre (x + 0.5, y + 0.5) is, by the
// region's fill rule; an edge belongs to the side it bounds from the left or top.
void FillPolygon(HGDIOBJ__& bitmap, const HGDIOBJ__& region, bool on) {
    const auto& p = region.points;
    const std::size_t n = p.size();
    if (n < 3) return;
    struct Crossing {
        double x;
        int direction;
    };
    std::vector<Crossing> crossings;
    for (int y = 0; y < bitmap.height; ++y) {
        const double cy = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const POINT a = p[i], b = p[(i + 1) % n];
            if (a.y == b.y) continue;
            const bool down = a.y < b.y;
            const double y0 = down ? a.y : b.y, y1 = down ? b.y : a.y;
            if (cy < y0 || cy >= y1) continue;  // half-open: top row in, bottom row out
            const double x = a.x + (cy - a.y) * double(b.x - a.x) / double(b.y - a.y);
            crossings.push_back({x, down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].direction;
            const bool inside = region.fillMode == ALTERNATE ? (i % 2 == 0) : winding != 0;
            if (!inside) continue;
            // Centres cx with left <= cx < right: x from ceil(left - 0.5) to ceil(right - 0.5) - 1.
            const double first = std::max(0.0, std::ceil(crossings[i].x - 0.5));
            const double last = std::min(double(bitmap.width), std::ceil(crossings[i + 1].x - 0.5));
            if (first < last) FillSpan(bitmap, y, static_cast<int>(first), static_cast<int>(last), on);
        }
    }
}

}  // namespace

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    if (!points || count < 2 || count > 1 << 20 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
    if (Failing(Win::GdiTesting::ObjectKind::Region)) return nullptr;
    auto* region = new (std::nothrow) HGDIOBJ__{HGDIOBJ__::Kind::Region, {}, fillMode, 0, 0, 0, {}, false};
    if (!region) return nullptr;
    region->points.assign(points, points + count);
    Track(region);
    return region;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width <= 0 || height <= 0 || planes != 1 || bitsPerPixel != 1) return nullptr;
    if (Failing(Win::GdiTesting::ObjectKind::Bitmap)) return nullptr;
    const int stride = 2 * ((width - 1) / 16) + 2;
    const std::size_t size = std::size_t(stride) * std::size_t(height);
    if (size > (std::size_t(1) << 31)) return nullptr;
    auto* bitmap = new (std::nothrow) HGDIOBJ__{HGDIOBJ__::Kind::Bitmap, {}, ALTERNATE, width, height, stride, {}, false};
    if (!bitmap) return nullptr;
    try {
        bitmap->bits.assign(size, 0);
    } catch (const std::bad_alloc&) {
        delete bitmap;
        return nullptr;
    }
    if (bits) std::memcpy(bitmap->bits.data(), bits, size);
    Track(bitmap);
    return bitmap;
}

HDC CreateCompatibleDC(HDC) {
    if (Failing(Win::GdiTesting::ObjectKind::MemoryDC)) return nullptr;
    auto* dc = new (std::nothrow) HDC__{&gStockBitmap, &gStockBitmap};
    if (!dc) return nullptr;
    Track(dc);
    return dc;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!dc || !IsLive(dc)) return nullptr;
    HGDIOBJ__* target = Object(object);
    if (!target || target->kind != HGDIOBJ__::Kind::Bitmap) return nullptr;  // brushes are passed, not selected
    HGDIOBJ previous = dc->selectedBitmap;
    dc->selectedBitmap = target;
    return previous;
}

HGDIOBJ GetStockObject(int index) {
    if (index == WHITE_BRUSH) return &gWhiteBrush;
    if (index == BLACK_BRUSH) return &gBlackBrush;
    return nullptr;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    if (!dc || !rect || !IsLive(dc)) return 0;
    HGDIOBJ__* b = Object(brush);
    HGDIOBJ__* bitmap = Object(dc->selectedBitmap);
    if (!b || b->kind != HGDIOBJ__::Kind::Brush || !bitmap) return 0;
    const int left = std::clamp<LONG>(rect->left, 0, bitmap->width), right = std::clamp<LONG>(rect->right, 0, bitmap->width);
    const int top = std::clamp<LONG>(rect->top, 0, bitmap->height), bottom = std::clamp<LONG>(rect->bottom, 0, bitmap->height);
    for (int y = top; y < bottom; ++y)
        if (left < right) FillSpan(*bitmap, y, left, right, b->white);
    return 1;
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
    if (!dc || !IsLive(dc)) return FALSE;
    HGDIOBJ__* r = Object(region);
    HGDIOBJ__* b = Object(brush);
    HGDIOBJ__* bitmap = Object(dc->selectedBitmap);
    if (!r || r->kind != HGDIOBJ__::Kind::Region || !b || b->kind != HGDIOBJ__::Kind::Brush || !bitmap) return FALSE;
    FillPolygon(*bitmap, *r, b->white);
    return TRUE;
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits) {
    HGDIOBJ__* b = Object(bitmap);
    if (!b || b->kind != HGDIOBJ__::Kind::Bitmap || !bits || count <= 0) return 0;
    const std::size_t n = std::min<std::size_t>(std::size_t(count), b->bits.size());
    std::memcpy(bits, b->bits.data(), n);
    return static_cast<LONG>(n);
}

BOOL DeleteDC(HDC dc) {
    if (!dc || !Untrack(dc)) return FALSE;
    delete dc;
    return TRUE;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (object == &gWhiteBrush || object == &gBlackBrush || object == &gStockBitmap) return TRUE;
    if (!object || !Untrack(object)) return FALSE;
    delete object;
    return TRUE;
}

BOOL PtInRect(const RECT* rect, POINT point) {
    if (!rect) return FALSE;
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

namespace Win::GdiTesting {

int LiveObjects() {
    std::size_t count = 0;
    for (auto& shard : gLive) {
        std::lock_guard lock(shard.mutex);
        count += shard.objects.size();
    }
    return static_cast<int>(count);
}

void FailCreation(ObjectKind kind, bool fail) { gFail[static_cast<int>(kind)] = fail; }

void ClearFailures() {
    for (auto& f : gFail) f = false;
}

}  // namespace Win::GdiTesting
