/*
 * Handles the undo, redo and save commands for a test and passes other commands on to
 * Tuvex::Commander. ObeyCommand acts on the project from GetProject, and FindCommandStatus asks
 * the same project whether a command applies. A save here marks the project saved and counts the
 * attempt.
 */
#include "Dravo/Testing/EditCommandHandler.h"

#include "Dravo/Dravo.h"
#include "Tuvex/StandardCommandIDs.h"

namespace Dravo::Testing {

namespace {
using Tuvex::kCmdRedo;
using Tuvex::kCmdSave;
using Tuvex::kCmdUndo;

int& SaveCount() {
    static int count = 0;
    return count;
}
}  // namespace

bool Save(const BE::Ref<BE::IProject>& project, bool ok) {
    // Counted before the checks, so failed saves count too.
    ++SaveCount();
    if (!project || !ok) return false;
    project->MarkSaved();
    return true;
}

int GetSaveCount() { return SaveCount(); }
void ResetSaveCount() { SaveCount() = 0; }

bool EditCommandHandler::ObeyCommand(const Tuvex::Command& command) {
    const auto id = command.GetID();
    if (id != kCmdUndo && id != kCmdRedo && id != kCmdSave) return Tuvex::Commander::ObeyCommand(command);
    auto project = GetProject();
    if (!project) return false;
    if (id == kCmdUndo)
        Undo();
    else if (id == kCmdRedo)
        Redo();
    else
        Save(project, mSaveSucceeds);
    // True means the command was taken, even if the save failed.
    return true;
}

bool EditCommandHandler::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                           qelcore::utility::PlatformString& menuText) {
    if (commandID != kCmdUndo && commandID != kCmdRedo && commandID != kCmdSave)
        return Tuvex::Commander::FindCommandStatus(commandID, enabled, checked, mark, menuText);
    auto project = GetProject();
    BE::Ref<BE::IExecutor> executor{project};
    // Without a project the executor is empty and the item is disabled; the short circuit also
    // keeps a null project from being used.
    enabled = executor && (commandID == kCmdUndo   ? executor->CanUndo()
                           : commandID == kCmdRedo ? executor->CanRedo()
                                                : project->IsChanged());
    checked = false;
    return true;
}

}  // namespace Dravo::Testing
