#include "Coachline/WorkflowCatalogue.h"

#include "CoachMarks/GECommandIDs.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/debug/DebugDatabase.h"

namespace GEW {

namespace {

struct EntryRow {
    std::int32_t category;
    std::int32_t commandId;
    const char* titleKey;
    const char* descriptionKey;
    const char* thumbnail;
    const char* switchName;  // null: always offered
};

struct CategoryRow {
    std::int32_t categoryId;
    const char* nameKey;
};

constexpr CategoryRow kCategories[] = {
    {GE::kCmdGECategoryBasics, "$$$/CoachMarks/WorkflowListPanel/CategoryName1=Basics"},
    {GE::kCmdGECategoryVideoAdjustments, "$$$/CoachMarks/WorkflowListPanel/CategoryName2=Video Adjustments"},
    {GE::kCmdGECategoryAudioAdjustments, "$$$/CoachMarks/WorkflowListPanel/CategoryName3=Audio Adjustments"},
    {GE::kCmdGECategoryFunEdits, "$$$/CoachMarks/WorkflowListPanel/CategoryName4=Fun Edits"},
};

// In card order within each category. The key suffixes differ from entry to
// entry and are the dictionaries' own.
constexpr EntryRow kEntries[] = {
    {GE::kCmdGECategoryBasics, GE::kCmdGEGettingStarted,
     "$$$/CoachMarks/WorkflowTab/GettingStarted1/TitleStr=Get started",
     "$$$/CoachMarks/WorkflowTab/GettingStarted1/DescStr=Add clips, arrange them to form a sequence, clean them up, "
     "and save them as a movie.",
     "E_GettingStarted.png", nullptr},
    {GE::kCmdGECategoryBasics, GE::kCmdGETrimClips,
     "$$$/CoachMarks/WorkflowTab/TrimClips1/TitleStr=Trim and split clips",
     "$$$/CoachMarks/WorkflowTab/TrimClips1/DescStr=Remove unwanted frames from a clip by trimming the ends or "
     "splitting it.",
     "E_LearningTrim.png", nullptr},
    {GE::kCmdGECategoryBasics, GE::kCmdGEAddTransition,
     "$$$/CoachMarks/WorkflowTab/AddTransition1/TitleStr=Add transitions between clips",
     "$$$/CoachMarks/WorkflowTab/AddTransition1/DescStr=Smooth out jumps between clips with simple transitions that "
     "add interest and drama to your movie.",
     "E_LearningTransition.png", nullptr},
    {GE::kCmdGECategoryBasics, GE::kCmdGEAddTitle, "$$$/CoachMarks/WorkflowTab/AddTitle1/TitleStr=Add titles",
     "$$$/CoachMarks/WorkflowTab/AddTitle1/DescStr=Add, animate, and edit titles to liven up your movie.",
     "E_LearningTitle.png", nullptr},
    {GE::kCmdGECategoryBasics, GE::kCmdGEAdjustColorContrast,
     "$$$/CoachMarks/WorkflowTab/AdjustColorContrast1/TitleStr=Fix brightness, color, and contrast",
     "$$$/CoachMarks/WorkflowTab/AdjustColorContrast1/DescStr=Fix a dull video clip by adjusting the brightness, "
     "color, and contrast.",
     "E_LearningAdjust.png", nullptr},
    {GE::kCmdGECategoryBasics, GE::kCmdGEAdjustmentLayer,
     "$$$/CoachMarks/WorkflowTab/AdjustmentLayer1/TitleStr=Add an adjustment layer",
     "$$$/CoachMarks/WorkflowTab/AdjustmentLayer1/DescStr=Apply the same adjustments or effects to multiple clips.",
     "E_BatchAdjustLayer.png", nullptr},
    {GE::kCmdGECategoryVideoAdjustments, GE::kCmdGELumaKeyTransition,
     "$$$/CoachMarks/WorkflowTab/LumaKeyTransition/TitleStr=Luma Fade Transition Effect",
     "$$$/CoachMarks/WorkflowTab/LumaKeyTransition/DescStr=Use a photo as part of a Gradient Wipe Transition to create "
     "a cool transition effect.",
     "E_LearningLumaKey.png", "GELumaKeyTransition"},
    {GE::kCmdGECategoryVideoAdjustments, GE::kCmdGEColorPop, "$$$/CoachMarks/WorkflowTab/ColorPop1/TitleStr=Color Pop",
     "$$$/CoachMarks/WorkflowTab/ColorPop1/DescStr=Highlight a single color and make the rest black and white.",
     "E_ColorPop_thumb.png", nullptr},
    {GE::kCmdGECategoryVideoAdjustments, GE::kCmdGEAnimateGraphics,
     "$$$/CoachMarks/WorkflowTab/AnimateGraphics1/TitleStr=Animate graphics",
     "$$$/CoachMarks/WorkflowTab/AnimateGraphics1/DescStr=Add graphics and use keyframing for animation.",
     "E_LearningAnimation.png", nullptr},
    {GE::kCmdGECategoryVideoAdjustments, GE::kCmdGEActionCam,
     "$$$/CoachMarks/WorkflowTab/ActionCamTitle1/TitleStr=Fix action cam footage",
     "$$$/CoachMarks/WorkflowTab/ActionCamTitle1/DescStr=Expertly trim, correct color, and fix lens distortions in "
     "your action cam footage.",
     "E_ActionCam.png", nullptr},
    {GE::kCmdGECategoryVideoAdjustments, GE::kCmdGEBackgroundFade,
     "$$$/CoachMarks/WorkflowTab/BackgroundFadeEffect/TitleStr=Fill Frame",
     "$$$/CoachMarks/WorkflowTab/BackgroundFadeEffect/DescStr=Fill in the black bars at the edges to match your video "
     "frame.",
     "E_LearningFillBlackBars.png", "GEBackgroundFadeEffect"},
    {GE::kCmdGECategoryVideoAdjustments, GE::kCmdGEAddPip,
     "$$$/CoachMarks/WorkflowTab/AddPip1/PipStr=Create a picture-in-picture effect",
     "$$$/CoachMarks/WorkflowTab/AddPip1/DescStr=Place one video clip on top of another to create a "
     "picture-in-picture (PIP) effect.",
     "E_LearningPip.png", nullptr},
    {GE::kCmdGECategoryAudioAdjustments, GE::kCmdGEAddNarration,
     "$$$/CoachMarks/WorkflowTab/AddNarration1/TitleStr=Add narration",
     "$$$/CoachMarks/WorkflowTab/AddNarration1/DescStr=Record and add narration to your movie.",
     "E_LearningNarration.png", nullptr},
    {GE::kCmdGECategoryAudioAdjustments, GE::kCmdGEAddScore,
     "$$$/CoachMarks/WorkflowTab/AddScore1/ScoreStr=Add a musical score",
     "$$$/CoachMarks/WorkflowTab/AddScore1/DescStr=Enhance the mood of your movie by adding a musical score.",
     "E_LearningScore.png", nullptr},
    {GE::kCmdGECategoryFunEdits, GE::kCmdGEVideoTitle,
     "$$$/CoachMarks/WorkflowTab/VideoTitle1/TitleStr=Put a video inside your title",
     "$$$/CoachMarks/WorkflowTab/VideoTitle1/DescStr=Add a video within your title to create a cool effect.",
     "VideoinTitle_Thumb.png", nullptr},
    {GE::kCmdGECategoryFunEdits, GE::kCmdGETimeRemapping,
     "$$$/CoachMarks/WorkflowTab/SloMo1/TitleNewStr=Create slow or fast-motion effects",
     "$$$/CoachMarks/WorkflowTab/SloMo1/Desc2Str=Use the Time Remapping tool to create dramatic slow-motion and "
     "fast-motion effects.",
     "slomo_cycle.png", nullptr},
    {GE::kCmdGECategoryFunEdits, GE::kCmdGEBounceBack,
     "$$$/CoachMarks/WorkflowTab/BounceBack1/TitleStr=Create Bounce Back Effect",
     "$$$/CoachMarks/WorkflowTab/BounceBack1/DescStr=Add a fun, forward-and-reverse looping motion to a short clip.",
     "E_BounceBack.png", nullptr},
    {GE::kCmdGECategoryFunEdits, GE::kCmdGETimelapse,
     "$$$/CoachMarks/WorkflowTab/Timelapse/TitleStr=Create Time-lapse video",
     "$$$/CoachMarks/WorkflowTab/Timelapse/DescStr=Learn how to create a time-lapse video from your photos or videos.",
     "E_LearningTimelapse.png", "GETimelapse"},
    {GE::kCmdGECategoryFunEdits, GE::kCmdGEMTFreezeFrame,
     "$$$/CoachMarks/WorkflowTab/MTFreezeFrame1/TitleStr=Create a freeze frame with a motion title",
     "$$$/CoachMarks/WorkflowTab/MTFreezeFrame1/DescStr=Freeze a moment in your video and add a fun motion title.",
     "E_MTFreezeFrame.png", nullptr},
    {GE::kCmdGECategoryFunEdits, GE::kCmdGEGlassPan, "$$$/CoachMarks/WorkflowTab/GlassPan/TitleStr=Glass Pane",
     "$$$/CoachMarks/WorkflowTab/GlassPan/DescStr=Add Glass Pane Effect to your video or photo.",
     "E_LearningGlassPan.png", nullptr},
    {GE::kCmdGECategoryFunEdits, GE::kCmdGESkyReplacement,
     "$$$/CoachMarks/WorkflowTab/SkyReplacement/TitleStr=Animated Sky",
     "$$$/CoachMarks/WorkflowTab/SkyReplacement/DescStr=Replace the sky in your photo with an animated video.",
     "E_SkyReplacement.png", nullptr},
    {GE::kCmdGECategoryFunEdits, GE::kCmdGESocialPostable,
     "$$$/CoachMarks/WorkflowTab/SocialPostableTitle1/TitleStr=Create an animated social post",
     "$$$/CoachMarks/WorkflowTab/SocialPostableTitle1/DescStr=Add a motion title to your photo or video and share it "
     "on social platform.",
     "E_SocialPostable.png", nullptr},
    {GE::kCmdGECategoryFunEdits, GE::kCmdGEEffectMask,
     "$$$/CoachMarks/WorkflowTab/EffectMask1/TitleStr=Apply an effects mask",
     "$$$/CoachMarks/WorkflowTab/EffectMask1/DescStr=Apply an effect to a specific part of a frame.",
     "Effectmasking_thumb.png", nullptr},
};

bool IsOffered(const EntryRow& row) {
    return !row.switchName || qelcore::debug::ReadDebugBoolSwitch(row.switchName, true);
}

}  // namespace

std::vector<WorkflowCategory> BuildWorkflowCatalogue() {
    std::vector<WorkflowCategory> categories;
    categories.reserve(std::size(kCategories));
    for (const CategoryRow& c : kCategories) {
        WorkflowCategory category;
        category.name = qelcore::config::Localize(c.nameKey);
        category.categoryId = c.categoryId;
        for (const EntryRow& row : kEntries) {
            if (row.category != c.categoryId || !IsOffered(row)) continue;
            category.entries.push_back({qelcore::config::Localize(row.titleKey),
                                        qelcore::config::Localize(row.descriptionKey), row.commandId,
                                        qelcore::utility::ImmutableString::CreateStatic(row.thumbnail)});
        }
        categories.push_back(std::move(category));
    }
    return categories;
}

}  // namespace GEW
