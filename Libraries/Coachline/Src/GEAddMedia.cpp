/*
 * Guides the user through importing media as four steps: the Add Media button, the choice of a
 * source, the drag from the Project Assets bin and a closing message. It runs on behalf of a
 * parent edit, whose name and clip counts select the wording at each step. Start sets the range,
 * the table in Steps ties each step to its reactions, and OnUpdateInfoPanel redraws the source
 * step as sources are reported. Two fields link the steps: infoPanelState holds the last reported
 * source, and embeddedSortavelUsed records that the catalogue was opened, which makes the bin step
 * pass itself over in both directions.
 */
#include "Coachline/GEAddMedia.h"

#include <algorithm>

#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "EditSteps.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/Command.h"
#include "Tuvex/WindowImpl.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace MediaStep = GE::Steps::AddMedia;
using qelcore::utility::PlatformString;

// The running edits whose media steps word things their own way.
constexpr const char* kAdjustmentLayerParent = "AdjustmentLayer";
constexpr const char* kFillBlackBarsParent = "FillBlackBars";
constexpr const char* kGlassPanParent = "GlassPan";
constexpr const char* kLumaKeyParent = "LumaKey";
constexpr const char* kSkyReplacementParent = "SkyReplacement";

// Gap between the catalogue's right edge and the information window, in the same screen units as
// the rectangle it is added to.
constexpr int kBesideCatalogue = 3;

// Video clips the luma-fade edit got since it started.
std::int32_t LumaClipsAdded(const ChildContext& parent) {
    // With 5 clips at the start and 6 now this gives 1, which selects the "second clip" wording.
    // It goes negative when the current count falls below the starting one, so callers test for <=
    // 0 and not for == 0.
    return parent.sCurrentVideoItemCount - parent.sStartVideoItemCount;
}

// Holds texts already looked up through EditSteps::Text, unlike the step table, which keeps the
// raw "$$$/" strings.
struct SourceTexts {
    PlatformString heading;
    PlatformString description;
};

