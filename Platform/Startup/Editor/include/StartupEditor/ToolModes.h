#pragma once
// The platform's side of a tool workflow's start: a tool mode asked for on
// the workflow station (Dravo::SetupWorkflowModeMessage) loads the tool's
// handler module, which registers the tool's view, and opens that view. A
// request of a tool's view (a guided step told to it before the tool opened)
// loads the module too, so the workspace manager finds its class.
// Tools without a module here are ignored. Listens while it lives.
#include "qelcore/messaging/Message.h"

namespace Startup {

class ToolModes : public qelcore::messaging::Listener {
public:
    ToolModes();
    ~ToolModes() override;
    ToolModes(const ToolModes&) = delete;
    ToolModes& operator=(const ToolModes&) = delete;

    void ListenToMessage(const qelcore::messaging::Message& message) override;
};

}  // namespace Startup
