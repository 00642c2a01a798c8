#pragma once
// The settings view a sub-destination shows: its window, the sub-destination
// it belongs to, the preset key and the host it reports to. The panels that
// fill it come later; until then it offers the chosen preset (the host's
// choice, else the first preset of its key).
#include <memory>

#include "ExportHost/PluginInterfaces.h"
#include "Recipebox/PresetItem.h"
#include "Tuvex/OSWindow.h"

namespace SharingCenter {

using qelcore::utility::PlatformString;
using SC::InterfaceRef;

class SettingsViewBase : public qelcore::classref::UnknownImpl<SC::ISettingsView> {
public:
    ~SettingsViewBase() override;

    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;

    void GetWindow(Tuvex::OSWindow*& out) override { out = mWindow.get(); }
    void SetBounds(const qelcore::geom::Point& position, const qelcore::geom::Extent& size) override;
    InterfaceRef<SC::IFlowData> BuildFlowData() override;
    void Redraw() override;
    void SetSubDestinationID(const PlatformString& id) override { mSubDestinationID = id; }
    PlatformString GetSubDestinationID() const override { return mSubDestinationID; }
    void FillOutputInfo(std::shared_ptr<SC::OutputInfo> info) override;
    void RequestPreviewUpdate() override;
    void SelectPreset(const PlatformString& presetPath) override;

    void SetPresetKey(const PlatformString& key) { mPresetKey = key; }
    const PlatformString& GetPresetKey() const { return mPresetKey; }
    // The parent window and the host station the view posts to.
    void AttachToHost(Tuvex::OSWindow* parent, const SC::ImmutableString& hostStation);
    Tuvex::OSWindow* GetWindowObject() const { return mWindow.get(); }
    InterfaceRef<SC::ISettingsView> GetSelfReference() { return InterfaceRef<SC::ISettingsView>(this); }

protected:
    explicit SettingsViewBase(const qelcore::classref::ClassID& classID);

private:
    Recipebox::PresetItemRef ChosenPreset() const;

    qelcore::classref::ClassID mClassID;
    std::unique_ptr<Tuvex::OSWindow> mWindow;
    PlatformString mSubDestinationID;
    PlatformString mPresetKey;
    PlatformString mSelectedPreset;
    Tuvex::OSWindow* mParent = nullptr;
    SC::ImmutableString mHostStation;
};

}  // namespace SharingCenter
