#pragma once
// Broadcast on the sharing station when the project's settings change.
#include "BE/IProject.h"
#include "qelcore/messaging/Message.h"

namespace BE {

class ProjectSettingsChangedMessage : public qelcore::messaging::MessageImpl<ProjectSettingsChangedMessage> {
public:
    explicit ProjectSettingsChangedMessage(Ref<IProjectSettings> settings) : mSettings(std::move(settings)) {}
    const Ref<IProjectSettings>& GetSettings() const { return mSettings; }

private:
    Ref<IProjectSettings> mSettings;
};

}  // namespace BE
