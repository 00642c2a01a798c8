#pragma once
// The process-wide owner of the panel layout. It decides which layout file to
// read (the open project's, the user's, or the factory default for single- or
// dual-monitor use), rejects an incomplete layout and falls back to the
// default, writes the layout back to the project's and the user's files, and
// answers the workspaces' questions about it.
//
// Files (every name ends with "18"):
//   default   <"layouts">Editing.layout18 / DualMonitorEditing.layout18
//   user      <"user.layouts">Editing.layout18
//   project   <project folder>Layouts/<project name>_Editing.layout18
//
// The preference "WSP.LayoutManager.IsLayoutValid" guards the next start: it
// is cleared before every load and save and set again only after a valid read
// or a write, so a start after an interrupted load or save, or after an
// invalid layout, goes straight to the default file.
#include <cstdint>
#include <memory>
#include <vector>

#include "BE/IProject.h"
#include "Workspace/AreaInfo.h"
#include "Workspace/FloatingContainerInfo.h"
#include "Workspace/LayoutTypes.h"
#include "qelcore/classref/CountedSingleton.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/PlatformString.h"

namespace WSP {

class LayoutManager : public qelcore::classref::Unknown {
public:
    using PlatformString = qelcore::utility::PlatformString;

    static const qelcore::classref::InterfaceID& GetIID();

    // The one manager, built on first use.
    static qelcore::classref::InterfaceRef<LayoutManager> Instance();
    // Drops the cached reference; the manager goes with the last reference
    // and the next Instance builds a fresh, empty one.
    static void DeleteInstance();

    // Chooses and reads a layout file. The manager's lists are not emptied
    // first (the caller unloads before it reloads).
    void LoadAreaLayout(LayoutType layoutType, BE::Ref<BE::IProject> project, bool forceDefault);
    // Writes the project's file (when a project with a path is given) and the
    // user's file. False when one was not saved (a failed write is reported;
    // the previous file stays).
    bool SaveAreaLayout(BE::Ref<BE::IProject> project);
    // Deletes the project's layout file; creates no folder.
    void DeleteLayout(const PlatformString& projectPath);
    void UnloadAreaLayout();

    // The first area whose workspace id equals the id exactly, or empty.
    qelcore::classref::InterfaceRef<AreaInfo> GetLayoutData(const PlatformString& workspaceID) const;
    PlatformString GetDefaultWorkspaceID() const;
    void UpdateDefaultWorkspaceID(const PlatformString& workspaceID);
    LayoutType GetLayoutType() const;

    qelcore::classref::InterfaceRef<FloatingContainerInfo> GetFloatingContainerInfo(
        const PlatformString& workspaceID, const PlatformString& viewType) const;
    // Merge a caller's floating record into the manager's own: an existing
    // record for the pair takes its size only; a new one is made with Init
    // (size, position 0, 0) or, for the timeline, InitTimeline (whole
    // rectangle). An empty reference throws NullInterfaceException.
    void UpdateFloatingContainerInfo(const qelcore::classref::InterfaceRef<FloatingContainerInfo>& info);
    void UpdatTimelineContainerInfo(const qelcore::classref::InterfaceRef<FloatingContainerInfo>& info);

    // The file paths, with their folders created when missing; empty when a
    // folder cannot be made (or, for the project, the project has no file).
    static PlatformString GetDefaultLayoutPath(LayoutType layoutType);
    static PlatformString GetUserLayoutPath();
    static PlatformString GetProjectLayoutPath(const BE::Ref<BE::IProject>& project);

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;
    qelcore::classref::Unknown* GetUnknown() override { return this; }
    virtual qelcore::classref::InterfaceRef<> GetUnknownRef() { return qelcore::classref::InterfaceRef<>(this); }

protected:
    ~LayoutManager() override;

private:
    LayoutManager();
    // Builds the one manager in place and destroys it with its last release.
    friend class qelcore::classref::CountedSingleton<LayoutManager>;

    struct PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace WSP
