// Drives the effect plug-ins' render with random parameter values and layer
// geometries through the effect host. Layers are exactly as large as their
// views say (or their views are detectably wrong), so the sanitizer reports
// any access outside them; a plug-in must answer with one of its codes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "EffectHost/Host.h"
#include "EffectHost/Layer.h"
#include "FuzzInput.h"

#include "../Common/MutationTable.h"

namespace {

struct Loaded {
    std::shared_ptr<EffectHost::PluginModule> module;
    std::unique_ptr<EffectHost::Host> host;
};

std::vector<Loaded>& Plugins() {
    static std::vector<Loaded> plugins = [] {
        std::vector<Loaded> loaded;
        for (auto& module : EffectHost::FindPlugins(EffectHost::DefaultPluginFolder()).plugins) {
            auto host = std::make_unique<EffectHost::Host>(module);
            if (host->GlobalSetup() != kErrNone || host->ParamsSetup() != kErrNone) continue;
            loaded.push_back({module, std::move(host)});
        }
        return loaded;
    }();
    return plugins;
}

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_effect_render: %s\n", what);
    std::abort();
}

// libFuzzer stops looking for leaks after an input once a thousand inputs
// kept memory; the table allows a few inputs that do.
constexpr double kMayKeepMemory = 0.002;

bool KnownResult(EffectErr e) {
    return e == kErrNone || e == kErrOutOfMemory || e == kErrInternal || e == kErrBadPixelFormat ||
           e == kErrBadCallback;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& plugins = Plugins();
    if (plugins.empty()) return 0;
    EffectFuzz::Input in(data, size);
    Loaded& plugin = plugins[in.Byte() % plugins.size()];
    EffectHost::Host& host = *plugin.host;

    static const std::uint32_t kHosts[] = {EffectHost::kHostIDVnTe, EffectHost::kHostIDVnPx, EffectFourCC("Othr")};
    host.SetHostID(kHosts[in.Byte() % 3]);
    for (std::size_t i = 1; i < host.Params().size(); ++i) {
        EffectParamDef& p = host.Param(i);
        const std::int32_t value = in.Int32();
        switch (p.type) {
            case kParamTypeSlider: p.u.slider.value = value; break;
            case kParamTypeFixedSlider: p.u.fixedSlider.value = value; break;
            case kParamTypePopup: p.u.popup.value = value; break;
            case kParamTypeCheckBox: p.u.checkBox.value = value; break;
            case kParamTypePoint:
                p.u.point.x = value;
                p.u.point.y = in.Int32();
                break;
            default: break;
        }
    }

    const std::int32_t width = in.Byte() % 41, height = in.Byte() % 41;
    const bool bottomUp = in.Byte() & 1;
    EffectPixelFormat format = EffectHost::kFormatBGRA;
    if (in.Byte() % 4 == 0) format = EffectHost::kPixelFormats[in.Byte() % EffectHost::kPixelFormats.size()].code;
    const EffectHost::Layer input(width, height, format, bottomUp, in.Byte() % 9);
    std::vector<std::uint8_t> noise = in.Rest(input.Storage().size());
    EffectHost::Layer inputFilled = input;
    std::copy(noise.begin(), noise.end(), inputFilled.Storage().begin());

    const std::int32_t outWidth = std::max(0, width - static_cast<std::int32_t>(in.Byte() % 3));
    const std::int32_t outHeight = std::max(0, height - static_cast<std::int32_t>(in.Byte() % 3));
    EffectHost::Layer output(outWidth, outHeight, format, in.Byte() & 1, in.Byte() % 9);
    EffectLayer outView = output.View();
    EffectLayer inView = inputFilled.View();
    // Row bytes too small for a row (a lie the plug-in can see; larger lies
    // would be the caller's own overrun).
    // Shorter than a row of the smallest pixels, in the buffer's own direction.
    auto tooShort = [](const EffectHost::Layer& layer, std::uint8_t byte) {
        const std::int32_t row = layer.Width() * 4;
        const std::int32_t magnitude = row > 0 ? byte % row : 0;
        return layer.BottomUp() ? -magnitude : magnitude;
    };
    switch (in.Byte() % 6) {
        case 0: outView.rowBytes = tooShort(output, in.Byte()); break;
        case 1: inView.rowBytes = tooShort(inputFilled, in.Byte()); break;
        case 2: outView.width = -outView.width; break;
        default: break;
    }
    // Plug-ins with a custom interface also get a random event, with
    // continuation words and a window the host would never send.
    if (plugin.module->Info().globalFlags2 != 0) {
        EffectContextRecord context{0, static_cast<std::int32_t>(in.Byte() % 3), &host.Composition()};
        EffectContextRecord* contextPointer = &context;
        EffectEventExtra event{};
        event.contextHandle = &contextPointer;
        event.eventType = in.Byte() % 7;
        event.mouseX = in.Int32() % 100000;
        event.mouseY = in.Int32();
        for (auto& word : event.continuation) word = static_cast<std::int64_t>(in.Int32()) * in.Int32();
        event.sendDrag = in.Byte() & 1;
        event.lastTime = in.Byte() & 1;
        event.callbacks = host.Composition().Callbacks();
        host.Composition().SetZoom((in.Byte() % 5) * 0.5);
        Check(KnownResult(host.Call(kCmdEvent, nullptr, &event)), "unknown event result");
        std::int32_t index = in.Int32() % 8;
        Check(KnownResult(host.Call(kCmdUserChangedParam, nullptr, &index)), "unknown change result");
        Check(host.Composition().LiveDrawObjects() == 0, "drawing objects left");
    }
    // What the input drew is given back with it: the composition window
    // records each drawing call, and a record that grew from one input to
    // the next would switch libFuzzer's leak check off.
    host.Composition().ClearDrawLog();
    if (inView.data == nullptr || outView.data == nullptr) return 0;
    const int slices = 1 + in.Byte() % 8;
    host.Failures() = {};
    const EffectErr result = host.Render(inView, outView, slices);
    Check(KnownResult(result), "unknown result");
    host.Failures() = {};
    return 0;
}

#ifndef CW_LIBFUZZER
int main() {
    if (Plugins().empty()) {
        std::fprintf(stderr, "fuzz_effect_render: no plug-ins found\n");
        return 1;
    }
    std::mt19937 rng(20261213);
    std::size_t runs = 0;
    const auto randomInput = [&rng] {
        std::string input(32 + rng() % 256, '\0');
        for (char& b : input) b = static_cast<char>(rng());
        return input;
    };
    // Each plug-in's first calls make what it keeps for good (its tables,
    // its interface); from then on an input gives back what it made.
    for (int i = 0; i < 200; ++i, ++runs) FuzzTable::RunOne(randomInput());
    FuzzTable::WatchHeapBalance();
    for (int i = 0; i < 3800; ++i, ++runs) FuzzTable::RunOne(randomInput());
    for (auto& plugin : Plugins()) {
        Check(plugin.host->GlobalSetdown() == kErrNone, "set-down failed");
        Check(plugin.host->LiveHandles() == 0, "handles left after set-down");
    }
    std::printf("fuzz_effect_render: %zu inputs\n", runs);
    return FuzzTable::ExpectInputsGiveBackTheirMemory("fuzz_effect_render", kMayKeepMemory);
}
#endif
