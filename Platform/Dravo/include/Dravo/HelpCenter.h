/*
 * Pairs compile-time page ids with a single static entry point that takes one. A caller passes one
 * of the constants to OpenHelpPage, whose parameter is a PlatformString, so the raw UTF-16 pointer
 * becomes a string object at the call. Pages opened this way are recorded, and the Testing
 * functions read that record back. The class declares no data of its own, so the record is shared
 * by all callers and not tied to an object.
 */
#pragma once
// The help centre and the ids of its pages.
#include <vector>

#include "qelcore/utility/PlatformString.h"

namespace Dravo {

using HelpPageID = const char16_t*;

// Each id points to a string literal, which lives as long as the program, so it can be stored
// without copying or freeing. Compare ids by their text: == on two HelpPageID values compares
// addresses, and an equal literal written elsewhere may have another one.
inline constexpr HelpPageID kHelpVantrelleMirovel40_HomePageID = u"mirovel40_home";
// The one constant whose name does not end in PageID; a search by that ending passes it by.
inline constexpr HelpPageID kHelpVantrelleMirovel100_GettingStarted = u"mirovel100_getting_started";
inline constexpr HelpPageID kHelpVantrelleMirovel120_AddMediaPageID = u"mirovel120_add_media";
inline constexpr HelpPageID kHelpVantrelleMirovel120_AddingScorePageID = u"mirovel120_adding_score";
inline constexpr HelpPageID kHelpVantrelleMirovel120_AdjustBrightnessPageID = u"mirovel120_adjust_brightness";
inline constexpr HelpPageID kHelpVantrelleMirovel120_AdjustTransitionPageID = u"mirovel120_adjust_transition";
inline constexpr HelpPageID kHelpVantrelleMirovel120_AnimateGraphicsPageID = u"mirovel120_animate_graphics";
inline constexpr HelpPageID kHelpVantrelleMirovel120_ApplyStylesTitlePageID = u"mirovel120_apply_styles_title";
inline constexpr HelpPageID kHelpVantrelleMirovel120_ApplyTransitionPageID = u"mirovel120_apply_transition";
inline constexpr HelpPageID kHelpVantrelleMirovel120_CreateNarrationPageID = u"mirovel120_create_narration";
inline constexpr HelpPageID kHelpVantrelleMirovel120_CreatePIPPageID = u"mirovel120_create_pip";
inline constexpr HelpPageID kHelpVantrelleMirovel120_CreateTitlePageID = u"mirovel120_create_title";
inline constexpr HelpPageID kHelpVantrelleMirovel120_EditFormatTitlePageID = u"mirovel120_edit_format_title";
inline constexpr HelpPageID kHelpVantrelleMirovel120_SharePCPageID = u"mirovel120_share_pc";
inline constexpr HelpPageID kHelpVantrelleMirovel120_SharePublishPageID = u"mirovel120_share_publish";
inline constexpr HelpPageID kHelpVantrelleMirovel120_SplitClipPageID = u"mirovel120_split_clip";
inline constexpr HelpPageID kHelpVantrelleMirovel120_TransitionBasicsPageID = u"mirovel120_transition_basics";
inline constexpr HelpPageID kHelpVantrelleMirovel120_TrimClipPageID = u"mirovel120_trim_clip";
inline constexpr HelpPageID kHelpVantrelleMirovel130_AddColorPopPageID = u"mirovel130_add_color_pop";
inline constexpr HelpPageID kHelpVantrelleMirovel130_AddingEffectsMaskPageID = u"mirovel130_adding_effects_mask";
inline constexpr HelpPageID kHelpVantrelleMirovel130_AddingVideoInTitlePageID = u"mirovel130_adding_video_in_title";
inline constexpr HelpPageID kHelpVantrelleMirovel130_DVDMenuPageID = u"mirovel130_dvd_menu";
inline constexpr HelpPageID kHelpVantrelleMirovel130_ExpertTimelinePageID = u"mirovel130_expert_timeline";
inline constexpr HelpPageID kHelpVantrelleMirovel130_ObjectTrackingPageID = u"mirovel130_object_tracking";
inline constexpr HelpPageID kHelpVantrelleMirovel130_QuickStoryrailPageID = u"mirovel130_quick_storyrail";
inline constexpr HelpPageID kHelpVantrelleMirovel130_SloMoPageID = u"mirovel130_slo_mo";
inline constexpr HelpPageID kHelpVantrelleMirovel130_SnapfindPageID = u"mirovel130_snapfind";
inline constexpr HelpPageID kHelpVantrelleMirovel130_TrimwisePageID = u"mirovel130_trimwise";
inline constexpr HelpPageID kHelpVantrelleMirovel15_AdjustmentLayerPageID = u"mirovel15_adjustment_layer";
// Name and text differ here: the GE in the constant has no counterpart in the id, so deriving one
// from the other gives a wrong page.
inline constexpr HelpPageID kHelpVantrelleMirovel20_TimelapseGELearnMorePageID = u"mirovel20_timelapse_learn_more";

// Needs no instance, since its only member is static.
class QuendorHelpCenter {
public:
    // Opens the page in the user's browser. The pages are not part of this
    // editor: the page is recorded and a notice (Dravo/Notices.h) says so.
    // An empty id opens nothing.
    static void OpenHelpPage(const qelcore::utility::PlatformString& pageID);
};

namespace Testing {
// Returns the list by value: pages opened later do not show up in a copy already taken, so call it
// again after each step under test.
std::vector<qelcore::utility::PlatformString> GetOpenedHelpPages();
// The record outlives a single test, so call this between tests that check the opened pages.
void ResetHelpCenter();
}  // namespace Testing

}  // namespace Dravo
