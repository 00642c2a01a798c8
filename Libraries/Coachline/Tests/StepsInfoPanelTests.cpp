// The steps panel as the overlay shows it: its step lists by guided edit,
// the fade-in, its size, the header drag, closing and its usage record, the
// rows' heights and scrolling, its identity, and snapshots.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "CoachMarks/GECommandIDs.h"
#include "Coachline/LayoutSizes.h"
#include "Coachline/StepsInfoLists.h"
#include "CoachlineTestSupport.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ScrollBar.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/Theme.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace {

using namespace GEW::LayoutSizes;
using coachline_test::InFrame;
using coachline_test::PixelAt;
using coachline_test::StepsPanelScene;
using Glimmet::Testing::GlimmetRecord;
using Tuvex::Color;
using Tuvex::Point;
using Tuvex::Rect;
using Tuvex::Testing::Desktop;
using Tuvex::Testing::DrawOpKind;
using Tuvex::Testing::EventDriver;

// Gives one entry for each row, with an empty string where a row has no picture. The result
// therefore has the rows' length and order, and one comparison with a list of file names checks
// the number of rows, their order and the gaps together.
std::vector<std::string> Pictures(const std::vector<GEW::StepsInfoRowText>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.picture.empty() ? "" : std::string(row.picture.str()));
    return names;
}

// Returns copies, in the order of recording, so a caller can go on clearing or adding records
// while it holds the result. The group name is fixed, which keeps records of other parts of the
// overlay out of the counts.
std::vector<GlimmetRecord> PanelRecords(GlimmetRecord::Kind kind) {
    std::vector<GlimmetRecord> found;
    for (const auto& record : Glimmet::Testing::GetRecords())
        if (record.groupName == "GuidedInfoPanel" && record.kind == kind) found.push_back(record);
    return found;
}

class StepsPanelLists : public StepsPanelScene {};

// Checks the same list at two levels for each command: the rows as built from the command id, and
// the rows of the panel the overlay opens. The adjustment layer edit is the odd one, with ten rows
// but no title and the fallback theme. Commands without a list, negative ones included, still open
// a panel, with no rows, an empty title and the theme "No Guided?".
TEST_F(StepsPanelLists, EachGuidedEditShowsItsRowsTitleAndTheme) {
    const struct {
        std::int32_t commandId;
        const char16_t* title;
        const char* theme;
        std::vector<std::string> pictures;
    } cases[] = {
        {GE::kCmdGEAddPip, u"Creating a Picture In Picture", "AddPIP",
         {"E_PipGettingStarted.png", "E_PipHighlightCTI.png", "E_PipHighlightMonitor.png", "",
          "E_PipMovePip.png", "E_PipSizePip.png", "E_PipDone.png"}},
        {GE::kCmdGEAnimateGraphics, u"Animate graphics easily", "AnimateGraphics",
         {"E_AnimateGettingStarted.png", "E_AnimateHighlightGraphicsButton.png", "E_AnimateOpenGraphicsPanel.png",
          "E_AnimateHighlightAppliedEffectsButton.png", "E_AnimateOpenAppliedEffectsPanel.png",
          "E_AnimateHighlightMotionKeyFrameButton.png", "E_AnimateHighlightMotionPositionX.png",
          "E_AnimateHighlightCTI.png", "E_AnimateHighlightPositionKeyFrameButton.png",
          "E_AnimateHighlightNewPositionX.png", "E_AnimatePreviewAnimation.png", ""}},
        {GE::kCmdGEVideoTitle, u"Adding Video in Title", "VideoTitle",
         {"", "black_video.png", "panel_option.png", "video_dragg.png", "video_duration.png", "Title&Text.png",
          "title_clip.png", "title_clip_duration.png", "", "font-pro.png", "Effects_Panel.png", "Mate_Effect.png", "",
          ""}},
        {GE::kCmdGEEffectMask, u"Apply an Effects Mask to your Video", "EffectMask",
         {"", "effectmask.png", "adjustposition.png", "Effects_Panel.png", "", "", ""}},
        {GE::kCmdGEColorPop, u"Make a Black & White Video with Color Pop", "ColorPop",
         {"IntroColorpop.png", "SelectClip.png", "Effects_Panel.png", "ApplyCrimsonMono.png", "HSLTuner.png",
          "Done.png"}},
        {GE::kCmdGETimeRemapping, u"Creating a Slow or Fast Motion Effect", "SloMo",
         {"TimeRemappingIntro.png", "ClickTools.png", "LaunchTimeRemapping.png", "MoveCTI.png", "AddTimezone.png",
          "AdjustTimezone.png", "PlaySpeed.png", "Done.png"}},
        {GE::kCmdGEAdjustmentLayer, u"", "No Guided?",
         {"E_AnimateGettingStarted.png", "E_AnimateHighlightGraphicsButton.png", "E_AnimateOpenGraphicsPanel.png",
          "E_AnimateHighlightAppliedEffectsButton.png", "E_AnimateOpenAppliedEffectsPanel.png",
          "E_AnimateHighlightMotionKeyFrameButton.png", "E_AnimateHighlightCTI.png",
          "E_AnimateHighlightPositionKeyFrameButton.png", "E_AnimateHighlightNewPositionX.png",
          "E_AnimatePreviewAnimation.png"}},
        {999, u"", "No Guided?", {}},
        {0, u"", "No Guided?", {}},
        {-1, u"", "No Guided?", {}},
        {1100, u"", "No Guided?", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandId);
        // Cleared for each case because the theme check compares the whole list of values: a theme
        // left from the case before would make it two entries long. It also means that the group
        // count after the loop speaks of the last case alone.
        Glimmet::Testing::ClearRecords();
        auto& window = ShowFromOverlay(c.commandId);
        EXPECT_EQ(GEW::StepsInfoTitle(c.commandId), c.title);
        EXPECT_EQ(window.GetCommandId(), c.commandId);
        // Comparing with a one-element vector checks both the value and that the theme was
        // recorded exactly once for one opening.
        EXPECT_EQ(Glimmet::Testing::GetValues("GuidedInfoPanel"), std::vector<std::string>{"Theme Name=" + std::string(c.theme)});
        // No workspace is open: the picture-in-picture list's fourth row has no picture.
        EXPECT_EQ(Pictures(GEW::BuildStepsInfoRows(c.commandId, GEW::StepsWorkspace::kNone)), c.pictures);
        const auto& rows = window.GetStepsList().GetRows();
        // Stops the test before the loop below, which indexes c.pictures by the panel's row number
        // and would read past its end if the panel had more rows.
        ASSERT_EQ(rows.size(), c.pictures.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i]->GetPicture().IsValid(), !c.pictures[i].empty()) << "row " << i + 1;
        // Each row is numbered from 1 in its heading (row 4 of the first list aside, without a workspace).
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The dot and the space belong to the number that is looked for. Without them row 1
            // would also accept a heading that starts with "10", while "1. " does not match "10.
            // Adding Keyframes".
            const std::string number = std::to_string(i + 1) + ". ";
            if (!rows[i]->GetHeading().empty()) {
                EXPECT_TRUE(rows[i]->GetHeading().starts_with(std::u16string(number.begin(), number.end())))
                    << "row " << i + 1;
            }
        }
    }
    // The records were last cleared at the start of the final case, so this says that one opening
    // of the panel starts one usage group, even for a command without rows.
    EXPECT_EQ(PanelRecords(GlimmetRecord::Kind::kGroup).size(), 1u);
}

// Picks out texts whose exact characters are easy to change by accident: a missing first letter, a
// run of four tabs, quotation marks inside a text. Rows are counted from 0 here, so layer[0] is
// the row headed "1." and title[12] the one headed "13.".
TEST_F(StepsPanelLists, TextsAreTakenByteForByte) {
    const auto layer = GEW::BuildStepsInfoRows(GE::kCmdGEAdjustmentLayer, GEW::StepsWorkspace::kNone);
    // The indexing below needs the rows to be there, so a wrong count ends the test at once.
    ASSERT_EQ(layer.size(), 10u);
    EXPECT_EQ(layer[0].heading, u"1. Batch editing with Adjustment Layers");
    EXPECT_TRUE(layer[0].description.starts_with(u"his guided edit will help you"));
    EXPECT_TRUE(layer[1].description.starts_with(u"This Guided Edit \t\t\t\tonly works in "));
    EXPECT_TRUE(layer[1].description.ends_with(u" mode and get started."));
    const auto title = GEW::BuildStepsInfoRows(GE::kCmdGEVideoTitle, GEW::StepsWorkspace::kNone);
    EXPECT_EQ(title[4].description,
              u"Expand the duration of your Black Video so that it is atleast 10 seconds long.");
    EXPECT_EQ(title[12].heading, u"13. Change Effect Properties");
    const auto animate = GEW::BuildStepsInfoRows(GE::kCmdGEAnimateGraphics, GEW::StepsWorkspace::kNone);
    EXPECT_NE(animate[4].description.find(u"\"Show/Hide Keyframe Controls\""), std::u16string::npos);
}

