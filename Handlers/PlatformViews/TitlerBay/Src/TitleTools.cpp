/*
 * Hosts the title tools as panels that share one area, with one shown at a time. Creation pairs
 * each tool's back end with a panel from the kit factory and offers it its lists; the panel
 * windows follow once there is also an area with a size. After that, each look offered goes to the
 * shared tool info and the background presets before the panels refresh. The chosen tool and the
 * bounds are kept apart from the windows, so both may be set before any window exists.
 */
#include "TitlerBay/TitleTools.h"

#include <utility>
#include <vector>

#include "Dravo/RichTitleTemplates.h"
#include "KitPanel/TextKitPanel.h"
#include "Tesk/TitleArt.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/SubView.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/UTF.h"

namespace TitlerBay {

namespace {
// The index of the background the look has in BackgroundPresets().
std::int32_t BackgroundIndexOf(const Captionsmith::TitleTemplate& look) {
    // A freeze-frame look matches only the freeze-frame preset. Other looks match the first other
    // preset that agrees on whether alpha is zero, so the exact colour does not count: 0xFF102030
    // passes over Transparent at 0 and gives Color Matte at 1.
    const auto presets = BackgroundPresets();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const bool freeze = presets[i].type == Dravo::kBackgroundToolBEPresetType_FreezeFrame;
        if (look.freezeFrame ? freeze : !freeze && (presets[i].background >> 24 == 0) == (look.backgroundColor >> 24 == 0))
            return std::int32_t(i);
    }
    return -1;
}

// Null when there is no panel or its view is not a window, so callers must check.
Tuvex::OSWindow* WindowOf(KitPanel::IKitPanel* panel) {
    return panel ? dynamic_cast<Tuvex::OSWindow*>(panel->GetView()) : nullptr;
}
}  // namespace

TitleTools::~TitleTools() { Destroy(); }

void TitleTools::Create(Tuvex::ViewBase& parent, std::function<void(std::int32_t)> onBackground) {
    // Makes a repeated call start afresh, with the earlier panels torn down first.
    Destroy();
    mEntries = {
        {Tool::kText, &Dravo::kTextToolBEClassID, "titler.text", {}, {}},
        {Tool::kBackground, &Dravo::kBackgroundToolBEClassID, "titler.background", {}, {}},
        {Tool::kGraphics, &Dravo::kImageToolBEClassID, "titler.graphics", {}, {}},
        {Tool::kShape, &Dravo::kTitleShapeToolBEClassID, "titler.shape", {}, {}},
    };
    std::vector<qelcore::utility::Guid> ids;
    for (const Entry& entry : mEntries) ids.push_back(*entry.backEndClassID);
    mFactory = qelcore::classref::MakeRef<KitPanel::KitPanelFactory>();
    mFactory->Initialize(ids);

    // Presets and types run in parallel, in the order of BackgroundPresets(), so an index means
    // the same background in both. No preset is marked as current until a look is offered.
    std::vector<BE::Ref<>> presets;
    std::vector<Dravo::BackgroundToolBEPresetType> types;
    for (const BackgroundPreset& preset : BackgroundPresets()) {
        presets.push_back(BE::Ref<>(Dravo::MakeToolBEPreset(qelcore::config::Localize(preset.nameKey))));
        types.push_back(preset.type);
    }
    std::vector<qelcore::utility::PlatformString> styles;
    for (const Captionsmith::TitleStyle& style : Captionsmith::TitleStyles())
        styles.push_back(qelcore::utility::UTF8to16(style.name));

    std::vector<qelcore::utility::PlatformString> animations;
    for (const Tesk::TitleAnimation& animation : Tesk::TitleAnimations()) animations.emplace_back(animation.name);

    for (Entry& entry : mEntries) {
        entry.backEnd = qelcore::classref::CreateClassInstanceRef<Dravo::IToolBE>(*entry.backEndClassID);
        // A back end without the titler side gets no lists but still gets its panel.
        if (const BE::Ref<Dravo::ToolBETitlerSide> side{entry.backEnd}) {
            if (entry.tool == Tool::kBackground) {
                side->OfferPresets(presets, types, -1);
                side->SetAppliedCallback(onBackground);
            } else if (entry.tool == Tool::kText) {
                side->OfferTextLists(animations, styles);
            }
        }
        entry.panel = mFactory->GetKitPanelRef(*entry.backEndClassID);
    }
    mParent = &parent;
    mWindowsMade = false;
    CreateWindows();
}

