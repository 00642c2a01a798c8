#pragma once
// The side panel of the titler's background tool: the background presets
// in a selector, the swatch of a colour matte, the freeze-frame text with
// Refresh Frame, and the background's opacity. It takes part in two guided
// edits, waiting for a freeze-frame background (step 1757) and a transparent
// one (step 1806). Its controls report on the station
// "tool.backgroundKitPanel", which exists while the window does.
#include <atomic>
#include <memory>

#include "KitPanel/KitPanel.h"
#include "Tuvex/PaintWindowBackground.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {
class CategorySelector;
class FloatSliderControl;
class Static;
class ThemeButton;
}  // namespace Tuvex

namespace KitPanel {

class BackgroundKitPanel : public KitPanel,
                           public Tuvex::WindowImpl,
                           public Tuvex::PaintWindowBackground,
                           public qelcore::messaging::Listener {
public:
    // Command and control ids of the panel's controls.
    static constexpr int kPresetSelectorID = 1001;
    static constexpr int kColorSwatchCommand = 1002;
    static constexpr int kRefreshFrameCommand = 1003;
    // The ids the swatch and the refresh button are laid out under (their
    // records' ids); the commands they send are the two above.
    static constexpr int kColorSwatchControlID = 1003;
    static constexpr int kRefreshFrameControlID = 1004;
    static constexpr int kOpacitySliderID = 1005;

    BackgroundKitPanel();
    ~BackgroundKitPanel() override;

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
    void Refresh() override {}
    void SetCoachMarksState(std::uint32_t stepID) override;

    virtual qelcore::classref::InterfaceRef<qelcore::classref::Unknown> GetSelfRef();

    // The controls, for the titler's tests and tools (null before the
    // window is created).
    Tuvex::CategorySelector* GetPresetSelector() const;
    Tuvex::FloatSliderControl* GetOpacitySlider() const;
    Tuvex::ThemeButton& GetColorSwatch() const;
    Tuvex::ThemeButton& GetRefreshFrameButton() const;
    Tuvex::Static& GetColorLabel() const;
    Tuvex::Static& GetFreezeFrameText() const;
    Tuvex::Static& GetOpacityLabel() const;
    Tuvex::Static& GetMinusLabel() const;
    Tuvex::Static& GetPlusLabel() const;
    // The preset last applied through the panel (the back end's at creation).
    std::int32_t GetSelectedPresetIndex() const;

    bool ObeyCommand(const Tuvex::Command& command) override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;
    bool PaintWindowBackgroundSelf(Tuvex::DC& dc) override;

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;

private:
    class PrivateImpl;
    void Layout();
    void OnPresetSelected(std::int32_t index);
    void PointArrowAtSelector();

    std::atomic<std::int32_t> mRefCount{0};
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace KitPanel
