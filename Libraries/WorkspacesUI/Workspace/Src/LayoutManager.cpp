#include "Workspace/LayoutManager.h"

#include <cstdio>
#include <exception>
#include <new>

#include "BE/Serialization/XMLFile.h"
#include "Kasp/PathUtils.h"
#include "LayoutValidityFlag.h"
#include "Tuvex/MessageBox.h"
#include "Workspace/LayoutDocument.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/classref/CountedSingleton.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/utility/UTF.h"

namespace WSP {

using qelcore::classref::InterfaceRef;
using qelcore::utility::PlatformString;

namespace {

constexpr const char* kCorruptLayoutMessage =
    "$$$/Workspace/LayoutManager/CorruptLayoutMessage=It seems that your layout file was corrupted. Restoring the "
    "layout to the default one.";
constexpr const char* kCorruptLayoutTitle = "$$$/Workspace/LayoutManager/CorruptLayoutMessageTitle=Corrupt Layout File";
const auto kDoNotShowQuickLaunchScreenKey =
    qelcore::utility::ImmutableString::CreateStatic("FE.Prefs.DoNotShowQuickLaunchScreen");

bool ExistsOnDisk(const PlatformString& path) { return !path.empty() && Kasp::PathUtils::ExistsOnDisk(path); }

// No XML reader to open a layout with: unlike a failure of one file, it
// reaches the caller of the load.
struct MissingReader : qelcore::classref::NullInterfaceException {};

// The serializer's reader or writer. A class nobody registered is as missing
// as one that does not answer the interface: both are NullInterfaceException
// (Missing, for the reader) to the caller.
template <class Interface, class Missing>
InterfaceRef<Interface> CreateSerializer(const qelcore::classref::ClassID& classID) {
    InterfaceRef<Interface> made;
    try {
        made = qelcore::classref::CreateClassInstanceRef<Interface>(classID);
    } catch (const qelcore::classref::InterfaceNotFoundException&) {
    }
    if (!made) throw Missing();
    return made;
}

// An opened reader's root, or null when the file cannot be read as a document.
std::shared_ptr<BE::DataReader> OpenLayoutFile(const PlatformString& path) {
    auto reader = CreateSerializer<BE::IXMLFileReader, MissingReader>(BE::kXMLFileReaderClassID);
    if (reader->ReadFromFile(path) < 0) return nullptr;
    return reader->GetRootDataReader();
}

void ShowCorruptLayoutMessage() {
    auto* localizer = qelcore::config::Localizer::Get();
    Tuvex::MessageBoxW(localizer->Localize(kCorruptLayoutMessage), localizer->Localize(kCorruptLayoutTitle),
                       Tuvex::MBFlag::Type(1), Tuvex::MBIcon::Type(16), Tuvex::MBResult::Type(0), {}, {}, {});
}

}  // namespace

struct LayoutManager::PrivateImpl {
    LayoutDocument document;
    LayoutType layoutType = kLayoutType_SingleMonitor;

    // One load attempt; false when the file could not be opened or read, or
    // the layout was incomplete. defaultRead tells whether the default file
    // was tried, so the fallback tries it at most once per load: it is set
    // before the file is opened, so that an open that throws ends the load
    // too.
    bool Attempt(const PlatformString& path, bool isDefault, bool& defaultRead, detail::LayoutValidityFlag& flag) {
        try {
            if (isDefault) defaultRead = true;
            std::shared_ptr<BE::DataReader> root = OpenLayoutFile(path);
            if (!root) return false;
            if (!isDefault && ReadLayoutVersion(*root) != kLayoutVersion) {
                // A file of another version is not read at all; it stays on
                // disk until the next save replaces it.
                defaultRead = true;
                const PlatformString defaultPath = GetDefaultLayoutPath(layoutType);
                root = defaultPath.empty() ? nullptr : OpenLayoutFile(defaultPath);
                if (!root) return false;
            }
            ReadLayoutDocument(*root, document);
            const bool complete = IsLayoutComplete(document);
            if (!complete) ShowCorruptLayoutMessage();
            flag.Write(complete);
            return complete;
        } catch (const MissingReader&) {
            throw;
        } catch (const std::exception&) {
            return false;
        }
    }

