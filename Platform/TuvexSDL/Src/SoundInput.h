#pragma once
// The capture stream of the SDL backend: SDL's queue of float samples from
// the default recording device.
#include <memory>
#include <string>
#include <vector>

#include "Tuvex/SoundInput.h"

namespace TuvexSDL {

// Empty when SDL has no capture device to open (no driver, no microphone).
std::unique_ptr<Tuvex::SoundInput> OpenSoundInput(int sampleRate, int channels);
// The capture devices SDL finds (a driver with only a default device, as
// the silent one, names that one); empty without any.
std::vector<std::string> ListSoundInputs();

}  // namespace TuvexSDL