// Answers every text with its whole literal, key and English default, so
// the rows show the keys they were built from as well as the words.
class WholeLiteralLocalizer final : public qelcore::config::Localizer {
public:
    // The object makes itself the current localizer for as long as it lives, so it must be created
    // before the rows are built and outlive the building. At the end the current localizer is set
    // to null; one that was set earlier is not put back.
    WholeLiteralLocalizer() { Localizer::Set(this); }
    ~WholeLiteralLocalizer() override { Localizer::Set(nullptr); }
    // Copying is ruled out because the destructor clears the registration: a copy going out of
    // scope would take the localizer away while the first object is still in use.
    WholeLiteralLocalizer(const WholeLiteralLocalizer&) = delete;
    WholeLiteralLocalizer& operator=(const WholeLiteralLocalizer&) = delete;
    // Hands the literal back with its key, the equals sign and the default. The tests turn the
    // result back to UTF-8 and compare it with the literal in their table, so a row built with the
    // right words but another key fails too.
    qelcore::utility::PlatformString Localize(const char* text) override {
        return qelcore::utility::UTF8to16(text);
    }
};

// Every row of the seven lists, in the Expert workspace: heading and
// explanation key literals (key and default byte for byte) and the picture
// (null: none).
TEST(StepsInfoListTexts, EveryRowHasItsKeysDefaultsAndPicture) {
    // The table is the whole expected content, and its order is the order of the rows. A changed
    // key, default text or picture in the lists has to be changed here as well. The picture may be
    // null, while heading and description are compared as they stand.
    struct Row {
        const char* heading;
        const char* description;
        const char* picture;
    };
    // Numbers in the keys do not follow the row numbers. In the video title list row 8 has the key
    // part Step8 though row 7 has Step6, and row 13 has Step17; so neither can be worked out from
    // the other.
    const struct {
        std::int32_t commandId;
        std::vector<Row> rows;
    } lists[] = {
        {GE::kCmdGEAddPip, {
            {"$$$/StepsInfoListView/AddPip/Step0/DescHeadingStr=1. Creating a Picture in Picture overlay",
             "$$$/StepsInfoListView/AddPip/Step0/DescStr=Quendor Vantrelle Mirovel allows you to place a graphic or video over top of a background video. This feature is called Picture-in-Picture.\n\nIn this exercise, you will superimpose a video clip over a background video.",
             "E_PipGettingStarted.png"},
            {"$$$/StepsInfoListView/AddPip/Step1/DescHeadingStr=2. Adding your PIP Video",
             "$$$/StepsInfoListView/AddPip/Step1/DescStr=Move the Playhead to the location where you want the Picture in Picture (PIP) to begin.\n\nDrag and drop the graphic or video from your folder onto the monitor to add it.",
             "E_PipHighlightCTI.png"},
            {"$$$/StepsInfoListView/AddPip/Step2/DescHeadingStr=3. Get the foreground video",
             "$$$/StepsInfoListView/AddPip/Step2WindowsIf/DescStr=Now get your foreground video from 'Project Assets' or from a file explorer window.\n\nDrag & Drop the video clip onto the monitor.\n\nYou can open the File Explorer Window by pressing Windows Logo Key+E keys.",
             "E_PipHighlightMonitor.png"},
            {"$$$/StepsInfoListView/AddPip/Step4Expert/DescHeadingStr=4. Setting the Endpoint of the Overlay",
             "$$$/StepsInfoListView/AddPip/Step4Expert/DescStr=To set the endpoint of the video, click on the right edge of the video timeline and drag it to the right.",
             "E_ClipEdges.png"},
            {"$$$/StepsInfoListView/AddPip/Step5/DescHeadingStr=5. Adjusting the Position of the Overlay",
             "$$$/StepsInfoListView/AddPip/Step5/DescStr=To adjust the position of the overlay, simply drag it to the desired location in the Monitor Panel.",
             "E_PipMovePip.png"},
            {"$$$/StepsInfoListView/AddPip/Step6/DescHeadingStr=6. Adjusting the Size and Rotation",
             "$$$/StepsInfoListView/AddPip/Step6/DescStr=Next, select the overlay in the monitor panel. You can grab a handle on the corner of the video clip or graphic and drag it to adjust its size or rotate the overlay.",
             "E_PipSizePip.png"},
            {"$$$/StepsInfoListView/AddPip/Step7/DescHeadingStr=7. You're Done!",
             "$$$/StepsInfoListView/AddPip/Step7Expert/DescStr=You have completed creating a Picture in Picture Overlay.\n\nIf you wish to add animation to the overlay, you can go to the Effects Panel and choose a preset.",
             "E_PipDone.png"},
        }},
        {GE::kCmdGEAnimateGraphics, {
            {"$$$/StepsInfoListView/AnimateGraphics/Step0/DescHeadingStr=1. Animating a Graphic",
             "$$$/StepsInfoListView/AnimateGraphics/Step0/DescStr=You can easily animate a graphic across your video.\n\nThis only works in Expert mode.",
             "E_AnimateGettingStarted.png"},
            {"$$$/StepsInfoListView/AnimateGraphics/Step1/DescHeadingStr=2. Animating a Graphic",
             "$$$/StepsInfoListView/AnimateGraphics1/Step1/DescStr=A graphic or video can easily be animated across your screen by using Keyframes. (Key points that define the starting and ending location of the animation)\n\nTo begin, open the Graphics Panel on the Action Bar.",
             "E_AnimateHighlightGraphicsButton.png"},
            {"$$$/StepsInfoListView/AnimateGraphics/Step2/DescHeadingStr=3. Adding a Graphic",
             "$$$/StepsInfoListView/AnimateGraphics/Step2/DescStr=Move the Playhead to the spot in your movie where you want the graphic to show up. Then, drag and drop a graphic onto the preview of your clip. (The Monitor)",
             "E_AnimateOpenGraphicsPanel.png"},
            {"$$$/StepsInfoListView/AnimateGraphics/Step3/DescHeadingStr=4. Animating the Graphic",
             "$$$/StepsInfoListView/AnimateGraphics/Step3/DescStr=Be sure that your graphic is still selected on the timeline and click the 'Applied Effects' panel.",
             "E_AnimateHighlightAppliedEffectsButton.png"},
            {"$$$/StepsInfoListView/AnimateGraphics/Step4/DescHeadingStr=5. Animation Controls",
             "$$$/StepsInfoListView/AnimateGraphics/Step4/DescStr=To animate the graphic, we will need to access the keyframe animation controls.\n\nClick on the \"Show/Hide Keyframe Controls\" Button found in the top right corner of the Applied Effects panel.",
             "E_AnimateOpenAppliedEffectsPanel.png"},
            {"$$$/StepsInfoListView/AnimateGraphics/Step5/DescHeadingStr=6. Enabling Animation Parameters",
             "$$$/StepsInfoListView/AnimateGraphics/Step5/DescStr=You can now see a mini-timeline to the right of the parameters which is specific to the current selection.\n\nWith the graphic selected, in the Motion section, click on the 'Toggle Animation' control.",
             "E_AnimateHighlightMotionKeyFrameButton.png"},
            {"$$$/StepsInfoListView/AnimateGraphics/Step6/DescHeadingStr=7. Animating the Graphic",
             "$$$/StepsInfoListView/AnimateGraphics/Step6/DescStr=You can now see keyframes (diamonds) that were created at the Playhead locations for each parameter in Motion (position, scale, etc).\n\nTry changing the 'Position' parameter values for the current keyframes to define the starting position.",
             "E_AnimateHighlightMotionPositionX.png"},
            {"$$$/StepsInfoListView/AnimateGraphics/Step7/DescHeadingStr=8. Adding Keyframes",
             "$$$/StepsInfoListView/AnimateGraphics/Step7/DescStr=Next, we will create a set of keyframes for the graphic's intermediate position.\n\nMove the Playhead in the mini-timeline to a point where you want the graphic to change or stop.",
             "E_AnimateHighlightCTI.png"},
            {"$$$/StepsInfoListView/AnimateGraphics/Step8/DescHeadingStr=9. Adding Keyframes",
             "$$$/StepsInfoListView/AnimateGraphics/Step8/DescStr=Click the 'Add Keyframe' button to add a new keyframe for position here.",
             "E_AnimateHighlightPositionKeyFrameButton.png"},
            {"$$$/StepsInfoListView/AnimateGraphics/Step9/DescHeadingStr=10. Adding Keyframes",
             "$$$/StepsInfoListView/AnimateGraphics/Step9/DescStr=Now you can change the value for position from the controls.\n\nYou can repeat this several times by creating and adjusting corresponding keyframes.",
             "E_AnimateHighlightNewPositionX.png"},
            {"$$$/StepsInfoListView/AnimateGraphics/Step10/DescHeadingStr=11. Previewing the Animation",
             "$$$/StepsInfoListView/AnimateGraphics/Step10/DescStr=You can review the animation by moving the Playhead in the mini-timeline.",
             "E_AnimatePreviewAnimation.png"},
            {"$$$/StepsInfoListView/AnimateGraphics/Step11/DescHeadingStr=12. You're Done",
             "$$$/StepsInfoListView/AnimateGraphics/Step11/DescStr=You've just created Keyframes to animate the position of a graphic on to your video.\n\nIf you want to further enhance the animation, you have the option to rotate and scale the graphic also.",
             nullptr},
        }},
        {GE::kCmdGEVideoTitle, {
            {"$$$/StepsInfoListView/VideoTitle/Step0/DescHeadingStr=1. Adding Video in your Title",
             "$$$/StepsInfoListView/VideoTitle/Step0/DescStr=This Guided Edit explains you how to add a video in a title to give it a creative look.\n\nThis only works in Expert mode.",
             nullptr},
            {"$$$/StepsInfoListView/VideoTitle/Step1/DescHeadingStr=2. Add a Black Video",
             "$$$/StepsInfoListView/VideoTitle/Step1/DescStr=Click on 'Project Assets'.",
             "black_video.png"},
            {"$$$/StepsInfoListView/VideoTitle/Step2/DescHeadingStr=3. Add a Black Video",
             "$$$/StepsInfoListView/VideoTitle/Step2/DescStr=Click on 'Panel Options' and then click on 'New Item' and then 'Black Video' to add a Black Video to your timeline.",
             "panel_option.png"},
            {"$$$/StepsInfoListView/VideoTitle/Step3/DescHeadingStr=4. Move the Black Video",
             "$$$/StepsInfoListView/VideoTitle/Step3/DescStr=Drag and drop the Black Video to 'Video 2' track and place it directly above your clip on 'Video 1' track.",
             "video_dragg.png"},
            {"$$$/StepsInfoListView/VideoTitle/Step4/DescHeadingStr=5. Change the duration",
             "$$$/StepsInfoListView/VideoTitle/Step4/DescStr=Expand the duration of your Black Video so that it is atleast 10 seconds long.",
             "video_duration.png"},
            {"$$$/StepsInfoListView/VideoTitle/Step5/DescHeadingStr=6. Add a Title",
             "$$$/StepsInfoListView/VideoTitle/Step5/DescStr=Click on 'Titles & Text' in the Action bar.",
             "Title&Text.png"},
            {"$$$/StepsInfoListView/VideoTitle/Step6/DescHeadingStr=7. Add a Title",
             "$$$/StepsInfoListView/VideoTitle/Step6/DescStr=Drag and drop a title from the list onto 'Video 3' track just above the Black Video on 'Video 2' track.\n\nFor best results, pick the 'Default Text' title from the 'General' category.",
             "title_clip.png"},
            {"$$$/StepsInfoListView/VideoTitle/Step8/DescHeadingStr=8. Adjust Title duration",
             "$$$/StepsInfoListView/VideoTitle/Step8/DescStr=Expand the duration of title to match the duration of Black Video.",
             "title_clip_duration.png"},
            {"$$$/StepsInfoListView/VideoTitle/Step9/DescHeadingStr=9. Change Title Text",
             "$$$/StepsInfoListView/VideoTitle/Step9/DescStr=Now add your own text in the title.\n\nJust double click on the title on the monitor and start typing.",
             nullptr},
            {"$$$/StepsInfoListView/VideoTitle/Step10/DescHeadingStr=10. Change Title properties",
             "$$$/StepsInfoListView/VideoTitle/Step10/DescStr=Change the font (try 'Arial') and make it 'Bold'.\n\nSet your font 'Size' to make your title as big as possible while still fitting on the frame.",
             "font-pro.png"},
            {"$$$/StepsInfoListView/VideoTitle/Step11/DescHeadingStr=11. Add Track Matte key Effect",
             "$$$/StepsInfoListView/VideoTitle/Step11/DescStr=Click on 'Effects' in the Action Bar.",
             "Effects_Panel.png"},
            {"$$$/StepsInfoListView/VideoTitle/Step12/DescHeadingStr=12. Add Track Matte Key Effect",
             "$$$/StepsInfoListView/VideoTitle/Step12/DescStr=Select the 'Track Matte Key' effect from the 'Keying' category.\n\nDrag and drop the 'Track Matte Key' effect onto the Black Video on the timeline.",
             "Mate_Effect.png"},
            {"$$$/StepsInfoListView/VideoTitle/Step17/DescHeadingStr=13. Change Effect Properties",
             "$$$/StepsInfoListView/VideoTitle/Step17/DescStr=Select the 'Matte' dropdown menu and choose 'Video 3'.\n\nCheck the 'Reverse' option.",
             nullptr},
            {"$$$/StepsInfoListView/VideoTitle/Step19/DescHeadingStr=14. You're Done!",
             "$$$/StepsInfoListView/VideoTitle/Step19/DescStr=You have added video in a title.\n\nYou can now play around and try adding video in different shapes available in Title Adjust panel.",
             nullptr},
        }},
        {GE::kCmdGEEffectMask, {
            {"$$$/StepsInfoListView/EffectMask/Step0/DescHeadingStr=1. Adding Effect Mask on your Video",
             "$$$/StepsInfoListView/EffectMask/Step0/DescStr=This Guided Edit explains you how to add an effect in selected area on the screen.\n\nThis Guided Edit only works in Expert mode.",
             nullptr},
            {"$$$/StepsInfoListView/EffectMask/Step2/DescHeadingStr=2. Create Effects Mask on Video",
             "$$$/StepsInfoListView/EffectMask/Step2/DescStr=Right-click on the video clip and select 'Effects Mask'.\n\nClick on 'Apply' or 'Edit'.",
             "effectmask.png"},
            {"$$$/StepsInfoListView/EffectMask/Step3/DescHeadingStr=3. Adjust position of Mask Area",
             "$$$/StepsInfoListView/EffectMask/Step3/DescStr=Drag the mask rectangle to the area you would like to apply the effect.\nResize it as needed by dragging the corners.",
             "adjustposition.png"},
            {"$$$/StepsInfoListView/EffectMask/Step4/DescHeadingStr=4. Apply Effect on the Mask",
             "$$$/StepsInfoListView/EffectMask/Step4/DescStr=Click on 'Effects' in the Action Bar.",
             "Effects_Panel.png"},
            {"$$$/StepsInfoListView/EffectMask/Step5/DescHeadingStr=5. Apply Effect on the Mask",
             "$$$/StepsInfoListView/EffectMask/Step5/DescStr=Select 'Extract' or any other Effect and drag and drop it onto your video clip.",
             nullptr},
            {"$$$/StepsInfoListView/EffectMask/Step5B/DescHeadingStr=6. No Adjustment Layer Needed",
             "$$$/StepsInfoListView/EffectMask/Step5B/DescStr=You only need to apply this effect to a specific area, so click 'No'.",
             nullptr},
            {"$$$/StepsInfoListView/EffectMask/Step7/DescHeadingStr=7. You're Done!",
             "$$$/StepsInfoListView/EffectMask/Step7/DescStr=You have added an effect to a specific part of your video.\nClick the play button to see the results.\n\nYou can 'Edit' or 'Remove' the 'Effect Mask' from your video anytime.",
             nullptr},
        }},
        {GE::kCmdGEColorPop, {
            {"$$$/Coachline/Intro/Step3/DescHeadingStr=1. Make a Black & White Video with Color Pop",
             "$$$/Coachline/ColorPop/Step3/DescStr=This Guided Edit will explain you how to pop out one or more star colors while making the rest of your video black & white. This Guided Edit only works in Expert mode.",
             "IntroColorpop.png"},
            {"$$$/Coachline/ColorPop/SelectClip/DescHeadingStr=2. Select a clip",
             "$$$/Coachline/ColorPop/SelectClip/DescStr=Select a clip in which you want to pop out star color.",
             "SelectClip.png"},
            {"$$$/Coachline/ColorPop/Effects/DescHeadingStr=3. Open Effects",
             "$$$/Coachline/ColorPop/Effects/DescStr=Click on 'Effects' in the Action Bar.",
             "Effects_Panel.png"},
            {"$$$/Coachline/ColorPop/Apply/DescHeadingStr=4. Apply Crimson Mono Effect",
             "$$$/Coachline/ColorPop/Apply/DescStr=Select the 'Crimson Mono' effect from the 'Glitzmoor Looks' category.\nDrag & drop the 'Crimson Mono' effect onto your video clip.\nNote:'Crimson Mono' will pop out red color in your video clip.",
             "ApplyCrimsonMono.png"},
            {"$$$/Coachline/ColorPop/Edit/DescHeadingStr=5. Make your Color Pop",
             "$$$/Coachline/ColorPop/Edit/DescStr=Expand the 'Saturation' under 'HSL Tuner' panel and reduce the saturation of all colors other than the one which you want to pop out.",
             "HSLTuner.png"},
            {"$$$/Coachline/ColorPop/Done/DescHeadingStr=6. You're Done!",
             "$$$/Coachline/ColorPop/Done/DescStr=Your stylized Color Pop video is ready. Click the play button to see the results.",
             "Done.png"},
        }},
        {GE::kCmdGETimeRemapping, {
            {"$$$/Coachline/SloMo/Intro/DescHeadingNewStr=1. Creating a Slow or Fast Motion Effect",
             "$$$/Coachline/SloMo/Intro/Desc2Str=This Guided Edit explains you how to add a dramatic effect in your video using the 'Time Remapping' tool.",
             "TimeRemappingIntro.png"},
            {"$$$/Coachline/SloMo/Step3/DescHeadingStr1=2. Launch Time Remapping Tool",
             "$$$/Coachline/SloMo/Step3/DescStr=Click on 'Tools' panel in Action Bar.",
             "ClickTools.png"},
            {"$$$/Coachline/SloMo/Step4/DescHeadingStr1=3. Launch Time Remapping Tool",
             "$$$/Coachline/SloMo/Step4/DescStr=Select the Time Remapping Tool from the Tools panel.",
             "LaunchTimeRemapping.png"},
            {"$$$/Coachline/SloMo/Step5/DescHeadingStr1=4. Add a TimeZone",
             "$$$/Coachline/SloMo/Step5/DescStr=Move the Playhead to where you want to start changing the speed of the clip.",
             "MoveCTI.png"},
            {"$$$/Coachline/SloMo/Step5-2/DescHeadingStr1=5. Add a TimeZone",
             "$$$/Coachline/SloMo/Step5-2/DescStr=Click on 'Add TimeZone' button from Action Bar.\nAlternatively you can click on the + icon on Playhead to add TimeZone.",
             "AddTimezone.png"},
            {"$$$/Coachline/SloMo/Step6/DescHeadingStr1=6. Adjust your TimeZone",
             "$$$/Coachline/SloMo/Step6/DescStr=Drag the handles on the sides of the zone to adjust the selection of your TimeZone.",
             "AdjustTimezone.png"},
            {"$$$/Coachline/SloMo/Step7/DescHeadingStr1=7. Modify the Play Speed",
             "$$$/Coachline/SloMo/Step7/DescStr=For the selected zone, choose a Play Speed of 'Slow' or '1/2x'.\nYou can select ease in and out options.",
             "PlaySpeed.png"},
            {"$$$/Coachline/SloMo/Step8/DescHeadingStr1=8. You're Done!",
             "$$$/Coachline/SloMo/Step8/DescStr=Click on Done & Watch your Moment play in a beautiful slow motion.",
             "Done.png"},
        }},
        {GE::kCmdGEAdjustmentLayer, {
            {"$$$/StepsInfoListView/AjustmentLayer/Step0/DescHeadingStr=1. Batch editing with Adjustment Layers",
             "$$$/StepsInfoListView/AdjustmentLayer/Step0/DescStr=his guided edit will help you in applying a same set of adjustments over a collection of videos. This can be used to edit videos taken at an event or a vacation which require similar adjustments.",
             "E_AnimateGettingStarted.png"},
            {"$$$/StepsInfoListView/AdjustmentLayer/Step1/DescHeadingStr=2. Switch to Expert mode",
             "$$$/StepsInfoListView/AdjustmentLayer/Step1/DescStr=This Guided Edit \t\t\t\tonly works in 'Expert' mode.\n\nClick 'Next' to switch to 'Expert' mode and get started.",
             "E_AnimateHighlightGraphicsButton.png"},
            {"$$$/StepsInfoListView/AdjustmentLayer/Step2/DescHeadingStr=3. Adding an Adjustment Layer",
             "$$$/StepsInfoListView/AdjustmentLayer/Step2/DescStr=Click 'Project Assets' button.",
             "E_AnimateOpenGraphicsPanel.png"},
            {"$$$/StepsInfoListView/AdjustmentLayer/Step3/DescHeadingStr=4. Add Adjustment Layer",
             "$$$/StepsInfoListView/AdjustmentLayer/Step3/DescStr=Click the 'Panel Options' button on the top right of Project Assets bin. Go to 'New Item' and add new Adjustment Layer by clicking the 'Adjustment Layer' option in the drop-down menu.",
             "E_AnimateHighlightAppliedEffectsButton.png"},
            {"$$$/StepsInfoListView/AdjustmentLayer/Step4/DescHeadingStr=5. Project Assets Bin",
             "$$$/StepsInfoListView/AdjustmentLayer/Step4/DescStr=The Adjustment Layer is added to your Project Assets.\n\nPlease drag and drop it to Video2 track.",
             "E_AnimateOpenAppliedEffectsPanel.png"},
            {"$$$/StepsInfoListView/AdjustmentLayer/Step5/DescHeadingStr=6. Change Starting and Ending of Adjustment",
             "$$$/StepsInfoListView/AdjustmentLayer/Step5/DescStr=Click and drag the resize handle at the beginning/ending of the Adjustment Layer to set the starting/ending point of the adjustments",
             "E_AnimateHighlightMotionKeyFrameButton.png"},
            {"$$$/StepsInfoListView/AdjustmentLayer/Step6/DescHeadingStr=7. Making Adjustments",
             "$$$/StepsInfoListView/AdjustmentLayer/Step6/DescStr=Click 'Adjust' button on the right panel.",
             "E_AnimateHighlightCTI.png"},
            {"$$$/StepsInfoListView/AdjustmentLayer/Step7/DescHeadingStr=8. Open Temperature and Tint Section",
             "$$$/StepsInfoListView/AdjustmentLayer/Step7/DescStr=The section for temperature and tint allows you to change the appearance of colors. We will adjust this first.\n\nClick on 'Temperature and Tint' to open this section.",
             "E_AnimateHighlightPositionKeyFrameButton.png"},
            {"$$$/StepsInfoListView/AdjustmentLayer/Step8/DescHeadingStr=9. Adjusting the Temperature and Tint",
             "$$$/StepsInfoListView/AdjustmentLayer/Step8/DescStr=Each thumbnail in the grid of the \t\t\t\tadjustments panel demonstrates a different value of temperature and tint.\n\nYou can select the one that works best for you by simply clicking on it.\n\nFor precise control, click on 'More' in Adjust panel. \n\nYou can apply adjustment options present in other categories also. Please click next when done.",
             "E_AnimateHighlightNewPositionX.png"},
            {"$$$/StepsInfoListView/AdjustmentLayer/Step9/DescHeadingStr=10. You're Done!",
             "$$$/StepsInfoListView/AdjustmentLayer/Step9/DescStr=You have added an adjustment layer to batch-edit your videos.\n\nClick the play button to see the results.\t\t\t\t\n\nYou can 'Edit' or 'Delete' the 'Adjustment layer' from your video anytime.\n\nYou can change the Adjustment parameters in the 'Applied Effects' panel.",
             "E_AnimatePreviewAnimation.png"},
        }},

    };
    // Declared ahead of the loop so that it is in place when BuildStepsInfoRows asks for its
    // texts, and it stays until the last row has been compared.
    WholeLiteralLocalizer literal;
    for (const auto& list : lists) {
        // The workspace is passed in and not read from the editor, so the Expert wording is tested
        // without opening a workspace. It matters for the picture-in-picture list, whose rows 3, 4
        // and 7 have other texts elsewhere.
        const auto rows = GEW::BuildStepsInfoRows(list.commandId, GEW::StepsWorkspace::kExpert);
        // Ends the test when the count differs, since list.rows is indexed by the built rows'
        // number just below. The command id is printed because no trace is set yet at this point.
        ASSERT_EQ(rows.size(), list.rows.size()) << list.commandId;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // A failure inside the loop names the command and the row counted from 1, as in the
            // row's own heading, so index 3 is reported as row 4.
            SCOPED_TRACE(testing::Message() << list.commandId << " row " << i + 1);
            const Row& want = list.rows[i];
            EXPECT_EQ(qelcore::utility::UTF16to8(rows[i].heading), want.heading);
            EXPECT_EQ(qelcore::utility::UTF16to8(rows[i].description), want.description);
            // Pictures takes a vector, so the row is wrapped in one and the single answer taken
            // out. A null in the table is turned into an empty string first: comparing a
            // std::string with a null character pointer would be undefined.
            EXPECT_EQ(Pictures({rows[i]}).front(), want.picture ? want.picture : "");
        }
    }
}

