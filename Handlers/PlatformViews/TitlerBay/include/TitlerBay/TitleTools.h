#pragma once
// The titler's tools: the back end of each tool (made by class id) and its
// side panel from the panel factory (text, background, graphics, shape),
// one shown at a time. The title being edited is offered to the back ends;
// a background preset the user applies comes back through onBackground.
#include <functional>

#include "Captionsmith/TitleTemplates.h"
#include "Dravo/ToolBE.h"
#include "KitPanel/IKitPanel.h"
#include "KitPanel/KitPanelFactory.h"
#include "Tesk/TitlePropertiesPanel.h"
#include "TitlerBay/TitlerControls.h"
#include "Tuvex/Geometry.h"
#include "Tuvex/ViewBase.h"

namespace TitlerBay {

class TitleTools {
public:
    TitleTools() = default;
    TitleTools(const TitleTools&) = delete;
    TitleTools& operator=(const TitleTools&) = delete;
    ~TitleTools();

    // Makes the back ends and the panels, their windows children of parent
    // (hidden until shown) at the bounds last set: the panels lay their
    // controls out as they are made, so while the bounds are still empty the
    // windows wait for SetBounds. onBackground is told each applied preset's
    // index in BackgroundPresets().
    void Create(Tuvex::ViewBase& parent, std::function<void(std::int32_t)> onBackground);
    // Destroys the panels' windows and lets the panels and back ends go.
    void Destroy();

    // The title being edited: its text for the text tool, its background as
    // the background tool's current preset. The shown panel is refreshed.
    void Offer(const Captionsmith::TitleTemplate& look);
    void Show(Tool tool);
    Tool Showing() const { return mShowing; }
    void SetBounds(const Tuvex::Rect& bounds);
    // The guided step, for the panels that take part in guided edits.
    void SetCoachMarksState(std::uint32_t step);

    KitPanel::IKitPanel* Panel(Tool tool) const;
    Tesk::TitlePropertiesPanel* PropertiesPanel() const;

private:
    // The panels' windows, once there are bounds to make them at.
    void CreateWindows();

    struct Entry {
        Tool tool;
        const qelcore::utility::Guid* backEndClassID;
        const char* name;
        BE::Ref<Dravo::IToolBE> backEnd;
        qelcore::classref::InterfaceRef<KitPanel::IKitPanel> panel;
    };
    Entry* Find(Tool tool);
    const Entry* Find(Tool tool) const;

    qelcore::classref::InterfaceRef<KitPanel::KitPanelFactory> mFactory;
    std::vector<Entry> mEntries;
    Tool mShowing = Tool::kText;
    Tuvex::Rect mBounds;
    Tuvex::ViewBase* mParent = nullptr;
    bool mWindowsMade = false;
};

}  // namespace TitlerBay
