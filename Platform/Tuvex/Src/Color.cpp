/*
 * Turns colour IDs into colours through one table shared by the whole program, and works out from
 * the base colour how bright the theme is. Lookups read the table at the time of the call, so an
 * entry replaced through the Testing functions shows at the next lookup. The table and the
 * brightness override live inside functions and are built on first use, so they are ready even for
 * code that runs during static initialisation.
 */
#include "Tuvex/Color.h"
#include "Limits.h"
#include "Tuvex/Testing/Theme.h"

#include <map>
#include <optional>
#include <string>

#include "qelcore/debug/Debug.h"
#include "qelcore/utility/UTF.h"

namespace Tuvex {

// These constants hold a key and no colour. A new one needs an entry under the same key in
// Theme(), or GetColor reports it and returns grey.
const GDIObjectID kColor_Black("colors.kasp.black");
const GDIObjectID kColor_White("colors.kasp.white");
const GDIObjectID kColor_Blue("colors.kasp.light.blue");
const GDIObjectID kColor_DarkGray("colors.kasp.dark.gray");
const GDIObjectID kColor_Base("colors.kasp.base");
const GDIObjectID kColor_WindowBackground("colors.kasp.window.background");
const GDIObjectID kColor_CoachMarks("colors.kasp.coachmarks");
const GDIObjectID kColor_CoachMarksBackground("colors.kasp.coachmarksbackground.normal");
const GDIObjectID kColor_ReversibleBlack("colors.kasp.reversible.black");
const GDIObjectID kColor_VornHighlight("colors.kasp.vorn.highlight");
const GDIObjectID kColor_TimecodeBackground("colors.kasp.timecode.background");
const GDIObjectID kColor_TimeCodeGradientTop("colors.kasp.timecode.gradient.top");
const GDIObjectID kColor_TimeCodeGradientBottom("colors.kasp.timecode.gradient.bottom");
const GDIObjectID kColor_TextDefault("colors.kasp.text.default");
const GDIObjectID kColor_TextDisabled("colors.kasp.timecode.disabledtextcolor");
const GDIObjectID kColor_StoryrailContextualControlText("colors.kasp.storyrail.contextualcontrol.text");

// The table's keys are narrow strings, so a wide key is converted to UTF-8 to match them.
GDIObjectID::GDIObjectID(const qelcore::utility::PlatformString& key) : mKey(qelcore::utility::UTF16to8(key)) {}

namespace {
// The default (dark) theme.
std::map<std::string, Color>& Theme() {
    // Keys are compared exactly, including case: "colors.kasp.View.Base" is not found under an
    // all-lowercase spelling.
    static std::map<std::string, Color> theme = {
        {"colors.kasp.black", {0, 0, 0}},
        {"colors.kasp.white", {255, 255, 255}},
        {"colors.kasp.light.blue", {78, 124, 191}},
        {"colors.kasp.dark.gray", {64, 64, 64}},
        {"colors.kasp.base", {52, 52, 52}},
        {"colors.kasp.View.Base", {46, 46, 46}},
        {"colors.wsp.base", {40, 40, 40}},
        {"colors.kasp.window.background", {58, 58, 58}},
        {"colors.kasp.coachmarks", {255, 153, 0}},
        {"colors.kasp.coachmarksbackground.normal", {238, 238, 238}},
        {"colors.kasp.coachmarksbackground.rollover", {248, 248, 248}},
        {"colors.kasp.coachmarksbackground.selected", {220, 230, 245}},
        {"colors.kasp.coachmarkscategorybutton.selected", {78, 124, 191}},
        {"colors.kasp.reversible.black", {0, 0, 0}},
        {"colors.kasp.vorn.highlight", {255, 196, 0}},
        {"colors.kasp.timecode.background", {30, 30, 30}},
        {"colors.kasp.timecode.gradient.top", {60, 60, 60}},
        {"colors.kasp.timecode.gradient.bottom", {36, 36, 36}},
        {"colors.kasp.timecode.disabledtextcolor", {120, 120, 120}},
        // The editable time's text in the dark theme and in the light one.
        {"colors.kasp.DarkTimecodeText", {220, 220, 220}},
        {"colors.kasp.LightTimecodeText", {30, 30, 30}},
        {"colors.kasp.text.default", {220, 220, 220}},
        {"colors.kasp.text.shadow", {10, 10, 10}},
        {"colors.kasp.shadowDark", {20, 20, 20}},
        {"colors.kasp.shadowLight", {90, 90, 90}},
        {"colors.kasp.storyrail.contextualcontrol.text", {230, 230, 230}},
        {"colors.kasp.actionbarbutton.normal", {70, 70, 70}},
        {"colors.kasp.actionbarbutton.rollover", {90, 90, 90}},
        {"colors.kasp.actionbarbutton.selected", {78, 124, 191}},
        {"colors.kasp.workspacetitlebarbutton.normal", {56, 56, 56}},
        {"colors.kasp.workspacetitlebarbutton.rollover", {76, 76, 76}},
        {"colors.kasp.workspacetitlebarbutton.selected", {78, 124, 191}},
        {"colors.kasp.workspacetitlebarpopupbutton.normal", {56, 56, 56}},
        {"colors.kasp.workspacetitlebarpopupbutton.rollover", {76, 76, 76}},
        {"colors.kasp.workspacetitlebarpopupbutton.selected", {78, 124, 191}},
        // The quick export's panel keeps its light ground in every theme: its
        // texts are drawn in fixed colours meant for one.
        {"colors.kasp.quickexportbackgroundcolor", {240, 240, 240}},
        {"colors.kasp.Formula.D", {200, 200, 200}},
        {"colors.kasp.Formula.E", {160, 160, 160}},
        {"colors.kasp.Formula.H", {255, 255, 255}},
        {"colors.effectscontrols.border", {24, 24, 24}},
    };
    return theme;
}
}  // namespace

// Returns a copy, so a colour already fetched does not follow later changes to the table.
Color ColorManager::GetColor(const GDIObjectID& id) {
    const auto& theme = Theme();
    const auto it = theme.find(id.GetKey());
    if (it != theme.end()) return it->second;
    internal::ReportOnce("colour id", id.GetKey(), __FILE__, __func__);
    // Mid-grey keeps the drawing going when an ID is unknown.
    return {128, 128, 128};
}

// Asks without reporting, for callers that can do without the colour.
bool ColorManager::HasColor(const GDIObjectID& id) { return Theme().count(id.GetKey()) != 0; }

// Strictly above 50: the default theme, at 20, does not reverse, and neither would a level of
// exactly 50.
bool ColorManager::IsReversingColors() { return GetBrightness() > 50; }

namespace {
// Empty means that no level is forced and GetBrightness derives it from the base colour.
std::optional<int>& BrightnessOverride() {
    static std::optional<int> level;
    return level;
}
}  // namespace

int ColorManager::GetBrightness() {
    // Tests whether a level is set, not its value, so a forced brightness of 0 counts.
    if (const auto& level = BrightnessOverride()) return *level;
    const Color base = Theme()["colors.kasp.base"];
    // The mean of the three channels as a percentage of 255, rounded down: the default base of 52,
    // 52, 52 gives 15600 / 765 = 20, and white gives 100.
    return (base.red + base.green + base.blue) * 100 / (3 * 255);
}

namespace Testing {
// Passing std::nullopt returns to the derived brightness.
void SetBrightnessOverride(std::optional<int> brightness) { BrightnessOverride() = brightness; }
void SetThemeColor(const GDIObjectID& id, const Color& color) {
    // Adds the key if it is new and ignores an invalid ID. Changing "colors.kasp.base" also moves
    // the derived brightness: 200, 200, 200 gives 78, and IsReversingColors turns true.
    if (id.IsValid()) Theme()[id.GetKey()] = color;
}
}  // namespace Testing

}  // namespace Tuvex
