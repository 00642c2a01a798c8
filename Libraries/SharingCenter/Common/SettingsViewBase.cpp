#include "SettingsViewBase.h"

#include "FlowDataBase.h"
#include "PluginTable.h"
#include "Recipebox/PresetLoader.h"
#include "Tesk/Workflow.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace SharingCenter {

SettingsViewBase::SettingsViewBase(const qelcore::classref::ClassID& classID)
    : mClassID(classID), mWindow(std::make_unique<Tuvex::OSWindow>()) {}

SettingsViewBase::~SettingsViewBase() {
    if (mWindow && mWindow->IsWindow()) mWindow->Destroy();
}

qelcore::classref::ResultCode SettingsViewBase::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    if (!out) return qelcore::classref::kResult_NoInterface;
    if (iid == SC::kISettingsViewIID || iid == mClassID) {
        *out = static_cast<SC::ISettingsView*>(this);
        return qelcore::classref::kResult_OK;
    }
    *out = nullptr;
    return qelcore::classref::kResult_NoInterface;
}

void SettingsViewBase::AttachToHost(Tuvex::OSWindow* parent, const SC::ImmutableString& hostStation) {
    mParent = parent;
    mHostStation = hostStation;
}

void SettingsViewBase::SetBounds(const qelcore::geom::Point& position, const qelcore::geom::Extent& size) {
    if (mWindow->IsWindow()) mWindow->SetBounds(Tuvex::Rect{position.x, position.y, size.width, size.height});
}

void SettingsViewBase::Redraw() {
    if (mWindow->IsWindow()) mWindow->RedrawWindow();
}

void SettingsViewBase::SelectPreset(const PlatformString& presetPath) {
    if (GetPluginTable().viewTakesPresetChoice) mSelectedPreset = presetPath;
}

Recipebox::PresetItemRef SettingsViewBase::ChosenPreset() const {
    const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader();
    if (!loader) return {};
    if (!mSelectedPreset.empty()) return loader->LoadPreset(mSelectedPreset, 0);
    const PlatformString category = qelcore::utility::UTF8to16(GetPluginTable().presetSubFolder);
    const auto presets = mPresetKey == u"Custom"  ? loader->GetUserPresets(category)
                         : mPresetKey == u"Quick" ? loader->GetQuickPresets()
                                                  : loader->GetPresets(category, mPresetKey);
    return presets.empty() ? Recipebox::PresetItemRef() : presets.front();
}

InterfaceRef<SC::IFlowData> SettingsViewBase::BuildFlowData() {
    InterfaceRef<FlowDataBase> flowData = GetPluginTable().createFlowData();
    if (!flowData) throw qelcore::classref::NullInterfaceException();
    flowData->SetHeldPreset(ChosenPreset());
    return qelcore::classref::QueryInterfaceRef<SC::IFlowData>(flowData.get());
}

void SettingsViewBase::FillOutputInfo(std::shared_ptr<SC::OutputInfo> info) {
    if (!Tesk::GetActiveSequenceForCurrentWorkflow()) throw qelcore::classref::NullInterfaceException();
    const Recipebox::PresetItemRef preset = ChosenPreset();
    if (!info || !preset) return;
    const auto frame = preset->GetFrameRect();
    info->frameLeft = frame.x;
    info->frameTop = frame.y;
    info->frameWidth = frame.width;
    info->frameHeight = frame.height;
    info->formatText = preset->GetPresetFormat();
    info->frameRate = preset->GetFrameRate();
    info->pixelAspectRatio = preset->GetPixelAspectRatio();
    info->presetPath = preset->GetPath();
    info->workAreaOnly = preset->IsWorkAreaOnly();
    info->isGif = preset->GetPresetFormat() == u"GIF";
}

void SettingsViewBase::RequestPreviewUpdate() {
    const BE::Ref<BE::ISequence> sequence = Tesk::GetActiveSequenceForCurrentWorkflow();
    if (!sequence) throw qelcore::classref::NullInterfaceException();
    if (sequence->GetEnd() > qelmediatypes::kTime_Zero && !mHostStation.str().empty())
        qelcore::messaging::PostMessageToUIThread(mHostStation, SC::UpdatePreviewView());
}

}  // namespace SharingCenter
