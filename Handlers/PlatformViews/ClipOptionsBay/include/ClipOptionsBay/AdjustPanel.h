#pragma once
// The Adjust panel: the lighting and colour of the selected clip, in three
// sections (Lighting, Color, Temperature & Tint) of which one is open. A
// section's tabs choose its setting (Brightness or Contrast; Saturation;
// Temperature or Tint); its row of thumbnails shows the setting at five
// values, and a click on one sets that value on the clip as one undo step.
// Lighting also has Exposure; Color has Vibrance and the Auto Color button,
// which puts an automatic colour fix on the clip.
// On an adjustment layer the setting changes every clip under the layer.
// The guided steps that point at a section button or a row of thumbnails
// finish when it is used.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "ClipOptionsBay/AdjustPanelControls.h"
#include "ClipOptionsBay/AdjustPanelThumbnail.h"
#include "ClipOptionsBay/PanelBody.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"

namespace ClipOptionsBay {

class AdjustPanel : public PanelBody {
public:
    AdjustPanel();
    ~AdjustPanel() override;
    AdjustPanel(const AdjustPanel&) = delete;
    AdjustPanel& operator=(const AdjustPanel&) = delete;

    Panel GetPanel() const override { return Panel::kAdjust; }
    void Refresh() override;
    void RevealControl(std::string_view control) override;
    bool ObeyCommand(const Tuvex::Command& command) override;

    AdjustSection GetSection() const { return mSection; }
    void OpenSection(AdjustSection section);
    // The open section's setting (its chosen tab).
    const AdjustSetting& GetSetting() const;
    void ChooseSetting(const AdjustSetting& setting);

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;

private:
    struct Section {
        AdjustSection section;
        const char* button;
        Tuvex::CommandID command;
        const char* thumbnails;
    };
    static const std::array<Section, 3> kSections;

    void Choose(float value);
    // Reports the use of a control to the guided step that waits for it.
    void Used(std::string_view control);
    void Layout();

    AdjustSection mSection = AdjustSection::kLighting;
    // Each section's chosen setting.
    std::array<const AdjustSetting*, 3> mSettings{};
    std::vector<std::unique_ptr<Tuvex::TextButton>> mSectionButtons;
    std::vector<std::unique_ptr<Tuvex::TextButton>> mTabs;  // one per setting, in AdjustSettings' order
    // Each section's row: a container named for the guided steps, holding the thumbnails.
    std::array<std::unique_ptr<Tuvex::SubView>, 3> mRows;
    std::array<std::vector<std::unique_ptr<AdjustThumbnail>>, 3> mThumbnails;
    // The Color section's Auto Color, after its tabs.
    Tuvex::TextButton mAutoColor;
    Tuvex::Static mValue;
};

}  // namespace ClipOptionsBay
