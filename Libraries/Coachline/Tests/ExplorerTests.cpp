// Every choice at every step of every guided edit, tried on the editor a
// user runs: the real views from the handler loader, the real guided edits,
// the follower's drops, trims, imports and recordings made with the pointer
// and the keyboard (see GuidedEditExplorer/Explorer.h). A finding fails the
// edit's test unless a row below names it, and every row must still be met:
// one that is not is to be removed.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "GuidedEditExplorer/Explorer.h"

namespace {

using GEW::Explorer::Explorer;
using GEW::Explorer::Finding;
namespace S = GE::Steps;

// What the explorer meets that a user cannot get past, each with why. A row
// matches a finding of its edit made at its step (0: any), after a choice
// whose description starts with its choice (empty: any), whose text holds
// its words.
struct Known {
    // Tested for equality only, so unlike step it has no value that stands for every edit. The
    // test also uses it to pick the rows an edit has to answer for.
    std::int32_t edit;
    // The step at which the choice was made, which need not be the step where the user ends up
    // stuck. It may come from a child's steps: the gradient-wipe edit has rows at S::AddMedia as
    // well as at its own S::LumaKeyTransition.
    std::uint32_t step;
    // Compared with the start of the description, so a short text reaches further than it seems:
    // "Back" would also take in a longer description that begins with Back. Write out as much as
    // is needed to tell two controls apart, and never leave it null, since starts_with reads it as
    // a C string.
    const char* choice;
    // Looked for anywhere in the finding's text, case and spacing included, where choice is tried
    // at the start only. Must not be null either.
    const char* words;
    // Takes no part in the matching. It is printed when the row is no longer met, so that whoever
    // removes the row can see what it stood for.
    const char* why;
};

// Why the rows stand: strandings the explorer found on the real views that
// are still open, each named by what the user meets.
constexpr const char* kPanelClosed =
    "a floating panel closed at a step that points into it (its close box, the desktop's close request, Escape) "
    "is not opened again there: the step keeps waiting for a control that no longer shows, and only the "
    "information window's x leaves the edit";
// Shared by rows whose choice begins with "double-click the framed", the control the arrow is at.
// The time-remapping edit uses it for its zone handles too, beside its Tools button.
constexpr const char* kDoubleClick =
    "a double-click on a panel or tool button is two presses: the second closes what the first opened, and the "
    "step after finds nothing to point at";
// An edit that tweaks one section needs a row for each other section that strands the user. In the
// colour and contrast edit, the lighting step lists Color and Temperature & Tint, and the colour
// step lists Lighting and Temperature & Tint.
constexpr const char* kOtherSection =
    "another section of the Adjust panel opened at a step that tweaks one section: the arrow goes to that "
    "section's presets, which do not end the step, and Next there does not move on";
// These rows carry the step at which Back is pressed, which is the later one, and not the step
// that then fails to move on. When adding one, take the step from the finding and not from the
// place where the edit hangs.
constexpr const char* kBackThenAgain =
    "Back from the step after, then the step's own action again: the step does not move on as it did the first "
    "time";
// Stands for two rows of the narration edit, one at the recording step and one at the review step,
// because the same click is tried at both.
constexpr const char* kQuickDuringNarration =
    "Quick during the narration steps, its question dismissed: the arrow goes to the monitor and Next no longer "
    "moves the edit on";
// The time-lapse brings its media in through a child of its own, so its row names the source step
// from S::AddSortedMedia, while the other rows with this reason name the one from S::AddMedia.
constexpr const char* kCatalogueSource =
    "Add Media's Media Catalogue picked at the source step: the catalogue opens in Add Media's place, but the "
    "step then frames nothing and Next stays off (a drop from the catalogue is not reported to the add-media "
    "step, and the time-lapse's 'View Oldest First' is no catalogue control); Back leads back to the sources";constexpr const char* kOtherItemDropped =
    "another key effect dropped where the step asks for its own: the next step waits for the effect's settings "
    "and shows no arrow";
// One row for each of the tabs Text, Graphics and Shape, all at the same step, since each tab is a
// choice of its own to the explorer.
constexpr const char* kTitlerTabs =
    "another tab of the titler shown at the background step: the arrow follows into that tab and the step waits "
    "for the background it no longer shows";
// Also the reason for rows at much earlier steps, from the introduction through the add-media
// child. A finding is filed under the choice that was made, so choices which lead on to the
// freeze-frame step are listed where they were made, although the edit comes to a halt further on.
constexpr const char* kFreezeFrameStep =
    "the freeze-frame step of the gradient-wipe edit: the arrow stops short of the strip's Freeze button and Next "
    "does not open the Freeze Frame window, so the edit goes no further (the explorer walks it no further "
    "either)";
// Each destination is a separate choice and needs its own row: the social edit's sharing step has
// six of them, while the getting-started and bounce-back edits have one each, for Online.
constexpr const char* kShareDestinations =
    "another destination of the Share page picked at a step that asks for one: the arrow frames that "
    "destination's button, which does not end the step";

// The order of the rows has no effect, as each finding is tried against all rows of its edit. An
// edit without rows must produce no finding at all. For a new row, take the step and the choice
// from the failure message, which prints them as "at step", the number, the choice and then the
// text, so the wording agrees with the explorer's from its first letter.
const Known kKnown[] = {
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kOpenAddMediaSrc, "click FloatingViewContainer: Media Catalogue", "", kCatalogueSource},
    {GE::kCmdGESkyReplacement, S::AddMedia::kOpenAddMediaSrc, "click FloatingViewContainer: Media Catalogue", "", kCatalogueSource},
    {GE::kCmdGEBackgroundFade, S::AddMedia::kOpenAddMediaSrc, "click FloatingViewContainer: Media Catalogue", "", kCatalogueSource},
    {GE::kCmdGEGlassPan, S::AddMedia::kOpenAddMediaSrc, "click FloatingViewContainer: Media Catalogue", "", kCatalogueSource},
    {GE::kCmdGETimelapse, S::AddSortedMedia::kOpenAddMediaSrc, "click FloatingViewContainer: Media Catalogue", "", kCatalogueSource},
    {GE::kCmdGEEffectMask, S::EffectMask::kOpenEffectsPanel, "click EditorBench: Timeline", "", "a click on the timeline's ground at the effect step takes the clip's selection away: the arrow frames the timeline and the step waits for an effect dropped on a clip no longer chosen"},
    {GE::kCmdGESkyReplacement, S::SkyReplacement::kHighlightGraphics, "double-click the framed Graphics", "", kDoubleClick},
    {GE::kCmdGESkyReplacement, S::SkyReplacement::kResizeImage, "the desktop's close request to FloatingViewContainer", "", kPanelClosed},
    {GE::kCmdGESkyReplacement, S::SkyReplacement::kHighlightEffectsPanelFirst, "double-click the framed Effects", "", kDoubleClick},
    {GE::kCmdGESkyReplacement, S::SkyReplacement::kOpenEffectsZentrixKey, "drop Track Matte Key instead", "", kOtherItemDropped},
    {GE::kCmdGESkyReplacement, S::SkyReplacement::kOpenEffectsZentrixKey, "drop Luma Key instead", "", kOtherItemDropped},
    {GE::kCmdGESkyReplacement, S::SkyReplacement::kOpenEffectsZentrixKey, "drop Green Screen Key instead", "", kOtherItemDropped},
    {GE::kCmdGEAdjustColorContrast, S::AdjustColorContrast::kTweakLighting, "click FloatingViewContainer: Color", "", kOtherSection},
    {GE::kCmdGEAdjustColorContrast, S::AdjustColorContrast::kTweakLighting, "click FloatingViewContainer: Temperature & Tint", "", kOtherSection},
    {GE::kCmdGEAdjustColorContrast, S::AdjustColorContrast::kHighlightColor, "Back", "", kBackThenAgain},
    {GE::kCmdGEAdjustColorContrast, S::AdjustColorContrast::kTweakColor, "click FloatingViewContainer: Lighting", "", kOtherSection},
    {GE::kCmdGEAdjustColorContrast, S::AdjustColorContrast::kTweakColor, "click FloatingViewContainer: Temperature & Tint", "", kOtherSection},
    {GE::kCmdGEGettingStarted, S::GettingStarted::kSaveToLocalComputer, "click FloatingViewContainer: Online", "", kShareDestinations},
    {GE::kCmdGETimeRemapping, S::SloMo::kHighlightToolsButton, "double-click the framed Tools", "", kDoubleClick},
    {GE::kCmdGETimeRemapping, S::SloMo::kHighlightTRButton, "click FloatingViewContainer: Narration", "", "Narration opened instead of Time Remapping: the Time Remapping steps show with nothing to point at and Next moves nothing"},
    {GE::kCmdGETimeRemapping, S::SloMo::kEditTZ, "click FloatingViewContainer: zone handles", "", "a click on the zone's handles leaves the arrow at the playhead and Next at the zone step moves nothing"},
    {GE::kCmdGETimeRemapping, S::SloMo::kEditTZ, "double-click the framed zone handles", "", kDoubleClick},
    {GE::kCmdGETimeRemapping, S::SloMo::kDone, "click EditorBench: Export & Share", "", "the Share page opened at the last step keeps the tick from ending the edit"},
    {GE::kCmdGETimelapse, S::Timelapse::kCheckPreview, "Back", "", kBackThenAgain},
    {GE::kCmdGEAddNarration, S::AddNarration::kHighlightToolButton, "double-click the framed Tools", "", kDoubleClick},
    {GE::kCmdGEAddNarration, S::AddNarration::kStartRecording, "click EditorBench: Quick", "", kQuickDuringNarration},
    {GE::kCmdGEAddNarration, S::AddNarration::kReviewRecording, "click FloatingViewContainer: Record", "", "Record pressed again at the review step starts another recording: the arrow is left at the panel's ground and Next moves nothing"},
    {GE::kCmdGEAddNarration, S::AddNarration::kReviewRecording, "click EditorBench: Quick", "", kQuickDuringNarration},
    {GE::kCmdGEAdjustmentLayer, S::AdjustmentLayer::kOpenAdjustmentPanel, "click FloatingViewContainer: Lighting", "", kOtherSection},
    {GE::kCmdGEAdjustmentLayer, S::AdjustmentLayer::kOpenAdjustmentPanel, "click FloatingViewContainer: Color", "", kOtherSection},
    {GE::kCmdGEAdjustmentLayer, S::AdjustmentLayer::kDone, "Back", "", kBackThenAgain},
    {GE::kCmdGEMTFreezeFrame, S::MTFreezeFrame::kHighlightTitleButton, "double-click the framed Titles & Text", "", kDoubleClick},
    {GE::kCmdGEMTFreezeFrame, S::MTFreezeFrame::kSelectFreezeFrame, "click FloatingViewContainer: Text", "", kTitlerTabs},
    {GE::kCmdGEMTFreezeFrame, S::MTFreezeFrame::kSelectFreezeFrame, "click FloatingViewContainer: Graphics", "", kTitlerTabs},
    {GE::kCmdGEMTFreezeFrame, S::MTFreezeFrame::kSelectFreezeFrame, "click FloatingViewContainer: Shape", "", kTitlerTabs},
    {GE::kCmdGESocialPostable, S::SocialPostable::kHighlightTitleButton, "double-click the framed Titles & Text", "", kDoubleClick},
    {GE::kCmdGESocialPostable, S::SocialPostable::kWebSharing, "click FloatingViewContainer: Quick Export", "", kShareDestinations},
    {GE::kCmdGESocialPostable, S::SocialPostable::kWebSharing, "click FloatingViewContainer: Track", "", kShareDestinations},
    {GE::kCmdGESocialPostable, S::SocialPostable::kWebSharing, "click FloatingViewContainer: Custom (Audio)", "", kShareDestinations},
    {GE::kCmdGESocialPostable, S::SocialPostable::kWebSharing, "click FloatingViewContainer: Frame", "", kShareDestinations},
    {GE::kCmdGESocialPostable, S::SocialPostable::kWebSharing, "click FloatingViewContainer: GIF", "", kShareDestinations},
    {GE::kCmdGESocialPostable, S::SocialPostable::kWebSharing, "click FloatingViewContainer: Custom (Image)", "", kShareDestinations},
    {GE::kCmdGESocialPostable, S::SocialPostable::kDone, "Back", "", kBackThenAgain},
    {GE::kCmdGEBounceBack, S::BounceBack::kCopyClip, "Back", "", kBackThenAgain},
    {GE::kCmdGEBounceBack, S::BounceBack::kExportToAnimated, "Back", "", kBackThenAgain},
    {GE::kCmdGEBounceBack, S::BounceBack::kStartExport, "click FloatingViewContainer: Online", "", kShareDestinations},
    {GE::kCmdGEActionCam, S::ActionCam::kHighlightToolsButton, "double-click the framed Tools", "", kDoubleClick},
    {GE::kCmdGEActionCam, S::ActionCam::kHighlightFMButton, "click FloatingViewContainer: Narration", "", "Narration opened instead of Trimwise: the Trimwise steps show with nothing to point at and Next moves nothing"},
    {GE::kCmdGEActionCam, S::ActionCam::kHighlightFMButton, "click FloatingViewContainer: Shake Reduction", "", "Shake Reduction opened instead of Trimwise: the Trimwise steps show with nothing to point at and Next moves nothing"},
    {GE::kCmdGEActionCam, S::ActionCam::kOpenAdjustmentPanel, "click FloatingViewContainer: Lighting", "", kOtherSection},
    {GE::kCmdGEActionCam, S::ActionCam::kOpenAdjustmentPanel, "click FloatingViewContainer: Temperature & Tint", "", kOtherSection},
    {GE::kCmdGEAnimateGraphics, S::AnimateGraphics::kHighlightGraphicsButton, "double-click the framed Graphics", "", kDoubleClick},
    {GE::kCmdGEAnimateGraphics, S::AnimateGraphics::kHighlightMotionPositionX, "Next", "", "Next at the Position X step leaves the animation off: the keyframe step shows no arrow and no Mini Timeline, and Next is off there"},
    {GE::kCmdGEAnimateGraphics, S::AnimateGraphics::kHighlightCTI, "click FloatingViewContainer: Keyframe Controls", "", "Keyframe Controls pressed again at the keyframe step hides the controls: the arrow frames the panel's ground and Next is off"},
    {GE::kCmdGEAnimateGraphics, S::AnimateGraphics::kHighlightCTI, "the desktop's close request to FloatingViewContainer", "", kPanelClosed},
    {GE::kCmdGEGlassPan, S::GlassPan::kHighlightEffectsButtonMatte, "double-click the framed Effects", "", kDoubleClick},
    {GE::kCmdGEGlassPan, S::GlassPan::kTweakTrackMatte, "Back", "", kBackThenAgain},
    {GE::kCmdGEGlassPan, S::GlassPan::kOpenAdjustmentPanel, "click FloatingViewContainer: Lighting", "", kOtherSection},
    {GE::kCmdGEGlassPan, S::GlassPan::kOpenAdjustmentPanel, "click FloatingViewContainer: Color", "", kOtherSection},
    {GE::kCmdGEVideoTitle, S::VideoTitle::kHighlightEffectsButton, "double-click the framed Effects", "", kDoubleClick},
    {GE::kCmdGEVideoTitle, S::VideoTitle::kOpenEffectsPanel, "drop Luma Key instead", "", kOtherItemDropped},
    {GE::kCmdGEVideoTitle, S::VideoTitle::kOpenEffectsPanel, "drop Zentrix Key instead", "", kOtherItemDropped},
    {GE::kCmdGEVideoTitle, S::VideoTitle::kOpenEffectsPanel, "drop Green Screen Key instead", "", kOtherItemDropped},
    {GE::kCmdGEVideoTitle, S::VideoTitle::kTweakTrackMatte, "Back", "", kBackThenAgain},
    {GE::kCmdGELumaKeyTransition, S::LumaKeyTransition::kPreIntro, "Next", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kHighlightAddMediaButton, "click EditorBench: Add Media", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kHighlightAddMediaButton, "Next", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kHighlightAddMediaButton, "double-click the framed Add Media", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kOpenAddMediaSrc, "click FloatingViewContainer: Files and Folders", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kOpenAddMediaSrc, "the desktop's close request to FloatingViewContainer", "", kPanelClosed},
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kOpenAddMediaSrc, "Back", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kOpenAddMediaSrc, "double-click the framed Files and Folders", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kDragProjectAsset, "drop AssetList entry 1 instead", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kDragProjectAsset, "drop AssetList entry 2 instead", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kDragProjectAsset, "drop AssetList entry 3 instead", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kDragProjectAsset, "drop AssetList entry 4 instead", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kDragProjectAsset, "drop AssetList entry 5 instead", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kDragProjectAsset, "drop AssetList entry 6 instead", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kDragProjectAsset, "drop AssetList entry 7 instead", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kDragProjectAsset, "drop AssetList entry 8 instead", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::AddMedia::kDragProjectAsset, "Back", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::LumaKeyTransition::kFreezeFrame, "Back", "", kFreezeFrameStep},
    {GE::kCmdGELumaKeyTransition, S::LumaKeyTransition::kFreezeFrame, "follow", "", kFreezeFrameStep},
};

