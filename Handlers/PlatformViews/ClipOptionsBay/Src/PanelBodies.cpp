// The panels that have controls of their own: one line each.
#include <memory>
#include <vector>

#include "ClipOptionsBay/AdjustPanel.h"
#include "ClipOptionsBay/AppliedEffectsPanel.h"
#include "ClipOptionsBay/GraphicsPanel.h"
#include "ClipOptionsBay/MusicPanel.h"
#include "ClipOptionsBay/PanelBody.h"
#include "ClipOptionsBay/TitlesPanel.h"
#include "ClipOptionsBay/ToolsPanel.h"
#include "ClipOptionsBay/TransitionAdjustPanel.h"

namespace ClipOptionsBay {

// Makes a fresh set of panels at each call and gives the caller sole ownership, in the order
// listed here. Nothing is created as a view yet; the constructors alone run. A new panel needs its
// include and a line here, and must derive from PanelBody to fit the vector.
std::vector<std::unique_ptr<PanelBody>> MakePanelBodies() {
    std::vector<std::unique_ptr<PanelBody>> bodies;
    bodies.push_back(std::make_unique<AdjustPanel>());
    bodies.push_back(std::make_unique<GraphicsPanel>());
    bodies.push_back(std::make_unique<AppliedEffectsPanel>());
    bodies.push_back(std::make_unique<TitlesPanel>());
    bodies.push_back(std::make_unique<MusicPanel>());
    bodies.push_back(std::make_unique<ToolsPanel>());
    bodies.push_back(std::make_unique<TransitionAdjustPanel>());
    return bodies;
}

}  // namespace ClipOptionsBay
