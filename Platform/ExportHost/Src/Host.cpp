/*
 * Finds the plug-in files, opens them and takes their sub-destinations through showing settings
 * and saving. Load comes first, since the later calls work on the sub-destinations it gathers. A
 * view from ShowSettings then goes to Save, which builds flow data from it, writes the destination
 * in and passes it to the plug-in. Caught failures end up as text in one error list that Load does
 * not clear, so errors add up over the life of the host. Messages on the host's own station feed
 * the counters and the last error kept.
 */
#include "ExportHost/Host.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include "BE/Serialization/XMLFile.h"
#include "ExportHost/CommonCaps.h"
#include "ExportHost/Wizard.h"
#include "Tuvex/OSWindow.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace ExportHost {

namespace fs = std::filesystem;

namespace {

using GetModuleFunc = std::shared_ptr<Tuvex::Module> (*)();

// Plug-in files stay loaded for the life of the process: their objects and
// code may be referred to by anything they handed out.
void* OpenOnce(const std::string& path, std::string& error) {
    // Function statics make the table common to all hosts in the process, so the mutex guards it.
    // A failed load is not stored, so a later Load tries that file again.
    static std::mutex mutex;
    static std::map<std::string, void*> handles;
    std::lock_guard lock(mutex);
    if (const auto it = handles.find(path); it != handles.end()) return it->second;
    // RTLD_NOW makes a file with unresolved functions fail here instead of during a later call;
    // RTLD_LOCAL keeps the equally named exports of the plug-ins from clashing.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* text = ::dlerror();
        error = text ? text : "cannot be loaded";
        return nullptr;
    }
    handles.emplace(path, handle);
    return handle;
}

// The mangled name of <stem>::GetModule().
std::string GetModuleSymbol(const std::string& stem) {
    // Itanium C++ mangling puts the length before each name: the stem Frame gives
    // _ZN5Frame9GetModuleEv, where 9 is the length of GetModule, E closes the nested name and v
    // means no parameters.
    return "_ZN" + std::to_string(stem.size()) + stem + "9GetModuleEv";
}

// Only a stem that could be a C++ name can be looked up as the scope of GetModule: Frame_2 passes,
// 2Frame and my-frame do not, and Load then leaves the module empty.
bool IsIdentifier(const std::string& text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Needs a non-null exception pointer, so it is called inside a catch block with
// std::current_exception(). Rethrowing gets from the pointer back to a typed exception and its
// text.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

struct Host::Listener {
    // The callback holds a plain reference to the host and writes its counters, so the listener
    // must not outlive the host.
    explicit Listener(Host& host)
        : listener(host.mStation, [&host](const qelcore::messaging::Message& message) {
              if (message.Is<SC::ShowSaveViews>()) ++host.mCounts.showSaveViews;
              if (message.Is<SC::UpdatePreviewView>()) ++host.mCounts.updatePreview;
              if (const auto* update = message.As<SC::UpdateErrorStringForSaveView>()) {
                  ++host.mCounts.updateErrorString;
                  host.mCounts.lastErrorCode = update->GetCode();
                  host.mCounts.lastErrorText = update->GetText();
              }
          }) {}
    qelcore::messaging::ScopedListener listener;
};

Host::Host()
    : mFolder(GetDefaultPluginFolder()),
      mCaps(qelcore::classref::MakeRef<CommonCaps>()),
      mWizard(qelcore::classref::MakeRef<Wizard>()),
      mStation(qelcore::messaging::RegisterUniqueStation()),
      mListener(std::make_unique<Listener>(*this)) {}

Host::~Host() {
    // The listener goes first, so that it is not left subscribed to a station already disposed of.
    mListener.reset();
    qelcore::messaging::DisposeStation(mStation);
}

std::string Host::GetDefaultPluginFolder() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the folder is relative to the working directory.
    if (error) return "Plug-ins/SharingCenter/";
    return (executable.parent_path() / "Plug-ins" / "SharingCenter").string() + "/";
}

void Host::SetPluginFolder(const std::string& folder) {
    mFolder = folder;
    // An empty folder stays empty; adding the separator would turn it into the root directory.
    if (!mFolder.empty() && mFolder.back() != '/') mFolder += '/';
}

void Host::RecordError(std::string error) { mErrors.push_back(std::move(error)); }

std::size_t Host::Load() {
    // Clearing the lists unloads nothing: OpenOnce keeps the handles, so a second Load calls the
    // exports of the copies already in memory.
    mPlugins.clear();
    mSubDestinations.clear();
    std::vector<fs::path> files;
    std::error_code error;
    fs::directory_iterator it(fs::path(mFolder), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code statusError;
        if (it->path().extension() == ".sc" && it->is_regular_file(statusError)) files.push_back(it->path());
    }
    // An unreadable folder or a break in the listing is recorded, yet the files gathered before it
    // still load.
    if (error) RecordError(mFolder + ": " + error.message());
    // Directory order is unspecified. Sorting fixes the order of the sub-destinations, which
    // decides the match in Find and StandardPresetFor when several would do.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string loadError;
        void* handle = OpenOnce(file.string(), loadError);
        if (!handle) {
            RecordError(file.string() + ": " + loadError);
            continue;
        }
        const auto getType = reinterpret_cast<SCGetComponentTypeFunc>(::dlsym(handle, "GetComponentType"));
        const auto getList = reinterpret_cast<SCGetSubDestinationListFunc>(::dlsym(handle, "GetSubDestinationList"));
        if (!getType || !getList) {
            RecordError(file.string() + ": not an export plug-in (exports missing)");
            continue;
        }
        LoadedPlugin plugin{file.string(), file.stem().string(), nullptr};
        try {
            if (!getType()) {
                RecordError(file.string() + ": not an export component");
                continue;
            }
            if (IsIdentifier(plugin.stem)) {
                if (const auto getModule =
                        reinterpret_cast<GetModuleFunc>(::dlsym(handle, GetModuleSymbol(plugin.stem).c_str())))
                    plugin.module = getModule();
            }
            SC::SubDestinationList list;
            getList(&list);
            for (auto& subDestination : list) {
                if (!subDestination) continue;
                subDestination->SetHost(InterfaceRef<SC::ICommonCaps>(mCaps.get()));
                mSubDestinations.push_back(std::move(subDestination));
            }
        } catch (...) {
            RecordError(file.string() + ": " + Describe(std::current_exception()));
            continue;
        }
        // A plug-in is listed even when it offers no sub-destination; the return value counts
        // sub-destinations, not files.
        mPlugins.push_back(std::move(plugin));
    }
    return mSubDestinations.size();
}

