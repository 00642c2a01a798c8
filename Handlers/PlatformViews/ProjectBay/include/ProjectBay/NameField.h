#pragma once
// A one-line field where the user types a name: Enter hands it on, Escape
// gives up.
#include <functional>

#include "Tuvex/EditControl.h"

namespace ProjectBay {

class NameField : public Tuvex::EditControl {
public:
    void SetOnEnter(std::function<void(const Tuvex::PlatformString&)> entered) { mOnEnter = std::move(entered); }
    void SetOnEscape(std::function<void()> escaped) { mOnEscape = std::move(escaped); }

protected:
    bool KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool repeat) override;

private:
    std::function<void(const Tuvex::PlatformString&)> mOnEnter;
    std::function<void()> mOnEscape;
};

}  // namespace ProjectBay
