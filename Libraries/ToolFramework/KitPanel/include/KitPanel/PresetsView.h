#pragma once
// The window inside the graphics tool panels that lists a tool back end's
// presets as thumbnails ("PresetsListView"), marks the current one, and
// applies one on Apply or a double click. It sizes its thumbnails to the
// open project's frame shape, spreads them across its width and tells its
// panel how tall it wants to be.
#include <memory>

#include "BE/BinTree.h"
#include "Dravo/ToolBE.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Messaging.h"

namespace Tesk {
class MediaListView;
class MediaTree;
}  // namespace Tesk

namespace KitPanel {

class PresetsView : public Tuvex::WindowImpl, public qelcore::messaging::Listener {
public:
    static constexpr int kApplyCommand = 1009;

    PresetsView(Tuvex::ViewBase* parent, qelcore::classref::InterfaceRef<Dravo::IToolBE> toolBE);
    ~PresetsView() override;
    PresetsView(const PresetsView&) = delete;
    PresetsView& operator=(const PresetsView&) = delete;

    // The back end Apply, double clicks and the selection refresh act on;
    // the entries already listed stay.
    void SetToolBE(qelcore::classref::InterfaceRef<Dravo::IToolBE> toolBE);
    std::int32_t GetPreferredHeight();
    // Selects the back end's current preset again and redraws the list.
    void RefreshSelection();
    // The entry whose preset item holds the index, searched depth-first.
    BE::Ref<BE::ITreeItem> FindTreeItemForPresetIndex(BE::Ref<BE::IBinTreeItem> bin, std::int32_t index);
    void OnItemDoubleClicked(BE::Ref<BE::ITreeItem> entry);

    // The parts, for the panels and tests (null before the window exists).
    Tesk::MediaListView* GetListView() const;
    Tuvex::ThemeButton& GetApplyButton() const;
    BE::Ref<BE::IBinTreeItem> GetRootBin() const;
    qelcore::utility::ImmutableString GetStationID() const;
    Tuvex::Point GetThumbnailIndent() const;

    bool ObeyCommand(const Tuvex::Command& command) override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;
    bool MouseWheelSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta) override;
    bool VerticalScrollSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta);

private:
    void FillList();
    Tuvex::Rect ApplyButtonRect() const;
    bool ListCreated() const;

    class PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace KitPanel
