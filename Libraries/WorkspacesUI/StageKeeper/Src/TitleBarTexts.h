#pragma once
// The texts the title bar measures to size its buttons, and the two bold
// fonts it measures them in. It never draws with those fonts (its buttons
// draw their titles in their own), so their widths are measured when the
// library is built (tools/textwidthgen, which includes this header) and
// handed to the framework before the bar measures (Tuvex/KnownTextWidths.h):
// a start then loads neither font. A text the table does not hold (a
// translation, another view scale) is measured as always.
#include <array>

#include "Tuvex/Font.h"
#include "Tuvex/GDIObjectID.h"
#include "Tuvex/KnownTextWidths.h"

namespace WM::titlebar {

inline constexpr const char* kStoryAssetsText = "$$$/StageKeeper/WorkspaceTitleBar/StoryAssetString=Story Assets";
inline constexpr const char* kMediaBinText = "$$$/StageKeeper/WorkspaceTitleBar/MediabinString=Media bin";
inline constexpr const char* kAddMediaText = "$$$/StageKeeper/WorkspaceTitleBar/AddMediaString=Add Media";
inline constexpr const char* kProjectAssetsText = "$$$/StageKeeper/WorkspaceTitleBar/ProjectAssetString=Project Assets";
inline constexpr const char* kGlimsaText = "$$$/StageKeeper/WorkspaceTitleBar/GlimsaRoomString=Glimsa";
inline constexpr const char* kQuickText = "$$$/StageKeeper/WorkspaceTitleBar/BriskRoomString=Quick";
inline constexpr const char* kExpertText = "$$$/StageKeeper/WorkspaceTitleBar/MasterRoomString=Expert";
inline constexpr const char* kGuidedText = "$$$/StageKeeper/WorkspaceTitleBar/CoachMarksString=Guided";
inline constexpr const char* kExportText = "$$$/StageKeeper/WorkspaceTitleBar/ExportAndShareString=Export & Share";
inline constexpr const char* kExportToTimelineText = "$$$/StageKeeper/WorkspaceTitleBar/ExportString=Export to timeline";
inline constexpr const char* kCreateText = "$$$/StageKeeper/WorkspaceTitleBar/CraftRoomString=Create";
// Measured under these keys (spelled so), shown under the ListViewString ones.
inline constexpr const char* kDetailViewMeasureText = "$$$/StageKeeper/WorkspaceTitleBarr/ListViewString=Detail View";
inline constexpr const char* kOverviewMeasureText = "$$$/StageKeeper/WorkspaceTitleBarr/ThumbnailViewString=Overview";

// Popup buttons' and labels' texts, and tool headings.
inline Tuvex::Font MenuFont() { return Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(3, 2)); }
// The workspace selector's texts and the story views'.
inline Tuvex::Font SelectorFont() { return Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.kasp.bold.XXXlarge")); }

// What a layout of the bar in its usual mode measures, in each font.
inline constexpr std::array kMenuTexts{kStoryAssetsText,  kMediaBinText,         kAddMediaText, kProjectAssetsText,
                                       kExportText,       kExportToTimelineText, kCreateText};
inline constexpr std::array kSelectorTexts{kGlimsaText, kQuickText,             kExpertText,
                                           kGuidedText, kDetailViewMeasureText, kOverviewMeasureText};

// The widths the build measured (generated).
const Tuvex::KnownTextWidths& BuiltWidths();

}  // namespace WM::titlebar