// Asks each sub-destination for its data anew; with duplicate ids the one loaded first wins.
InterfaceRef<SC::ISubDestination> Host::Find(const PlatformString& subDestinationID) const {
    for (const auto& subDestination : mSubDestinations) {
        const auto data = subDestination->GetSubDestinationData();
        if (data && data->GetSubDestinationID() == subDestinationID) return subDestination;
    }
    return {};
}

InterfaceRef<SC::ISettingsView> Host::ShowSettings(const InterfaceRef<SC::ISubDestination>& subDestination,
                                                   Tuvex::OSWindow* parent) {
    InterfaceRef<SC::ISettingsView> view;
    // Worked out before the chosen view exists, because it may make and destroy a view of its own
    // in the same parent.
    const PlatformString preset = StandardPresetFor(subDestination, parent);
    try {
        const auto data = subDestination->GetSubDestinationData();
        subDestination->CreateSettingsView(view, parent, mStation, data ? data->GetSubDestinationID() : PlatformString());
        if (view && !preset.empty()) view->SelectPreset(preset);
    } catch (...) {
        RecordError("CreateSettingsView: " + Describe(std::current_exception()));
        // A throw after the view was assigned, as from SelectPreset, must still give the caller an
        // empty result.
        view.Reset();
    }
    return view;
}

// Sub-destinations belong together when they share a module; one without a module gets no preset.
// If a plug-in lists Frame and then Custom, asking for Custom reads the path from Frame's view,
// while asking for Frame returns empty.
PlatformString Host::StandardPresetFor(const InterfaceRef<SC::ISubDestination>& subDestination,
                                       Tuvex::OSWindow* parent) {
    const auto data = subDestination ? subDestination->GetSubDestinationData() : nullptr;
    if (!data || !data->GetModule()) return {};
    for (const auto& standard : mSubDestinations) {
        const auto standardData = standard->GetSubDestinationData();
        if (!standardData || standardData->GetModule() != data->GetModule()) continue;
        if (standard.get() == subDestination.get()) return {};
        // Made without the host station (what it posts goes nowhere) and
        // gone again before the chosen view is made.
        InterfaceRef<SC::ISettingsView> view;
        PlatformString path;
        try {
            standard->CreateSettingsView(view, parent, ImmutableString(), standardData->GetSubDestinationID());
            if (view) {
                auto info = std::make_shared<SC::OutputInfo>();
                view->FillOutputInfo(info);
                path = info->presetPath;
            }
        } catch (...) {
            RecordError("the standard preset: " + Describe(std::current_exception()));
        }
        // Runs after a caught throw too, so a window already created is still removed from the
        // parent.
        Tuvex::OSWindow* window = nullptr;
        if (view) view->GetWindow(window);
        if (window && window->IsCreated()) window->Destroy();
        return path;
    }
    return {};
}

// IFlowData has no setter for the destination, so the data makes a round trip: it is serialised to
// XML, the two keys are added as UTF-8, and the text is parsed and read back into the same object.
// A failed write or parse throws before SerializeIn runs.
void Host::StoreDestination(const InterfaceRef<SC::IFlowData>& flowData, const PlatformString& folder,
                            const PlatformString& fileName) {
    auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
    auto root = writer->GetRootDataWriter();
    flowData->SerializeOut(*root);
    root->WriteUTF8("SC.PC.DestFolderPath", qelcore::utility::UTF16to8(folder));
    root->WriteUTF8("SC.PC.DestFileName", qelcore::utility::UTF16to8(fileName));
    std::string text;
    if (writer->WriteToString(text) < 0) throw std::runtime_error("the destination cannot be stored");
    auto reader = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileReader>(BE::kXMLFileReaderClassID);
    if (reader->ReadFromString(text) < 0 || !reader->GetRootDataReader())
        throw std::runtime_error("the destination cannot be stored");
    // The object's own version fits, since the same object wrote the text just before.
    flowData->SerializeIn(flowData->GetVersion(), *reader->GetRootDataReader());
}

bool Host::Save(const InterfaceRef<SC::ISubDestination>& subDestination, const InterfaceRef<SC::ISettingsView>& view,
                const PlatformString& folder, const PlatformString& fileName) {
    try {
        InterfaceRef<SC::IFlowData> flowData = view->BuildFlowData();
        // An empty flow data becomes an exception so that it leaves the same way as a plug-in
        // failure: one recorded error and false.
        if (!flowData) throw qelcore::classref::NullInterfaceException();
        StoreDestination(flowData, folder, fileName);
        subDestination->StartSave(flowData, InterfaceRef<SC::IWizardHelper>(mWizard.get()));
        // True says only that StartSave returned without an exception, not that the save has
        // finished.
        return true;
    } catch (...) {
        RecordError("StartSave: " + Describe(std::current_exception()));
        return false;
    }
}

}  // namespace ExportHost