// All four conditions must hold at once. For example, the bounce-back row with "Back" at kCopyClip
// takes the finding made by Back at that step, but leaves the one made by Back at
// kExportToAnimated to the row after it. The edit is handed in separately because the findings
// come from an explorer that walks a single edit.
bool Matches(const Known& row, std::int32_t edit, const Finding& finding) {
    return row.edit == edit && (row.step == 0 || row.step == finding.step) &&
           finding.choice.starts_with(row.choice) && finding.what.find(row.words) != std::string::npos;
}

// Holds no state: each edit's test builds its own explorer, so nothing passes from one edit to the
// next through the fixture.
class EveryChoiceOnTheEditor : public testing::TestWithParam<GE::GEWorkflowEntry> {};

// Checks the walk against the table in both directions: a finding that no row covers fails, and so
// does a row that no finding meets. Both checks use EXPECT, so one run reports new strandings and
// outdated rows together.
TEST_P(EveryChoiceOnTheEditor, StrandsNoUser) {
    const GE::GEWorkflowEntry& entry = GetParam();
    Explorer explorer(entry.commandID);
    // The figures and the findings read below are the outcome of this walk, so it has to come
    // before them.
    explorer.Run();
    const auto& figures = explorer.GetFigures();
    // Printed whether the edit passes or fails, to show how much was tried. The class name is
    // copied into a std::string because %s needs a terminated C string; the temporary lives until
    // printf has returned.
    std::printf("%s: %zu steps, %zu choices, %zu copies (%.1f s of CPU)\n", std::string(entry.className).c_str(),
                figures.steps, figures.choices, figures.copies, figures.copiesCpuSeconds);
    // Points into kKnown, which lasts as long as the program. The position in this list is also
    // the row's index in met, so the two must keep the same length and order.
    std::vector<const Known*> rows;
    // Only this edit's rows are taken, otherwise every other edit's rows would count as unmet
    // here. It follows that a row is checked only when the test of its own edit runs.
    for (const Known& row : kKnown)
        if (row.edit == entry.commandID) rows.push_back(&row);
    std::vector<bool> met(rows.size(), false);
    std::ostringstream unknown;
    for (const Finding& finding : explorer.GetFindings()) {
        bool known = false;
        // The loop goes on after a match on purpose. If two rows cover the same finding, both have
        // to be ticked; stopping at the first would report the second as no longer met.
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (Matches(*rows[r], entry.commandID, finding)) known = met[r] = true;
        // Gathered instead of failing at once, so that a single failure lists all the edit's new
        // strandings in the order the explorer returns them.
        if (!known) unknown << "  at step " << finding.step << ", " << finding.choice << ": " << finding.what << "\n";
    }
    // One expectation per row, so each outdated row gets its own message with its step, choice,
    // words and reason.
    for (std::size_t r = 0; r < rows.size(); ++r)
        EXPECT_TRUE(met[r]) << "the row at step " << rows[r]->step << ", " << rows[r]->choice << " \""
                            << rows[r]->words << "\" (" << rows[r]->why << ") is no longer met: remove it";
    EXPECT_TRUE(unknown.str().empty()) << entry.className << " strands the user:\n" << unknown.str();
}

// Makes the last part of the test's name. GoogleTest accepts only letters, digits and underscores
// there and requires names that are unique and not empty, so two class names that differ only in
// punctuation would clash: "A::B" and "AB" both become "AB".
std::string EditName(const testing::TestParamInfo<GE::GEWorkflowEntry>& info) {
    std::string name(info.param.className);
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // characters outside ASCII.
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}

// Makes one test per entry of the workflow table. An edit added to that table is therefore
// explored without a change here, and passes only if it strands nobody or has its rows above.
INSTANTIATE_TEST_SUITE_P(Edits, EveryChoiceOnTheEditor, testing::ValuesIn(GE::GetGEWorkflowTable()), EditName);

}  // namespace
