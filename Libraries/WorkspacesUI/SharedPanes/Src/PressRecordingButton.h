#pragma once
// A theme button that runs a callback as its own command sets out up the
// command chain, once per press. What only the press means (a usage record)
// belongs here, not in a view that lets the command go on: the workspace
// offers a command to every view, so such a view may see it twice.
#include <functional>
#include <utility>

#include "Tuvex/Command.h"
#include "Tuvex/ThemeButton.h"

namespace WCV {

class PressRecordingButton : public Tuvex::ThemeButton {
public:
    using Tuvex::ThemeButton::ThemeButton;

    void OnPress(std::function<void()> onPress) { mOnPress = std::move(onPress); }

    // The button is the first commander its own command reaches.
    bool ObeyCommand(const Tuvex::Command& command) override {
        if (command.GetID() == GetCommandID() && mOnPress) mOnPress();
        return Tuvex::ThemeButton::ObeyCommand(command);
    }

private:
    std::function<void()> mOnPress;
};

}  // namespace WCV
