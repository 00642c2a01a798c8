#pragma once
// The machine's audio input sources as the outside audio-input component
// lists them: created by class id, it answers the service interface, which
// answers the source list: the names a test set, else the capture devices
// the window backend lists (none headless).
#include <vector>

#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/PlatformString.h"

namespace Tesk {

// {C50F836C-F5ED-4b54-9316-D07E2F9B1DF6}
const qelcore::utility::Guid& GetAudioInputSourcesClassID();

// {96EAA2EE-C056-4915-9E26-2C725086C117}
class IAudioInputSources : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // The capture devices' names; empty when the machine has none.
    virtual void GetSourceNames(std::vector<qelcore::utility::PlatformString>& names) = 0;
};

// {A4D0BF1A-8C00-4733-8949-451C72284700}: the component's own face; asked
// for IAudioInputSources it hands out the list.
class IAudioInputService : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
};

}  // namespace Tesk

namespace Tesk::Testing {

void SetAudioInputSourceNames(std::vector<qelcore::utility::PlatformString> names);
// Keeps the component's class out of the class factory (false) or puts it back.
void SetAudioInputRegistered(bool registered);
// Makes the component refuse its service or its source-list interface.
void SetAudioInputInterfaces(bool service, bool sources);
// No names, registered, both interfaces answered.
void ResetAudioInput();

}  // namespace Tesk::Testing