    void Unload() { document = LayoutDocument(); }

    // What one write came to: no root to write into (nothing was asked of the
    // file), saved, or the save failed (reported; the previous file stays whole).
    enum class Written { kNoRoot, kSaved, kFailed };

    Written WriteTo(const PlatformString& path) {
        auto writer =
            CreateSerializer<BE::IXMLFileWriter, qelcore::classref::NullInterfaceException>(BE::kXMLFileWriterClassID);
        std::shared_ptr<BE::DataWriter> root = writer->GetRootDataWriter();
        if (!root) return Written::kNoRoot;
        WriteLayoutDocument(*root, document);
        const BE::Status status = writer->WriteToFile(path);
        if (status >= 0) return Written::kSaved;
        std::fprintf(stderr, "Workspace: the layout could not be saved to \"%s\" (status %d)\n",
                     qelcore::utility::UTF16to8(path).c_str(), static_cast<int>(status));
        qelcore::debug::BreakAfterContractDialog("layout file saved", __FILE__, __func__);
        return Written::kFailed;
    }

    // Writes the document to the path and, when the save was asked for, sets
    // the flag again whatever it came to: the write is atomic, so a whole file
    // lies there either way. With no root nothing was written: the flag stays
    // cleared. False when the file was not saved.
    bool SaveTo(const PlatformString& path, detail::LayoutValidityFlag& flag) {
        const Written written = WriteTo(path);
        if (written != Written::kNoRoot) flag.Write(true);
        return written == Written::kSaved;
    }

    InterfaceRef<FloatingContainerInfo> FindFloating(const PlatformString& workspaceID,
                                                     const PlatformString& viewType) const {
        for (const auto& f : document.floatings)
            if (f && f->GetWorkspaceID() == workspaceID && f->GetViewType() == viewType) return f;
        return {};
    }

    void Merge(const InterfaceRef<FloatingContainerInfo>& info, bool wholeRect) {
        if (!info) throw qelcore::classref::NullInterfaceException();
        const PlatformString workspaceID = info->GetWorkspaceID();
        const PlatformString viewType = info->GetViewType();
        if (auto found = FindFloating(workspaceID, viewType)) {
            found->SetContainerRect(info->GetContainerRect());
            return;
        }
        InterfaceRef<FloatingContainerInfo> own(
            qelcore::classref::CreateClassInstanceRef(kFloatingContainerInfoClassID));
        if (!own) throw qelcore::classref::NullInterfaceException();
        if (wholeRect) own->InitTimeline(workspaceID, viewType, info->GetContainerRect());
        else own->Init(workspaceID, viewType, info->GetContainerRect());
        document.floatings.push_back(std::move(own));
    }
};

namespace {

// The manager lives in static storage, built on first use and destroyed in
// place by its last release. While a caller still holds it after
// DeleteInstance, Instance hands out that one rather than building a second
// that would read and save a layout of its own beside it.
using LayoutManagerSlot = qelcore::classref::CountedSingleton<LayoutManager>;

InterfaceRef<LayoutManager>& CachedInstance() {
    static InterfaceRef<LayoutManager> cached;
    return cached;
}

}  // namespace

const qelcore::classref::InterfaceID& LayoutManager::GetIID() {
    static const qelcore::utility::Guid iid{"{96527491-2792-4F0B-82B0-655955500119}"};
    return iid;
}

LayoutManager::LayoutManager() : mImpl(std::make_unique<PrivateImpl>()) {}
LayoutManager::~LayoutManager() = default;

std::uint32_t LayoutManager::AddRef() { return LayoutManagerSlot::AddRef(); }

std::uint32_t LayoutManager::Release() { return LayoutManagerSlot::Release(); }

qelcore::classref::ResultCode LayoutManager::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    if (!out) return qelcore::classref::kResult_NoInterface;
    if (iid == GetIID()) {
        *out = this;
        return qelcore::classref::kResult_OK;
    }
    *out = nullptr;
    return qelcore::classref::kResult_NoInterface;
}

