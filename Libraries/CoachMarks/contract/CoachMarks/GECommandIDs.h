#pragma once
// The command ids that start the guided edits (the list panel's cards and the
// workspaces' buttons send them). Each guided edit numbers its steps from its
// command id onwards.
#include <cstdint>

namespace GE {

inline constexpr std::int32_t kCmdGEAddTransition = 1000;
inline constexpr std::int32_t kCmdGEAdjustColorContrast = 1050;
inline constexpr std::int32_t kCmdGEGettingStarted = 1150;
inline constexpr std::int32_t kCmdGEAddNarration = 1200;
inline constexpr std::int32_t kCmdGEAddTitle = 1250;
inline constexpr std::int32_t kCmdGEAddPip = 1300;
inline constexpr std::int32_t kCmdGETrimClips = 1350;
inline constexpr std::int32_t kCmdGEAddScore = 1400;
inline constexpr std::int32_t kCmdGEAnimateGraphics = 1450;
inline constexpr std::int32_t kCmdGEVideoTitle = 1500;
inline constexpr std::int32_t kCmdGEEffectMask = 1550;
inline constexpr std::int32_t kCmdGEColorPop = 1600;
inline constexpr std::int32_t kCmdGETimeRemapping = 1650;
inline constexpr std::int32_t kCmdGEAdjustmentLayer = 1700;
inline constexpr std::int32_t kCmdGEMTFreezeFrame = 1750;
inline constexpr std::int32_t kCmdGESocialPostable = 1800;
inline constexpr std::int32_t kCmdGEBounceBack = 1850;
inline constexpr std::int32_t kCmdGEActionCam = 1900;
inline constexpr std::int32_t kCmdGEGlassPan = 1950;
inline constexpr std::int32_t kCmdGELumaKeyTransition = 2000;
inline constexpr std::int32_t kCmdGESkyReplacement = 2050;
inline constexpr std::int32_t kCmdGEBackgroundFade = 2100;
inline constexpr std::int32_t kCmdGETimelapse = 2150;

// The list panel's category buttons, one command each; the last selects no
// category and keeps the list shown.
inline constexpr std::int32_t kCmdGECategoryBasics = 6600;
inline constexpr std::int32_t kCmdGECategoryVideoAdjustments = 6601;
inline constexpr std::int32_t kCmdGECategoryAudioAdjustments = 6602;
inline constexpr std::int32_t kCmdGECategoryFunEdits = 6603;
inline constexpr std::int32_t kCmdGECategoryNone = 6604;

}  // namespace GE
