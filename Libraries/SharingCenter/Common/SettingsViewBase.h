#pragma once
// What every settings view of the export plug-ins shares: it is the window
// the host places, it is counted like any plug-in object, it knows its
// sub-destination, preset key and the host station it posts to, and it
// paints the panel's plain background.
#include "BE/ISequence.h"
#include "ExportHost/PluginInterfaces.h"
#include "Tuvex/PaintWindowBackground.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/geom/Geom.h"

namespace SharingCenter {

using qelcore::utility::PlatformString;
using SC::InterfaceRef;

class SettingsViewBase : public Tuvex::WindowImpl,
                         public qelcore::classref::UnknownImpl<SC::ISettingsView>,
                         public Tuvex::PaintWindowBackground {
public:
    ~SettingsViewBase() override;

    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;

    void GetWindow(Tuvex::OSWindow*& out) override { out = this; }
    using Tuvex::WindowImpl::SetBounds;
    void SetBounds(const qelcore::geom::Point& position, const qelcore::geom::Extent& size) override;
    void Redraw() override;
    void SetSubDestinationID(const PlatformString& id) override { mSubDestinationID = id; }
    // An empty movie has nothing to preview.
    void RequestPreviewUpdate() override;
    PlatformString GetSubDestinationID() const override { return mSubDestinationID; }

    void SetPresetKey(const PlatformString& key) { mPresetKey = key; }
    const PlatformString& GetPresetKey() const { return mPresetKey; }
    // Makes the window a child of the parent and keeps the host station.
    virtual void AttachToHost(Tuvex::OSWindow* parent, const SC::ImmutableString& hostStation);
    const SC::ImmutableString& GetHostStation() const { return mHostStation; }
    Tuvex::OSWindow* GetWindowObject() { return this; }
    InterfaceRef<SC::ISettingsView> GetInterfaceRef() { return InterfaceRef<SC::ISettingsView>(this); }

    bool PaintWindowBackgroundSelf(Tuvex::DC& dc) override;

protected:
    explicit SettingsViewBase(const qelcore::classref::ClassID& classID);

    // Posted to the UI thread on the host station; nothing while no host
    // station is known.
    void PostToHost(const qelcore::messaging::Message& message) const;
    void PostShowSaveViews() const;
    void PostUpdatePreviewView() const;

    // The active sequence; NullInterfaceException without one.
    static BE::Ref<BE::ISequence> RequireSequence();
    // Whether the active sequence has no length (NullInterfaceException
    // without one).
    static bool IsSequenceEmpty();
    // (0, 0, width, height) of the project's frame; zero without a project.
    // The sequence's frame is the project's: a sequence here keeps no frame
    // size of its own, so the project's video settings are where it is read.
    static qelcore::geom::Rect SequenceFrame();

private:
    qelcore::classref::ClassID mClassID;
    PlatformString mSubDestinationID;
    PlatformString mPresetKey;
    SC::ImmutableString mHostStation;
};

}  // namespace SharingCenter
