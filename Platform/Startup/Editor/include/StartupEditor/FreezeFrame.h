#pragma once
// The Freeze Frame window: the frame at the playhead, which Export writes as
// a still image into the project's folder and brings into the project's
// assets, where a transition or a title can use it. Opened by the strip's
// freeze-frame button (the tool command 'FrFr').
#include <filesystem>
#include <string>

#include "BE/IMasterClip.h"
#include "BE/ISequence.h"
#include "qelmediatypes/TickTime.h"

namespace Startup {

// The still's sides: the project's frame size, bounded.
inline constexpr int kMaxFreezeFrameSide = 4096;

// Where an exported still goes: the saved project's folder, else the user's
// documents folder; empty when there is neither.
std::filesystem::path FreezeFrameFolder();

// "Freeze Frame N.png" in the folder with the first N whose file does not
// exist (N from 1 to 999); empty when all are taken.
std::filesystem::path NextFreezeFramePath(const std::filesystem::path& folder);

// The sequence's frame at the time, width × height, written as a PNG file
// made afresh (an existing file or a link there is refused, never written
// through) and imported into the open project's assets. The imported clip,
// with the file's path; empty, with the reason in words, when any of it
// failed (a file written but not imported is removed again).
BE::Ref<BE::IMasterClip> ExportFreezeFrame(const BE::Ref<BE::ISequence>& sequence, qelmediatypes::TickTime at,
                                           int width, int height, const std::filesystem::path& file,
                                           std::string& reason);

// Shows the window over the editor for the active sequence's frame at its
// playhead and waits for Export or Cancel; a guided step that waits for the
// window or its export is told. Without a window system nothing is shown.
void RunFreezeFrameWindow();

}  // namespace Startup