// The source step's texts for a reported source and the running edit.
SourceTexts SourceTextsFor(std::uint32_t state, const ChildContext& parent) {
    // Only these two parents reword individual sources, so they are looked up once here. The other
    // named parents matter just in the fallback after the switch.
    const bool fill = EditSteps::IsWorkflowNamed(kFillBlackBarsParent);
    const bool sky = EditSteps::IsWorkflowNamed(kSkyReplacementParent);
    switch (state) {
        case WSP::kCmdEmbeddedSortavel: {
            // Outside the Expert workspace the catalogue gets a heading and an empty description,
            // whichever parent is running.
            if (!EditSteps::IsExpertCurrent())
                return {
                    EditSteps::Text("$$$/Coachline/AddMedia/Step2/EmbeddedSortavel/DescHeadingStr=Mirovel Sortavel"),
                    {}};
            if (fill)
                return {EditSteps::Text("$$$/Coachline/AddMedia/BackgroundFadeSpecific/Step2/newHead=Add Media"),
                        EditSteps::Text(
                            "$$$/Coachline/AddMedia/BackgroundFadeSpecific/Step2_3/newDesc=Drag your media onto "
                            "the 'Video 1' track. Click Done when you have finished.")};
            return {
                EditSteps::Text("$$$/Coachline/AddMedia/Step2/EmbeddedSortavel/DescHeadingStr=Mirovel Sortavel"),
                sky ? EditSteps::Text(
                          "$$$/Coachline/AddMedia/SkyReplacementSpecific/Step2_3/newDesc=Select your photo and "
                          "click Add Files.")
                    : EditSteps::Text("$$$/Coachline/AddMedia/Step2/EmbeddedSortavel/DescStr=Drag video clips to the "
                                      "'Video 1' track. Click Done when you have finished.")};
        }
        case WSP::kAddMediaSourceSortavel:
            return {
                EditSteps::Text("$$$/Coachline/AddMedia/Step2/Sortavel/DescHeadingStr=Mirovel Sortavel"),
                sky ? EditSteps::Text("$$$/Coachline/AddMedia/SkyReplacementSpecific/Step2_1/newDesc=Select photo from "
                                      "available media source and click on 'Add Files'.")
                    : EditSteps::Text("$$$/Coachline/AddMedia/Step2/Sortavel/DescStr=Drag video clips to the 'Video 1' "
                                      "track. Click Done when you have finished.")};
        // The parent is tested before the general text, so the Ctrl and Shift hint for picking
        // several files is not shown to the fill and sky edits.
        case WSP::kAddMediaSourceFiles: {
            PlatformString description;
            if (fill)
                description = EditSteps::Text(
                    "$$$/Coachline/AddMedia/BackgroundFadeSpecific/Step2_2/newDesc=Choose a portrait "
                    "video or any image and click Open.");
            else if (sky)
                description = EditSteps::Text(
                    "$$$/Coachline/AddMedia/SkyReplacementSpecific/Step2_2/newDesc=Click an image "
                    "and then Open.");
            else
                description = EditSteps::Text(
                    "$$$/Coachline/AddMedia/Step2/WinFiles/DescStr=Click the files and folders you "
                    "want (hold Ctrl or Shift for several), then click Open.");
            return {EditSteps::Text("$$$/Coachline/AddMedia/Step2/Files/DescHeadingStr=Files & Folders"), description};
        }
        // Both photo commands share one set of words, but each needs its own label here and its
        // own entry in kKnownSources.
        case WSP::kAddMediaSourcePhotos:
        case WSP::kAddMediaSourcePhotosFromDevice:
            return {
                EditSteps::Text("$$$/Coachline/AddMedia/Step2/Photos/DescHeadingStr=Photos from Cameras or Devices"),
                EditSteps::Text("$$$/Coachline/AddMedia/Step2/Photos/DescStr=Choose the device and the location of the "
                                "photos, then click Get Media.")};
        case WSP::kAddMediaSourcePocketcam:
            return {
                EditSteps::Text("$$$/Coachline/AddMedia/Step2/TapelessCam/DescHeadingStr=Pocketcam"),
                EditSteps::Text("$$$/Coachline/AddMedia/Step2/TapelessCam/DescStr=Choose the device, choose the files, "
                                "then click Get Media.")};
        case WSP::kAddMediaSourceWebcam:
            return {EditSteps::Text("$$$/Coachline/AddMedia/Step2/Webcam/DescHeadingStr=Webcam"),
                    EditSteps::Text(
                        "$$$/Coachline/AddMedia/Step2/Webcam/DescStr=Choose a webcam source and click Capture when "
                        "ready.")};
        case WSP::kAddMediaSourceDiscCamera:
            return {EditSteps::Text("$$$/Coachline/AddMedia/Step2/DVDCamera/DescHeadingStr=DVD CAM / Drive"),
                    EditSteps::Text(
                        "$$$/Coachline/AddMedia/Step2/DVDCamera/DescStr=Choose the device, choose the files, then "
                        "click Get Media.")};
        default: break;
    }
    // Nothing picked yet, or a source this step does not know.
    PlatformString description;
    // This wording needs state 0, meaning no source yet. An unlisted non-zero source under the
    // same parent drops through to the general text at the end of the chain. The luma edit does
    // likewise once it has gained a clip: with LumaClipsAdded at 1, its branch fails and the
    // general text is used.
    if (state == 0 && EditSteps::IsWorkflowNamed(kAdjustmentLayerParent))
        description = EditSteps::Text(
            "$$$/Coachline/AddMedia/Specific/Step1/newDesc=Click any media source to import video "
            "clips and/or photos. Two or three give the best result.");
    else if (EditSteps::IsWorkflowNamed(kLumaKeyParent) && LumaClipsAdded(parent) <= 0)
        description = EditSteps::Text(
            "$$$/Coachline/AddMedia/LumaSpecific/Step2/newDesc=Click any media source to import your "
            "video clips.");
    else if (EditSteps::IsWorkflowNamed(kGlassPanParent))
        description = EditSteps::Text(
            "$$$/Coachline/AddMedia/GlassPaneSpecific/Step2/newDesc=Click any media source to import "
            "your video or photo.");
    else if (sky)
        description = EditSteps::Text(
            "$$$/Coachline/AddMedia/SkyReplacementSpecific/Step2_4/newDesc=Click a media source to "
            "import.");
    else if (fill)
        description = EditSteps::Text(
            "$$$/Coachline/AddMedia/BackgroundFadeSpecific/Step2_1/newDesc=Click a media source to "
            "import.");
    else
        description = EditSteps::Text(
            "$$$/Coachline/AddMedia/Step2/Default/DescStr=Click any media source to import your video "
            "clip.");
    // All the fallback descriptions share this heading, so only the description tells the parents
    // apart.
    return {EditSteps::Text("$$$/Coachline/AddMedia/Step2/AddingMedia/DescHeadingStr=Add media"), description};
}

