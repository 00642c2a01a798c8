#pragma once
// A colour parameter: red, green and blue components of one channel type
// (bytes for picked and displayed colours).
namespace Kasp {

template <class T = unsigned char>
struct ParamColor {
    T red{};
    T green{};
    T blue{};

    constexpr ParamColor() = default;
    constexpr ParamColor(T r, T g, T b) : red(r), green(g), blue(b) {}
    friend constexpr bool operator==(const ParamColor&, const ParamColor&) = default;
};

}  // namespace Kasp
