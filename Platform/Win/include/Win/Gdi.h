#pragma once
// The GDI subset the effect plug-ins draw masks with: polygon regions,
// one-bit bitmaps, memory contexts, stock brushes and rectangle tests. One
// rasteriser backs it: even-odd scan conversion, a pixel set when its centre
// is inside (left and top edges in, right and bottom out); bitmap rows run top
// to bottom, padded to 16 bits, most significant bit leftmost.
#include "Win/Types.h"

struct RECT {
    LONG left, top, right, bottom;
};
struct POINT {
    LONG x, y;
};

struct HGDIOBJ__;
using HGDIOBJ = HGDIOBJ__*;
using HRGN = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HBRUSH = HGDIOBJ;
struct HDC__;
using HDC = HDC__*;

inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HDC CreateCompatibleDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits);
BOOL DeleteDC(HDC dc);
BOOL DeleteObject(HGDIOBJ object);
BOOL PtInRect(const RECT* rect, POINT point);

namespace Win::GdiTesting {

enum class ObjectKind { Region, Bitmap, MemoryDC };

// Objects created and not yet deleted (stock objects are not counted).
int LiveObjects();
// Makes every creation of the kind fail until cleared.
void FailCreation(ObjectKind kind, bool fail);
void ClearFailures();

}  // namespace Win::GdiTesting
