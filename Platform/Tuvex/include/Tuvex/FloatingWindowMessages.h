#pragma once
// Notices on kStation_FloatingWindow, and the automation's request that the
// workspace manager take the command target.
#include "Tuvex/FloatingWindow.h"
#include "qelcore/messaging/Message.h"

namespace Tuvex {

// Broadcast when a floating window comes on the screen, naming what it hosts
// (null for none), so that a view can place its own window as it appears.
class FloatingWindowIsShowingMessage : public qelcore::messaging::MessageImpl<FloatingWindowIsShowingMessage> {
public:
    explicit FloatingWindowIsShowingMessage(const ViewBase* content = nullptr) : mContent(content) {}
    const ViewBase* GetContent() const { return mContent; }

private:
    const ViewBase* mContent;
};
// Broadcast when the user hides a floating window.
class FloatingWindowIsHidingMessage : public qelcore::messaging::MessageImpl<FloatingWindowIsHidingMessage> {};
// Broadcast when the user closes a floating window (its close box).
class FloatingWindowIsClosingMessage : public qelcore::messaging::MessageImpl<FloatingWindowIsClosingMessage> {};
// Sent by the automation on "wsp.workspace": the manager becomes the command target.
class AutomationSetTargetStageKeeper : public qelcore::messaging::MessageImpl<AutomationSetTargetStageKeeper> {};

}  // namespace Tuvex