InterfaceRef<LayoutManager> LayoutManager::Instance() {
    InterfaceRef<LayoutManager>& cached = CachedInstance();
    if (!cached)
        cached = LayoutManagerSlot::Acquire<InterfaceRef<LayoutManager>>([](void* at) { new (at) LayoutManager(); });
    return cached;
}

void LayoutManager::DeleteInstance() {
    InterfaceRef<LayoutManager> dropped = std::move(CachedInstance());
    CachedInstance().Reset();
}

void LayoutManager::LoadAreaLayout(LayoutType layoutType, BE::Ref<BE::IProject> project, bool forceDefault) {
    PrivateImpl& m = *mImpl;
    m.layoutType = layoutType;
    detail::LayoutValidityFlag flag;

    PlatformString path;
    bool isDefault = false;
    if (!forceDefault && flag.Read()) {
        path = GetProjectLayoutPath(project);
        if (!ExistsOnDisk(path)) path = GetUserLayoutPath();
        // With neither file there is nothing of the user's to keep: the
        // default follows, as on a first start.
        if (!ExistsOnDisk(path)) path.clear();
    }
    if (path.empty()) {
        path = GetDefaultLayoutPath(layoutType);
        isDefault = true;
    }
    if (!ExistsOnDisk(path)) return;

    flag.Write(false);
    bool defaultRead = false;
    while (!m.Attempt(path, isDefault, defaultRead, flag)) {
        m.Unload();
        if (defaultRead) return;
        path = GetDefaultLayoutPath(layoutType);
        isDefault = true;
    }
}

bool LayoutManager::SaveAreaLayout(BE::Ref<BE::IProject> project) {
    PrivateImpl& m = *mImpl;
    detail::LayoutValidityFlag flag;
    flag.Write(false);
    bool saved = true;

    const PlatformString projectPath = GetProjectLayoutPath(project);
    project.Reset();
    if (!projectPath.empty()) saved = m.SaveTo(projectPath, flag) && saved;

    const PlatformString userPath = GetUserLayoutPath();
    if (!userPath.empty()) {
        const bool skipQuickLaunch = flag.ReadBool(kDoNotShowQuickLaunchScreenKey);
        const PlatformString current = GetDefaultWorkspaceID();
        if (current == kBriskRoomID && !skipQuickLaunch) UpdateDefaultWorkspaceID(kStarterRoomID);
        else if (current == kStarterRoomID && skipQuickLaunch) UpdateDefaultWorkspaceID(kBriskRoomID);
        saved = m.SaveTo(userPath, flag) && saved;
    }
    return saved;
}

void LayoutManager::UnloadAreaLayout() { mImpl->Unload(); }

InterfaceRef<AreaInfo> LayoutManager::GetLayoutData(const PlatformString& workspaceID) const {
    for (const auto& area : mImpl->document.areas)
        if (area && area->GetWorkspaceID() == workspaceID) return area;
    return {};
}

PlatformString LayoutManager::GetDefaultWorkspaceID() const { return mImpl->document.defaultWorkspaceID; }

void LayoutManager::UpdateDefaultWorkspaceID(const PlatformString& workspaceID) {
    mImpl->document.defaultWorkspaceID = workspaceID;
}

LayoutType LayoutManager::GetLayoutType() const { return mImpl->layoutType; }

InterfaceRef<FloatingContainerInfo> LayoutManager::GetFloatingContainerInfo(const PlatformString& workspaceID,
                                                                            const PlatformString& viewType) const {
    return mImpl->FindFloating(workspaceID, viewType);
}

void LayoutManager::UpdateFloatingContainerInfo(const InterfaceRef<FloatingContainerInfo>& info) {
    mImpl->Merge(info, false);
}

void LayoutManager::UpdatTimelineContainerInfo(const InterfaceRef<FloatingContainerInfo>& info) {
    mImpl->Merge(info, true);
}

}  // namespace WSP
