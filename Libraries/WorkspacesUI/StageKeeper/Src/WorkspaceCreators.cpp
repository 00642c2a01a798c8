/*
 * Turns a workspace ID into a live workspace by way of a fixed table that names a library and an
 * exported creator for each one. A caller looks up the row with FindWorkspaceRow and passes it to
 * CreateWorkspace, which loads the library and calls the export, or calls a creator registered
 * through Testing instead. Failures, exceptions included, end as a null pointer and a report.
 */
#include "StageKeeper/WorkspaceCreators.h"

#include <iostream>
#include <map>
#include <mutex>
#include <vector>

#include "Win/Modules.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"

namespace WM {

namespace {

const std::vector<WorkspaceRow>& Rows() {
    static const std::vector<WorkspaceRow> rows = {
        {WSP::kBriskRoomID, "BriskRoom", false, true, u"BriskRoom.dll", "BRISKROOM_GetBriskRoomPtr"},
        {WSP::kMasterRoomID, "MasterRoom", true, true, u"MasterRoom.dll", "MASTERROOM_GetMasterRoomPtr"},
        {WSP::kCraftRoomID, "CraftRoom", true, true, u"CraftRoom.dll", "CraftRoom_GetCraftRoomPtr"},
        {WSP::kTilecastRoomID, "TilecastRoom", true, true, u"TilecastRoom.dll", "TilecastRoom_GetTilecastRoomPtr"},
        {WSP::kSnapfindRoomID, "SnapfindRoom", true, true, u"SnapfindRoom.dll", "SnapfindRoom_GetSnapfindRoomPtr"},
        {WSP::kStarterRoomID, "StarterRoom", false, true, u"StarterRoom.dll", "STARTERROOM_GetStarterRoomPtr"},
    };
    return rows;
}

std::map<qelcore::utility::PlatformString, Testing::Creator>& TestCreators() {
    static std::map<qelcore::utility::PlatformString, Testing::Creator> creators;
    return creators;
}

void ReportFailure(const WorkspaceRow& row, const std::string& why) {
    std::cerr << "StageKeeper: no workspace \"" << row.windowName << "\": " << why << '\n';
    qelcore::debug::ReportInputContractViolation("workspace creator available", __FILE__, __func__);
}

// The creator of a row's library, loading the library on first use.
WorkspaceCreatorExport FindExport(const WorkspaceRow& row, std::string& why) {
    // Each call takes a reference on the library that is not released here, so the code behind a
    // created workspace stays loaded.
    HMODULE library = ::LoadLibraryExW(row.library.c_str(), nullptr, 0);
    if (!library) {
        why = Win::GetLastLoadError();
        return nullptr;
    }
    auto symbol = ::GetProcAddress(library, row.exportName.c_str());
    if (!symbol) why = "the library has no " + row.exportName;
    // The cast cannot check anything: the export must really have the WorkspaceCreatorExport
    // signature.
    return reinterpret_cast<WorkspaceCreatorExport>(symbol);
}

}  // namespace

const WorkspaceRow* FindWorkspaceRow(const qelcore::utility::PlatformString& workspaceID) {
    for (const auto& row : Rows())
        if (row.workspaceID == workspaceID) return &row;
    // A found row points into the static table and stays valid; an ID without a row gives null,
    // which callers must check before CreateWorkspace.
    return nullptr;
}

std::shared_ptr<WSP::Workspace> CreateWorkspace(const WorkspaceRow& row, Tuvex::Commander* commander) {
    std::shared_ptr<WSP::Workspace> workspace;
    // Stands when a creator runs but leaves the pointer empty; FindExport replaces it when the
    // library or its export is not found.
    std::string why = "the creator made nothing";
    try {
        // A registered test creator wins, and the row's library is then not loaded at all.
        if (auto test = TestCreators().find(row.workspaceID); test != TestCreators().end()) {
            workspace = test->second(commander);
        } else if (auto creator = FindExport(row, why)) {
            creator(commander, &workspace);
        }
    } catch (const std::exception& e) {
        // The creator may have filled the pointer before it threw, so it is emptied to keep a
        // half-made workspace from being returned.
        workspace.reset();
        why = std::string("the creator failed: ") + e.what();
    } catch (...) {
        workspace.reset();
        why = "the creator failed";
    }
    if (!workspace) ReportFailure(row, why);
    return workspace;
}

namespace Testing {
void SetWorkspaceCreator(const qelcore::utility::PlatformString& workspaceID, Creator creator) {
    TestCreators()[workspaceID] = std::move(creator);
}
void ResetWorkspaceCreators() { TestCreators().clear(); }
}  // namespace Testing

}  // namespace WM
