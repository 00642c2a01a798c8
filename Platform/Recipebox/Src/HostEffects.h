#pragma once
// The system's own effects in the frames of the monitor and the exports: the
// green-screen key and the vibrance run as plug-ins through the effect host,
// as everywhere else, each loaded once from the host's plug-in folder and
// kept set up for the next frames. Parameters are read by name from the
// clip's component (a parameter it lacks keeps the plug-in's default).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BE/IComponent.h"
#include "EffectHost/Host.h"
#include "EffectHost/Layer.h"
#include "Recipebox/SyntheticMedia.h"
#include "qelcore/utility/PlatformString.h"

namespace Recipebox {

class HostEffects {
public:
    HostEffects();
    ~HostEffects();
    HostEffects(const HostEffects&) = delete;
    HostEffects& operator=(const HostEffects&) = delete;

    enum class Kind { kNone, kPicture, kKey };
    // What the effect of that match name is here: kNone for every name that
    // is not one of the system's effects the host runs.
    static Kind KindOf(const qelcore::utility::PlatformString& matchName);

    // Runs the effect over the picture: a picture effect changes it in place;
    // a key writes the picture's opacity as grey (3 bytes a pixel, 255 opaque)
    // into alpha. False when the plug-in is missing or fails (said once on
    // standard error); the picture is then left as it is.
    bool Render(const BE::Ref<BE::IComponent>& component, BE::TickTime clipTime, Picture& picture, Picture& alpha);

private:
    EffectHost::Host* Ready(const qelcore::utility::PlatformString& matchName);

    std::map<qelcore::utility::PlatformString, std::unique_ptr<EffectHost::Host>> mHosts;  // null: could not be set up
    EffectHost::Layer mInput;
    EffectHost::Layer mOutput;
};

}  // namespace Recipebox
