#pragma once
// Guards shared by the framework's sources: conversions of computed sizes and
// positions to int, the largest surface it will allocate, contract reports
// made once per key, and whether drawing is being recorded.
#include <climits>
#include <cmath>
#include <string>

namespace Tuvex::internal {

// A double as an int: NaN gives 0, values beyond the range the nearest end.
inline int ClampToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= double(INT_MIN)) return INT_MIN;
    if (v >= double(INT_MAX)) return INT_MAX;
    return int(v);
}

// Surfaces up to 32767 pixels a side (the drawing library's limit) and
// 2^28 pixels (1 GiB) in all.
inline constexpr int kMaxSurfaceSide = 32767;
inline constexpr long long kMaxSurfacePixels = 1LL << 28;
inline bool IsSurfaceSizeAllowed(int width, int height) {
    return width >= 0 && height >= 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide &&
           (long long)width * height <= kMaxSurfacePixels;
}

// A contract report for a missing key of a kind ("colour", "font", "picture")
// is made the first time only: a view painting an unknown colour sixty times
// a second would otherwise flood the reports and standard error.
void ReportOnce(const char* kind, const std::string& key, const char* file, const char* function);

bool IsDrawRecording();

// The framework runs on one thread: the one that made the Initializer, or
// else the first that entered it. Its entry points check the caller (one
// atomic load) and make a contract report from any other thread.
void BindUIThread();
void CheckUIThread(const char* function);

}  // namespace Tuvex::internal