// The three rows of the picture-in-picture list that speak of the workspace,
// in another workspace and with none (empty texts, and row 4 without its
// picture).
TEST(StepsInfoListTexts, PictureInPictureRowsByWorkspace) {
    // row is counted from 1, as the headings are, and is brought to an index by subtracting 1
    // below. picture is an empty string for no picture in this table, not null as in the table of
    // the test above.
    struct Row {
        std::size_t row;
        const char* heading;
        const char* description;
        const char* picture;
    };
    // Outside Expert the third row no longer mentions Project Assets, the fourth is about
    // modifying the overlay and has no picture, and the seventh ends in other words. The headings
    // of rows 3 and 7 keep their Expert keys; just their explanations change.
    const Row other[] = {
        {3, "$$$/StepsInfoListView/AddPip/Step2/DescHeadingStr=3. Get the foreground video",
         "$$$/StepsInfoListView/AddPip/Step2WindowsElse/DescStr=Now get your foreground video from a file explorer "
         "window.\n\nDrag & Drop the video clip onto the monitor.\n\nYou can open the File Explorer Window by pressing "
         "Windows Logo Key+E keys.",
         "E_PipHighlightMonitor.png"},
        {4, "$$$/StepsInfoListView/AddPip/Step4Quick/DescHeadingStr=4. Modifying the Overlay",
         "$$$/StepsInfoListView/AddPip/Step4Quick/DescStr=Next, you can modify the options to specify the duration, "
         "starting point, and ending point for the overlay.\n\nClick the done button when you are finished editing "
         "options.",
         ""},
        {7, "$$$/StepsInfoListView/AddPip/Step7/DescHeadingStr=7. You're Done!",
         "$$$/StepsInfoListView/AddPip/Step7Quick/DescStr=You have completed creating a Picture in Picture "
         "Overlay.\n\nIf you wish to add animation to the overlay, you can go to the Effects Panel and choose a preset "
         "to apply.",
         "E_PipDone.png"},
    };
    // Without a workspace there is no wording to choose, so the explanations are empty. Rows 3 and
    // 7 keep heading and picture, which do not depend on it, while row 4 loses everything yet
    // stays in the list, so the later rows keep their places and numbers.
    const Row none[] = {
        {3, "$$$/StepsInfoListView/AddPip/Step2/DescHeadingStr=3. Get the foreground video", "",
         "E_PipHighlightMonitor.png"},
        {4, "", "", ""},
        {7, "$$$/StepsInfoListView/AddPip/Step7/DescHeadingStr=7. You're Done!", "", "E_PipDone.png"},
    };
    // One localizer serves both workspaces. The rows are built inside the loop, while it is
    // registered.
    WholeLiteralLocalizer literal;
    // The two tables are viewed as spans so that one loop can take them both: as plain arrays they
    // have no common list type that keeps their lengths.
    for (const auto& [workspace, rows] :
         {std::pair{GEW::StepsWorkspace::kOther, std::span<const Row>(other)},
          std::pair{GEW::StepsWorkspace::kNone, std::span<const Row>(none)}}) {
        const auto built = GEW::BuildStepsInfoRows(GE::kCmdGEAddPip, workspace);
        // Seven rows in either workspace: the choice changes the content of rows but does not add
        // or drop one. The check also guards the index below, the largest of which is 6.
        ASSERT_EQ(built.size(), 7u);
        for (const Row& want : rows) {
            SCOPED_TRACE(testing::Message() << "workspace " << static_cast<int>(workspace) << " row " << want.row);
            // Row 3 of the table is built[2], and row 7 is built[6].
            const auto& row = built[want.row - 1];
            EXPECT_EQ(qelcore::utility::UTF16to8(row.heading), want.heading);
            EXPECT_EQ(qelcore::utility::UTF16to8(row.description), want.description);
            EXPECT_EQ(Pictures({row}).front(), want.picture);
        }
    }
}

