/*
 * Small constexpr value types for points, sizes and rectangles, where each operation returns a new
 * value and leaves its operands alone. A rectangle stores no right or bottom edge; these are
 * computed on demand, and the hit test, intersection and union all build on them, so position plus
 * size must fit in T.
 */
#pragma once
// Geometry of views: rectangles as position and size.
#include <algorithm>
#include <cstdint>

namespace qelcore::geom {

template <class T>
struct PointT {
    T x{};
    T y{};
    constexpr PointT() = default;
    constexpr PointT(T x_, T y_) : x(x_), y(y_) {}
    friend constexpr bool operator==(const PointT&, const PointT&) = default;
    // The casts matter for a T narrower than int: the sum is promoted to int, and braces reject
    // narrowing back.
    constexpr PointT operator+(const PointT& o) const { return {T(x + o.x), T(y + o.y)}; }
    constexpr PointT operator-(const PointT& o) const { return {T(x - o.x), T(y - o.y)}; }
};

template <class T>
struct ExtentT {
    T width{};
    T height{};
    constexpr ExtentT() = default;
    constexpr ExtentT(T w, T h) : width(w), height(h) {}
    friend constexpr bool operator==(const ExtentT&, const ExtentT&) = default;
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
};

template <class T>
struct RectT {
    T x{};
    T y{};
    T width{};
    T height{};
    constexpr RectT() = default;
    constexpr RectT(T x_, T y_, T w, T h) : x(x_), y(y_), width(w), height(h) {}
    constexpr RectT(const PointT<T>& p, const ExtentT<T>& e) : x(p.x), y(p.y), width(e.width), height(e.height) {}
    // Compares fields, so two empty rectangles at different positions are unequal.
    friend constexpr bool operator==(const RectT&, const RectT&) = default;

    constexpr T Left() const { return x; }
    constexpr T Top() const { return y; }
    constexpr T Right() const { return T(x + width); }
    constexpr T Bottom() const { return T(y + height); }
    constexpr PointT<T> Origin() const { return {x, y}; }
    constexpr ExtentT<T> Extent() const { return {width, height}; }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    // Half-open: the right and bottom edges are outside.
    constexpr bool Contains(const PointT<T>& p) const { return p.x >= x && p.y >= y && p.x < Right() && p.y < Bottom(); }
    constexpr RectT Offset(T dx, T dy) const { return {T(x + dx), T(y + dy), width, height}; }
    // Nothing is clamped: insetting a width of 10 by 6 gives -2, which IsEmpty reports as empty.
    constexpr RectT Inset(T dx, T dy) const { return {T(x + dx), T(y + dy), T(width - 2 * dx), T(height - 2 * dy)}; }
    constexpr RectT Intersect(const RectT& o) const {
        const T l = std::max(x, o.x), t = std::max(y, o.y);
        const T r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
        // Rectangles that merely touch share no area: x 0 to 10 against 10 to 15 gives l = r = 10,
        // hence the all-zero rectangle.
        if (r <= l || b <= t) return {};
        return {l, t, T(r - l), T(b - t)};
    }
    constexpr RectT Union(const RectT& o) const {
        // Skipping empty operands keeps a default rectangle from stretching the result to the
        // origin.
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        const T l = std::min(x, o.x), t = std::min(y, o.y);
        const T r = std::max(Right(), o.Right()), b = std::max(Bottom(), o.Bottom());
        return {l, t, T(r - l), T(b - t)};
    }
};

using Point = PointT<std::int32_t>;
using Extent = ExtentT<std::int32_t>;
using Rect = RectT<std::int32_t>;

}  // namespace qelcore::geom
