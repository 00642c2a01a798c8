// The descriptions the guided edits' steps show, compared byte for byte
// wherever the step's text is known in full: every edit is walked from its
// start by step-done reports, in Expert and in its audio mode (which starts
// the switch-view steps). The sorted-media child runs only under the
// time-lapse edit, which words its first step its own way.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "GuidedEditBench/GuidedEditBench.h"

namespace {

using GEW::Testing::GuidedEditBench;

// Each edit is walked twice, first in the plain Expert workspace and then in audio mode, and a
// step's description is compared the first time the walk meets it. The closing loop turns a step
// that was not met into a failure, so an entry for an unreachable step cannot pass unnoticed.
TEST(GuidedEditStepTexts, DescriptionsKnownInFullAreShownByteForByte) {
    namespace S = GE::Steps;
    // The key is the step id alone, without the edit or the mode, so a step may stand here only if
    // its text is the same wherever the walk first meets it. Line breaks and both kinds of quotes
    // count, since the strings are compared whole.
    const std::map<std::uint32_t, std::string> expected = {
        {S::AdjustColorContrast::kIntroduction, "This guided edit will help you in fixing the lighting & colors in your video clip.\n\nClick Next to get started."},
        {S::AdjustColorContrast::kHighlightColor, "Click on 'Color' in the adjustments panel to open the Color section."},
        {S::GettingStarted::kDone, "Your movie is being saved."},
        {S::AddNarration::kWelcome, "This Guided Edit works best in 'Audio' view.\n\nClick 'Next' to switch to Audio view and get started."},
        {S::AddTitle::kHighlightTitleButton, "To get started, Open the Titles & Text from the right panel."},
        {S::AddTitle::kApplyTitleTextProperties, "In the Adjustments panel, you can change the font and color of your text."},
        {S::AddTitle::kDone, "You have completed adding titles to your video."},
        {S::AddPip::kWelcome, "This Guided Edit works best in 'Classic' view.\n\nClick 'Next' to switch to Classic view and get started."},
        {S::AddPip::kMovePip, "To adjust the position of the overlay, simply drag it to the desired location in the Monitor Panel."},
        {S::TrimClips::kDone, "You're Done!"},
        {S::AddScore::kWelcome, "This Guided Edit works best in 'Audio' view.\n\nClick 'Next' to switch to Audio view and get started."},
        {S::AddScore::kHighlightAudioButton, "Start by opening the Audio Panel from the Action Bar by clicking on the 'Music' tab."},
        {S::VideoTitle::kWelcome, "This Guided Edit works best in 'Classic' view.\n\nClick 'Next' to switch to Classic view and get started."},
        {S::VideoTitle::kHighlightAssetsButton, "Click on 'Project Assets'."},
        {S::VideoTitle::kPanelOptions, "Click on 'Panel Options' and then click on 'New Item' and then 'Black Video' to add a Black Video to your timeline."},
        {S::VideoTitle::kDragBlackVideo, "Drag and drop the Black Video to 'Video 2' track and place it directly above your clip on 'Video 1' track."},
        {S::VideoTitle::kBlackVideoDuration, "Expand the duration of your Black Video so that it is atleast 10 seconds long.\n\nThen click 'Next'."},
        {S::VideoTitle::kHighlightTitleButton, "Click on 'Titles & Text' in the right panel."},
        {S::VideoTitle::kOpenTitlePanel, "Drag and drop a title from the list onto 'Video 3' track just above the Black Video on 'Video 2' track.\n\nFor best results, pick the 'Default Text' title from the 'General' category."},
        {S::VideoTitle::kTitleDuration, "Expand the duration of title to match the duration of Black Video.\n\nThen click 'Next'."},
        {S::VideoTitle::kDragDropTitle, "Now add your own text in the title.\n\nJust double click on the title on the monitor and start typing."},
        {S::VideoTitle::kApplyTitleTextProperties, "Change the font (try 'Arial') and make it 'Bold'.\n\nSet your font 'Size' to make your title as big as possible while still fitting on the frame.\n\nThen click 'Next'."},
        {S::VideoTitle::kHighlightEffectsButton, "Click on 'Effects' in the Action Bar."},
        {S::VideoTitle::kOpenEffectsPanel, "Select the 'Track Matte Key' effect from the 'Keying' category.\n\nDrag and drop the 'Track Matte Key' effect onto the Black Video on the timeline."},
        {S::VideoTitle::kTweakTrackMatte, "Select the 'Matte' dropdown menu and choose 'Video 3'.\n\nCheck the 'Reverse' option."},
        {S::VideoTitle::kDone, "You have added video in a title.\n\nYou can now play around and try adding video in different shapes available in Title Adjust panel.\n\nClick 'Done'."},
        {S::SloMo::kWelcome, "This Guided Edit works best in 'Classic' view.\n\nClick 'Next' to switch to Classic view and get started."},
        {S::SloMo::kSelectClip, "Select the clip which contains the moment you want to highlight."},
        {S::SloMo::kHighlightToolsButton, "Click on 'Tools' panel in Action Bar."},
        {S::SloMo::kHighlightTRButton, "Select the Time Remapping Tool from the Tools panel."},
        {S::SloMo::kCreateTZButton, "Move the Playhead to where you want to start changing the speed of the clip."},
        {S::SloMo::kCreateTZ2Button, "Click on 'Add TimeZone' button from Action Bar.\nAlternatively you can click on the + icon on Playhead to add TimeZone."},
        {S::SloMo::kEditTZ, "Drag the handles on the sides of the zone to adjust the selection of your TimeZone."},
        {S::SloMo::kChangeTZSpeed, "For the selected zone, choose a Play Speed of 'Slow' or '1/2x'.\nYou can select ease in and out options."},
        {S::SloMo::kDone, "Click on Done & Watch your Moment play in a beautiful slow motion."},
        {S::AdjustmentLayer::kHighlightProjectAssetsButton, "Click on 'Project Assets'."},
        {S::AdjustmentLayer::kAddAdjustmentLayer, "Click on \"Panel Options > New Item > Adjustment Layer\" to add a new Adjustment Layer in your Project Assets."},
        {S::AdjustmentLayer::kDragProjectAsset, "Drag & Drop the Adjustment layer onto the 'Video 2' track on the timeline below."},
        {S::AdjustmentLayer::kResizeLayerRight, "Hold the Trim Handle of the Adjustment Layer and drag it to cover all the media you want the adjustments applied to."},
        {S::AdjustmentLayer::kHighlightAdjustmentButton, "Select Adjustment layer and Click on 'Adjust' at the top right of the screen to open Adjustment panel."},
        {S::AdjustmentLayer::kHighlightTempTint, "Expand \"Temperature & Tint\" section."},
        {S::AddSortedMedia::kCreateNewBin, "Click Panel Options > New Folder.\n\nType in a folder name and press Enter."},
        {S::AddSortedMedia::kOpenBin, "Double-click the newly created folder to open it."},
        {S::AddSortedMedia::kHighlightAddMediaButton, "Click Add Media to add a series of photos or video clips from the same event."},
        {S::AddSortedMedia::kSortMedia, "Click Panel Options > Sort by > Creation Date to sort your media by the date they were created."},
    };
    // Shared by both modes and all edits. It keeps a step from being compared twice and is also
    // the record of coverage that the last loop checks.
    std::set<std::uint32_t> compared;
    for (const bool audioMode : {false, true}) {
        // The edits come from the workflow table itself, so an edit added there is walked without
        // a change to this test.
        for (const auto& entry : GE::GetGEWorkflowTable()) {
            SCOPED_TRACE(std::string(entry.className) + (audioMode ? " in audio mode" : ""));
            // A new bench for each edit and mode keeps the workspace switch or the leftovers of
            // one walk from reaching the next.
            GuidedEditBench bench({.expert = true, .expertAudioMode = audioMode});
            ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
            ASSERT_TRUE(bench.PickCard(entry.commandID));
            std::uint32_t previous = 0;
            // Two limits end a walk that does not come to step 0 by itself: 40 reports in all, or
            // a step that does not give way. A step seen four times running brings stuck from 0 to
            // 3, and the loop stops after the fourth report.
            for (int moves = 0, stuck = 0; moves < 40 && stuck < 3; ++moves) {
                const auto state = bench.State();
                // Step 0 means that no step is showing, so the edit has ended and there is nothing
                // more to report.
                if (state.step == 0) break;
                // The order of the conditions matters: the id is put into compared only after it
                // was found in expected, so the set holds just the steps whose text was really
                // checked.
                if (const auto it = expected.find(state.step); it != expected.end() && compared.insert(state.step).second) {
                    EXPECT_EQ(state.description, it->second) << "step " << state.step;
                }
                // previous starts at 0, which cannot equal a showing step because step 0 has left
                // the loop already, so the first step counts as new.
                stuck = state.step == previous ? stuck + 1 : 0;
                previous = state.step;
                // The report stands in for the user's action, so the walk needs no real panel,
                // clip or timeline to move on. A step that does not advance on it is what the
                // stuck count is for.
                bench.Send(GE::GEStepDoneMessage());
            }
            // A walk that stopped at one of the two limits still has its edit open. It is closed
            // before the bench goes; a walk that reached step 0 has nothing left to close.
            if (bench.State().step != 0) bench.Close(true);
        }
    }
    // Every step of the table is one the walk reaches, so none goes unchecked.
    for (const auto& [step, text] : expected) EXPECT_TRUE(compared.contains(step)) << "step " << step << " not reached";
}

}  // namespace
