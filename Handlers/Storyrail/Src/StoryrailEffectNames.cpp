// The effect names of the quick and expert workspaces' effect layout.
#include <algorithm>

#include "BE/Serialization/XMLFile.h"
#include "Kasp/DirectoryRegistry.h"
#include "Kasp/PathUtils.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/WorkspaceEffectNames.h"
#include "Tesk/WorkspaceEffectListInfo.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/debug/Trace.h"

namespace StoryrailBay {

namespace {

using qelcore::utility::PlatformString;

// Keeps the order of first appearance, which a set would lose.
void AppendOnce(std::vector<PlatformString>& names, const PlatformString& name) {
    // A duplicated record must not list its names twice.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// Adds each category's own name first, then its entries whose flag is not set, then its further
// names. A null alsoAll fills only the one list.
void AppendCategories(const Tesk::IWorkspaceEffectListInfo& record, std::vector<PlatformString>& names,
                      std::vector<PlatformString>* alsoAll) {
    auto add = [&](const PlatformString& name) {
        AppendOnce(names, name);
        if (alsoAll) AppendOnce(*alsoAll, name);
    };
    for (const auto& category : record.GetCategories()) {
        add(category.name);
        for (const auto& entry : category.entries)
            if (!entry.flag) add(entry.name);
        for (const auto& name : category.furtherNames) add(name);
    }
}

// The caller must already have run the read on this reader and pass its status. A negative status
// or a missing root gives three empty lists.
WorkspaceEffectNames Read(BE::IXMLFileReader& reader, BE::Status status) {
    WorkspaceEffectNames names;
    if (status < 0) return names;
    const auto root = reader.GetRootDataReader();
    if (!root) return names;
    std::vector<BE::ISerializeableRef> records;
    // A list that reads only partly still hands over its complete elements.
    root->ReadList("WorkspaceEffectTree", [&](const BE::ISerializeableRef& element) { records.push_back(element); });
    for (const auto& element : records) {
        // The ref stays empty when the element is not of this interface, so one foreign record
        // costs only itself.
        const BE::Ref<Tesk::IWorkspaceEffectListInfo> record{element};
        if (!record) {
            QEL_TRACE("Storyrail: a record of the effect layout is no workspace effect list; skipped");
            continue;
        }
        // Records of other workspaces are ignored.
        if (record->GetWorkspaceID() == WSP::kBriskRoomID)
            AppendCategories(*record, names.quick, &names.all);
        else if (record->GetWorkspaceID() == WSP::kMasterRoomID)
            AppendCategories(*record, names.expert, nullptr);
    }
    // Done after all records are read, so the quick names lead the combined list whichever record
    // comes first. Quick A, B and expert B, C give A, B, C.
    for (const auto& name : names.expert)
        if (std::find(names.quick.begin(), names.quick.end(), name) == names.quick.end()) AppendOnce(names.all, name);
    return names;
}

// Registers the record class before the reader is made, hence before either loader reads anything.
BE::Ref<BE::IXMLFileReader> CreateReader() {
    Tesk::WorkspaceEffectListInfo::Register();
    return qelcore::classref::CreateClassInstanceRef<BE::IXMLFileReader>(BE::kXMLFileReaderClassID);
}

}  // namespace

// A folder "/x" gives "/x/Adjust/Adjust.layout". An unknown folder gives an empty path, which the
// file loader answers with empty lists.
PlatformString GetEffectLayoutPath() {
    const PlatformString folder = Kasp::DirectoryRegistry::FindDirectory("plugins.nonlocalized");
    if (folder.empty()) return {};
    return Kasp::PathUtils::AddTrailingSlash(Kasp::PathUtils::AddTrailingSlash(folder) + u"Adjust") + u"Adjust.layout";
}

// A path that is empty or not on disk gives empty lists without creating a reader.
WorkspaceEffectNames LoadWorkspaceEffectNamesFromFile(const PlatformString& path) {
    if (path.empty() || !Kasp::PathUtils::ExistsOnDisk(path)) return {};
    const auto reader = CreateReader();
    if (!reader) return {};
    return Read(*reader, reader->ReadFromFile(path));
}

WorkspaceEffectNames LoadWorkspaceEffectNamesFromText(std::string_view text) {
    const auto reader = CreateReader();
    if (!reader) return {};
    return Read(*reader, reader->ReadFromString(text));
}

// Replaces all three lists together, so a layout that cannot be read leaves them empty rather than
// stale.
void StoryrailCommonInfo::LoadWorkspaceEffectNames() {
    auto names = LoadWorkspaceEffectNamesFromFile(GetEffectLayoutPath());
    mQuickEffectNames = std::move(names.quick);
    mExpertEffectNames = std::move(names.expert);
    mAllEffectNames = std::move(names.all);
}

}  // namespace StoryrailBay