// Compares the three variants with each other, by the words a reader sees, where the test above
// compares them with their keys. The last part goes through the open panel to show that it takes
// the same empty texts when no workspace is open.
TEST_F(StepsPanelLists, ThePictureInPictureListFollowsTheWorkspace) {
    using W = GEW::StepsWorkspace;
    const auto expert = GEW::BuildStepsInfoRows(GE::kCmdGEAddPip, W::kExpert);
    const auto other = GEW::BuildStepsInfoRows(GE::kCmdGEAddPip, W::kOther);
    const auto none = GEW::BuildStepsInfoRows(GE::kCmdGEAddPip, W::kNone);
    // All three lists are indexed up to 6 below, so each size is checked before.
    ASSERT_EQ(expert.size(), 7u);
    ASSERT_EQ(other.size(), 7u);
    ASSERT_EQ(none.size(), 7u);
    EXPECT_TRUE(expert[2].description.starts_with(u"Now get your foreground video from 'Project Assets'"));
    EXPECT_TRUE(other[2].description.starts_with(u"Now get your foreground video from a file explorer window."));
    EXPECT_EQ(expert[3].heading, u"4. Setting the Endpoint of the Overlay");
    EXPECT_EQ(other[3].heading, u"4. Modifying the Overlay");
    EXPECT_EQ(expert[3].picture.str(), "E_ClipEdges.png");
    EXPECT_TRUE(other[3].picture.empty());
    // The two endings tell the variants apart: the Expert text stops after "preset.", the other
    // one goes on with "to apply.".
    EXPECT_TRUE(expert[6].description.ends_with(u"choose a preset."));
    EXPECT_TRUE(other[6].description.ends_with(u"choose a preset to apply."));
    // Indexes 2 and 6 are rows 3 and 7, which lose their explanation alone; row 4 is looked at
    // separately below because its heading goes as well.
    for (std::size_t i : {2u, 6u}) EXPECT_TRUE(none[i].description.empty()) << i;
    EXPECT_TRUE(none[3].heading.empty());
    EXPECT_TRUE(none[3].description.empty());
    // The rows that do not depend on the workspace are the same everywhere.
    for (std::size_t i : {0u, 1u, 4u, 5u}) {
        // The explanation is compared between Expert and no workspace, and the heading between
        // another workspace and none, so each pair of variants is held together by one of the two
        // texts.
        EXPECT_EQ(expert[i].description, none[i].description);
        EXPECT_EQ(other[i].heading, none[i].heading);
    }
    // With no workspace open the panel shows the empty texts.
    auto& window = ShowFromOverlay(GE::kCmdGEAddPip);
    // States the condition the next check rests on: the scene opens no workspace, so the panel's
    // own lookup gives kNone and its fourth row has an empty heading.
    EXPECT_EQ(GEW::CurrentStepsWorkspace(), W::kNone);
    EXPECT_TRUE(window.GetStepsList().GetRows()[3]->GetHeading().empty());
}

