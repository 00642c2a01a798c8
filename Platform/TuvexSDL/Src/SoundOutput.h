#pragma once
// The sound stream of the SDL backend: SDL's queue of float samples on one
// playback device.
#include <memory>

#include "Tuvex/SoundOutput.h"

namespace TuvexSDL {

// Empty when SDL has no sound device to open (no driver, no card).
std::unique_ptr<Tuvex::SoundOutput> OpenSoundOutput(int sampleRate, int channels);

}  // namespace TuvexSDL