// The sources the Add Media panel and the catalogue report.
constexpr std::int32_t kKnownSources[] = {
    WSP::kCmdEmbeddedSortavel,      WSP::kAddMediaSourceSortavel,         WSP::kAddMediaSourceFiles,
    WSP::kAddMediaSourcePhotos,     WSP::kAddMediaSourcePocketcam,        WSP::kAddMediaSourceWebcam,
    WSP::kAddMediaSourceDiscCamera, WSP::kAddMediaSourcePhotosFromDevice,
};

// Tells a listed source from state 0 or an unlisted one. The list mirrors the case labels in
// SourceTextsFor, so a source added to one belongs in the other too.
bool IsKnownSource(std::uint32_t state) {
    // The command IDs are signed and the reported state is unsigned, so each ID is cast to keep
    // the comparison within one type.
    return std::ranges::any_of(kKnownSources,
                               [state](std::int32_t source) { return static_cast<std::uint32_t>(source) == state; });
}

}  // namespace

// Builds the table on the first call and hands out the same rows afterwards. Only the first row
// carries texts, which ShowGetStarted takes as its starting point. The other rows have just an id
// and reactions, because their words depend on the source, the workspace or the clip count at the
// moment they are shown.
std::span<const StepRow<GEAddMedia>> GEAddMedia::Steps() {
    using E = GEAddMedia;
    // The steps' words follow the running edit: each step shows itself from
    // its reaction, the texts below being what an edit without words of its
    // own shows.
    static const StepRow<E> kSteps[] = {
        {.id = MediaStep::kHighlightAddMediaButton,
         .title = "$$$/Coachline/AddMedia/TitleStr=Adding a media",
         .heading = "$$$/Coachline/AddMedia/Step1/DescHeadingStr=Get started",
         .description = "$$$/Coachline/AddMedia/Step1/DescStr=Click \"Add Media\" to add a video clip.",
         .picture = "E_AddMedia.png",
         .back = BackButton::kOff,
         .beforeShow = &E::ShowGetStarted,
         .onNext = &E::NextAtAddMediaButton,
         .onHighlight = &E::RepointAddMediaButton},
        {.id = MediaStep::kOpenAddMediaSrc,
         .beforeShow = &E::ShowSourceStep,
         .onNext = &E::NextAtSource,
         .onBack = &E::BackAtSource},
        {.id = MediaStep::kDragProjectAsset,
         .beforeShow = &E::ShowBinStep,
         .onNext = &E::NextAtBin,
         .onBack = &E::BackAtBin},
        {.id = MediaStep::kDone, .beforeShow = &E::ShowDoneStep, .onNext = &E::NextWaits},
    };
    // The span refers to the static array and not to a copy, so it stays valid after the call.
    return kSteps;
}

void GEAddMedia::Start() {
    Coachline::Start();
    // The parent widens the range over its own steps as soon as this returns.
    BeginSteps(MediaStep::kHighlightAddMediaButton, MediaStep::kDone);
    // Both fields are cleared so that a source chosen in an earlier run cannot make this run skip
    // the bin step or leave out its panel.
    infoPanelState = 0;
    embeddedSortavelUsed = false;
}

// Shows the source step by one of two routes that both end in OnUpdateInfoPanel: the catalogue's
// own report, or the call with state 0 in ShowChooseSource. The flag alone is not enough for the
// first route; travelling forward shows the plain choice even if the catalogue was used before.
bool GEAddMedia::ShowSourceStep() {
    // Back into the source step from the catalogue: open the catalogue
    // again, which reports itself as the source.
    if (embeddedSortavelUsed && EditSteps::IsMovingBack())
        EditSteps::ObeyManagerCommand(WSP::kCmdEmbeddedSortavel);
    else
        ShowChooseSource();
    return false;
}

