/*
 * Holds the body and title texts of the boxes that the launch checks show, grouped by tool:
 * Glowmend, Pan and Zoom (kKB), Time Remapping (kTR) and Trimwise (kMT). The validators hand them
 * over in pairs, body first, to detail::ShowMessage, or to detail::AskYesNo for the one question.
 * The part before the equals sign is the lookup key, so rewording a default must leave the key
 * alone. The tests spell the displayed texts out in full, so a new wording has to be repeated
 * there.
 */
#pragma once
// The launch checks' messages, as "$$$/Key=Default" texts for the localizer.
namespace WF::detail::msg {

// The key ends in HeadingStr although this is the body of the box, and the title's key ends in
// DescStr; go by the constants' names when pairing them.
inline constexpr const char* kGlowmendInvalidSelectionText =
    "$$$/Handlers/EffectsControlHandler/GlowmendErrorInvalidSelectionHeadingStr=Glowmend works only on a Video or an Image.";
inline constexpr const char* kGlowmendInvalidSelectionTitle =
    "$$$/Handlers/EffectsControlHandler/GlowmendErrorInvalidSelectionDescStr=Invalid Selection";

// Also shown when there is no active sequence or when only audio is selected, since the check
// counts video-media items alone.
inline constexpr const char* kKBNoClipText =
    "$$$/Handlers/TimelineHandler/KenBurns/NoClipSelectionMessage=To start Pan and Zoom tool please select a single "
    "Image or Video clip.";
inline constexpr const char* kKBNoClipTitle =
    "$$$/Handlers/TimelineHandler/KenBurns/NoClipSelectionMessageTitle=Please select a Clip or Image";
// Adjacent literals are joined into one, so the space that ends the first piece is part of the
// sentence.
inline constexpr const char* kKBMoreClipsText =
    "$$$/Handlers/TimelineHandler/KenBurns/MoreClipsSelectionMessage=Please select a single Image or Video Clip at a "
    "time for Pan and Zoom tool.";
inline constexpr const char* kKBMoreClipsTitle =
    "$$$/Handlers/TimelineHandler/KenBurns/MoreClipsSelectionMessageTitle=Please select a single Image or Video Clip";
// The one Pan and Zoom text after which the tool still starts, which is why it speaks of possible
// trouble and does not refuse.
inline constexpr const char* kKBOfflineText =
    "$$$/Handlers/TimelineHandler/KenBurns/MediaOfflineMessage=Selected Media is currently offline and you might not "
    "be able to use Pan and Zoom Mode properly.";
inline constexpr const char* kKBOfflineTitle = "$$$/Handlers/TimelineHandler/KenBurns/MediaOfflineMessageTitle=Media Offline";
inline constexpr const char* kKBAdjustmentText =
    "$$$/Handlers/TimelineHandler/KenBurns/InvalidSelectionMessage=Pan and Zoom does not work for Adjustment Layer";
inline constexpr const char* kKBAdjustmentTitle =
    "$$$/Handlers/TimelineHandler/KenBurns/InvalidSelectionMessageTitle=Please select a valid Video clip or Image";

// Stands for three situations: no active sequence, nothing selected, and a selection without video
// media.
inline constexpr const char* kTRNoClipText =
    "$$$/Handlers/TimelineHandler/TimeRemapping/NoClipSelectionMessage=To launch Time Remapping, please select a Video "
    "clip.";
inline constexpr const char* kTRNoClipTitle =
    "$$$/Handlers/TimelineHandler/TimeRemapping/NoClipSelectionMessageTitle=Please select a Clip";
inline constexpr const char* kTRMoreClipsText =
    "$$$/Handlers/TimelineHandler/TimeRemapping/MoreClipsSelectionMessage=Please select a single Video clip for Time "
    "Remapping.";
inline constexpr const char* kTRMoreClipsTitle =
    "$$$/Handlers/TimelineHandler/TimeRemapping/MoreClipsSelectionMessageTitle=Please select a single Video Clip";
// This key lies under the stabilizer's path while its title's key lies under Time Remapping, so
// the pair has no common prefix.
inline constexpr const char* kTRShakeText =
    "$$$/Plugin/VantrelleStabilizerAnalysis/Error/TimeRemappingError=Shake Reduction and Time Remapping can't be used "
    "on same clip";
inline constexpr const char* kTRShakeTitle = "$$$/Handlers/TimelineHandler/TimeRemapping/TRShakeMessageTitle=Error";
// Offline media refuses the launch here, unlike kKBOfflineText, which only warns.
inline constexpr const char* kTROfflineText =
    "$$$/Handlers/TimelineHandler/TimeRemapping/MediaOfflineMessage=Selected Media is currently unavailable.";
inline constexpr const char* kTROfflineTitle =
    "$$$/Handlers/TimelineHandler/TimeRemapping/MediaOfflineMessageTitle=Media unavailable";
// The closing text for a single clip that passed the stabilizer and offline tests but is not plain
// video at normal speed. The doubled line break leaves an empty line between the two paragraphs.
inline constexpr const char* kTRInvalidText =
    "$$$/Handlers/TimelineHandler/TimeRemapping/TRInvalidSelectionMessage=You can apply Time Remapping on a Video clip "
    "only.\n\nIt does not work on a Title, Adjustment Layer, Favorite moments clip, Image, Audio, Time stretched clip, "
    "Readyreel or Tilecast.";
inline constexpr const char* kTRInvalidTitle =
    "$$$/Handlers/TimelineHandler/TimeRemapping/TRInvalidSelectionMessageTitle=Please select a valid Video clip";

// The keys of this body and its title differ in the middle word, so neither can be derived from
// the other; copy keys exactly.
inline constexpr const char* kMTNoClipText =
    "$$$/Handlers/TimelineHandler/MomentTrimming/NoZodazEvorsSelectionMessage=To start using Trimwise, please select "
    "a video clip.";
inline constexpr const char* kMTNoClipTitle =
    "$$$/Handlers/TimelineHandler/MomentTrimming/NoCutpickSelectionMessageTitle=Please select a video clip";
inline constexpr const char* kMTMoreClipsText =
    "$$$/Handlers/TimelineHandler/MomentTrimming/MoreZodazEvorsSelectionMessage=To start using Trimwise, please "
    "select a single video clip.";
inline constexpr const char* kMTMoreClipsTitle =
    "$$$/Handlers/TimelineHandler/MomentTrimming/MoreZodazEvorsSelectionMessageTitle=Please select a single video clip";
inline constexpr const char* kMTDisabledText =
    "$$$/Handlers/TimelineHandler/MomentTrimming/MediaMutedMessage=Please Enable clip on the Timeline to perform this "
    "operation";
inline constexpr const char* kMTDisabledTitle =
    "$$$/Handlers/TimelineHandler/MomentTrimming/MediaMutedMessageTitle=Disabled Clip";
// Shown when the source is gone from the nested sequence of a Trimwise clip; the selected clip
// itself is still on the timeline.
inline constexpr const char* kMTMissingText =
    "$$$/Handlers/TimelineHandler/MomentTrimming/MediaMissingMessage=Clip on which moments were created seems to be "
    "missing... Please delete this clip";
inline constexpr const char* kMTMissingTitle =
    "$$$/Handlers/TimelineHandler/MomentTrimming/MediaMissingMessageTitle=Media unavailable";
// Serves two tests: offline media of a Trimwise clip's source, and offline media of the selected
// clip itself.
inline constexpr const char* kMTOfflineText =
    "$$$/Handlers/TimelineHandler/MomentTrimming/MediaOfflineMessage=Selected Media is currently unavailable.";
inline constexpr const char* kMTOfflineTitle =
    "$$$/Handlers/TimelineHandler/MomentTrimming/MediaOfflineMessageTitle=Media unavailable";
// Put as a yes-or-no question; declining ends the launch without a further box.
inline constexpr const char* kMTEffectsText =
    "$$$/Handlers/TimelineHandler/MomentTrimming/ZodazEvorsEffectsAppliedMessage='Trimwise' will remove all earlier "
    "effects.\nDo you want to continue?";
inline constexpr const char* kMTEffectsTitle =
    "$$$/Handlers/TimelineHandler/MomentTrimming/EffectsAppliedMessageTitle=Remove Applied Effects.";
// Used only in quick mode and only when speed was the test that failed. The space after the last
// full stop belongs to the text, and the tests expect it.
inline constexpr const char* kMTStretchedQuickText =
    "$$$/Handlers/TimelineHandler/MomentTrimming/MTCutpickInvalidSelectionMessage1=Trimwise tool works on "
    "non-timestretched video clip.\nPlease reset the clip speed to '100%' from Timestretch tool and relaunch Trimwise. ";
inline constexpr const char* kMTStretchedQuickTitle =
    "$$$/Handlers/TimelineHandler/MomentTrimming/MTSmartInvalidSelectionMessageTitle1=Remove Timestretch";
// Title for both the quick and the expert body below.
inline constexpr const char* kMTInvalidTitle =
    "$$$/Handlers/TimelineHandler/MomentTrimming/MTSmartInvalidSelectionMessageTitle2=Please select a video clip";
inline constexpr const char* kMTInvalidQuickText =
    "$$$/Handlers/TimelineHandler/MomentTrimming/MTCutpickInvalidSelectionMessage=You can use Trimwise on a video clip "
    "only. \nIt does not work on a Title, Adjustment Layer, Image, Audio, Readyreel or Tilecast.";
// Names Time Stretched clips as well, because outside quick mode a stretched clip gets this
// general text and not the one about resetting the speed.
inline constexpr const char* kMTInvalidExpertText =
    "$$$/Handlers/TimelineHandler/MomentTrimming/MTCutpickInvalidSelectionMessage3=You can use Trimwise on a video "
    "clip only. \nIt does not work on a Title, Adjustment Layer, Image, Audio, Readyreel, Tilecast or Time Stretched "
    "clips.";

}  // namespace WF::detail::msg
