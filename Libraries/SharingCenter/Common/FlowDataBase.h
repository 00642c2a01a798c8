#pragma once
// The flow data of one export: the chosen preset, the destination folder and
// the file name. Its count lives in a shared reference broker, so weak
// references see the object go.
#include <memory>

#include "ExportHost/PluginInterfaces.h"
#include "Recipebox/PresetItem.h"
#include "qelcore/classref/WeakReference.h"

namespace SharingCenter {

using qelcore::utility::PlatformString;
using SC::InterfaceRef;

class FlowDataBase : public SC::IFlowData, public qelcore::classref::IWeakReferenceCapable {
public:
    // Makes a flow data of the plug-in's class, held by its first reference.
    template <class Derived>
    static InterfaceRef<FlowDataBase> Create() {
        auto* object = new Derived();
        object->mBroker->SetObject(object->GetUnknown());
        return InterfaceRef<FlowDataBase>::Adopt(object);
    }

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;
    qelcore::classref::Unknown* GetUnknown() override { return static_cast<SC::IFlowData*>(this); }

    void SerializeIn(std::uint32_t version, BE::DataReader& reader) override;
    void SerializeOut(BE::DataWriter& writer) const override;
    std::uint32_t GetVersion() const override { return 1; }
    qelcore::classref::ClassID GetClassID() override;
    qelcore::utility::ImmutableString GetClassNameW() override;

    std::shared_ptr<qelcore::classref::ReferenceBroker> GetReferenceBroker() override { return mBroker; }

    InterfaceRef<FlowDataBase> GetSelfReference() { return InterfaceRef<FlowDataBase>(this); }

    // The settings view puts the chosen preset straight in.
    void SetHeldPreset(Recipebox::PresetItemRef preset) { mPreset = std::move(preset); }
    const Recipebox::PresetItemRef& GetHeldPreset() const { return mPreset; }
    const PlatformString& GetPresetPath() const { return mPresetPath; }
    const PlatformString& GetDestinationFolder() const { return mDestinationFolder; }
    const PlatformString& GetFileName() const { return mFileName; }

protected:
    FlowDataBase();
    ~FlowDataBase() override;

private:
    std::shared_ptr<qelcore::classref::ReferenceBroker> mBroker;
    PlatformString mPresetPath;
    PlatformString mDestinationFolder;
    PlatformString mFileName;
    Recipebox::PresetItemRef mPreset;
};

// The flow data behind a reference of any of its interfaces; null for another object.
FlowDataBase* AsFlowData(const InterfaceRef<SC::IFlowData>& flowData);

}  // namespace SharingCenter
