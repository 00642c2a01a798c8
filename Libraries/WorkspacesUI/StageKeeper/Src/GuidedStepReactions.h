#pragma once
// What the workspace manager does at a guided-edit step, as one table: each
// step it reacts to, once, with its reactions. The manager's files ask the
// table and name no step themselves (the title bar keeps its own table).
#include <cstdint>

namespace WM::internal {

using Reactions = std::uint32_t;
enum Reaction : Reactions {
    kNoReaction = 0,
    // Opening Project Assets finishes the step, or moves the edit on.
    kDoneOnProjectAssets = 1u << 0,
    kNextOnProjectAssets = 1u << 1,
    // Opening the capture panel tells it the step.
    kTellCapturePanel = 1u << 2,
    // Opening the publish panel finishes the step.
    kDoneOnPublish = 1u << 3,
    // A panel that opens leaves the information window where it is.
    kInfoWindowStays = 1u << 4,
    // Opening Add Media finishes the step (only the steps that wait for it:
    // from the menu or a shortcut elsewhere it must not move an edit on).
    kDoneOnAddMedia = 1u << 5,
    // The step hides every panel and then asks for a drag from Project
    // Assets: its title-bar button keeps taking clicks, and the panel opened
    // again is told the step (so it takes the drag).
    kProjectAssetsReachable = 1u << 6,
};

bool ReactsAt(std::uint32_t step, Reaction reaction);

}  // namespace WM::internal
