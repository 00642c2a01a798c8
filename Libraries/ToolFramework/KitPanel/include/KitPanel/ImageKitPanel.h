#pragma once
// The side panel of the titler's image (graphics) tool: the tool's graphic
// presets in a presets view, or a message when the back end has none.
#include <atomic>
#include <memory>

#include "KitPanel/KitPanel.h"
#include "Tuvex/WindowImpl.h"

namespace KitPanel {

class PresetsView;

class ImageKitPanel : public KitPanel, public Tuvex::WindowImpl {
public:
    ImageKitPanel();
    ~ImageKitPanel() override;
    ImageKitPanel(const ImageKitPanel&) = delete;
    ImageKitPanel& operator=(const ImageKitPanel&) = delete;

    // Unknown.
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;
    qelcore::classref::Unknown* GetUnknown() override { return static_cast<IKitPanel*>(this); }

    // IKitPanel.
    bool Initialize(Tuvex::ViewBase* parent, qelcore::classref::InterfaceRef<Dravo::IToolBE> toolBE,
                    qelcore::utility::ImmutableString name) override;
    bool IsInitialized() override;
    bool Uninitialize() override;
    Tuvex::ViewBase* GetView() override { return static_cast<Tuvex::WindowImpl*>(this); }
    qelcore::utility::Guid GetToolBEClassID() override;
    qelcore::utility::Guid GetClassID() override;
    qelcore::utility::PlatformString GetDisplayName() override;
    std::int32_t GetPanelHeight() override;
    void Refresh() override;
    void SetCoachMarksState(std::uint32_t stepID) override;

    virtual qelcore::classref::InterfaceRef<qelcore::classref::Unknown> GetSelfRef();

    PresetsView& GetPresetsView() const;
    // Taken in Initialize: the back end had no presets (the message shows).
    bool HasNoPresets() const;

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;

private:
    class PrivateImpl;
    std::atomic<std::int32_t> mRefCount{0};
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace KitPanel
