#pragma once
// Dialogs of the handler-support library. Each records that it was shown;
// the time-stretch and Gradient Wipe dialogs are windows the user answers on
// a window system (headless they answer what a test set), the plug-in error
// is a message box.
#include <cstdint>
#include <vector>

#include "BE/ISelection.h"
#include "Dravo/ClipSpeed.h"
#include "qelcore/utility/PlatformString.h"

namespace Tesk {

// The time-stretch dialog: on a window system the user's choice (speed,
// reverse, ripple) or cancel; headless the test's.
class ClipSpeedDialog final : public Dravo::IClipSpeedDialog {
public:
    bool Run(Dravo::ClipSpeedChoice& choice) override;
};

// The Gradient Wipe's settings, asked when one is dropped on an edit: the
// image that leads it, chosen among the project's stills (paths, oldest
// first); on a window system the user's choice or cancel, headless the
// test's. True with the image (empty: none chosen) when the wipe is to go on.
class GradientWipeDialog {
public:
    static bool Run(const std::vector<qelcore::utility::PlatformString>& stills,
                    qelcore::utility::PlatformString& image);
};

class PluginErrorDialog {
public:
    // Tells the user that a plug-in failed with the status.
    static void DisplayDialog(std::int32_t status, const qelcore::utility::PlatformString& pluginName);
};

namespace Trimwise {
// The automatic-trim options dialog under the commander.
void DoTrimwiseOptionsDialog(void* commander);
}

// Offers to fit a dropped score to the video: the score's settings pop-up
// (its intensity, Fit Entire Video) opens beside the pointer for the one
// score of the selection. False when the selection holds no single score.
bool DoConformDialogForScore(const BE::Ref<BE::ITrackItemSelection>& selection);

namespace Testing {
struct DialogAnswers {
    bool clipSpeedConfirmed = true;
    Dravo::ClipSpeedChoice clipSpeed;
    bool gradientWipeConfirmed = true;
    // The index of the still the test chooses; past the list, none.
    std::size_t gradientWipeStill = 0;
};
DialogAnswers& GetDialogAnswers();
void ResetDialogs();
}  // namespace Testing

}  // namespace Tesk
