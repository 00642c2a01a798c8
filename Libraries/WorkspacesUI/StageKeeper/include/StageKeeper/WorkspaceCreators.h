#pragma once
// The workspaces the manager can open, each made by its plug-in library's
// creator. A library is loaded by name (beside the executable) on the first
// switch to its workspace and stays loaded; the manager calls its one
// extern "C" export, which forwards to the creator.
#include <functional>
#include <memory>
#include <string>

#include "Workspace/Workspace.h"
#include "qelcore/utility/PlatformString.h"

namespace Tuvex {
class Commander;
}

namespace WM {

// The shape of every workspace library's export: fills out with a new
// workspace whose window does not exist yet.
using WorkspaceCreatorExport = void (*)(Tuvex::Commander* commander, std::shared_ptr<WSP::Workspace>* out);

struct WorkspaceRow {
    qelcore::utility::PlatformString workspaceID;
    std::string windowName;
    bool clipChildren;
    bool clipSiblings;
    qelcore::utility::PlatformString library;  // as given to LoadLibraryExW
    std::string exportName;
};

// The row of an id; null for an id without a creator.
const WorkspaceRow* FindWorkspaceRow(const qelcore::utility::PlatformString& workspaceID);

// Makes the workspace of a row. A library or export that cannot be found, or
// a creator that throws or makes nothing, is traced and reported as a broken
// contract and gives an empty pointer; the next call tries again.
std::shared_ptr<WSP::Workspace> CreateWorkspace(const WorkspaceRow& row, Tuvex::Commander* commander);

namespace Testing {
using Creator = std::function<std::shared_ptr<WSP::Workspace>(Tuvex::Commander*)>;
// Makes an id's workspace with a test creator in place of its library.
void SetWorkspaceCreator(const qelcore::utility::PlatformString& workspaceID, Creator creator);
void ResetWorkspaceCreators();
}  // namespace Testing

}  // namespace WM
