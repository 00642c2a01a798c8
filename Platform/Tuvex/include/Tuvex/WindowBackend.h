#pragma once
// Where top-level windows are shown. The headless backend (the default, and
// every test's) shows nothing; a real window system plugs in here. The UI
// loop asks the backend for input and waits through it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tuvex/PixelBuffer.h"
#include "Tuvex/SoundInput.h"
#include "Tuvex/SoundOutput.h"
#include "Tuvex/Types.h"

namespace Tuvex {

class OSWindow;

class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    virtual void WindowCreated(OSWindow& window) = 0;
    virtual void WindowDestroyed(OSWindow& window) = 0;
    // The window's pixels changed inside area (window coordinates).
    virtual void WindowPainted(OSWindow& window, const PixelBuffer& pixels, const Rect& area) = 0;
    // Hands input that arrived from the window system to the framework;
    // answers how many events it handled.
    virtual std::size_t DispatchEvents() { return 0; }
    // After a loop round's repaints: shows the windows as they now are.
    virtual void Present() {}
    // Blocks until input arrives, main-thread work is queued or timeoutNanos
    // pass (real time).
    virtual void WaitForEvents(std::int64_t timeoutNanos);
    // A drag runs a nested loop over the window system's input (release
    // drops, Escape cancels); headless, drags follow their test scripts.
    virtual bool RunsNestedDragLoop() const { return false; }
    // Message boxes and pop-up menus are windows the user answers, each in a
    // nested loop over the window system's input; headless, they answer
    // from their test scripts.
    virtual bool RunsModalWindows() const { return false; }
    // A sound stream at the rate and channel count; empty where there is no
    // sound device (headless, or the device would not open): playback is
    // then silent.
    virtual std::unique_ptr<SoundOutput> OpenSoundOutput(int /*sampleRate*/, int /*channels*/) { return nullptr; }
    // A capture stream from the default input device at the rate and channel
    // count; empty where there is none (headless, no microphone, or it would
    // not open): a recording then cannot start.
    virtual std::unique_ptr<SoundInput> OpenSoundInput(int /*sampleRate*/, int /*channels*/) { return nullptr; }
    // The names of the machine's capture devices (none headless).
    virtual std::vector<std::string> ListSoundInputs() { return {}; }
};

// Installs the backend top-level windows go to (null: the headless one).
void SetWindowBackend(std::unique_ptr<WindowBackend> backend);
WindowBackend& GetWindowBackend();

}  // namespace Tuvex
