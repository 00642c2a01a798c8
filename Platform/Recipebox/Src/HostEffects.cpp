/*
 * Runs two effects, a green-screen key and a vibrance change, through plug-in modules on RGB
 * frames. Render finds the effect's kind from its match name, gets a host from Ready, sets the
 * host's parameters for the clip time, then converts the picture to BGRA, renders it and converts
 * it back. Hosts are made on first use and kept until destruction, and both layers are reused from
 * frame to frame. Nothing here locks that shared state, so calls on one instance must not overlap.
 */
#include "HostEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "EffectHost/PluginModule.h"
#include "qelcore/utility/UTF.h"

namespace Recipebox {

namespace {

using qelcore::utility::PlatformString;

constexpr char16_t kGreenScreenKey[] = u"QNDR Legacy Key GreenScreen";
constexpr char16_t kVibrance[] = u"QNDR Vibrance";

// A component parameter's value at the time, if the component has it.
bool ValueOf(const BE::Ref<BE::IComponent>& component, const PlatformString& name, BE::TickTime time, float& value) {
    const BE::Ref<BE::IComponentParam> param = component->FindParam(name);
    if (!param) return false;
    value = param->GetValueAt(time);
    // An infinite or NaN value is treated as missing, since the callers clamp the value and
    // convert it to an integer.
    return std::isfinite(value);
}

}  // namespace

HostEffects::HostEffects() = default;

HostEffects::~HostEffects() {
    // Entries may be null: Ready also stores the effects that could not be set up.
    for (auto& [name, host] : mHosts)
        if (host) host->GlobalSetdown();
}

// Decides which effects go through a host at all. A key also yields an alpha picture; a picture
// effect changes colours only.
HostEffects::Kind HostEffects::KindOf(const PlatformString& matchName) {
    if (matchName == kGreenScreenKey) return Kind::kKey;
    if (matchName == kVibrance) return Kind::kPicture;
    return Kind::kNone;
}

// Returns the effect's host, or null when it has none. The map keeps owning it, so the pointer
// holds as long as this object.
EffectHost::Host* HostEffects::Ready(const PlatformString& matchName) {
    const auto found = mHosts.find(matchName);
    if (found != mHosts.end()) return found->second.get();
    std::unique_ptr<EffectHost::Host> host;
    const std::string name = qelcore::utility::UTF16to8(matchName);
    for (const auto& module : EffectHost::FindPlugins(EffectHost::DefaultPluginFolder()).plugins) {
        if (module->Info().matchName != name) continue;
        host = std::make_unique<EffectHost::Host>(module);
        // The editor's own host: the plug-ins take its 8-bit BGRA layers.
        host->SetHostID(EffectHost::kHostIDVnTe);
        // Both setup steps must succeed before a host is kept. The search ends at the first module
        // with the name, even if its setup fails.
        if (host->GlobalSetup() != kErrNone || host->ParamsSetup() != kErrNone) host.reset();
        break;
    }
    if (!host) std::fprintf(stderr, "Cutwright: the effect \"%s\" could not be set up: clips show without it\n", name.c_str());
    // A null result is stored too, so a missing plug-in costs one folder search and one message,
    // not one for each frame.
    return mHosts.emplace(matchName, std::move(host)).first->second.get();
}

bool HostEffects::Render(const BE::Ref<BE::IComponent>& component, BE::TickTime clipTime, Picture& picture,
                         Picture& alpha) {
    const Kind kind = component ? KindOf(component->GetMatchName()) : Kind::kNone;
    if (kind == Kind::kNone || picture.width <= 0 || picture.height <= 0) return false;
    EffectHost::Host* host = Ready(component->GetMatchName());
    if (!host) return false;
    float value = 0;
    if (kind == Kind::kKey) {
        // Threshold and cutoff in percent; smoothing 1 none, 2 low, 3 high; mask only on or off.
        if (ValueOf(component, u"Threshold", clipTime, value)) host->SetFixedPercent(1, std::clamp(value, 0.0f, 100.0f));
        if (ValueOf(component, u"Cutoff", clipTime, value)) host->SetFixedPercent(2, std::clamp(value, 0.0f, 100.0f));
        if (ValueOf(component, u"Smoothing", clipTime, value))
            host->SetValue(3, static_cast<std::int32_t>(std::clamp(value, 1.0f, 3.0f)));
        if (ValueOf(component, u"Mask Only", clipTime, value)) host->SetValue(4, value >= 0.5f ? 1 : 0);
    } else if (ValueOf(component, u"Vibrance", clipTime, value)) {
        // Rounded to the nearest whole step: 12.6 becomes 13, and 140 is first held at 100.
        host->SetValue(1, static_cast<std::int32_t>(std::lround(std::clamp(value, -100.0f, 100.0f))));
    }
    // The two layers are always replaced together, so checking the input's size covers the output
    // as well.
    if (mInput.Width() != picture.width || mInput.Height() != picture.height) {
        mInput = EffectHost::Layer(picture.width, picture.height);
        mOutput = EffectHost::Layer(picture.width, picture.height);
    }
    // The host's layers are BGRA; the frames' pictures RGB.
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* from = &picture.pixels[std::size_t(y) * picture.width * 3];
        std::uint8_t* to = mInput.Row(y);
        for (int x = 0; x < picture.width; ++x, from += 3, to += 4) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            // The frame carries no alpha of its own, so the effect sees it as fully opaque.
            to[3] = 255;
        }
    }
    // Up to here only the layers were written, so a failed render leaves the caller's picture and
    // alpha as they were.
    if (host->Render(mInput.View(), mOutput.View()) != kErrNone) return false;
    if (kind == Kind::kKey) {
        // alpha is resized just for a key; for a picture effect it keeps what it held.
        alpha.width = picture.width;
        alpha.height = picture.height;
        alpha.pixels.resize(picture.pixels.size());
    }
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* from = mOutput.Row(y);
        std::uint8_t* to = &picture.pixels[std::size_t(y) * picture.width * 3];
        std::uint8_t* opacity = kind == Kind::kKey ? &alpha.pixels[std::size_t(y) * picture.width * 3] : nullptr;
        for (int x = 0; x < picture.width; ++x, from += 4, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            if (opacity) {
                // The key's alpha goes into all three channels, giving a grey picture with the
                // same layout as the frame: alpha 128 becomes 128, 128, 128.
                std::memset(opacity, from[3], 3);
                opacity += 3;
            }
        }
    }
    return true;
}

}  // namespace Recipebox
