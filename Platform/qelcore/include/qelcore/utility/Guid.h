#pragma once
// 128-bit class and interface id. Written in code as hexadecimal text
// ("{8-4-4-4-12}", braces optional) and parsed once, when the constant is built.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qelcore::utility {

class Guid {
public:
    Guid() = default;  // the nil id
    // Parses the text; a malformed text gives the nil id (see TryParse).
    explicit Guid(std::string_view text);
    static std::optional<Guid> TryParse(std::string_view text);

    bool IsNull() const;
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
    std::string ToString() const;
    const std::array<std::uint8_t, 16>& Bytes() const { return mBytes; }

    // Two word compares: every interface query compares ids, and the
    // byte-wise default goes through a library memcmp call.
    friend bool operator==(const Guid& a, const Guid& b) noexcept {
        std::uint64_t a0, a1, b0, b1;
        std::memcpy(&a0, a.mBytes.data(), 8);
        std::memcpy(&a1, a.mBytes.data() + 8, 8);
        std::memcpy(&b0, b.mBytes.data(), 8);
        std::memcpy(&b1, b.mBytes.data() + 8, 8);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    friend auto operator<=>(const Guid&, const Guid&) = default;

private:
    std::array<std::uint8_t, 16> mBytes{};
};

}  // namespace qelcore::utility

template <>
struct std::hash<qelcore::utility::Guid> {
    std::size_t operator()(const qelcore::utility::Guid& g) const noexcept {
        std::size_t h = 1469598103934665603ull;
        for (auto b : g.Bytes()) h = (h ^ b) * 1099511628211ull;
        return h;
    }
};
