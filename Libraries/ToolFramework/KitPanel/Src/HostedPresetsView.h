#pragma once
// The presets view a graphics panel hosts in its window: made with the panel
// as parent and no back end, its window created, fitted and destroyed with
// the panel's, and destroyed with its owner when still created.
#include <cstdint>
#include <memory>

#include "KitPanel/PresetsView.h"

namespace KitPanel::internal {

class HostedPresetsView {
public:
    explicit HostedPresetsView(Tuvex::WindowImpl& panel);
    ~HostedPresetsView();
    HostedPresetsView(const HostedPresetsView&) = delete;
    HostedPresetsView& operator=(const HostedPresetsView&) = delete;

    PresetsView& View() const { return *mView; }
    bool IsCreated() const { return mView->IsCreated(); }

    // Creates the view's window over the panel's client area and shows it.
    void Create(const char* windowName);
    // The view's window takes the panel's client area again.
    void Fit();
    void Destroy();
    // The view's preferred height while its window is created, else the fallback.
    std::int32_t PanelHeight(std::int32_t fallback) const;
    void Refresh();

private:
    Tuvex::WindowImpl& mPanel;
    std::unique_ptr<PresetsView> mView;
};

// The panels' white background.
void PaintPanelBackground(Tuvex::DC& dc, const Tuvex::Rect& client);

}  // namespace KitPanel::internal