// Row 1 of this list has no picture and row 2 has one, so the pair shows that the text does not
// move left into an empty picture column.
TEST_F(StepsPanelLists, ARowWithoutPictureKeepsTheColumnEmptyAndItsTextRightOfIt) {
    auto& window = ShowFromOverlay(GE::kCmdGEEffectMask);
    const auto& rows = window.GetStepsList().GetRows();
    // Left margin, picture column and gap. At scale 1 that is 10 + 70 + 10 = 90, which is where
    // heading and explanation both begin.
    const int textLeft = kScaled10 + kScaled70 + kScaled10;
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i + 1);
        auto& row = *rows[i];
        // The row alone, in its own coordinates.
        Tuvex::Testing::DrawRecorder recorder;
        // The device context has the row's own size, and the recorder above it is alive before
        // painting starts, so it takes in what the row draws. Positions are then relative to the
        // row and do not depend on scrolling or on where the panel is.
        Tuvex::DC dc(row.GetBounds().width, row.GetBounds().height);
        row.PaintTree(dc, row.ClientRect());
        const auto images = recorder.Ops(DrawOpKind::kImage);
        // A row without a picture draws no image at all, not even a placeholder, while the other
        // draws exactly one, at the margin.
        ASSERT_EQ(images.size(), i == 0 ? 0u : 1u);
        if (!images.empty()) { EXPECT_EQ(images.front().rect.Origin(), Point(kScaled10, kScaled10)); }
        const auto strings = recorder.Ops(DrawOpKind::kString);
        ASSERT_FALSE(strings.empty());
        // The heading is painted first, so it is the first string recorded; the strings after it
        // are what the explanation was drawn as.
        EXPECT_EQ(strings.front().text, row.GetHeading());
        // Checked for each drawn string, since a wrapped explanation may come as several, and its
        // later lines must start at the same place as the first.
        for (const auto& op : strings) EXPECT_EQ(op.rect.x, textLeft);
    }
}

class StepsPanelLife : public StepsPanelScene {};

// The opacity grows by 22 of 255 with a tick. Eleven ticks give 242 of 255, about 0.95; a twelfth
// would make 264, so it ends at exactly 1 and the timer is given up. The panel counts as shown and
// its frame is visible from the start, while the opacity is still 0.
TEST_F(StepsPanelLife, FadesInOverTwelveTicksThenItsTimerGoes) {
    // Taken before the panel opens, as other timers may be running already. The later checks are
    // differences from this count.
    const std::size_t timers = Tuvex::Testing::Loop::GetTimerCount();
    auto& window = ShowFromOverlay(GE::kCmdGEColorPop);
    auto& frame = window.GetFloatingWindow()->GetWindow();
    EXPECT_EQ(frame.GetWindowOpacity(), 0.0f);
    EXPECT_TRUE(window.IsPanelShown());
    EXPECT_TRUE(frame.IsVisible());
    EXPECT_EQ(frame.GetOwner(), &main);
    EXPECT_EQ(window.GetName(), "GEStepsInfoPanel");
    EXPECT_EQ(Tuvex::Testing::Loop::GetTimerCount(), timers + 1);
    // An id that is not the fade timer's is refused and left without effect, which the unchanged
    // opacity on the next line confirms.
    EXPECT_FALSE(window.HandleTimer(GEW::StepsInfoWindow::kFadeTimerID + 1));
    EXPECT_EQ(frame.GetWindowOpacity(), 0.0f);
    for (int tick = 1; tick <= 11; ++tick) {
        FadeTicks(1);
        // Compared as floating-point values with a small tolerance, as the quotient is rounded;
        // the end value further down is compared exactly because it must be full opacity and not
        // just close to it.
        EXPECT_FLOAT_EQ(frame.GetWindowOpacity(), 22.0f * tick / 255.0f) << "tick " << tick;
    }
    FadeTicks(1);
    EXPECT_EQ(frame.GetWindowOpacity(), 1.0f);
    EXPECT_EQ(Tuvex::Testing::Loop::GetTimerCount(), timers);
    // Ticks after the end change nothing: the opacity neither passes 1 nor starts again from 0.
    FadeTicks(3);
    EXPECT_EQ(frame.GetWindowOpacity(), 1.0f);
}

// A second Show on an open panel takes over the command id and records its theme, but the rows,
// the place and the fade stay as they were. The panel then carries the time remapping id with the
// six rows of the color pop list, where its own list has eight.
TEST_F(StepsPanelLife, ShowingAnOpenPanelAgainRecordsTheThemeWithoutRebuildingOrFading) {
    auto& panel = MakePanel();
    // Before the first Show there is no floating window to move, and MovePanel says so by
    // returning false. SetBounds on the panel accepts the same call quietly and does not open it.
    EXPECT_FALSE(panel.GetWindow().MovePanel(Rect(0, 0, 300, 300)));  // SetBounds before Show
    panel.SetBounds(Rect(0, 0, 300, 300));
    EXPECT_FALSE(panel.IsShown());
    panel.Show(Rect(100, 80, 483, 500), GE::kCmdGEColorPop);
    auto& window = panel.GetWindow();
    // Three ticks leave the fade half done at 66 of 255, so a fade that started over would show as
    // a different opacity below.
    FadeTicks(3);
    // Kept as a bare address for comparison: if the rows had been rebuilt, the first one would
    // normally be another object. It is not used to reach the row.
    const auto* first = window.GetStepsList().GetRows().front().get();
    const float opacity = window.GetFloatingWindow()->GetWindow().GetWindowOpacity();
    panel.Show(Rect(0, 0, 10, 10), GE::kCmdGETimeRemapping);
    EXPECT_EQ(window.GetCommandId(), GE::kCmdGETimeRemapping);
    EXPECT_EQ(window.GetStepsList().GetRows().size(), 6u);
    EXPECT_EQ(window.GetStepsList().GetRows().front().get(), first);
    EXPECT_EQ(window.GetFloatingWindow()->GetWindow().GetWindowOpacity(), opacity);
    // The small rectangle handed to the second Show is ignored. Moving an open panel is the task
    // of MovePanel, checked at the end of the test.
    EXPECT_EQ(window.GetFloatingWindow()->GetBounds(), Rect(100, 80, 483, 500));
    EXPECT_EQ(Glimmet::Testing::GetValues("GuidedInfoPanel"),
              (std::vector<std::string>{"Theme Name=ColorPop", "Theme Name=SloMo"}));
    // Two themes but one group: the second Show adds to the running usage record and does not
    // start another.
    EXPECT_EQ(PanelRecords(GlimmetRecord::Kind::kGroup).size(), 1u);
    EXPECT_TRUE(panel.GetWindow().MovePanel(Rect(50, 60, 483, 400)));
    EXPECT_EQ(window.GetFloatingWindow()->GetBounds(), Rect(50, 60, 483, 400));
}

