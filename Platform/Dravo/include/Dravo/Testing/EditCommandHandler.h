#pragma once
// Test support: a commander that answers the edit commands the editor's
// main window answers ('undo', 'redo', 'save') for the active project, so
// that views posting them through the command chain can be tested without
// the application. Tests only; no system code includes it.
#include "BE/IProject.h"
#include "Tuvex/Commander.h"

namespace Dravo::Testing {

// Saves the project as the stand-in does: with ok it marks the project
// saved (clean) and answers true; otherwise it leaves it changed and
// answers false. Counts every call. Nothing is written to disk.
bool Save(const BE::Ref<BE::IProject>& project, bool ok);
int GetSaveCount();
void ResetSaveCount();

class EditCommandHandler : public Tuvex::Commander {
public:
    explicit EditCommandHandler(Tuvex::Commander* superCommander = nullptr) : Tuvex::Commander(superCommander) {}

    // The outcome the next saves report (true at first).
    void SetSaveSucceeds(bool ok) { mSaveSucceeds = ok; }

    // 'undo' and 'redo' on the active project's history; 'save' through
    // Save. Each is obeyed (true) when there is an active project, whether
    // or not anything could be done; any other command passes on.
    bool ObeyCommand(const Tuvex::Command& command) override;
    // Enabled: 'undo' ('redo') while the history has a step to take back
    // (forward), 'save' while the project is changed.
    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           qelcore::utility::PlatformString& menuText) override;

private:
    bool mSaveSucceeds = true;
};

}  // namespace Dravo::Testing
