// Where the layout files live.
#include "Kasp/Directory.h"
#include "Kasp/DirectoryRegistry.h"
#include "Kasp/File.h"
#include "Kasp/PathUtils.h"
#include "Workspace/LayoutManager.h"

namespace WSP {

namespace {

using qelcore::utility::PlatformString;

// Ends the name of each layout file built here, so the user's single-monitor file is
// "Editing.layout18". With another suffix, files already on disk are no longer found.
const PlatformString kFileNameSuffix = u"18";
const PlatformString kEditingLayoutName = u"Editing.layout";
const PlatformString kDualMonitorLayoutName = u"DualMonitorEditing.layout";
const PlatformString kProjectLayoutsFolder = u"Layouts";
const PlatformString kProjectLayoutName = u"_Editing.layout";

// The folder, created when missing; empty when it is not a folder then.
PlatformString EnsureFolder(const PlatformString& folder) {
    if (folder.empty()) return {};
    // The result of the creation is not looked at; the second IsDirectory check decides, so a
    // failed creation gives an empty path.
    if (!Kasp::PathUtils::IsDirectory(folder)) Kasp::Directory::CreateOnDisk(folder);
    return Kasp::PathUtils::IsDirectory(folder) ? folder : PlatformString();
}

PlatformString RegisteredFolderFile(const char* key, const PlatformString& name) {
    const PlatformString folder = EnsureFolder(Kasp::DirectoryRegistry::FindDirectory(key));
    // Joined without a separator, unlike ProjectLayoutFile, so the registered folder has to end in
    // one.
    return folder.empty() ? PlatformString() : folder + name + kFileNameSuffix;
}

PlatformString ProjectLayoutsFolder(const PlatformString& projectPath) {
    return Kasp::PathUtils::GetFullDirectoryPart(projectPath) + kProjectLayoutsFolder;
}

PlatformString ProjectLayoutFile(const PlatformString& layoutsFolder, const PlatformString& projectPath) {
    return layoutsFolder + Kasp::PathUtils::kPathSeparator + Kasp::PathUtils::GetFilePart(projectPath) +
           kProjectLayoutName + kFileNameSuffix;
}

}  // namespace

PlatformString LayoutManager::GetDefaultLayoutPath(LayoutType layoutType) {
    // Every type other than single monitor gets the dual-monitor file.
    return RegisteredFolderFile("layouts", layoutType == kLayoutType_SingleMonitor ? kEditingLayoutName
                                                                                    : kDualMonitorLayoutName);
}

PlatformString LayoutManager::GetUserLayoutPath() { return RegisteredFolderFile("user.layouts", kEditingLayoutName); }

// Empty without a project or when the project is not on disk yet: a load then turns to the user's
// layout, and a save skips the project's file. Asking for the path also creates the project's
// layout folder, even when only loading.
PlatformString LayoutManager::GetProjectLayoutPath(const BE::Ref<BE::IProject>& project) {
    if (!project) return {};
    const PlatformString projectPath = project->GetProjectPath();
    if (projectPath.empty() || !Kasp::PathUtils::ExistsOnDisk(projectPath)) return {};
    const PlatformString folder = EnsureFolder(ProjectLayoutsFolder(projectPath));
    return folder.empty() ? PlatformString() : ProjectLayoutFile(folder, projectPath);
}

// Checks the folder with IsDirectory rather than EnsureFolder, so that deleting never creates one.
// The project must still be on disk: once it is gone, this returns early and the layout file
// stays.
void LayoutManager::DeleteLayout(const PlatformString& projectPath) {
    if (projectPath.empty() || !Kasp::PathUtils::ExistsOnDisk(projectPath)) return;
    const PlatformString folder = ProjectLayoutsFolder(projectPath);
    if (!Kasp::PathUtils::IsDirectory(folder)) return;
    const PlatformString file = ProjectLayoutFile(folder, projectPath);
    if (Kasp::PathUtils::ExistsOnDisk(file)) Kasp::File::Delete(file);
}

}  // namespace WSP