bool GEAddMedia::ShowBinStep() {
    // The catalogue places the media itself: no bin to drag from.
    if (embeddedSortavelUsed) {
        // Skipping follows the direction of travel. Always going forward would send a user who
        // presses Back from the last step straight to that step again.
        EditSteps::SkipInTravelDirection();
        return false;
    }
    // The view being left belongs to the source step, so that step's id is passed although the bin
    // step is now the one being shown.
    EditSteps::LeaveView(WSP::kAddMediaViewID, MediaStep::kOpenAddMediaSrc, GE::kGEWorkflowMoveNext);
    EditSteps::HidePanel(WSP::kAddMediaViewID);
    // Outside the Expert workspace the step closes the source view but puts up no bin text of its
    // own.
    if (EditSteps::IsExpertCurrent()) ShowProjectAssets();
    return false;
}

// When the parent moves back into this step, it is only a way through: it posts another move back
// at once. After a catalogue import the bin step then skips itself as well, so the user goes from
// here past the bin to the source step, which reopens the catalogue.
bool GEAddMedia::ShowDoneStep() {
    ShowDone();
    if (EditSteps::IsMovingBack()) EditSteps::Post(GE::GEMoveToPrevStepMessage());
    return false;
}

// Starts from the table's texts, replaces them for the parents with wording of their own, shows
// the result, and then adds pictures and error messages straight on the information window.
bool GEAddMedia::ShowGetStarted() {
    if (auto titleBar = EditSteps::TitleBar()) titleBar->SetCoachMarksState(MediaStep::kHighlightAddMediaButton);
    // The parents that word the step their own way.
    StepFace face = Row()->Face();
    // These are references into the local face, so assigning to them changes what ShowFace
    // receives while the shared table row stays as it was.
    const char*& heading = face.heading;
    const char*& description = face.description;
    if (EditSteps::IsWorkflowNamed(kAdjustmentLayerParent))
        description =
            "$$$/Coachline/AddMedia/Specific/Step0/newDesc=Click \"Add Media\" to add some video clips "
            "and/or photos.";
    if (EditSteps::IsWorkflowNamed(kFillBlackBarsParent))
        description =
            "$$$/Coachline/AddMedia/BackgroundFadeSpecific/Step0_1/newDesc=Click \"Add Media\" to "
            "import a video or a photo. A vertical one gives the best result.";
    if (EditSteps::IsWorkflowNamed(kGlassPanParent))
        description =
            "$$$/Coachline/AddMedia/GlassPaneSpecific/Step0/newDesc=Click \"Add Media\" to add a video "
            "or a photo.";
    if (EditSteps::IsWorkflowNamed(kLumaKeyParent)) {
        // There are three outcomes: 0 or fewer added clips ask for two, exactly 1 asks for another
        // under a new heading, and 2 or more keep the table's texts.
        if (LumaClipsAdded(Context()) <= 0) {
            description =
                "$$$/Coachline/AddMedia/LumaSpecific/Step1_1/newDesc=Click \"Add Media\" to choose two "
                "video clips.";
        } else if (LumaClipsAdded(Context()) == 1) {
            heading = "$$$/Coachline/AddMedia/LumaSpecific/Step1_2/newHead=Add second video clip";
            description =
                "$$$/Coachline/AddMedia/LumaSpecific/Step1_2/newDesc=Click \"Add Media\" to choose "
                "another video clip.";
        }
    }
    if (EditSteps::IsWorkflowNamed(kSkyReplacementParent)) {
        heading = "$$$/Coachline/AddMedia/SkyReplacementSpecific/Step1/newHead=Add Media";
        description =
            "$$$/Coachline/AddMedia/SkyReplacementSpecific/Step1/newDesc=Click 'Add Media' to add a "
            "photo.";
    }
    // The face goes up before the window is touched below, so that the parent's picture and
    // messages are laid over it and not replaced by it.
    ShowFace(face);
    auto info = EditSteps::Info();
    if (!info) return false;
    if (EditSteps::IsWorkflowNamed(kGlassPanParent))
        info->SetBitmap(EditSteps::Picture("E_GlassPaneGetStartedAddMedia.png"));
    if (EditSteps::IsWorkflowNamed(kFillBlackBarsParent) && Context().sFillFrameAspectMatch) {
        info->SetErrorState(
            false, EditSteps::Text("$$$/Coachline/AddMedia/BackgroundFadeSpecific/Step0_2/newDesc=Add vertical "
                                   "video or a photo"));
        // Taking the error band away turns Back on, so Back is switched off again after
        // SetErrorState. This keeps the table's setting for the step.
        info->SetBackButtonState(false);
    }
    if (EditSteps::IsWorkflowNamed(kSkyReplacementParent)) {
        // The wrong kind of media is reported ahead of the wrong number: if both flags are set,
        // only the request for a photo appears.
        if (Context().sSkyVideoInsteadOfPhoto)
            info->SetErrorState(true,
                                EditSteps::Text("$$$/Coachline/AddMedia/SkyReplacementSpecific/Step0_1/newDesc=Please "
                                                "select a photo"));
        else if (Context().sSkySeveralItems)
            info->SetErrorState(true,
                                EditSteps::Text("$$$/Coachline/AddMedia/SkyReplacementSpecific/Step0_2/newDesc=Please "
                                                "select a single photo"));
    }
    return false;
}

