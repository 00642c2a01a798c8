/*
 * Holds one export's preset, destination folder and file name, and moves them to and from storage
 * as UTF-8 texts under three fixed keys. Reading turns the stored preset path into a loaded
 * preset; writing goes the other way and takes the path from the held preset if there is one. The
 * object's lifetime rests on a count in the shared broker, which Create links to the object after
 * construction. AsFlowData leads from the interface back to this class.
 */
#include "FlowDataBase.h"

#include "BE/Serialization/DataWriter.h"
#include "PluginTable.h"
#include "Recipebox/PresetLoader.h"
#include "qelcore/utility/UTF.h"

namespace SharingCenter {

namespace {

// Reader and writer share these keys, so their spelling is part of the stored format: after a
// change, texts saved earlier are no longer found.
const qelcore::utility::ImmutableString& PresetPathKey() {
    static const qelcore::utility::ImmutableString key("SC.PC.PresetPath");
    return key;
}
const qelcore::utility::ImmutableString& DestFolderPathKey() {
    static const qelcore::utility::ImmutableString key("SC.PC.DestFolderPath");
    return key;
}
const qelcore::utility::ImmutableString& DestFileNameKey() {
    static const qelcore::utility::ImmutableString key("SC.PC.DestFileName");
    return key;
}

// Reads a text under the key, the current text offered as its default.
void ReadText(BE::DataReader& reader, const qelcore::utility::ImmutableString& key, PlatformString& field) {
    BE::SerializeableValue value(qelcore::utility::UTF16to8(field));
    reader.ReadValue(key, value);
    field = qelcore::utility::UTF8to16(value.GetUTF8String());
}

}  // namespace

FlowDataBase::FlowDataBase() : mBroker(qelcore::Impl::MakeSmallBlockShared<qelcore::classref::ReferenceBroker>()) {}

FlowDataBase::~FlowDataBase() = default;

std::uint32_t FlowDataBase::AddRef() {
    // The broker counts in signed numbers; a negative count is reported as 0, since the bare cast
    // would turn -1 into 4294967295.
    const std::int32_t count = mBroker->AddRef();
    return count > 0 ? static_cast<std::uint32_t>(count) : 0;
}

std::uint32_t FlowDataBase::Release() {
    std::int32_t left = 0;
    // True means the last reference went. The delete also ends mBroker, so nothing after it may
    // touch a member, and the 0 is returned as a constant.
    if (mBroker->Release(left)) {
        delete this;
        return 0;
    }
    return left > 0 ? static_cast<std::uint32_t>(left) : 0;
}

qelcore::classref::ResultCode FlowDataBase::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    if (!out) return qelcore::classref::kResult_NoInterface;
    *out = nullptr;
    // The casts matter: the two bases lie at different addresses in the object, and a void pointer
    // must hold the address of the interface asked for.
    if (iid == qelcore::classref::kIWeakReferenceCapableIID) {
        *out = static_cast<qelcore::classref::IWeakReferenceCapable*>(this);
    } else if (iid == SC::kFlowDataHandOffIID || iid == SC::kIFlowDataIID) {
        *out = static_cast<SC::IFlowData*>(this);
    }
    return *out ? qelcore::classref::kResult_OK : qelcore::classref::kResult_NoInterface;
}

qelcore::classref::ClassID FlowDataBase::GetClassID() { return SC::kFlowDataClassID; }

qelcore::utility::ImmutableString FlowDataBase::GetClassNameW() {
    return qelcore::utility::ImmutableString(GetPluginTable().flowDataClassName);
}

void FlowDataBase::SerializeIn(std::uint32_t, BE::DataReader& reader) {
    // The path must be read before LoadPreset uses it. Without a loader the exception leaves the
    // new path in place but the folder, file name and held preset as they were.
    ReadText(reader, PresetPathKey(), mPresetPath);
    const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader();
    if (!loader) throw qelcore::classref::NullInterfaceException();
    mPreset = loader->LoadPreset(mPresetPath, 0);
    ReadText(reader, DestFolderPathKey(), mDestinationFolder);
    ReadText(reader, DestFileNameKey(), mFileName);
}

void FlowDataBase::SerializeOut(BE::DataWriter& writer) const {
    // SetHeldPreset changes mPreset but not mPresetPath, so after a new choice the member still
    // has the path last read; writing it would store the old preset.
    const PlatformString presetPath = mPreset ? mPreset->GetPath() : mPresetPath;
    writer.WriteValue(PresetPathKey(), BE::SerializeableValue(qelcore::utility::UTF16to8(presetPath)));
    writer.WriteValue(DestFolderPathKey(), BE::SerializeableValue(qelcore::utility::UTF16to8(mDestinationFolder)));
    writer.WriteValue(DestFileNameKey(), BE::SerializeableValue(qelcore::utility::UTF16to8(mFileName)));
}

// The result is a borrowed pointer that adds no reference: it is good only while something else
// holds the object.
FlowDataBase* AsFlowData(const InterfaceRef<SC::IFlowData>& flowData) {
    if (!flowData) return nullptr;
    // Only this plug-in's flow data answer the hand-off id with the object
    // itself; the class check keeps another plug-in's object out.
    if (flowData->GetClassID() != SC::kFlowDataClassID ||
        flowData->GetClassNameW().str() != GetPluginTable().flowDataClassName)
        return nullptr;
    return static_cast<FlowDataBase*>(flowData.get());
}

}  // namespace SharingCenter
