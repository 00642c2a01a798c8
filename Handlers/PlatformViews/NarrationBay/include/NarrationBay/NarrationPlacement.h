#pragma once
// Where a finished narration goes: into the project's assets, and onto the
// sequence's narration track at the time the recording started, as one
// undo step ("Insert"; only the narration track makes room).
#include <filesystem>
#include <string>

#include "BE/IMasterClip.h"
#include "BE/ISequence.h"
#include "qelmediatypes/TickTime.h"

namespace NarrationBay {

// The recorded file imported and placed; empty, with the reason in words,
// when the file cannot be read or the sequence has no unlocked narration
// track that takes it.
BE::Ref<BE::IMasterClip> PlaceNarration(const BE::Ref<BE::ISequence>& sequence, const std::filesystem::path& file,
                                        qelmediatypes::TickTime at, std::string& reason);

// The folder a narration is saved in: the open project's when it has been
// saved, else the user's documents folder; empty when neither can be had.
std::filesystem::path NarrationFolder();

}  // namespace NarrationBay