// A rectangle without room, or with a negative size, must not keep the panel from opening. The
// fade and a wheel turn follow so that layout and scrolling run in that size too; the last
// rectangle, 30 by 20, is smaller than the header is high.
TEST_F(StepsPanelLife, EmptyAndNegativeRectanglesMakeAWorkingPanel) {
    for (const Rect& rect : {Rect(10, 10, 0, 0), Rect(10, 10, -50, -20), Rect(10, 10, 30, 20)}) {
        SCOPED_TRACE(rect.width);
        auto& panel = MakePanel();
        panel.Show(rect, GE::kCmdGEVideoTitle);
        EXPECT_TRUE(panel.IsShown());
        // The rows are built from the command and not from the space there is, so all fourteen
        // exist even when none can be seen.
        EXPECT_EQ(panel.GetWindow().GetStepsList().GetRows().size(), 14u);
        FadeTicks(12);
        EventDriver::MouseWheel(coachline_test::StepsPanelScene::ScreenPoint(panel.GetWindow(), {0, 0}), -3);
        panel.Close();
    }
}

// Whatever way the panel is closed, the end of the usage record is written once, the window is
// destroyed and the panel cannot be opened again. A new way of closing belongs in this table and
// in the switch below.
TEST_F(StepsPanelLife, CloseEndsTheRecordOnceByEveryRoad) {
    const struct {
        const char* road;
        int how;
    } roads[] = {{"command", 0}, {"close button", 1}, {"floating window's close box", 2}, {"overlay", 3}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        // Cleared for each road, so the count of end records further down belongs to this closing
        // alone.
        Glimmet::Testing::ClearRecords();
        auto& panel = MakePanel();
        panel.Show(Rect(200, 100, 483, 500), GE::kCmdGEEffectMask);
        auto& window = panel.GetWindow();
        bool enabled = false, checked = false;
        Tuvex::MenuMark mark{};
        qelcore::utility::PlatformString text;
        EXPECT_TRUE(window.FindCommandStatus(GEW::StepsInfoWindow::kCloseCommand, enabled, checked, mark, text));
        EXPECT_TRUE(enabled);
        // The window answers for its own close command and refuses a neighbouring id, which shows
        // that it does not claim commands it does not handle.
        EXPECT_FALSE(window.FindCommandStatus(GEW::StepsInfoWindow::kCloseCommand + 1, enabled, checked, mark, text));
        switch (road.how) {
            case 0: EXPECT_TRUE(window.ObeyCommand(Tuvex::Command(GEW::StepsInfoWindow::kCloseCommand))); break;
            // The point is the middle of the button in its own coordinates, 9 by 9 at scale 1,
            // turned into a screen position for the pointer.
            case 1: EventDriver::Click(ScreenPoint(window.GetCloseButton(), {kScaled18 / 2, kScaled18 / 2})); break;
            case 2: window.GetFloatingWindow()->GetWindow().RequestClose(); break;
            default: panel.Close(); break;
        }
        EXPECT_FALSE(panel.IsShown());
        // The checks use the window after closing. The panel still holds the object; what is gone
        // is the created view and, on the next line, the analytics group.
        EXPECT_FALSE(window.IsCreated());
        EXPECT_FALSE(window.GetAnalyticsGroup());
        // A second Close and a late Show come before the records are counted, so an end record
        // written by either of them would make the count 2.
        panel.Close();
        panel.Show(Rect(200, 100, 483, 500), GE::kCmdGEEffectMask);  // a closed panel stays closed
        EXPECT_FALSE(panel.IsShown());
        const auto ends = PanelRecords(GlimmetRecord::Kind::kEndWorkflow);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends.front().value, "true");
        EXPECT_FALSE(window.ObeyCommand(Tuvex::Command(GEW::StepsInfoWindow::kCloseCommand + 1)));
        // Comes last because panel and window are plain references that must not be used once the
        // fixture has let the panel go. The next road makes a panel of its own, which it has to,
        // as a closed one does not open again.
        panelRef.Reset();
    }
}

// Unlike the usual COM rule, a successful query does not add a reference, so the caller must not
// release what it gets. IUnknown is refused as well. Whoever needs to keep the panel alive takes
// GetSelfRef, which does count.
TEST_F(StepsPanelLife, QueryInterfaceAnswersOnlyItsOwnIdWithoutAReference) {
    auto& panel = MakePanel();
    const auto before = panel.GetRefCount();
    // A value that is neither null nor the panel, so that the checks can tell whether the call
    // wrote to it. It is set again before each refused id for the same reason and is not followed
    // as a pointer.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(panel.QueryInterface(GE::IGEStepsInfoPanel::GetIID(), &out), qelcore::classref::kResult_OK);
    EXPECT_EQ(out, static_cast<GE::IGEStepsInfoPanel*>(&panel));
    EXPECT_EQ(panel.GetRefCount(), before);
    for (const auto* iid : {&qelcore::classref::GetIUnknownIID(), &GE::IGEWorkflowListPanel::GetIID()}) {
        out = reinterpret_cast<void*>(1);
        EXPECT_EQ(panel.QueryInterface(*iid, &out), qelcore::classref::kResult_NoInterface);
        EXPECT_EQ(out, nullptr);
    }
    // Even the panel's own id is refused when there is nowhere to put the answer, and the null is
    // not written through.
    EXPECT_EQ(panel.QueryInterface(GE::IGEStepsInfoPanel::GetIID(), nullptr), qelcore::classref::kResult_NoInterface);
    auto self = panel.GetSelfRef();
    // The extra reference lives in self, so the count holds as long as that variable does.
    EXPECT_EQ(panel.GetRefCount(), before + 1);
}

class StepsPanelLayout : public StepsPanelScene {};

// The panel asks for the height of three rows, the header and three gaps. Before it has rows it
// counts them at the minimum height; once shown, it takes the measured heights of its first three,
// so the wish can grow after opening.
TEST_F(StepsPanelLayout, PreferredSizeBeforeAndAfterShow) {
    auto& panel = MakePanel();
    // At scale 1 this is 3 * 90 + 42 + 3 * 18 = 270 + 42 + 54 = 366.
    const int unit = 3 * kScaled90 + kScaled42 + 3 * kScaled18;
    EXPECT_EQ(panel.GetPreferredSize(), Tuvex::Extent(kScaled483, unit));
    // The literal numbers hold at scale 1 alone. They pin the constants themselves, since the
    // check above would follow them if they changed.
    if (Tuvex::GetViewScaleFactor() == 1.0f) { EXPECT_EQ(panel.GetPreferredSize(), Tuvex::Extent(483, 366)); }
    panel.Show(Rect(100, 40, kScaled483, 700), GE::kCmdGEAnimateGraphics);
    const auto& list = panel.GetWindow().GetStepsList();
    int three = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // The row's height on screen is the one RowHeight gives, so the sum below may be made from
        // either.
        EXPECT_EQ(list.GetRows()[i]->GetBounds().height, list.RowHeight(*list.GetRows()[i]));
        three += list.RowHeight(*list.GetRows()[i]);
    }
    // RowHeight does not go below the minimum, so three rows cannot come to less than the estimate
    // used before opening.
    EXPECT_GE(three, 3 * kScaled90);
    EXPECT_EQ(panel.GetPreferredSize(), Tuvex::Extent(kScaled483, three + kScaled42 + 3 * kScaled18));
}

// Positions are worked out from the client area, so the test holds for any panel size. The list
// leaves one pixel free at the left, right and bottom for the panel's frame line and begins right
// under the header.
TEST_F(StepsPanelLayout, TheCloseButtonAndTheListSitInTheirPlaces) {
    auto& window = ShowFromOverlay(GE::kCmdGEColorPop);
    const Rect client = window.ClientRect();
    // Set in from the right by its own width and a margin, and centred in the header's height.
    // With a client 483 wide at scale 1, x is 483 - 9 - 18 = 456 and y is (42 - 18) / 2 = 12.
    EXPECT_EQ(window.GetCloseButton().GetBounds(), Rect(client.width - kScaled9 - kScaled18,
                                                        (kScaled42 - kScaled18) / 2, kScaled18, kScaled18));
    const auto& list = window.GetStepsList();
    EXPECT_EQ(list.GetBounds(), Rect(1, kScaled42, client.width - 2, client.height - kScaled42 - 1));
    // The bar is 7 wide with 7 free at its right, top and bottom, so it starts 14 from the list's
    // right edge at scale 1.
    EXPECT_EQ(list.GetScrollBar().GetBounds(),
              Rect(list.GetBounds().width - 2 * kScaled7, kScaled7, kScaled7, list.GetBounds().height - 2 * kScaled7));
    EXPECT_TRUE(list.GetScrollBar().IsShown());
    EXPECT_EQ(window.GetCloseButton().GetToolTip(), u"Exit Steps Panel");
    // Running bottom edge: each row has to begin where the one before ended, without a gap or an
    // overlap, and the sum has to be the content height that scrolling works with.
    int y = 0;
    for (const auto& row : list.GetRows()) {
        // A row is narrower than the list by three times 7: the bar, the margin right of it and
        // one more to its left. A list 481 wide has rows of 460.
        EXPECT_EQ(row->GetBounds(), Rect(0, y, list.GetBounds().width - 3 * kScaled7, list.RowHeight(*row)));
        y += row->GetBounds().height;
    }
    EXPECT_EQ(list.GetContentHeight(), y);
}

