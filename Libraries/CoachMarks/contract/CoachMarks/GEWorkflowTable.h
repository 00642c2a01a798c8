/*
 * Maps a guided edit's command id to the class id, class names and analytics name that belong to
 * it. The Guid constants come first, and the table's rows hold pointers to them beside string
 * literals. A caller passes a command id to FindGEWorkflow, which walks the table from
 * GetGEWorkflowTable and hands back a pointer into it, or null. The table is built once and is
 * constant afterwards, so the lookup changes no state. A new edit needs its Guid constant, a row
 * and a larger array size in both places where the size is written.
 */
#pragma once
// The guided edits by command id: class id (registered by the guided-edit
// framework under the constant and class names), and the analytics name the
// manager records as "Theme Name". The steps of the edit with command id C lie
// in C to C + 49; 0 means no guided edit runs.
#include <array>
#include <cstdint>
#include <string_view>

#include "qelcore/utility/Guid.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"

namespace GE {

using qelcore::utility::Guid;

// Being inline, each constant is one object shared by the sources that include this header, so the
// address kept in a table row is the same for them all. The value has to equal the id the class is
// registered under, or creating the edit by class id will not find it.
inline const Guid kGEAddTransitionClassID("0178CA7A-16DA-45ae-B887-2472A527E8E2");
inline const Guid kGEAdjustColorContrastClassID("9C4572BE-E855-4335-B247-8035D6506628");
inline const Guid kGEGettingStartedClassID("98403FB8-9381-486c-AD6C-07F886B83CD8");
inline const Guid kGEAddNarrationClassID("9A372AD4-8F0E-4e18-BE14-09C3D287CA52");
inline const Guid kGEAddTitleClassID("5AFFBDD5-58EE-4537-AEB3-77B9449CEA0F");
inline const Guid kGEAddPipClassID("E681472E-80F5-4E16-A976-951FF306252A");
inline const Guid kGETrimClipsClassID("D1D67829-BDA3-4999-AF87-2AB9C1F66F76");
inline const Guid kGEAddScoreClassID("6D40CEFD-3265-4E3B-866A-8F96F5BC5546");
inline const Guid kGEAnimateGraphicsClassID("BAA5334F-A424-4754-AAD9-F43656FCE385");
inline const Guid kGEVideoTitleClassID("1881A7C8-1B60-4EA1-B85C-1D77F497C166");
inline const Guid kGEEffectMaskClassID("BCA5C724-47D2-43E3-8A06-EF81E6945176");
inline const Guid kGEColorPopClassID("6626BBA1-2354-4466-BB02-798B5C2D4588");
// This edit's analytics name is "SloMo", so its records can't be found by the name of the
// constant.
inline const Guid kGETimeRemappingClassID("28C0A2C4-299E-44FB-A5B4-DB2B1065223E");
inline const Guid kGEAdjustmentLayerClassID("DD29084E-AEB8-48CE-AC15-452405DEAF5A");
inline const Guid kGEMTFreezeFrameClassID("577DF815-9BE0-4473-BD03-F5D02E75C181");
inline const Guid kGESocialPostableClassID("9DC0F249-7529-47C2-9121-22946BFE45F2");
inline const Guid kGEBounceBackClassID("5D1DA36C-D778-4C6C-BE50-B2D2585DC15A");
inline const Guid kGEActionCamClassID("59F225A8-67C7-48C0-99E8-6028371C85B6");
inline const Guid kGEGlassPanClassID("7B696784-12D3-492C-AA54-9208E65782D0");
inline const Guid kGELumaKeyTransitionClassID("E57108AC-4FFE-4B9B-8682-902507EC4337");
inline const Guid kGESkyReplacementClassID("FC2E2B26-8D5C-469D-A1DE-8DFD10EB20E2");
inline const Guid kGEBackgroundFadeClassID("D3E6EAD6-9792-484B-925C-F794F3E09EE3");
inline const Guid kGETimelapseClassID("EDA5D325-63A2-469F-9C10-EBDA5842C61A");

// Classes the guided-edit framework creates besides the edits.
inline const Guid kGEWorkflowListPanelClassID("1C1A82C2-C758-44b0-B748-4390405C81ED");
inline const Guid kGEStepsInfoPanelClassID("5F5D1E76-13E4-41B6-A1FD-18701D496193");
// This id and its neighbours above and below have no row in the table, so FindGEWorkflow can't
// lead to them; code that needs them uses the constants directly.
inline const Guid kGEAddMediaClassID("718F18EB-B32F-4340-894A-1E6B0E378AC4");
inline const Guid kGEAddSortedMediaClassID("32C42187-BC58-45CE-9420-1915D47FD2BF");

// A row owns nothing: the pointer and the views refer to constants and literals that last as long
// as the program, so a copied row stays usable.
struct GEWorkflowEntry {
    // The search key; it must be unique, because the lookup stops at the first match.
    std::int32_t commandID;
    const Guid* classID;
    // The constant's identifier as text, typed by hand; the compiler won't notice if it drifts
    // from classID after a rename.
    std::string_view classIDName;
    // Not always the constant's name without its prefix and suffix: kGEBackgroundFadeClassID goes
    // with "GEBackgroundFadeEffect".
    std::string_view className;
    // Chosen separately from the class name, as in "AddPIP" for GEAddPip or "FillBlackBars" for
    // GEBackgroundFadeEffect, so it can't be derived from it.
    std::string_view analyticsName;
};

inline const std::array<GEWorkflowEntry, 23>& GetGEWorkflowTable() {
    // Built on the first call, which C++ makes thread-safe. The size must match the rows: an extra
    // row fails to compile, but a missing one leaves a zeroed entry, and looking up 0 would then
    // return a row with a null classID.
    static const std::array<GEWorkflowEntry, 23> table{{
        {kCmdGEAddTransition, &kGEAddTransitionClassID, "kGEAddTransitionClassID", "GEAddTransition", "AddTransition"},
        {kCmdGEAdjustColorContrast, &kGEAdjustColorContrastClassID, "kGEAdjustColorContrastClassID", "GEAdjustColorContrast", "AdjustColorContrast"},
        {kCmdGEGettingStarted, &kGEGettingStartedClassID, "kGEGettingStartedClassID", "GEGettingStarted", "GettingStarted"},
        {kCmdGEAddNarration, &kGEAddNarrationClassID, "kGEAddNarrationClassID", "GEAddNarration", "AddNarration"},
        {kCmdGEAddTitle, &kGEAddTitleClassID, "kGEAddTitleClassID", "GEAddTitle", "AddTitle"},
        {kCmdGEAddPip, &kGEAddPipClassID, "kGEAddPipClassID", "GEAddPip", "AddPIP"},
        {kCmdGETrimClips, &kGETrimClipsClassID, "kGETrimClipsClassID", "GETrimClips", "TrimClips"},
        {kCmdGEAddScore, &kGEAddScoreClassID, "kGEAddScoreClassID", "GEAddScore", "AddScore"},
        {kCmdGEAnimateGraphics, &kGEAnimateGraphicsClassID, "kGEAnimateGraphicsClassID", "GEAnimateGraphics", "AnimateGraphics"},
        {kCmdGEVideoTitle, &kGEVideoTitleClassID, "kGEVideoTitleClassID", "GEVideoTitle", "VideoTitle"},
        {kCmdGEEffectMask, &kGEEffectMaskClassID, "kGEEffectMaskClassID", "GEEffectMask", "EffectMask"},
        {kCmdGEColorPop, &kGEColorPopClassID, "kGEColorPopClassID", "GEColorPop", "ColorPop"},
        {kCmdGETimeRemapping, &kGETimeRemappingClassID, "kGETimeRemappingClassID", "GETimeRemapping", "SloMo"},
        {kCmdGEAdjustmentLayer, &kGEAdjustmentLayerClassID, "kGEAdjustmentLayerClassID", "GEAdjustmentLayer", "AdjustmentLayer"},
        {kCmdGEMTFreezeFrame, &kGEMTFreezeFrameClassID, "kGEMTFreezeFrameClassID", "GEMTFreezeFrame", "MTFreezeFrame"},
        {kCmdGESocialPostable, &kGESocialPostableClassID, "kGESocialPostableClassID", "GESocialPostable", "SocialPostable"},
        {kCmdGEBounceBack, &kGEBounceBackClassID, "kGEBounceBackClassID", "GEBounceBack", "BounceBack"},
        {kCmdGEActionCam, &kGEActionCamClassID, "kGEActionCamClassID", "GEActionCam", "ActionCam"},
        {kCmdGEGlassPan, &kGEGlassPanClassID, "kGEGlassPanClassID", "GEGlassPan", "GlassPan"},
        {kCmdGELumaKeyTransition, &kGELumaKeyTransitionClassID, "kGELumaKeyTransitionClassID", "GELumaKeyTransition", "LumaKey"},
        {kCmdGESkyReplacement, &kGESkyReplacementClassID, "kGESkyReplacementClassID", "GESkyReplacement", "SkyReplacement"},
        {kCmdGEBackgroundFade, &kGEBackgroundFadeClassID, "kGEBackgroundFadeClassID", "GEBackgroundFadeEffect", "FillBlackBars"},
        {kCmdGETimelapse, &kGETimelapseClassID, "kGETimelapseClassID", "GETimelapse", "Timelapse"},
    }};
    return table;
}

// The entry of a command id, or null when the id names no guided edit.
inline const GEWorkflowEntry* FindGEWorkflow(std::int32_t commandID) {
    // Only an exact command id matches; a step id such as C + 3 isn't traced back to edit C. The
    // loop variable must stay a reference, since a pointer to a copy would dangle after the
    // return.
    for (const auto& entry : GetGEWorkflowTable())
        if (entry.commandID == commandID) return &entry;
    // Callers have to test for this before reading the entry.
    return nullptr;
}

// The theme name recorded for a command id that names no guided edit.
inline constexpr std::string_view kGENoGuidedEditName = "No Guided?";

// Step ids the overlay itself relies on.
inline constexpr std::uint32_t kGEAddMediaFirstStep = Steps::AddMedia::kOpenAddMediaSrc;

}  // namespace GE
