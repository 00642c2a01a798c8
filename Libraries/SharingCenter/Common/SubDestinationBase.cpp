/*
 * Turns the entries of the plug-in's table into the sub-destinations the host lists, and gives
 * each of them its settings view. FillSubDestinationList passes every entry to AddSubDestination,
 * which creates an object only when the entry's preset folder is found, hands it its data and
 * preset key, and appends it to the list. CreateSettingsView later copies that stored key into the
 * view, so InitializeSubDestination has to come first. SequenceLengthBucket stands apart and only
 * words a length in minutes.
 */
#include "SubDestinationBase.h"

#include <cstdio>

#include "FlowDataBase.h"
#include "Kasp/DirectoryRegistry.h"
#include "Kasp/PathUtils.h"
#include "ModuleHolder.h"
#include "PluginTable.h"
#include "SettingsViewBase.h"
#include "Texts.h"
#include "Tuvex/OSWindow.h"
#include "qelcore/utility/UTF.h"
#include "qelmediatypes/TickTime.h"

namespace SharingCenter {

using qelcore::utility::UTF16to8;
using qelcore::utility::UTF8to16;

// The progress record is shared, so it can outlive this object. Clearing its callback keeps a late
// progress event from reaching a destroyed sub-destination.
SubDestinationBase::~SubDestinationBase() {
    if (mProgressView && mProgressView->IsRunning()) mProgressView->Stop();
    if (mProgressData) mProgressData->callback = nullptr;
}

qelcore::classref::ResultCode SubDestinationBase::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    if (!out) return qelcore::classref::kResult_NoInterface;
    if (iid == SC::kISubDestinationIID) {
        *out = static_cast<SC::ISubDestination*>(this);
        return qelcore::classref::kResult_OK;
    }
    *out = nullptr;
    return qelcore::classref::kResult_NoInterface;
}

void SubDestinationBase::SetHost(InterfaceRef<SC::ICommonCaps> host) { mHost = std::move(host); }

void SubDestinationBase::InitializeSubDestination(std::shared_ptr<SC::SubDestinationData> data, PlatformString presetKey) {
    mData = std::move(data);
    mPresetKey = std::move(presetKey);
}

PlatformString SubDestinationBase::ReturnPageID() const {
    return UTF8to16(std::string(GetPluginTable().returnPageGuid) + kReturnPageSuffix);
}

// The ID and preset key are set before Create, so code that runs while the window is being made
// can already read them. A view that is a window already skips the whole block and keeps the
// values it has. Without a parent the window starts with an empty size.
void SubDestinationBase::CreateSettingsView(InterfaceRef<SC::ISettingsView>& out, Tuvex::OSWindow* parent,
                                            const SC::ImmutableString& hostStation,
                                            const PlatformString& subDestinationID) {
    InterfaceRef<SettingsViewBase> view = GetPluginTable().createSettingsView();
    if (!view) throw qelcore::classref::NullInterfaceException();
    Tuvex::OSWindow* window = view->GetWindowObject();
    if (!window->IsWindow()) {
        view->SetSubDestinationID(subDestinationID);
        view->SetPresetKey(mPresetKey);
        window->SetSuperCommander(parent);
        const Tuvex::Extent size = parent ? parent->Size() : Tuvex::Extent{};
        window->Create("Settings View", parent, Tuvex::Rect{0, 0, size.width, size.height}, true, true);
        // The host station is known only from here on. Whatever the view posts through PostToHost
        // during Create is dropped.
        view->AttachToHost(parent, hostStation);
    }
    out = InterfaceRef<SC::ISettingsView>(qelcore::classref::QueryInterfaceRef<SC::ISettingsView>(view.get()));
}

// Compares in UTF-16 because the table keeps narrow strings; the first entry with a matching ID
// wins.
PlatformString SubDestinationBase::GetAnalyticsName(const PlatformString& subDestinationID) {
    for (const SubDestinationEntry& entry : GetPluginTable().subDestinations)
        if (UTF8to16(entry.id) == subDestinationID) return UTF8to16(entry.key);
    return {};
}

// --- The list --------------------------------------------------------------

bool PresetFolderExists(const PlatformString& key) {
    const PluginTable& table = GetPluginTable();
    // The Custom entry needs no folder on disk, only a table that has a customID.
    if (table.customID && key == u"Custom") return true;
    const PlatformString path = Kasp::DirectoryRegistry::FindDirectory("application") + u"sharingcenter/Presets" +
                                Kasp::PathUtils::GetPathSeparator() + UTF8to16(table.presetSubFolder) +
                                Kasp::PathUtils::GetPathSeparator() + key;
    return Kasp::PathUtils::IsValidPath(path) && Kasp::PathUtils::ExistsOnDisk(path);
}

void AddSubDestination(SC::SubDestinationList* list, const char* id, const char* name, const char* description,
                       const char* key) {
    // An entry without its preset folder is left out silently, while a factory that returns
    // nothing throws.
    if (!list || !PresetFolderExists(UTF8to16(key))) return;
    const PluginTable& table = GetPluginTable();
    InterfaceRef<SubDestinationBase> subDestination = table.createSubDestination();
    if (!subDestination) throw qelcore::classref::NullInterfaceException();
    auto data = std::make_shared<SC::SubDestinationData>(UTF8to16(table.destinationID), UTF8to16(id),
                                                         GetModuleHolder().get(), Localize(name),
                                                         Localize(description), Localize(Texts::kNextButton));
    subDestination->InitializeSubDestination(std::move(data), UTF8to16(key));
    list->push_back(qelcore::classref::QueryInterfaceRef<SC::ISubDestination>(subDestination.get()));
}

void FillSubDestinationList(SC::SubDestinationList* list) {
    for (const SubDestinationEntry& entry : GetPluginTable().subDestinations)
        AddSubDestination(list, entry.id, entry.name, entry.description, entry.key);
}

// A length on a limit falls into the higher bucket, since the test is a strict less-than: 299
// seconds gives "1 - 5", 300 gives "5 - 10", and 3600 gives "More than 60".
std::string SequenceLengthBucket(std::int64_t lengthTicks) {
    const double seconds = static_cast<double>(lengthTicks) / static_cast<double>(qelmediatypes::kTicksPerSecond);
    static constexpr double kLimits[] = {1, 5, 10, 60};
    // The g conversion drops trailing zeros, so even with 17 digits of precision 5.0 prints as
    // "5".
    const auto print = [](double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%1.*lg", 17, value);
        return std::string(text);
    };
    for (std::size_t i = 0; i < std::size(kLimits); ++i) {
        if (seconds < kLimits[i] * 60.0)
            return i == 0 ? "Less than " + print(kLimits[0]) : print(kLimits[i - 1]) + " - " + print(kLimits[i]);
    }
    return "More than " + print(kLimits[std::size(kLimits) - 1]);
}

}  // namespace SharingCenter
