#include "StartupEditor/PlatformMessages.h"

#include "Dravo/BarMessages.h"
#include "Dravo/ScoreAssets.h"
#include "Dravo/Stations.h"
#include "Dravo/ToolMessages.h"
#include "Tuvex/MessageBox.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/messaging/Messaging.h"

namespace Startup {

void InstallPlatformMessages() {
    Dravo::SoundScoreUtils::SetScoreMessageBox(
        [](const qelcore::utility::PlatformString& message, const qelcore::utility::PlatformString& title) {
            Tuvex::MessageBoxW(message, title, Tuvex::MBFlag::kOK, Tuvex::MBIcon::kCaution, Tuvex::MBResult::kOK);
        });
}

SeparateApplications::SeparateApplications() {
    qelcore::messaging::AddListener(Dravo::kStation_ScriptManager, this);
}

SeparateApplications::~SeparateApplications() { LeaveAllStations(); }

namespace {

void SayNotHere(const char* text) {
    Tuvex::MessageBoxW(qelcore::config::Localize(text),
                       qelcore::config::Localize("$$$/Startup/SeparateApplications/Title=Not available here"),
                       Tuvex::MBFlag::kOK, Tuvex::MBIcon::kNote, Tuvex::MBResult::kOK);
}

}  // namespace

void SayPreferencesNotHere() {
    SayNotHere("$$$/Startup/SeparateApplications/Preferences=The preferences are not part of this editor here: "
               "its settings come from the command line and the environment (see the README).");
}

void SeparateApplications::ListenToMessage(const qelcore::messaging::Message& message) {
    const char* text = nullptr;
    if (message.Is<Dravo::LaunchTosk>())
        text = "$$$/Startup/SeparateApplications/Sortavel=Sortavel, the media organiser, is an application of its own "
               "and is not part of this editor here: bring your media in with Add Media.";
    else if (message.Is<Dravo::LaunchVoskWelcomeScreen>())
        text = "$$$/Startup/SeparateApplications/HomeScreen=The Home Screen is an application of its own and is not "
               "part of this editor here.";
    if (text) SayNotHere(text);
}

}  // namespace Startup
