#include "Dravo/Testing/EditCommandHandler.h"

#include "Dravo/Dravo.h"

namespace Dravo::Testing {

namespace {
constexpr Tuvex::CommandID kUndo = Tuvex::MakeCommandID("undo");
constexpr Tuvex::CommandID kRedo = Tuvex::MakeCommandID("redo");
constexpr Tuvex::CommandID kSave = Tuvex::MakeCommandID("save");

int& SaveCount() {
    static int count = 0;
    return count;
}
}  // namespace

bool Save(const BE::Ref<BE::IProject>& project, bool ok) {
    ++SaveCount();
    if (!project || !ok) return false;
    project->MarkSaved();
    return true;
}

int GetSaveCount() { return SaveCount(); }
void ResetSaveCount() { SaveCount() = 0; }

bool EditCommandHandler::ObeyCommand(const Tuvex::Command& command) {
    const auto id = command.GetID();
    if (id != kUndo && id != kRedo && id != kSave) return Tuvex::Commander::ObeyCommand(command);
    auto project = GetProject();
    if (!project) return false;
    if (id == kUndo)
        Undo();
    else if (id == kRedo)
        Redo();
    else
        Save(project, mSaveSucceeds);
    return true;
}

bool EditCommandHandler::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                           qelcore::utility::PlatformString& menuText) {
    if (commandID != kUndo && commandID != kRedo && commandID != kSave)
        return Tuvex::Commander::FindCommandStatus(commandID, enabled, checked, mark, menuText);
    auto project = GetProject();
    BE::Ref<BE::IExecutor> executor{project};
    enabled = executor && (commandID == kUndo   ? executor->CanUndo()
                           : commandID == kRedo ? executor->CanRedo()
                                                : project->IsChanged());
    checked = false;
    return true;
}

}  // namespace Dravo::Testing
