#pragma once
// The window system the explorer's editor runs on: off the screen like the
// headless one, but with a user at it. Pop-up menus, message boxes and
// dialogs are windows that user answers, as on a desktop (their test
// scripts are not used): while one is up, each round of its loop the user
// does the next of the acts queued for it, else notes what the window
// offers and dismisses it (Escape, then the window's close request). A
// microphone stands at the machine: a tone, as much as each read asks for.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Tuvex/Keys.h"
#include "Tuvex/WindowBackend.h"

namespace GEW::Explorer {

// What the user does in a window that must be answered: a control clicked
// by its name ("OK", a menu row's text), text typed into the focused field,
// or a key.
struct ModalAct {
    enum class Kind { kClick, kType, kKey } kind = Kind::kClick;
    std::string text;  // the control's name, or what is typed
    int key = 0;
    Tuvex::KeyModifiers mods = Tuvex::kKeyModNone;

    static ModalAct Click(std::string name) { return {Kind::kClick, std::move(name)}; }
    static ModalAct Type(std::string text) { return {Kind::kType, std::move(text)}; }
    static ModalAct Press(int key, Tuvex::KeyModifiers mods = Tuvex::kKeyModNone) { return {Kind::kKey, {}, key, mods}; }
};

// A window that came up and was dismissed: its role and the names of the
// controls it offered (shown, enabled, reachable).
struct ModalSeen {
    std::string role;
    std::vector<std::string> controls;
};

class Desk final : public Tuvex::WindowBackend {
public:
    Desk() = default;

    void WindowCreated(Tuvex::OSWindow&) override {}
    void WindowDestroyed(Tuvex::OSWindow&) override {}
    void WindowPainted(Tuvex::OSWindow&, const Tuvex::PixelBuffer&, const Tuvex::Rect&) override {}
    std::size_t DispatchEvents() override;
    // Never waits: the user acts at once, and time is the test's fake clock.
    void WaitForEvents(std::int64_t) override {}
    bool RunsModalWindows() const override { return true; }
    std::unique_ptr<Tuvex::SoundInput> OpenSoundInput(int sampleRate, int channels) override;
    std::vector<std::string> ListSoundInputs() override { return {"Explorer Microphone"}; }

    // The acts for the next windows that must be answered, in order.
    void Queue(std::vector<ModalAct> acts);
    void ClearQueue();
    bool HasQueued() const { return !mActs.empty(); }
    // What the user does in a window no act was queued for, from what it
    // offers (the names of its controls): the follower reads the step's
    // text for the entry it names. None: the window is noted and dismissed.
    using Guide = std::function<std::optional<ModalAct>(const std::vector<std::string>& controls)>;
    void SetGuide(Guide guide) { mGuide = std::move(guide); }
    // The windows dismissed since the last Take, and a window the user could
    // not get rid of (its role; empty when none).
    std::vector<ModalSeen> TakeSeen();
    const std::string& Stuck() const { return mStuck; }

    // The desk installed as the window system for the object's life.
    class Installed {
    public:
        Installed();
        ~Installed();
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
        Desk& Get() { return *mDesk; }

    private:
        Desk* mDesk = nullptr;
    };

private:
    std::vector<ModalAct> mActs;
    Guide mGuide;
    std::vector<ModalSeen> mSeen;
    // Rounds the same window has been up without an act doing anything.
    const void* mWindow = nullptr;
    int mRounds = 0;
    bool mGuided = false;
    std::string mStuck;
};

}  // namespace GEW::Explorer
