#pragma once
// A one-line field where the user types a name: Enter hands it on, Escape
// gives up. A proposed name stands as if selected: the first character typed
// (or Backspace, Delete) replaces it, and Enter takes it as it is.
#include <functional>

#include "Tuvex/EditControl.h"

namespace ProjectBay {

class NameField : public Tuvex::EditControl {
public:
    void SetOnEnter(std::function<void(const Tuvex::PlatformString&)> entered) { mOnEnter = std::move(entered); }
    void SetOnEscape(std::function<void()> escaped) { mOnEscape = std::move(escaped); }
    void Propose(const Tuvex::PlatformString& name);

protected:
    bool KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool repeat) override;
    bool CharSelf(char16_t character) override;

private:
    std::function<void(const Tuvex::PlatformString&)> mOnEnter;
    std::function<void()> mOnEscape;
    bool mProposed = false;
};

}  // namespace ProjectBay