// The drag is followed with the pointer's screen position. A move counts once it leaves a zone of
// 5 pixels around the grip in either direction, and the frame then takes the full offset, the
// first pixels included.
TEST_F(StepsPanelLayout, HeaderDragMovesOnlyOutsideTheDeadZone) {
    auto& window = ShowFromOverlay(GE::kCmdGEColorPop);
    auto* floating = window.GetFloatingWindow();
    const Rect start = floating->GetBounds();
    // A point halfway down the header and near its left end, away from the close button. It is
    // kept in screen coordinates because the window's own ones shift as the frame moves.
    const Point grip = ScreenPoint(window, {40, kScaled42 / 2});
    // A press below the header starts nothing.
    EventDriver::MouseDown(ScreenPoint(window, {40, kScaled42 + 5}));
    // The point (0, 0) stands for no drag. A press under the header leaves it so, and the move
    // that follows does not shift the frame.
    EXPECT_EQ(window.GetDragPoint(), Point(0, 0));
    EventDriver::MouseMove(ScreenPoint(window, {140, kScaled42 + 50}));
    EXPECT_EQ(floating->GetBounds(), start);
    EventDriver::MouseUp(ScreenPoint(window, {140, kScaled42 + 50}));

    EventDriver::MouseDown(grip);
    EXPECT_EQ(window.GetDragPoint(), grip);
    // The table is one drag, so each row starts where the last one left the frame. An offset of
    // exactly 5 stays inside the zone. At 6 across and 2 down the frame moves by both. The pointer
    // at 8 is then just 2 from the moved grip, so nothing happens. The last row jumps far out and
    // is not held at the screen's edge.
    const struct {
        int dx, dy;  // from the grip
        int movedX, movedY;  // of the frame from its start
    } moves[] = {{kScaled5, -kScaled5, 0, 0}, {-kScaled5, kScaled5, 0, 0}, {kScaled5 + 1, 2, kScaled5 + 1, 2},
                 {kScaled5 + 3, 2, kScaled5 + 1, 2}, {-400, 2500, -400, 2500}};
    for (const auto& m : moves) {
        SCOPED_TRACE(std::to_string(m.dx) + "," + std::to_string(m.dy));
        // The pointer's screen position, with the frame where it is now.
        EventDriver::MouseMove({grip.x + m.dx, grip.y + m.dy});
        // The size is part of the comparison: a drag changes the place of the frame and nothing
        // else.
        EXPECT_EQ(floating->GetBounds(), Rect(start.x + m.movedX, start.y + m.movedY, start.width, start.height));
    }
    // The release is sent where the last move ended. It clears the drag point, so later pointer
    // moves are no drag, and the panel stays open.
    EventDriver::MouseUp({grip.x - 400, grip.y + 2500});
    EXPECT_EQ(window.GetDragPoint(), Point(0, 0));
    EXPECT_TRUE(window.IsPanelShown());
}

class StepsPanelRows : public StepsPanelScene {};

// n one-letter lines, about 2n characters.
std::u16string KLines(int n) {
    // The first line goes without a break before it, so the text has 2n - 1 characters: 51200
    // lines make 102399.
    std::u16string text;
    for (int i = 0; i < n; ++i) text += i == 0 ? u"k" : u"\nk";
    return text;
}

// Works out the height by hand from the fixed font metrics and compares it with what a loose row
// measures. The rows are made by the test and given to the list as their parent, but they are not
// among the rows the list shows.
TEST_F(StepsPanelRows, ARowIsAsHighAsItsExplanationNeedsAndNeverBelowTheMinimum) {
    auto& window = ShowFromOverlay(GE::kCmdGEColorPop);
    auto& list = window.GetStepsList();
    // The width rows have inside the list, beside the scroll bar and its margins, so the wrapping
    // is that of the real panel.
    const int width = list.GetBounds().width - 3 * kScaled7;
    // What is left for the text: the row without its right margin and without the picture column
    // with its two margins, 100 less than the row at scale 1.
    const int textWidth = width - kScaled10 - (kScaled10 + kScaled70 + kScaled10);
    const int perLine = textWidth / kAdvance;
    // The height above the explanation: one line for the heading and the spaces around it, 28 plus
    // the line height at scale 1.
    const int heading = static_cast<int>(kLineHeight + kScaled18 + kScaled10);
    // An explanation of no or one character measures 0 and so gets the minimum height; two
    // characters are measured as a line. The wrapped case has two words one character short of a
    // full line, so they cannot share a line and break at the space. The last case is there for
    // its size.
    const struct {
        const char* what;
        std::u16string text;
        int lines;  // 0: the minimum
    } cases[] = {
        {"empty", u"", 0},
        {"one character", u"x", 0},
        {"two characters", u"xy", 1},
        {"five lines", u"a\nb\nc\nd\ne", 5},
        {"two words wrapped", std::u16string(perLine - 1, u'w') + u" " + std::u16string(perLine - 1, u'v'), 2},
        {"100 KB", KLines(51200), 51200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GEW::StepsInfoTabView row(&list);
        row.SetDescription(c.text);
        // A row that has not been created cannot measure its text and answers 0, even if the text
        // is set.
        EXPECT_EQ(row.MeasureHeight(width), 0);  // not created
        row.Create(&list, Rect(0, 0, width, kScaled90));
        // Five lines at scale 1 come to 5 line heights + 1 for the text, one line height + 28 for
        // the heading and 10 below, so 6 line heights + 39. Zero lines give 0, which the list then
        // raises to the minimum.
        const int expected = c.lines == 0 ? 0 : c.lines * kLineHeight + 1 + heading + kScaled10;
        if (Tuvex::GetViewScaleFactor() == 1.0f) { EXPECT_EQ(row.MeasureHeight(width), expected); }
        // The minimum is applied by the list and not by the row, so the row may measure less than
        // the height it gets.
        EXPECT_EQ(list.RowHeight(row), std::max(expected, kScaled90));
        EXPECT_EQ(row.MeasureHeight(0), 0);
        // The row gets its final height and the window is painted once, so that drawing is run for
        // each text too, the one with 51200 lines included.
        row.SetBounds(Rect(0, 0, width, list.RowHeight(row)));
        Desktop::Get().SnapshotWindow(window.GetFloatingWindow()->GetWindow());
        // Destroyed within the round, as the row was created inside the list and the object ends
        // with the loop's body.
        row.Destroy();
    }
    // The floor is scaled once: 180 at scale 2, not 90 scaled twice.
    const std::pair<float, int> floors[] = {{1.0f, 90}, {1.5f, 135}, {2.0f, 180}};
    for (const auto& [scale, floor] : floors) {
        // The view scale is fixed for a run, so one entry at most is checked; a run at some other
        // scale checks none of them.
        if (scale != Tuvex::GetViewScaleFactor()) continue;
        GEW::StepsInfoTabView row(&list);
        // Created just 10 high and without text, so the height that comes back can only be the
        // minimum.
        row.Create(&list, Rect(0, 0, width, 10));
        EXPECT_EQ(list.RowHeight(row), floor);
        row.Destroy();
    }
}

TEST_F(StepsPanelRows, WheelAndScrollBarMoveTheRowsWithinTheRange) {
    auto& window = ShowFromOverlay(GE::kCmdGEVideoTitle);
    auto& list = window.GetStepsList();
    const auto& bar = list.GetScrollBar();
    // The furthest the rows can be scrolled: what the content has beyond the visible part of the
    // list.
    const int maximum = list.GetContentHeight() - list.GetBounds().height;
    // The first three wheel turns go as far as 60 at scale 1. The range must be longer than that,
    // or they would be cut off at its end and the expected positions would be wrong.
    ASSERT_GT(maximum, 3 * kScaled20);
    EXPECT_EQ(bar.GetStep(), kScaled20);
    const Point inside = ScreenPoint(list, {40, 40});
    // The turns add up, since nothing is reset between them. One notch is 20 at scale 1, and a
    // negative delta goes down: 20, then 60, then back to 40. The two huge deltas run into the
    // ends and stop at the maximum and at 0.
    const struct {
        int delta;
        int position;
    } wheels[] = {{-1, kScaled20}, {-2, 3 * kScaled20}, {1, 2 * kScaled20}, {-1000000, maximum}, {1000000, 0}};
    for (const auto& w : wheels) {
        SCOPED_TRACE(w.delta);
        EXPECT_TRUE(EventDriver::MouseWheel(inside, w.delta));
        EXPECT_EQ(bar.GetPosition(), w.position);
        // Bar, list and rows each have a position of their own, and the three must agree: with the
        // bar at 60 the first row lies at -60.
        EXPECT_EQ(list.GetScrollOffset(), w.position);
        EXPECT_EQ(list.GetRows().front()->GetBounds().y, -w.position);
        EXPECT_EQ(list.RefreshState(), 3);
    }
    // The bar's own message lays the rows out again; a position beyond the
    // range ends where the bar keeps it.
    for (const int position : {77, maximum + 5000, -300}) {
        SCOPED_TRACE(position);
        // Sent the way the bar itself reports a change, so the list's handler is tested without
        // the pointer. Two of the three positions lie outside the range, so the results are
        // compared with the bar's position and not with the number sent.
        qelcore::messaging::BroadcastMessage(bar.GetStation(), Tuvex::ScrollVerticalMessage(0, position));
        EXPECT_EQ(list.GetScrollOffset(), bar.GetPosition());
        EXPECT_EQ(list.GetRows().front()->GetBounds().y, -bar.GetPosition());
    }
    // Content shorter than the list puts the position back to 0.
    auto& short_ = ShowFromOverlay(GE::kCmdGEColorPop);
    auto& shortList = short_.GetStepsList();
    EventDriver::MouseWheel(ScreenPoint(shortList, {40, 40}), -3);
    // Without a position above 0 the checks below would pass even if nothing were put back.
    ASSERT_GT(shortList.GetScrollBar().GetPosition(), 0);
    // The list itself made taller: at scale 2 no frame that tall fits on the
    // screen.
    const Rect at = shortList.GetBounds();
    // The list is made 10 higher than its content, so nothing is left to scroll. Position, offset
    // and first row all have to return to 0 from the resize alone, without a wheel turn or a
    // message.
    shortList.SetBounds(Rect(at.x, at.y, at.width, shortList.GetContentHeight() + 10));
    EXPECT_EQ(shortList.GetScrollBar().GetPosition(), 0);
    EXPECT_EQ(shortList.GetScrollOffset(), 0);
    EXPECT_EQ(shortList.GetRows().front()->GetBounds().y, 0);
}

// The rule as the table shows it: 3 is not lowered to 2, 4 gives way neither to 3 nor to 0, and 1
// replaces them both. From 0, 1 and 2 the new state is simply taken. List and row keep the same
// rule, so both go through the table.
TEST_F(StepsPanelRows, RefreshStateKeepsAFullOrSuspendedRefresh) {
    auto& window = ShowFromOverlay(GE::kCmdGEColorPop);
    auto& list = window.GetStepsList();
    GEW::StepsInfoTabView& row = *list.GetRows().front();
    const struct {
        int current, next, stays;
    } cases[] = {{3, 2, 3}, {3, 1, 1}, {4, 1, 1}, {4, 3, 4}, {4, 0, 4}, {2, 3, 3}, {0, 2, 2}, {1, 4, 4}};
    // The casts give the two pointers one type, which the braced list needs, and make the calls go
    // through the base class as other code would make them.
    for (Tuvex::ViewBase* view : {static_cast<Tuvex::ViewBase*>(&list), static_cast<Tuvex::ViewBase*>(&row)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.current) + " then " + std::to_string(c.next));
            // State 1 is accepted from 3 and 4, which hold out against others, so setting it first
            // frees the view from the round before. The assertion below makes sure that the
            // starting state was really reached.
            view->SetRefreshState(1);
            view->SetRefreshState(c.current);
            ASSERT_EQ(view->RefreshState(), c.current);
            // The call returns the state before it, whether the new one was taken or refused, so
            // the result does not tell which of the two happened.
            EXPECT_EQ(view->SetRefreshState(c.next), c.current);
            EXPECT_EQ(view->RefreshState(), c.stays);
        }
    }
}

