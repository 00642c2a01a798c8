/*
 * Holds the wording and settings for a guided edit that ends with a clip showing through the
 * letters of a title. Two heading and description pairs cover the view and mode switches; kSteps
 * holds the twelve screens from adding the Black Video to the finish. The texts build on each
 * other: the clip sits on Video 1, the Black Video on Video 2 and the title on Video 3, and the
 * matte step then names 'Video 3', so a track changed in one text must change in the others.
 */
#pragma once
// The screens of the video-in-a-title guided edit: heading, description,
// picture and whether Next starts enabled, by step. Kept apart from the
// edit's logic because the texts quote the words of the editor's buttons.
#include <cstdint>

#include "CoachMarks/GEStepIDs.h"

namespace GEW::VideoTitleTexts {

namespace Steps = GE::Steps;

// Headings and descriptions are each a key path, then '=', then the English words. The path
// identifies the text for localisation, so it stays as it is when only the wording changes.
inline constexpr const char* kWelcomeHeading = "$$$/Coachline/VideoTitle/Welcome/DescHeadingStr=Switch to Classic view";
inline constexpr const char* kWelcomeDescription =
    "$$$/Coachline/VideoTitle/Welcome/DescStr=This Guided Edit works best in 'Classic' view.\n\nClick 'Next' to "
    "switch to Classic view and get started.";
// Like the welcome pair, this has no StepText row, so neither carries a picture or a Next setting
// here.
inline constexpr const char* kIntroductionHeading = "$$$/Coachline/VideoTitle/Step0/DescHeadingStr=Switch to Expert mode";
inline constexpr const char* kIntroductionDescription =
    "$$$/Coachline/VideoTitle/Step0/DescStr=This Guided Edit only works in 'Expert' mode.\n\nClick 'Next' to switch "
    "to 'Expert' mode and get started.";

// Plain pointers to string literals: nothing is owned, and the table is built at compile time.
struct StepText {
    // The ID identifies the row; the step number in the key path is not its position:
    // kTitleDuration sits at index 5 but has Step8 in its key.
    std::uint32_t step;
    const char* heading;
    const char* description;
    // File name, or null for a screen without a picture, as in kDragDropTitle and
    // kTweakTrackMatte; check it before building a string from it.
    const char* picture;
    // False where the text asks for a change such as a drag or a menu choice; the duration steps,
    // whose text says to click 'Next', have true.
    bool next;
};

inline constexpr StepText kSteps[] = {
    {Steps::VideoTitle::kPanelOptions, "$$$/Coachline/VideoTitle/Step2/DescHeadingStr=Add a Black Video",
     "$$$/Coachline/VideoTitle/Step2/DescStr=Click on 'Panel Options' and then click on 'New Item' and then 'Black "
     "Video' to add a Black Video to your timeline.",
     "panel_option.png", false},
    {Steps::VideoTitle::kDragBlackVideo, "$$$/Coachline/VideoTitle/Step3/DescHeadingStr=Move the Black Video",
     "$$$/Coachline/VideoTitle/Step3/DescStr=Drag and drop the Black Video to 'Video 2' track and place it directly "
     "above your clip on 'Video 1' track.",
     "video_dragg.png", false},
    {Steps::VideoTitle::kBlackVideoDuration, "$$$/Coachline/VideoTitle/Step4/DescHeadingStr=Change the duration",
     "$$$/Coachline/VideoTitle/Step4/DescStr=Expand the duration of your Black Video so that it is atleast 10 seconds "
     "long.\n\nThen click 'Next'.",
     "video_duration.png", true},
    {Steps::VideoTitle::kHighlightTitleButton, "$$$/Coachline/VideoTitle/Step5/DescHeadingStr=Add a Title",
     "$$$/Coachline/VideoTitle/Step5/DescStr=Click on 'Titles & Text' in the right panel.", "Title&Text.png", true},
    {Steps::VideoTitle::kOpenTitlePanel, "$$$/Coachline/VideoTitle/Step6/DescHeadingStr=Add a Title",
     "$$$/Coachline/VideoTitle/Step6/DescStr=Drag and drop a title from the list onto 'Video 3' track just above the "
     "Black Video on 'Video 2' track.\n\nFor best results, pick the 'Default Text' title from the 'General' category.",
     "title_clip.png", false},
    {Steps::VideoTitle::kTitleDuration, "$$$/Coachline/VideoTitle/Step8/DescHeadingStr=Adjust Title duration",
     "$$$/Coachline/VideoTitle/Step8/DescStr=Expand the duration of title to match the duration of Black "
     "Video.\n\nThen click 'Next'.",
     "title_clip_duration.png", true},
    {Steps::VideoTitle::kDragDropTitle, "$$$/Coachline/VideoTitle/Step9/DescHeadingStr=Change Title Text",
     "$$$/Coachline/VideoTitle/Step9/DescStr=Now add your own text in the title.\n\nJust double click on the title on "
     "the monitor and start typing.",
     nullptr, true},
    {Steps::VideoTitle::kApplyTitleTextProperties, "$$$/Coachline/VideoTitle/Step10/DescHeadingStr=Change Title properties",
     "$$$/Coachline/VideoTitle/Step10/DescStr=Change the font (try 'Arial') and make it 'Bold'.\n\nSet your font "
     "'Size' to make your title as big as possible while still fitting on the frame.\n\nThen click 'Next'.",
     "font-pro.png", true},
    {Steps::VideoTitle::kHighlightEffectsButton, "$$$/Coachline/VideoTitle/Step11/DescHeadingStr=Add Track Matte key Effect",
     "$$$/Coachline/VideoTitle/Step11/DescStr=Click on 'Effects' in the Action Bar.", "Effects_Panel.png", true},
    {Steps::VideoTitle::kOpenEffectsPanel, "$$$/Coachline/VideoTitle/Step12/DescHeadingStr=Add Track Matte Key Effect",
     "$$$/Coachline/VideoTitle/Step12/DescStr=Select the 'Track Matte Key' effect from the 'Keying' "
     "category.\n\nDrag and drop the 'Track Matte Key' effect onto the Black Video on the timeline.",
     "Mate_Effect.png", false},
    {Steps::VideoTitle::kTweakTrackMatte, "$$$/Coachline/VideoTitle/Step17/DescHeadingStr=Change Effect Properties",
     "$$$/Coachline/VideoTitle/Step17/DescStr=Select the 'Matte' dropdown menu and choose 'Video 3'.\n\nCheck the "
     "'Reverse' option.",
     nullptr, false},
    {Steps::VideoTitle::kDone, "$$$/Coachline/VideoTitle/Step19/DescHeadingStr=You're Done!",
     "$$$/Coachline/VideoTitle/Step19/DescStr=You have added video in a title.\n\nYou can now play around and try "
     "adding video in different shapes available in Title Adjust panel.\n\nClick 'Done'.",
     "E_Done.png", true},
};

}  // namespace GEW::VideoTitleTexts