void TitleTools::CreateWindows() {
    // Called from both Create and SetBounds; whichever supplies the last missing piece, parent or
    // area, makes the windows.
    if (mWindowsMade || !mParent || mBounds.width <= 0 || mBounds.height <= 0) return;
    // Set before the loop, so a panel that fails to initialise is skipped and not tried again
    // until the next Create.
    mWindowsMade = true;
    for (Entry& entry : mEntries) {
        auto* window = WindowOf(entry.panel.get());
        if (!entry.backEnd || !window ||
            !entry.panel->Initialize(mParent, qelcore::classref::InterfaceRef<Dravo::IToolBE>(entry.backEnd),
                                     qelcore::utility::ImmutableString(entry.name)))
            continue;
        window->Create(entry.name, mParent, mBounds);
        window->Hide();
    }
    // Every window was made hidden; this reveals the chosen one, even if it was chosen before the
    // windows existed.
    Show(mShowing);
}

void TitleTools::Destroy() {
    // The callbacks go first, since a back end held elsewhere could otherwise still call into the
    // owner. The factory then takes the panels down while the entries still hold them. The bounds
    // and the chosen tool stay for a later Create.
    for (Entry& entry : mEntries)
        if (const BE::Ref<Dravo::ToolBETitlerSide> side{entry.backEnd}) side->SetAppliedCallback({});
    // The factory destroys every panel's window and uninitialises them.
    if (mFactory) mFactory->Uninitialize();
    mFactory = {};
    mEntries.clear();
    mParent = nullptr;
    mWindowsMade = false;
}

TitleTools::Entry* TitleTools::Find(Tool tool) {
    for (Entry& entry : mEntries)
        if (entry.tool == tool) return &entry;
    return nullptr;
}

const TitleTools::Entry* TitleTools::Find(Tool tool) const {
    for (const Entry& entry : mEntries)
        if (entry.tool == tool) return &entry;
    return nullptr;
}

KitPanel::IKitPanel* TitleTools::Panel(Tool tool) const {
    const Entry* entry = Find(tool);
    return entry ? entry->panel.get() : nullptr;
}

// Null before creation, after destruction, or when the text tool's panel is of another type.
Tesk::TitlePropertiesPanel* TitleTools::PropertiesPanel() const {
    auto* text = dynamic_cast<KitPanel::TextKitPanel*>(Panel(Tool::kText));
    return text ? text->GetPropertiesPanel() : nullptr;
}

// The refresh comes last, so that the panels find the new text, format and background index
// already in place.
void TitleTools::Offer(const Captionsmith::TitleTemplate& look) {
    Dravo::ToolBECommonInfo::Instance()->SetEditedTitleText(look.text);
    Dravo::ToolBECommonInfo::Instance()->SetEditedTitleFormat(
        {look.font, look.bold, look.size, look.textColor, look.animation});
    if (Entry* background = Find(Tool::kBackground))
        if (const BE::Ref<Dravo::IToolBE> backEnd = background->backEnd) {
            const BE::Ref<Dravo::ToolBETitlerSide> side{backEnd};
            // The back end's own preset list is handed back unchanged; only the current index is
            // new.
            if (side) side->OfferPresets(backEnd->GetPresetList(), [&] {
                std::vector<Dravo::BackgroundToolBEPresetType> types;
                for (const BackgroundPreset& preset : BackgroundPresets()) types.push_back(preset.type);
                return types;
            }(), BackgroundIndexOf(look));
        }
    for (const Entry& entry : mEntries)
        if (entry.panel && entry.panel->IsInitialized()) entry.panel->Refresh();
}

void TitleTools::Show(Tool tool) {
    // Recorded even when no window exists yet, for CreateWindows to use.
    mShowing = tool;
    for (const Entry& entry : mEntries) {
        auto* window = WindowOf(entry.panel.get());
        if (!window || !window->IsCreated()) continue;
        if (entry.tool == tool) {
            // A hidden window misses changes of bounds, so it gets the current ones as it is
            // shown.
            window->SetBounds(mBounds);
            window->Show(true);
        } else {
            window->Hide();
        }
    }
}

void TitleTools::SetBounds(const Tuvex::Rect& bounds) {
    mBounds = bounds;
    if (!mWindowsMade) {
        CreateWindows();
        return;
    }
    // Only the showing window is resized here; the others catch up in Show.
    if (auto* window = WindowOf(Panel(mShowing)); window && window->IsCreated()) window->SetBounds(bounds);
}

void TitleTools::SetCoachMarksState(std::uint32_t step) {
    // Only these two tools are told the step, and a panel not yet initialised is passed over.
    for (Tool tool : {Tool::kBackground, Tool::kText})
        if (auto* panel = Panel(tool); panel && panel->IsInitialized()) panel->SetCoachMarksState(step);
}

}  // namespace TitlerBay
