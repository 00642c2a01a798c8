/*
 * Gives out the names of the sound inputs through a component that the class factory makes by
 * class id. The names come from a process-wide settings object when it holds some, else from the
 * window backend. The functions in Testing change those settings or the registration, and since
 * every component reads the same settings under their mutex, a change also reaches components made
 * earlier.
 */
#include "Tesk/AudioInput.h"

#include <mutex>
#include <string>
#include <utility>

#include "Tuvex/WindowBackend.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace Tesk {

namespace {

using qelcore::classref::InterfaceRef;
using qelcore::utility::PlatformString;

struct AudioInputSettings {
    std::mutex mutex;
    std::vector<PlatformString> names;
    bool service = true;
    bool sources = true;
};

// Made on first use, so it does not depend on the order in which static objects are initialised.
AudioInputSettings& TheAudioInputSettings() {
    static AudioInputSettings settings;
    return settings;
}

class AudioInputComponent final : public qelcore::classref::UnknownImpl<IAudioInputService, IAudioInputSources> {
public:
    // An interface switched off is answered as if the class did not have it. The switches are read
    // at each query, so they do not affect interface pointers already handed out.
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override {
        auto& settings = TheAudioInputSettings();
        bool refused = false;
        {
            std::lock_guard lock(settings.mutex);
            refused = (iid == IAudioInputService::GetIID() && !settings.service) ||
                      (iid == IAudioInputSources::GetIID() && !settings.sources);
        }
        if (refused) {
            if (out) *out = nullptr;
            return qelcore::classref::kResult_NoInterface;
        }
        return UnknownImpl::QueryInterface(iid, out);
    }

    void GetSourceNames(std::vector<PlatformString>& names) override {
        auto& settings = TheAudioInputSettings();
        {
            // Held only for the copy; the backend is asked after the lock is released. The
            // caller's list is replaced, not added to.
            std::lock_guard lock(settings.mutex);
            names = settings.names;
        }
        if (!names.empty()) return;
        // The window system's capture devices (none headless).
        for (const std::string& name : Tuvex::GetWindowBackend().ListSoundInputs())
            names.push_back(qelcore::utility::UTF8to16(name));
    }
};

bool RegisterAudioInput() {
    return qelcore::classref::ClassFactory::RegisterClassW(
        GetAudioInputSourcesClassID(), "Tesk::kAudioInputSourcesClassID", "Tesk::AudioInputComponent",
        [] { return InterfaceRef<>(qelcore::classref::MakeRef<AudioInputComponent>()); });
}

// Initialising this constant is what registers the class, without any call from elsewhere.
const bool kAudioInputRegistered = RegisterAudioInput();

}  // namespace

const qelcore::utility::Guid& GetAudioInputSourcesClassID() {
    static const qelcore::utility::Guid id("{C50F836C-F5ED-4b54-9316-D07E2F9B1DF6}");
    return id;
}

const qelcore::utility::Guid& IAudioInputSources::GetIID() {
    static const qelcore::utility::Guid id("{96EAA2EE-C056-4915-9E26-2C725086C117}");
    return id;
}

const qelcore::utility::Guid& IAudioInputService::GetIID() {
    static const qelcore::utility::Guid id("{A4D0BF1A-8C00-4733-8949-451C72284700}");
    return id;
}

namespace Testing {

void SetAudioInputSourceNames(std::vector<PlatformString> names) {
    auto& settings = TheAudioInputSettings();
    std::lock_guard lock(settings.mutex);
    settings.names = std::move(names);
}

void SetAudioInputRegistered(bool registered) {
    (void)kAudioInputRegistered;
    if (registered)
        RegisterAudioInput();
    else
        qelcore::classref::ClassFactory::UnregisterClass(GetAudioInputSourcesClassID());
}

void SetAudioInputInterfaces(bool service, bool sources) {
    auto& settings = TheAudioInputSettings();
    std::lock_guard lock(settings.mutex);
    settings.service = service;
    settings.sources = sources;
}

// Takes no lock itself: the first two setters lock the mutex, which is not recursive, so holding
// it here would deadlock.
void ResetAudioInput() {
    SetAudioInputSourceNames({});
    SetAudioInputInterfaces(true, true);
    SetAudioInputRegistered(true);
}

}  // namespace Testing

}  // namespace Tesk
