#pragma once
// The SDL backend's class, for the library and its tests (SDL stays out of
// the public header).
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Tuvex/OSWindow.h"
#include "Tuvex/WindowBackend.h"

namespace TuvexSDL {

class Backend : public Tuvex::WindowBackend {
public:
    Backend();  // SDL's video is initialised by the caller
    ~Backend() override;

    void WindowCreated(Tuvex::OSWindow& window) override;
    void WindowDestroyed(Tuvex::OSWindow& window) override;
    void WindowPainted(Tuvex::OSWindow& window, const Tuvex::PixelBuffer& pixels, const Tuvex::Rect& area) override;
    std::size_t DispatchEvents() override;
    void Present() override;
    void WaitForEvents(std::int64_t timeoutNanos) override;
    bool RunsNestedDragLoop() const override { return true; }
    bool RunsModalWindows() const override { return true; }
    std::unique_ptr<Tuvex::SoundOutput> OpenSoundOutput(int sampleRate, int channels) override;
    std::unique_ptr<Tuvex::SoundInput> OpenSoundInput(int sampleRate, int channels) override;
    std::vector<std::string> ListSoundInputs() override;

    // The SDL window showing a framework window (null while it is not shown).
    SDL_Window* GetSDLWindow(const Tuvex::OSWindow& window) const;
    // Pixels copied to the window system so far.
    std::size_t GetUploadedPixelCount() const { return mUploadedPixels; }

private:
    struct Shown;
    Shown* Find(SDL_Window* sdl);
    Shown* Find(std::uint32_t windowID);
    // Makes the SDL window match the framework window's visibility, place,
    // size and opacity. False when it is not on the screen.
    bool Sync(Shown& shown);
    bool Upload(Shown& shown, const Tuvex::PixelBuffer& pixels, const Tuvex::Rect& devicePixels);
    void Draw(Shown& shown);
    void Dispatch(const SDL_Event& event);
    Tuvex::Point ToScreen(const Shown& shown, int x, int y) const;
    // Where the pointer is on the screen, in the framework's pixels.
    Tuvex::Point GlobalPointer() const;
    void Fail(Shown& shown, const char* what);
    void GiveKeyboardToOwner(const Tuvex::OSWindow& window);
    // Windows another client destroyed: gone from the screen and asked to
    // close, as a click on their close box would. The number closed.
    std::size_t CloseLostWindows();
    // Files dropped on a window, offered where the pointer let go.
    void DeliverDrop(std::uint32_t windowID);
    // Stacks the shown windows on the screen in the framework's order (the
    // order clicks are hit-tested in) when it or the shown set changed.
    void Restack();

    std::map<const Tuvex::OSWindow*, std::unique_ptr<Shown>> mWindows;
    float mScale;
    std::size_t mUploadedPixels = 0;
    std::vector<std::string> mDropped;  // the files of the drop under way
    std::vector<SDL_Window*> mStacked;  // bottom first, as last given to the window system
    bool mRestack = false;  // a window was shown: the window system put it on top
};

}  // namespace TuvexSDL