// The panel over a test main window as the user sees it, at the view scale
// of the run: half faded in, then fully shown, with the animated-graphics list.
TEST_F(StepsPanelLayout, Snapshots) {
    // Turns off the fixed metrics the height tests count on, so text widths and row heights are
    // not known beforehand. The checks below therefore take their points from the rows' actual
    // bounds.
    Tuvex::Testing::EnableFixedFontMetrics(false);  // the real faces, as the user sees them
    auto& window = ShowFromOverlay(GE::kCmdGEAnimateGraphics);
    // Makes the scale part of the file name, 100 for 1 and 150 for 1.5, so runs at different
    // scales do not overwrite each other's pictures.
    const std::string scale = std::to_string(static_cast<int>(Tuvex::GetViewScaleFactor() * 100));
    // Writes the picture for a person to look at and returns the desktop's pixels for the checks,
    // both at the same stage of the fade.
    const auto write = [&](const std::string& name) {
        const std::string png = ::testing::TempDir() + "stepspanel-" + name + "-" + scale + ".png";
        EXPECT_TRUE(Desktop::Get().WriteSnapshot(png));
        std::cout << "snapshot: " << png << "\n";
        return Desktop::Get().SnapshotDesktop();
    };
    const Rect frame = window.GetFloatingWindow()->GetBounds();
    // The point is taken by value because ClientToScreen changes it in place; the caller's point
    // stays as it was.
    const auto onDesktop = [&](const Tuvex::ViewBase& view, Point p) {
        view.ClientToScreen(p);
        return p;
    };
    // Left of the title, which begins at kScaled21, and a few pixels from the top, so the sample
    // hits the header's ground and no letter.
    const Point header = onDesktop(window, {kScaled21 / 2, 4});
    const auto& list = window.GetStepsList();
    const auto& second = *list.GetRows()[1];
    // A spot near the right edge and four pixels above the bottom. It is below the text and above
    // the two dividing lines, which take the last two pixel rows, so it shows the row's plain
    // ground.
    const Point rowGround = onDesktop(second, {second.GetBounds().width - kScaled10 - 2, second.GetBounds().height - 4});
    const Point lightLine = onDesktop(second, {kScaled10 / 2, second.GetBounds().height - 2});
    const Point darkLine = onDesktop(second, {kScaled10 / 2, second.GetBounds().height - 1});
    const Point picture = onDesktop(second, {kScaled10, kScaled10});
    // The last three pixel rows of the header at the middle of the panel, from top to bottom: a
    // light line, a dark one and a grey one.
    const Point lines[] = {onDesktop(window, {frame.width / 2, kScaled42 - 3}),
                           onDesktop(window, {frame.width / 2, kScaled42 - 2}),
                           onDesktop(window, {frame.width / 2, kScaled42 - 1})};

    // Halfway through the fade, 6 * 22 = 132, so the panel is mixed with the main window behind
    // it.
    FadeTicks(6);  // 132 of 255
    const auto half = write("half");
    // The main window's ground, read from the same picture, serves as the colour under the panel.
    // It is taken near the main window's corner, on the assumption that the ground is even and the
    // panel does not cover that spot.
    const auto mainGround = PixelAt(half, onDesktop(main, {5, 5}));
    const Color halfRow = PixelAt(half, rowGround);
    for (const auto& [mixed, full, under] :
         {std::tuple{halfRow.red, 224, mainGround.red}, std::tuple{halfRow.green, 223, mainGround.green}}) {
        // About 0.518. A red of 224 over a ground of 100 would come to 224 * 0.518 + 100 * 0.482,
        // about 164. The margin of 3 allows for rounding in the mixing.
        const double a = 132.0 / 255.0;
        EXPECT_NEAR(mixed, full * a + under * (1 - a), 3.0);
    }

    // Six more ticks make twelve in all, which ends the fade, so from here on colours can be
    // compared exactly.
    FadeTicks(6);
    const auto shown = write("shown");
    EXPECT_EQ(PixelAt(shown, rowGround), Color(224, 223, 219));
    EXPECT_EQ(PixelAt(shown, lightLine), Color(255, 255, 255));
    EXPECT_EQ(PixelAt(shown, darkLine), Color(171, 171, 173));
    EXPECT_EQ(PixelAt(shown, lines[0]), Color(255, 255, 255));
    EXPECT_EQ(PixelAt(shown, lines[1]), Color(88, 88, 89));
    EXPECT_EQ(PixelAt(shown, lines[2]), Color(171, 171, 173));
    const Color top = PixelAt(shown, header);
    // The header is a gradient and the sample lies four pixels down, so its red may be slightly
    // off the top value; hence the margin.
    EXPECT_NEAR(top.red, 247, 2);  // the gradient's light top
    // The leftmost pixel column is the panel's black frame line, the pixel that the list's left
    // edge at 1 keeps free.
    EXPECT_EQ(PixelAt(shown, onDesktop(window, {0, frame.height / 2})), Color(0, 0, 0));  // frame
    // Samples the picture's column every 5 pixels, 14 by 14 points at scale 1, and counts those
    // that differ from the row's ground. More than 10 are enough: it shows that a picture was
    // drawn without tying the test to its content.
    int covered = 0;  // the step's picture covers part of its column
    for (int dy = 0; dy < kScaled70; dy += 5)
        for (int dx = 0; dx < kScaled70; dx += 5)
            covered += PixelAt(shown, {picture.x + dx, picture.y + dy}) != Color(224, 223, 219);
    EXPECT_GT(covered, 10);
    // The title is drawn in the header.
    Tuvex::Testing::DrawRecorder recorder;
    // Painting once more after the recorder exists is what fills it; the pictures taken before it
    // are not in its list.
    Desktop::Get().SnapshotWindow(window.GetFloatingWindow()->GetWindow());
    // Needed because the checks in the loop run for a matching string alone: if the title were not
    // drawn at all, the loop would pass without testing anything.
    bool title = false;
    for (const auto& op : recorder.Ops(DrawOpKind::kString))
        if (op.text == u"Animate graphics easily") {
            title = true;
            EXPECT_EQ(op.color, Color(51, 51, 51));
            EXPECT_EQ(op.rect.x, kScaled21);
        }
    EXPECT_TRUE(title);
}

}  // namespace
