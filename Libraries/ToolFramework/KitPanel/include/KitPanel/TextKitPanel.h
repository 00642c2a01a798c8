#pragma once
// The side panel of the titler's text tool. It hosts the titler's title
// properties panel, fed with the text back end's animations and styles and
// the title tools' undo stack, and relays: text, style and colour changes go
// out as Dravo::ToolBEChangedMessage on "tool.toolBE"; a new height of the
// properties panel becomes the panel's height, announced with
// KitPanelSizeChangedMessage on the station named by the panel's name.
#include <atomic>
#include <memory>

#include "KitPanel/KitPanel.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Messaging.h"

namespace Tesk {
class TitlePropertiesPanel;
}

namespace KitPanel {

class TextKitPanel : public KitPanel, public Tuvex::WindowImpl, public qelcore::messaging::Listener {
public:
    TextKitPanel();
    ~TextKitPanel() override;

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

    // The hosted properties panel (null until the window is created).
    Tesk::TitlePropertiesPanel* GetPropertiesPanel() const;

    void ListenToMessage(const qelcore::messaging::Message& message) override;

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override {}

private:
    class PrivateImpl;
    void AnnounceToolBEChanged();

    std::atomic<std::int32_t> mRefCount{0};
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace KitPanel