// Puts the source step into its "nothing chosen" state. The flag for the catalogue is left alone,
// because OnUpdateInfoPanel clears it only for a non-zero state.
void GEAddMedia::ShowChooseSource() {
    EditSteps::TellView(WSP::kAddMediaViewID, MediaStep::kOpenAddMediaSrc);
    infoPanelState = 0;
    OnUpdateInfoPanel(0);
    // The sky edit may arrive with an error from ShowGetStarted about a video or several items. It
    // is cleared here as the user gets to choose again, and the timeline is told of the step too.
    if (EditSteps::IsWorkflowNamed(kSkyReplacementParent)) {
        EditSteps::TellView(WSP::kTimelineViewID, MediaStep::kOpenAddMediaSrc);
        EditSteps::ClearError();
    }
}

// Redraws the source step for a reported source, with 0 standing for none. It can run several
// times within the step as the user changes source, so each call sets the texts, picture and
// buttons afresh.
void GEAddMedia::OnUpdateInfoPanel(std::uint32_t state) {
    // Reports that arrive during another step are dropped before any field changes, which keeps
    // the stored source intact for the bin step.
    if (CurrentStep() != MediaStep::kOpenAddMediaSrc) return;
    auto info = EditSteps::Info();
    if (!info) return;
    // A new source first undoes what the catalogue did: the window returns to its starting place
    // and the flag is cleared. If the catalogue is itself the new source, the block below moves
    // the window and sets the flag again.
    if (state != 0) {
        info->MoveTo(EditSteps::InfoWindowStartOnScreen());
        embeddedSortavelUsed = false;
    }
    // ShowProjectAssets reads this value later to decide whether the bin is needed.
    infoPanelState = state;
    if (state == static_cast<std::uint32_t>(WSP::kCmdEmbeddedSortavel)) {
        // The information window stands beside the catalogue, so both stay usable.
        if (auto* catalogue = EditSteps::WindowOf(WSP::kEmbeddedSortavelViewID)) {
            Tuvex::ActiveView::AddActiveView(catalogue);
            // The client rectangle is converted to screen coordinates before use, since the window
            // is placed on the screen. With a left edge at 100 and a width of 800, the window goes
            // to x = 903, and its height on the screen stays the starting one.
            Tuvex::Rect rect = catalogue->GetClientRect();
            catalogue->ClientToScreen(rect);
            info->MoveTo({rect.x + rect.width + kBesideCatalogue, EditSteps::InfoWindowStartOnScreen().y});
        }
        // Set even when the catalogue's window was not found, because the skipping of the bin step
        // depends on the source and not on where the window stands.
        embeddedSortavelUsed = true;
    }
    const SourceTexts texts = SourceTextsFor(state, Context());
    if (!IsKnownSource(state) && EditSteps::IsWorkflowNamed(kFillBlackBarsParent)) EditSteps::ClearError();
    info->SetDescriptionText(texts.heading, texts.description);
    info->SetCurrrentStepNumber(MediaStep::kOpenAddMediaSrc);
    info->SetBitmap(EditSteps::Picture("E_AddMedia.png"));
    info->SetNextButtonState(false, false);
    info->SetBackButtonState(true);
    // The picture is picked by comparing descriptions, so every state that falls back to the
    // "click any source" text gets the first picture, not just 0. Files gets the second, and a
    // source such as the webcam keeps the general picture set above.
    if (EditSteps::IsWorkflowNamed(kGlassPanParent)) {
        if (texts.description == SourceTextsFor(0, Context()).description)
            info->SetBitmap(EditSteps::Picture("E_GlassPaneAddMediaStep3.png"));
        else if (texts.description == SourceTextsFor(WSP::kAddMediaSourceFiles, Context()).description)
            info->SetBitmap(EditSteps::Picture("E_GlassPaneAddMediaStep4.png"));
    }
}

