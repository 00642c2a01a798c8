#include "Workspace/LayoutManager.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <new>
#include <string>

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
#include "qelcore/filesupport/SetAside.h"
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

bool IsRegularFile(const PlatformString& path) {
    struct stat info {};
    return !path.empty() && ::stat(qelcore::utility::UTF16to8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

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

// An opened reader's root, or null when the file cannot be read as a
// document (status says why).
std::shared_ptr<BE::DataReader> OpenLayoutFile(const PlatformString& path, BE::Status& status) {
    auto reader = CreateSerializer<BE::IXMLFileReader, MissingReader>(BE::kXMLFileReaderClassID);
    status = reader->ReadFromFile(path);
    if (status < 0) return nullptr;
    return reader->GetRootDataReader();
}

void ShowCorruptLayoutMessage() {
    auto* localizer = qelcore::config::Localizer::Get();
    Tuvex::MessageBoxW(localizer->Localize(kCorruptLayoutMessage), localizer->Localize(kCorruptLayoutTitle),
                       Tuvex::MBFlag::Type(1), Tuvex::MBIcon::Type(16), Tuvex::MBResult::Type(0), {}, {}, {});
}

// A file that is there but is not ours to read or replace (a named pipe, a
// device: said once where it was skipped), or that went away, is no layout
// that was damaged.
bool IsDamage(BE::Status status) {
    return status < 0 && status != BE::kStatus_NotRegularFile && status != BE::kStatus_FileNotFound;
}

// The user's layout (or the project's) that will not be read is set aside
// before the next save writes over it; damage is also said in the layout's
// own box, a layout of another version only on standard error.
void SetAsideLayout(const PlatformString& path, const std::string& reason, bool damaged) {
    qelcore::filesupport::SetAside(qelcore::utility::UTF16to8(path), "layout file", reason,
                                   qelcore::filesupport::SetAsideNotify::kCallerTells);
    if (damaged) ShowCorruptLayoutMessage();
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
    bool Attempt(const PlatformString& path, bool isDefault, bool& defaultRead, detail::LayoutValidityFlag& flag,
                 bool durable) {
        try {
            if (isDefault) defaultRead = true;
            BE::Status status = BE::kStatus_OK;
            std::shared_ptr<BE::DataReader> root = OpenLayoutFile(path, status);
            if (!root) {
                if (!isDefault && IsDamage(status)) SetAsideLayout(path, BE::DescribeReadStatus(status), true);
                return false;
            }
            PlatformString readPath = path;
            if (!isDefault) {
                // A file of another version is not read at all; no version
                // number is damage.
                if (const std::uint32_t version = ReadLayoutVersion(*root); version != kLayoutVersion) {
                    SetAsideLayout(path,
                                   version == 0 ? std::string("no layout version")
                                                : "layout version " + std::to_string(version) +
                                                      ", where this editor reads version " +
                                                      std::to_string(kLayoutVersion),
                                   version == 0);
                    defaultRead = true;
                    readPath = GetDefaultLayoutPath(layoutType);
                    root = readPath.empty() ? nullptr : OpenLayoutFile(readPath, status);
                    if (!root) return false;
                }
            }
            ReadLayoutDocument(*root, document);
            const bool complete = IsLayoutComplete(document);
            if (!complete) {
                if (readPath == path && !isDefault) SetAsideLayout(path, "the layout is incomplete", true);
                else ShowCorruptLayoutMessage();
            }
            if (complete) flag.RecordKnownToLoad(qelcore::utility::UTF16to8(readPath));
            flag.Write(complete, durable);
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
        // Something not ours in the file's place was skipped, and said so
        // where it was met first.
        if (status == BE::kStatus_NotRegularFile) return Written::kFailed;
        std::fprintf(stderr, "Workspace: the layout could not be saved to \"%s\" (status %d)\n",
                     qelcore::utility::UTF16to8(path).c_str(), static_cast<int>(status));
        qelcore::debug::BreakAfterContractDialog("layout file saved", __FILE__, __func__);
        return Written::kFailed;
    }

    // Writes the document to the path and, when the save was asked for, sets
    // the flag again whatever it came to: the write is atomic, so a whole file
    // lies there either way. With no root nothing was written: the flag stays
    // cleared. The flag (and, for the file the next start loads, that its
    // content is known to load) goes to disk with the preferences' next save.
    // False when the file was not saved.
    bool SaveTo(const PlatformString& path, detail::LayoutValidityFlag& flag, bool loadsNext) {
        const Written written = WriteTo(path);
        if (written == Written::kSaved && loadsNext) flag.RecordKnownToLoad(qelcore::utility::UTF16to8(path));
        if (written != Written::kNoRoot) flag.Write(true, false);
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
    } else if (!forceDefault) {
        // Not known to load: a start stopped while loading it, or the
        // preferences that said it loaded are gone. The default is read, and
        // the next save would write over the user's files: they are kept.
        for (const PlatformString& unread : {GetProjectLayoutPath(project), GetUserLayoutPath()})
            if (IsRegularFile(unread))
                SetAsideLayout(unread, "not known to load: a start stopped while loading it, or the preferences were lost",
                               false);
    }
    if (path.empty()) {
        path = GetDefaultLayoutPath(layoutType);
        isDefault = true;
    }
    if (!ExistsOnDisk(path)) return;

    // A file holding the content that loaded last time (or was saved whole)
    // loads as it did then: the flag is cleared for its load without a save
    // of its own. Any other file loads under a cleared flag saved first, so
    // that a crash in its load sends the next start to the default file.
    const bool durable = flag.Read() && !flag.IsKnownToLoad(qelcore::utility::UTF16to8(path));
    flag.Write(false, durable);
    bool defaultRead = false;
    while (!m.Attempt(path, isDefault, defaultRead, flag, durable)) {
        m.Unload();
        if (defaultRead) return;
        path = GetDefaultLayoutPath(layoutType);
        isDefault = true;
    }
}

bool LayoutManager::SaveAreaLayout(BE::Ref<BE::IProject> project) {
    PrivateImpl& m = *mImpl;
    detail::LayoutValidityFlag flag;
    // The flag goes to disk with the preferences' next save: each write is
    // atomic, so an interrupted save leaves whole files, the one known to
    // load or a new one whose load is then guarded.
    flag.Write(false, false);
    bool saved = true;

    const PlatformString projectPath = GetProjectLayoutPath(project);
    project.Reset();
    if (!projectPath.empty()) saved = m.SaveTo(projectPath, flag, false) && saved;

    const PlatformString userPath = GetUserLayoutPath();
    if (!userPath.empty()) {
        const bool skipQuickLaunch = flag.ReadBool(kDoNotShowQuickLaunchScreenKey);
        const PlatformString current = GetDefaultWorkspaceID();
        if (current == kBriskRoomID && !skipQuickLaunch) UpdateDefaultWorkspaceID(kStarterRoomID);
        else if (current == kStarterRoomID && skipQuickLaunch) UpdateDefaultWorkspaceID(kBriskRoomID);
        saved = m.SaveTo(userPath, flag, true) && saved;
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
