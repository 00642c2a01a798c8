#pragma once
// Loads a built effect plug-in from the folder beside the test binary and
// writes Proptag bytes independently of the plug-ins, for comparison.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "EffectHost/Host.h"
#include "EffectHost/Layer.h"
#include "EffectHost/PluginModule.h"

namespace EffectTest {

inline std::shared_ptr<EffectHost::PluginModule> LoadPlugin(const std::string& name) {
    std::string error;
    auto module = EffectHost::PluginModule::Load(EffectHost::DefaultPluginFolder() / (name + ".so"), &error);
    EXPECT_TRUE(module) << error;
    return module;
}

// A host with the plug-in set up and its parameters added.
inline std::unique_ptr<EffectHost::Host> ReadyHost(const std::string& name,
                                                   std::uint32_t hostID = EffectHost::kHostIDVnTe) {
    auto host = std::make_unique<EffectHost::Host>(LoadPlugin(name));
    host->SetHostID(hostID);
    EXPECT_EQ(host->GlobalSetup(), kErrNone);
    EXPECT_EQ(host->ParamsSetup(), kErrNone);
    return host;
}

// Makes the plug-ins render with one instruction set for the span of a scope:
// "scalar" (the plain loops), "sse2" or "best" (AVX2 where the processor has it).
class ScopedInstructionSet {
public:
    explicit ScopedInstructionSet(const char* set) { setenv("CW_EFFECTS_ISA", set, 1); }
    ~ScopedInstructionSet() { unsetenv("CW_EFFECTS_ISA"); }
    ScopedInstructionSet(const ScopedInstructionSet&) = delete;
    ScopedInstructionSet& operator=(const ScopedInstructionSet&) = delete;
};
inline constexpr const char* kVectorSets[] = {"sse2", "best"};

// Proptag bytes, written the way the format describes them.
class ProptagWriter {
public:
    explicit ProptagWriter(std::uint32_t count) {
        U16(1);
        U32(0);
        U32(count);
    }
    void Property(const char (&key)[5], const std::vector<std::uint8_t>& data, std::int64_t length = -1) {
        FourCC("7QKX");
        FourCC(key);
        U32(0);
        U32(static_cast<std::uint32_t>(length < 0 ? static_cast<std::int64_t>(data.size()) : length));
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        for (std::size_t i = data.size(); i % 4; ++i) bytes_.push_back(0);  // uncounted padding
    }
    static std::vector<std::uint8_t> Pascal(const std::string& text) {
        std::vector<std::uint8_t> data{static_cast<std::uint8_t>(text.size())};
        data.insert(data.end(), text.begin(), text.end());
        while (data.size() % 4) data.push_back(0);
        return data;
    }
    static std::vector<std::uint8_t> CString(const std::string& text) {
        std::vector<std::uint8_t> data(text.begin(), text.end());
        data.push_back(0);
        while (data.size() % 4) data.push_back(0);
        return data;
    }
    static std::vector<std::uint8_t> Number(std::uint32_t value) {
        return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    }
    static std::vector<std::uint8_t> Code(const char (&code)[5]) {
        return {static_cast<std::uint8_t>(code[3]), static_cast<std::uint8_t>(code[2]),
                static_cast<std::uint8_t>(code[1]), static_cast<std::uint8_t>(code[0])};
    }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    void U16(std::uint16_t v) {
        bytes_.push_back(static_cast<std::uint8_t>(v));
        bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void FourCC(const char (&code)[5]) {
        const auto data = Code(code);
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }
    std::vector<std::uint8_t> bytes_;
};

// A BGRA layer filled from a list of pixels (B, G, R, A), row by row.
inline EffectHost::Layer MakeLayer(std::int32_t width, std::int32_t height,
                                   const std::vector<std::uint8_t>& pixels = {}, bool bottomUp = false,
                                   std::int32_t padding = 0) {
    EffectHost::Layer layer(width, height, EffectHost::kFormatBGRA, bottomUp, padding);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) {
                const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + std::size_t(c);
                layer.Pixel(x, y)[c] = i < pixels.size() ? pixels[i] : 0;
            }
    return layer;
}

}  // namespace EffectTest