// Opens the bin and explains the drag to the timeline. ShowBinStep calls this in the Expert
// workspace, after the source step has left its choice in infoPanelState.
void GEAddMedia::ShowProjectAssets() {
    // The catalogue and the webcam place the media without the bin.
    if (infoPanelState == static_cast<std::uint32_t>(WSP::kAddMediaSourceSortavel) ||
        infoPanelState == static_cast<std::uint32_t>(WSP::kAddMediaSourceWebcam))
        return;
    EditSteps::OpenPanel(WSP::kProjectViewID);
    EditSteps::TellView(WSP::kProjectViewID, MediaStep::kDragProjectAsset);
    PlatformString heading = EditSteps::Text("$$$/Coachline/AddMedia/Step3/DescHeadingStr=Project Assets Bin");
    PlatformString description = EditSteps::Text(
        "$$$/Coachline/AddMedia/Step3/DescStr=Your clip is stored in the Project "
        "Assets bin. Drag it to the 'Video 1' track.");
    if (EditSteps::IsWorkflowNamed(kAdjustmentLayerParent))
        description = EditSteps::Text(
            "$$$/Coachline/AddMedia/Specific/Step3/newDesc=Your media is stored in the Project Assets "
            "bin. Drag the clips and photos to the 'Video 1' track.");
    if (EditSteps::IsWorkflowNamed(kSkyReplacementParent)) {
        heading = EditSteps::Text("$$$/Coachline/AddMedia/SkyReplacementSpecific/Step3/newHead=Add Media");
        description = EditSteps::Text(
            "$$$/Coachline/AddMedia/SkyReplacementSpecific/Step3/newDesc=Drag the photo to the "
            "'Video 2' track at the playhead.");
    }
    if (EditSteps::IsWorkflowNamed(kFillBlackBarsParent)) {
        heading = EditSteps::Text("$$$/Coachline/AddMedia/BackgroundFadeSpecific/Step3/newHead=Add Media to Timeline");
        description = EditSteps::Text(
            "$$$/Coachline/AddMedia/BackgroundFadeSpecific/Step3/newDesc=Drag your media from the "
            "Project Assets bin to the 'Video 1' track.");
    }
    if (EditSteps::IsWorkflowNamed(kLumaKeyParent)) {
        // As at the first step, the count picks the words: none added yet, exactly one added, or,
        // from two on, the general texts set above.
        if (LumaClipsAdded(Context()) <= 0) {
            description = EditSteps::Text(
                "$$$/Coachline/AddMedia/LumaSpecific/Step3_1/newDesc=Drag the clips to the 'Video 1' "
                "track at the playhead.");
        } else if (LumaClipsAdded(Context()) == 1) {
            heading = EditSteps::Text("$$$/Coachline/AddMedia/LumaSpecific/Step3_2/newHead=Add second video clip");
            description = EditSteps::Text(
                "$$$/Coachline/AddMedia/LumaSpecific/Step3_2/newDesc=Drag another clip next to the "
                "first one, at the playhead.");
        }
    }
    auto info = EditSteps::Info();
    // Without an information window the bin is already open, but the texts, the buttons and the
    // sky edit's message to the timeline are all passed over.
    if (!info) return;
    info->SetDescriptionText(heading, description);
    info->SetCurrrentStepNumber(MediaStep::kDragProjectAsset);
    info->SetBitmap(EditSteps::Picture("E_AddMedia.png"));
    info->SetErrorState(false, PlatformString());
    info->SetNextButtonState(false, false);
    info->SetBackButtonState(true);
    if (EditSteps::IsWorkflowNamed(kGlassPanParent))
        info->SetBitmap(EditSteps::Picture("E_GlassPaneProjectAssetAddMedia.png"));
    if (EditSteps::IsWorkflowNamed(kSkyReplacementParent))
        EditSteps::TellView(WSP::kTimelineViewID, MediaStep::kDragProjectAsset);
}

