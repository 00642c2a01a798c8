#include "StartupEditor/PlatformMessages.h"

#include "Dravo/ScoreAssets.h"
#include "Tuvex/MessageBox.h"

namespace Startup {

void InstallPlatformMessages() {
    Dravo::SoundScoreUtils::SetScoreMessageBox(
        [](const qelcore::utility::PlatformString& message, const qelcore::utility::PlatformString& title) {
            Tuvex::MessageBoxW(message, title, Tuvex::MBFlag::kOK, Tuvex::MBIcon::kCaution, Tuvex::MBResult::kOK);
        });
}

}  // namespace Startup
