/*
 * Turns a guided-edit command id into the content of its steps list: row texts, picture names, a
 * title and a theme name. The rows are constant tables of key literals, tied to their command ids
 * by one table of lists that the three lookups share. Texts are localized when a caller asks for
 * them, and null entries come out as empty values. The row builder takes the workspace as an
 * argument, and just the picture-in-picture list changes with it. No state is kept between calls,
 * so a change of workspace shows once the rows are built again.
 */
#include "Coachline/StepsInfoLists.h"

#include "CoachMarks/GECommandIDs.h"
#include "StageKeeper/StageKeeper.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/config/Localizer.h"

namespace GEW {

namespace {

// Key literals with their English defaults; a null picture is none.
struct StepRow {
    // The number the user sees is part of the default text, and rows appear in array order
    // whatever the Step number in the key path says. In the video-title list the row keyed Step17
    // is headed 13, between Step12 with 12 and Step19 with 14. Inserting or removing a row
    // therefore means renumbering the headings after it.
    const char* headingKey;
    // Null gives an empty description. In the picture-in-picture list a null is a placeholder for
    // a text that BuildStepsInfoRows fills in by workspace, not a row meant to stay without one.
    const char* descriptionKey;
    // A file name and not a key, so it goes through PictureName without localization. Lists can
    // share a picture: Effects_Panel.png serves the video-title, effect-mask and color-pop lists,
    // so replacing that image changes all three.
    const char* picture;
};

// The picture-in-picture list speaks of the workspace: its rows 3, 4 and 7
// take their texts (and row 4 its picture) from here by workspace.
struct WorkspaceText {
    // Taken when the current workspace has the ID kMasterRoomID.
    const char* expert;
    // Taken in a workspace with another ID. With no workspace at all, neither member is used.
    const char* other;
};

// Positions matter here: BuildStepsInfoRows writes over rows[2], rows[3] and rows[6] by index. A
// row added above one of these without changing the indices would put the workspace texts on the
// wrong row. The all-null fourth entry holds the place of rows[3], whose heading, description and
// picture all depend on the workspace.
constexpr StepRow kAddPipRows[] = {
    {"$$$/StepsInfoListView/AddPip/Step0/DescHeadingStr=1. Creating a Picture in Picture overlay",
     "$$$/StepsInfoListView/AddPip/Step0/DescStr=Quendor Vantrelle Mirovel allows you to place a graphic or video over top of a background video. This feature is called Picture-in-Picture.\n\nIn this exercise, you will superimpose a video clip over a background video.",
     "E_PipGettingStarted.png"},
    {"$$$/StepsInfoListView/AddPip/Step1/DescHeadingStr=2. Adding your PIP Video",
     "$$$/StepsInfoListView/AddPip/Step1/DescStr=Move the Playhead to the location where you want the Picture in Picture (PIP) to begin.\n\nDrag and drop the graphic or video from your folder onto the monitor to add it.",
     "E_PipHighlightCTI.png"},
    {"$$$/StepsInfoListView/AddPip/Step2/DescHeadingStr=3. Get the foreground video", nullptr, "E_PipHighlightMonitor.png"},
    {nullptr, nullptr, nullptr},
    {"$$$/StepsInfoListView/AddPip/Step5/DescHeadingStr=5. Adjusting the Position of the Overlay",
     "$$$/StepsInfoListView/AddPip/Step5/DescStr=To adjust the position of the overlay, simply drag it to the desired location in the Monitor Panel.",
     "E_PipMovePip.png"},
    {"$$$/StepsInfoListView/AddPip/Step6/DescHeadingStr=6. Adjusting the Size and Rotation",
     "$$$/StepsInfoListView/AddPip/Step6/DescStr=Next, select the overlay in the monitor panel. You can grab a handle on the corner of the video clip or graphic and drag it to adjust its size or rotate the overlay.",
     "E_PipSizePip.png"},
    {"$$$/StepsInfoListView/AddPip/Step7/DescHeadingStr=7. You're Done!", nullptr, "E_PipDone.png"},
};

// Goes to rows[2], which is headed 3, so the 2 in this name is the zero-based index. The Expert
// text offers 'Project Assets' as a source besides the file explorer, and the other text names the
// file explorer alone.
constexpr WorkspaceText kAddPipStep2Description = {
    "$$$/StepsInfoListView/AddPip/Step2WindowsIf/DescStr=Now get your foreground video from 'Project Assets' or from a file explorer window.\n\nDrag & Drop the video clip onto the monitor.\n\nYou can open the File Explorer Window by pressing Windows Logo Key+E keys.",
    "$$$/StepsInfoListView/AddPip/Step2WindowsElse/DescStr=Now get your foreground video from a file explorer window.\n\nDrag & Drop the video clip onto the monitor.\n\nYou can open the File Explorer Window by pressing Windows Logo Key+E keys."};
// Goes to rows[3]. Unlike the constant above, its number is the one shown in the heading and not
// the index. Both variants carry the 4 in their text, so the numbering runs from 3 to 5 without a
// gap in either workspace.
constexpr WorkspaceText kAddPipStep4Heading = {
    "$$$/StepsInfoListView/AddPip/Step4Expert/DescHeadingStr=4. Setting the Endpoint of the Overlay",
    "$$$/StepsInfoListView/AddPip/Step4Quick/DescHeadingStr=4. Modifying the Overlay"};
// Has to match the heading chosen for the same workspace: the Expert pair is about dragging the
// clip's right edge on the timeline, the other pair about setting duration, start and end in the
// options.
constexpr WorkspaceText kAddPipStep4Description = {
    "$$$/StepsInfoListView/AddPip/Step4Expert/DescStr=To set the endpoint of the video, click on the right edge of the video timeline and drag it to the right.",
    "$$$/StepsInfoListView/AddPip/Step4Quick/DescStr=Next, you can modify the options to specify the duration, starting point, and ending point for the overlay.\n\nClick the done button when you are finished editing options."};
// Holds file names where the neighbouring constants hold keys, so it must go through PictureName
// and not LocalizeOrEmpty. The null leaves row 4 without a picture outside Expert.
constexpr WorkspaceText kAddPipStep4Picture = {"E_ClipEdges.png", nullptr};
// Goes to rows[6], the last row. Its heading and picture are the same in both workspaces and stay
// in kAddPipRows.
constexpr WorkspaceText kAddPipStep7Description = {
    "$$$/StepsInfoListView/AddPip/Step7Expert/DescStr=You have completed creating a Picture in Picture Overlay.\n\nIf you wish to add animation to the overlay, you can go to the Effects Panel and choose a preset.",
    "$$$/StepsInfoListView/AddPip/Step7Quick/DescStr=You have completed creating a Picture in Picture Overlay.\n\nIf you wish to add animation to the overlay, you can go to the Effects Panel and choose a preset to apply."};

// AnimateGraphics: 12 rows.
constexpr StepRow kAnimateGraphicsRows[] = {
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
};
// VideoTitle: 14 rows.
constexpr StepRow kVideoTitleRows[] = {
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
};
// EffectMask: 7 rows.
constexpr StepRow kEffectMaskRows[] = {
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
};
// ColorPop: 6 rows.
constexpr StepRow kColorPopRows[] = {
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
};
// TimeRemapping: 8 rows.
constexpr StepRow kTimeRemappingRows[] = {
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
};
// AdjustmentLayer: 10 rows.
constexpr StepRow kAdjustmentLayerRows[] = {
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
};

// Ties one command id to its rows and names. It owns nothing: the pointers lead to constants with
// static storage, so an entry stays valid for the whole run of the program.
struct StepList {
    std::int32_t commandId;
    const StepRow* rows;
    // The rows pointer carries no length, so this is the only bound a loop over the rows has.
    std::size_t count;
    const char* titleKey;  // null: no title
    // A plain name that is returned without localization; null makes StepsInfoThemeName fall back
    // to kNoStepsThemeName.
    const char* themeName;
};

// Takes the table as a reference to an array, so the compiler deduces N from the table itself. The
// video-title table gives a count of 14, and adding a row to it needs no second edit here. With a
// plain pointer parameter the length would be lost.
template <std::size_t N>
constexpr StepList MakeList(std::int32_t commandId, const StepRow (&rows)[N], const char* titleKey,
                            const char* themeName) {
    return {commandId, rows, N, titleKey, themeName};
}

// A further guided edit needs a row table and one entry here, since rows, title and theme name are
// all found through this table. Each command id should appear once, because the search stops at
// the first match and a second entry would not be reached.
constexpr StepList kStepLists[] = {
    MakeList(GE::kCmdGEAddPip, kAddPipRows,
             "$$$/StepsInfoPanel/WorkflowTab/AddPip/PipStr=Creating a Picture In Picture", "AddPIP"),
    MakeList(GE::kCmdGEAnimateGraphics, kAnimateGraphicsRows,
             "$$$/StepsInfoPanel/WorkflowTab/AnimateGraphics/TitleStr=Animate graphics easily", "AnimateGraphics"),
    MakeList(GE::kCmdGEVideoTitle, kVideoTitleRows,
             "$$$/StepsInfoPanel/WorkflowTab/VideoTitle/TitleStr=Adding Video in Title", "VideoTitle"),
    MakeList(GE::kCmdGEEffectMask, kEffectMaskRows,
             "$$$/StepsInfoPanel/WorkflowTab/EffectMask/TitleStr=Apply an Effects Mask to your Video", "EffectMask"),
    MakeList(GE::kCmdGEColorPop, kColorPopRows,
             "$$$/StepsInfoPanel/WorkflowTab/ColorPop/TitleStr=Make a Black & White Video with Color Pop", "ColorPop"),
    MakeList(GE::kCmdGETimeRemapping, kTimeRemappingRows,
             "$$$/StepsInfoPanel/WorkflowTab/SloMo/TitleNewStr=Creating a Slow or Fast Motion Effect", "SloMo"),
    // The adjustment-layer list has rows but neither title nor theme name of its own.
    MakeList(GE::kCmdGEAdjustmentLayer, kAdjustmentLayerRows, nullptr, nullptr),
};

// Returned in two cases: for a command id that has no list, and for a list whose theme name is
// null, as with the adjustment layer. A caller cannot tell the two apart by this name.
constexpr const char* kNoStepsThemeName = "No Guided?";

// Searches in table order and returns a pointer into kStepLists, which the caller must not free
// and may keep. An unknown id gives null, so each lookup below tests the result before using it.
const StepList* FindStepList(std::int32_t commandId) {
    for (const StepList& list : kStepLists)
        if (list.commandId == commandId) return &list;
    return nullptr;
}

// Null stops here and is not passed to Localize. This is what lets the tables and ForWorkspace use
// null for a text that is absent. The tables are compile-time constants, so the lookup of the
// localized text has to happen at this point, on each call.
qelcore::utility::PlatformString LocalizeOrEmpty(const char* key) {
    return key ? qelcore::config::Localize(key) : qelcore::utility::PlatformString();
}

// The picture counterpart of LocalizeOrEmpty, with null becoming an empty string. The names given
// to CreateStatic are literals from the tables, which live as long as the program. Keep it that
// way: a pointer into a short-lived buffer would not offer that lifetime.
qelcore::utility::ImmutableString PictureName(const char* name) {
    return name ? qelcore::utility::ImmutableString::CreateStatic(name) : qelcore::utility::ImmutableString();
}

// The text of a workspace-dependent row: none without a workspace.
const char* ForWorkspace(const WorkspaceText& text, StepsWorkspace workspace) {
    // The null return stands after the switch, so a value outside the listed cases gives null as
    // well. For kNone, kAddPipStep4Heading yields null, and LocalizeOrEmpty then turns that into
    // an empty heading.
    switch (workspace) {
        case StepsWorkspace::kExpert: return text.expert;
        case StepsWorkspace::kOther: return text.other;
        case StepsWorkspace::kNone: break;
    }
    return nullptr;
}

}  // namespace

// Reads the workspace at the moment of the call. The list view calls it once while creating itself
// and passes the result on, so all rows of one build agree on the workspace.
StepsWorkspace CurrentStepsWorkspace() {
    auto manager = WM::StageKeeper::Instance();
    // A missing manager is treated like a missing workspace, and both end as kNone on the next
    // line.
    const auto workspace = manager ? manager->GetCurrentWorkspace() : nullptr;
    if (!workspace) return StepsWorkspace::kNone;
    // Only the ID decides. A workspace added to the program counts as kOther and gets the
    // non-Expert texts, unless it is given a case here, in ForWorkspace and in WorkspaceText.
    return workspace->GetID() == WSP::kMasterRoomID ? StepsWorkspace::kExpert : StepsWorkspace::kOther;
}

// Works in two passes: each table entry first becomes a row, then the workspace-dependent fields
// of the picture-in-picture list are written over. The rows are returned by value and belong to
// the caller, which is why the list view can move the headings and descriptions out of them.
std::vector<StepsInfoRowText> BuildStepsInfoRows(std::int32_t commandId, StepsWorkspace workspace) {
    std::vector<StepsInfoRowText> rows;
    const StepList* list = FindStepList(commandId);
    // An unknown command id is not treated as an error: the list view receives an empty vector and
    // creates no row views.
    if (!list) return rows;
    // The final size is known, so the loop below adds its rows without reallocating.
    rows.reserve(list->count);
    for (std::size_t i = 0; i < list->count; ++i) {
        const StepRow& row = list->rows[i];
        // The braces fill the members by position: heading, description, picture. The first two
        // values have the same type, so the compiler would not notice if they were swapped.
        rows.push_back({LocalizeOrEmpty(row.headingKey), LocalizeOrEmpty(row.descriptionKey), PictureName(row.picture)});
    }
    // Has to follow the loop, because the indices need the rows to exist. The vector's operator[]
    // does not check bounds, so the table must keep at least seven rows. With kOther, row 4 reads
    // 'Modifying the Overlay' and has no picture. With kNone its heading, description and picture
    // are all empty, but the row remains and the list still has seven.
    if (commandId == GE::kCmdGEAddPip) {
        // Just the description changes. Without a workspace the row keeps its heading '3. Get the
        // foreground video' and its picture, above an empty description.
        rows[2].description = LocalizeOrEmpty(ForWorkspace(kAddPipStep2Description, workspace));
        rows[3].heading = LocalizeOrEmpty(ForWorkspace(kAddPipStep4Heading, workspace));
        rows[3].description = LocalizeOrEmpty(ForWorkspace(kAddPipStep4Description, workspace));
        rows[3].picture = PictureName(ForWorkspace(kAddPipStep4Picture, workspace));
        // Index 6 is the seventh row, the one headed \"You're Done!\".
        rows[6].description = LocalizeOrEmpty(ForWorkspace(kAddPipStep7Description, workspace));
    }
    return rows;
}

// An empty title has two meanings: the command has no list, or its list has no title. The
// adjustment layer is the second case, with ten rows but an empty title, so an empty title does
// not show that there are no steps.
qelcore::utility::PlatformString StepsInfoTitle(std::int32_t commandId) {
    const StepList* list = FindStepList(commandId);
    // A missing list and a missing title both become a null key here, which LocalizeOrEmpty
    // accepts.
    return LocalizeOrEmpty(list ? list->titleKey : nullptr);
}

// The result is a fixed name that does not follow the command's own name: kCmdGETimeRemapping
// gives SloMo. Because of the fallback it is not empty for an unknown command either.
std::string StepsInfoThemeName(std::int32_t commandId) {
    const StepList* list = FindStepList(commandId);
    // Both tests are needed, and in this order: list is null for an unknown command, and themeName
    // is null for the adjustment layer. Building a std::string from a null pointer is undefined
    // behaviour, so the fallback must be chosen before the conversion.
    return (list && list->themeName) ? list->themeName : kNoStepsThemeName;
}

}  // namespace GEW