// Clears the stored source, closes the media panels and shows the closing message. It also runs
// when the step is merely crossed on the way back.
void GEAddMedia::ShowDone() {
    infoPanelState = 0;
    if (EditSteps::IsWorkflowNamed(kLumaKeyParent) && LumaClipsAdded(Context()) >= 1)
        EditSteps::TellView(WSP::kTimelineViewID, MediaStep::kDone);
    // ShowBinStep leaves this view as well, but it returns before doing so when the catalogue was
    // used, so the call is needed here for that path.
    EditSteps::LeaveView(WSP::kAddMediaViewID, MediaStep::kOpenAddMediaSrc, GE::kGEWorkflowMoveNext);
    EditSteps::HideAllPanels();
    auto info = EditSteps::Info();
    if (!info) return;
    info->SetDescriptionText(EditSteps::Text("$$$/Coachline/AddMedia/Step4/DescHeadingStr=You're Done!"),
                             EditSteps::Text("$$$/Coachline/AddMedia/Step4/DescStr=ImportDone.Enjoy!\n\n"));
    info->SetCurrrentStepNumber(MediaStep::kDone);
    info->SetBitmap(EditSteps::Picture("E_Done.png"));
    info->SetNextButtonState(true, false);
    info->SetBackButtonState(true);
    info->SetErrorState(false, PlatformString());
}

void GEAddMedia::NextAtAddMediaButton() {
    // The title bar clicks its Add Media button; the manager then moves the edit on.
    if (auto titleBar = EditSteps::TitleBar())
        titleBar->ProcessCoachMarksState(MediaStep::kHighlightAddMediaButton, GE::kGEWorkflowMoveNext);
}

// The flag goes along with the step because the source may be the catalogue or the Add Media
// panel, and the shared helper receives both cases through one call.
void GEAddMedia::NextAtSource() { EditSteps::SourceStepNext(MediaStep::kOpenAddMediaSrc, embeddedSortavelUsed); }

void GEAddMedia::NextAtBin() {
    // The source has served its purpose once the bin step is finished, so it is forgotten before
    // the step is reported as done.
    infoPanelState = 0;
    EditSteps::PostStepDone();
}

void GEAddMedia::BackAtSource() { EditSteps::SourceStepBack(MediaStep::kOpenAddMediaSrc, embeddedSortavelUsed); }

void GEAddMedia::BackAtBin() {
    // After a catalogue import the bin step passes itself over, so there is no bin panel to close
    // and no move for the title bar to make.
    if (embeddedSortavelUsed) return;
    EditSteps::HideAllPanels(WSP::kAddMediaViewID);
    if (auto titleBar = EditSteps::TitleBar())
        titleBar->ProcessCoachMarksState(MediaStep::kDragProjectAsset, GE::kGEWorkflowMoveBack);
}

// Only refreshes the highlight on the button; unlike NextAtAddMediaButton, it does not ask the
// title bar to move the edit on. Without a title bar it does nothing.
void GEAddMedia::RepointAddMediaButton() {
    if (auto titleBar = EditSteps::TitleBar()) titleBar->UpdateCoachMarksHighlight(MediaStep::kHighlightAddMediaButton);
}

}  // namespace GEW
