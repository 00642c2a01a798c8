#pragma once
// What an export plug-in offers the host: its sub-destinations, their
// settings views and the flow data that carries one export's settings.
#include <memory>
#include <vector>

#include "BE/Serialization/DataReader.h"
#include "BE/Serialization/ISerializeable.h"
#include "ExportHost/HostInterfaces.h"
#include "qelcore/geom/Geom.h"

namespace SC {

// The flow data: a serialisable record of the chosen preset, the
// destination folder and the file name. Adds no operation of its own.
class IFlowData : public BE::ISerializeable {
public:
    static const InterfaceID& GetIID() { return kIFlowDataIID; }
};

class ISettingsView : public qelcore::classref::Unknown {
public:
    static const InterfaceID& GetIID() { return kISettingsViewIID; }
    virtual void GetWindow(Tuvex::OSWindow*& out) = 0;
    virtual void SetBounds(const qelcore::geom::Point& position, const qelcore::geom::Extent& size) = 0;
    // A new flow data holding the chosen preset.
    virtual InterfaceRef<IFlowData> BuildFlowData() = 0;
    virtual void Redraw() = 0;
    virtual void SetSubDestinationID(const PlatformString& id) = 0;
    virtual PlatformString GetSubDestinationID() const = 0;
    virtual void FillOutputInfo(std::shared_ptr<OutputInfo> info) = 0;
    virtual void RequestPreviewUpdate() = 0;
    virtual void SelectPreset(const PlatformString& presetPath) = 0;
};

class ISubDestination : public qelcore::classref::Unknown {
public:
    static const InterfaceID& GetIID() { return kISubDestinationIID; }
    virtual void SetHost(InterfaceRef<ICommonCaps> host) = 0;
    virtual std::shared_ptr<SubDestinationData> GetSubDestinationData() = 0;
    virtual void CreateSettingsView(InterfaceRef<ISettingsView>& out, Tuvex::OSWindow* parent,
                                    const ImmutableString& hostStation, const PlatformString& subDestinationID) = 0;
    // The flow data is a reference of the kFlowDataHandOffIID kind.
    virtual void StartSave(InterfaceRef<IFlowData> flowData, InterfaceRef<IWizardHelper> wizard) = 0;
    virtual void StartSaveFromData(InterfaceRef<IWizardHelper> wizard, std::shared_ptr<BE::DataReader> reader) = 0;
    virtual bool IsEnabled() = 0;
    virtual void DefaultHook() {}
};

using SubDestinationList = std::vector<InterfaceRef<ISubDestination>>;

}  // namespace SC

// The exports of a plug-in file, by their C names; the module is handed out
// by <Stem>::GetModule() under its mangled name.
extern "C" {
using SCGetComponentTypeFunc = bool (*)();
using SCGetSubDestinationListFunc = void (*)(SC::SubDestinationList* list);
}
