/*
 * Numbers the steps of the guided edits and pairs each number with an analytics name, with the
 * compiler checking that the two lists agree. Each edit has a namespace with its ids, a span from
 * first to last, a name prefix and a table of rows, and a static_assert passes span and table to
 * NamesEverySpanStep. The namespaces let short names recur: kDone is 1004 in AddTransition and
 * 1058 in AdjustColorContrast. Adding a step means a new id, renumbered later ids and a new row.
 * Code that needs every edit walks kAllSpans at the end.
 */
#pragma once
// Guided-edit step ids by name. Every guided edit numbers its steps
// consecutively from its command id; the two child workflows (sorted media,
// add media) have ids of their own. Names follow the analytics words the
// steps are recorded under, so a step reads the same here and in the usage data.
// Each edit also lists the analytics name of every step beside its id (the
// prefix, then the part), so an id and its name are written in one place.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace GE::Steps {

using StepID = std::uint32_t;

// The ids of one guided edit, first to last.
struct StepSpan {
    // Must not be greater than last: IsStepOf would then match no id at all, since no number can
    // be both at least first and at most a smaller last.
    StepID first;
    // Belongs to the span, so the number of steps is last - first + 1; {1000, 1004} holds five.
    // The spans below all end on kDone, so renumbering kDone moves the end with it.
    StepID last;
};

// Both ends count, so the done step is still a step of the edit. With AddTransition's {1000,
// 1004}, the ids 1000 and 1004 pass while 999 and 1005 fail. The overlay states 1 and 2 match none
// of the spans below, whose lowest first step is 1000.
constexpr bool IsStepOf(StepSpan edit, StepID step) { return step >= edit.first && step <= edit.last; }

// The overlay's own states, told to the views as steps: before a guided
// edit's first step and after its last. No edit's step takes these ids.
inline constexpr StepID kGuidedEditsStarted = 1;
// Kept far below 1000, where the lowest edit begins, so a view can tell both states from real
// steps by the number alone. A new edit must leave 1 and 2 free.
inline constexpr StepID kGuidedEditsEnded = 2;

// One step's analytics name, without its edit's prefix.
struct StepName {
    // The tables fill this from the named constants, so a renumbered step carries over to its row.
    // The row's place matters too: row i must hold the span's first id plus i.
    StepID id;
    // Views a string literal, which lives as long as the program, so a row owns no memory and can
    // be copied freely. An empty part makes NamesEverySpanStep return false.
    std::string_view part;
};

// The names run through the ids one by one from the edit's first step and
// name every step of its span; extra names after the span are steps that no
// run of the edit reaches.
template <std::size_t N>
constexpr bool NamesEverySpanStep(StepSpan edit, const StepName (&names)[N]) {
    // Turns down a table with fewer rows than the span has steps. For AddTransition the span gives
    // 1004 - 1000 + 1 = 5 and the table has five rows, so the check goes on; four rows would end
    // it here. A longer table is let through, which GlassPan depends on. N is deduced from the
    // array itself, so nobody has to keep a row count up to date.
    if (N < edit.last - edit.first + 1) return false;
    // Runs over the whole table and not just the span, so extra rows must go on counting by one as
    // well. A gap, a duplicate or a swapped pair fails at the first row that is off: were 1002
    // left out of a longer table starting at 1000, row 2 would hold 1003 where 1000 + 2 is
    // expected.
    for (std::size_t i = 0; i < N; ++i)
        if (names[i].id != edit.first + i || names[i].part.empty()) return false;
    // Says that the ids line up and that no part is empty. The wording of a part isn't compared
    // with the name of its constant, so the spelling rests with whoever writes the row.
    return true;
}

namespace AddTransition {
// The ids are literals and not offsets from this one, so moving the edit means changing all five.
// Changing kWelcome alone to 999 would make the span six steps long against five rows, and the
// assert below would stop the build.
inline constexpr StepID kWelcome = 1000;
inline constexpr StepID kHighlightTransitionButton = 1001;
inline constexpr StepID kOpenTransitionPanel = 1002;
inline constexpr StepID kDragDropTransition = 1003;
inline constexpr StepID kDone = 1004;
inline constexpr StepSpan kSpan{kWelcome, kDone};
// Ends in an underscore so that the part can follow directly: step 1003 becomes
// "AddTransitionGEStep_DragDropTransition". The prefix also keeps words that many edits share,
// such as "Welcome", apart.
inline constexpr std::string_view kAnalyticsPrefix = "AddTransitionGEStep_";
// The size is left out so that the compiler counts the rows; that count is the N which the assert
// below compares with the span.
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kHighlightTransitionButton, "HighlightTransitionButton"},
    {kOpenTransitionPanel, "OpenTransitionPanel"},
    {kDragDropTransition, "DragDropTransition"},
    {kDone, "Done"},
};
// Evaluated while compiling, so a missing row, an empty part or a row out of order breaks the
// build and never shows up at run time.
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace AddTransition

namespace AdjustColorContrast {
// Starts 50 above AddTransition, which leaves 1005 to 1049 for that edit to grow into. No edit
// here starts at 1100; the next one begins at 1150.
inline constexpr StepID kWelcome = 1050;
inline constexpr StepID kIntroduction = 1051;
inline constexpr StepID kSelectClip = 1052;
inline constexpr StepID kHighlightAdjust = 1053;
// Two pairs follow each other, highlight then tweak: 1054 and 1055 for lighting, 1056 and 1057 for
// color. A step inserted between them shifts every later id, kDone included.
inline constexpr StepID kHighlightLighting = 1054;
inline constexpr StepID kTweakLighting = 1055;
inline constexpr StepID kHighlightColor = 1056;
inline constexpr StepID kTweakColor = 1057;
inline constexpr StepID kDone = 1058;
// Nine steps, 1058 - 1050 + 1, matched by nine rows below.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "AdjustColorContrastGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kIntroduction, "Introduction"},
    {kSelectClip, "SelectClip"},
    {kHighlightAdjust, "HighlightAdjust"},
    {kHighlightLighting, "HighlightLighting"},
    {kTweakLighting, "TweakLighting"},
    {kHighlightColor, "HighlightColor"},
    {kTweakColor, "TweakColor"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace AdjustColorContrast

namespace GettingStarted {
inline constexpr StepID kWelcome = 1150;
inline constexpr StepID kIntroduction = 1151;
inline constexpr StepID kPlayPauseVideo = 1152;
inline constexpr StepID kHighlightCTI = 1153;
inline constexpr StepID kHighlightZoom = 1154;
inline constexpr StepID kHighlightClipEdges = 1155;
inline constexpr StepID kHighlightSplitIcon = 1156;
// The ids 1157 to 1159 carry the same three names as AddTransition's 1001 to 1003, in the same
// order. Code has to qualify them with the edit's namespace; with using-directives for both
// namespaces the bare name would be ambiguous and wouldn't compile.
inline constexpr StepID kHighlightTransitionButton = 1157;
inline constexpr StepID kOpenTransitionPanel = 1158;
inline constexpr StepID kDragDropTransition = 1159;
// Highlighting and opening the publish panel are two steps, 1160 and 1161, so each has its own id
// and its own analytics name.
inline constexpr StepID kHighlightPublishPanel = 1160;
inline constexpr StepID kOpenPublishPanel = 1161;
inline constexpr StepID kSaveToLocalComputer = 1162;
inline constexpr StepID kDone = 1163;
// Fourteen steps, 1163 - 1150 + 1. The id 1160 lies inside, while 1164 belongs to no edit, as the
// next one starts at 1200.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "GettingStartedGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kIntroduction, "Introduction"},
    {kPlayPauseVideo, "PlayPauseVideo"},
    {kHighlightCTI, "HighlightCTI"},
    {kHighlightZoom, "HighlightZoom"},
    {kHighlightClipEdges, "HighlightClipEdges"},
    {kHighlightSplitIcon, "HighlightSplitIcon"},
    {kHighlightTransitionButton, "HighlightTransitionButton"},
    {kOpenTransitionPanel, "OpenTransitionPanel"},
    {kDragDropTransition, "DragDropTransition"},
    {kHighlightPublishPanel, "HighlightPublishPanel"},
    {kOpenPublishPanel, "OpenPublishPanel"},
    {kSaveToLocalComputer, "SaveToLocalComputer"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace GettingStarted

namespace AddNarration {
inline constexpr StepID kWelcome = 1200;
// A step id in the place where many edits have kIntroduction. It has nothing to do with the
// GettingStarted namespace, whose ids start at 1150.
inline constexpr StepID kGettingStarted = 1201;
inline constexpr StepID kSelectSource = 1202;
inline constexpr StepID kHighlightToolButton = 1203;
inline constexpr StepID kHighlightNarrationButton = 1204;
inline constexpr StepID kStartRecording = 1205;
inline constexpr StepID kReviewRecording = 1206;
inline constexpr StepID kDone = 1207;
// Eight steps, so the loop of the check runs i from 0 to 7 and its last comparison is kDone
// against 1200 + 7.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "AddNarrationGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kGettingStarted, "GettingStarted"},
    {kSelectSource, "SelectSource"},
    {kHighlightToolButton, "HighlightToolButton"},
    {kHighlightNarrationButton, "HighlightNarrationButton"},
    {kStartRecording, "StartRecording"},
    {kReviewRecording, "ReviewRecording"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace AddNarration

namespace AddTitle {
inline constexpr StepID kWelcome = 1250;
inline constexpr StepID kIntroduction = 1251;
inline constexpr StepID kHighlightTitleButton = 1252;
inline constexpr StepID kOpenTitlePanel = 1253;
inline constexpr StepID kDragDropTitle = 1254;
// The three apply steps, 1255 to 1257, are separate ids so that style, text properties and
// animation can each be named in the usage data.
inline constexpr StepID kApplyTitleStyle = 1255;
inline constexpr StepID kApplyTitleTextProperties = 1256;
inline constexpr StepID kApplyTitleAnimation = 1257;
// Has to stay the highest step of the run, because kSpan ends on it. A new step before it takes
// 1258 and pushes kDone to 1259. Giving the new step 1259 and a row after kDone would still
// satisfy the assert, which lets extra rows through, but IsStepOf would then say that 1259 isn't
// part of the edit.
inline constexpr StepID kDone = 1258;
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "AddTitleGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kIntroduction, "Introduction"},
    {kHighlightTitleButton, "HighlightTitleButton"},
    {kOpenTitlePanel, "OpenTitlePanel"},
    {kDragDropTitle, "DragDropTitle"},
    {kApplyTitleStyle, "ApplyTitleStyle"},
    {kApplyTitleTextProperties, "ApplyTitleTextProperties"},
    {kApplyTitleAnimation, "ApplyTitleAnimation"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace AddTitle

namespace AddPip {
inline constexpr StepID kWelcome = 1300;
inline constexpr StepID kIntroduction = 1301;
// The same name stands for different numbers elsewhere: 1153 in GettingStarted, 1458 in
// AnimateGraphics, 1752 in MTFreezeFrame and 1802 in SocialPostable. The number alone therefore
// tells which edit a step belongs to, while the bare name doesn't.
inline constexpr StepID kHighlightCTI = 1302;
inline constexpr StepID kHighlightMonitor = 1303;
inline constexpr StepID kPipDuration = 1304;
inline constexpr StepID kMovePip = 1305;
inline constexpr StepID kSizePip = 1306;
inline constexpr StepID kDone = 1307;
// Eight steps, 1307 - 1300 + 1; the ids from 1308 to 1349 are unused before TrimClips begins.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "AddPipGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kIntroduction, "Introduction"},
    {kHighlightCTI, "HighlightCTI"},
    {kHighlightMonitor, "HighlightMonitor"},
    {kPipDuration, "PipDuration"},
    {kMovePip, "MovePip"},
    {kSizePip, "SizePip"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace AddPip

namespace TrimClips {
inline constexpr StepID kWelcome = 1350;
inline constexpr StepID kIntroduction = 1351;
inline constexpr StepID kTrimFromBeginning = 1352;
inline constexpr StepID kTrimFromEnd = 1353;
// The numbers give the order, so the split icon at 1354 comes after trimming the end, 1353, and
// before trimming the middle, 1355. To reorder steps, change the numbers and the rows together. If
// just the numbers of this step and the next were exchanged, row 4 would hold 1355 where 1350 + 4
// is expected, and the build would stop.
inline constexpr StepID kHighlightSplitIcon = 1354;
inline constexpr StepID kTrimFromMiddle = 1355;
inline constexpr StepID kDone = 1356;
// Seven steps, 1356 - 1350 + 1.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "TrimClipsGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kIntroduction, "Introduction"},
    {kTrimFromBeginning, "TrimFromBeginning"},
    {kTrimFromEnd, "TrimFromEnd"},
    {kHighlightSplitIcon, "HighlightSplitIcon"},
    {kTrimFromMiddle, "TrimFromMiddle"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace TrimClips

namespace AddScore {
inline constexpr StepID kWelcome = 1400;
inline constexpr StepID kIntroduction = 1401;
inline constexpr StepID kHighlightAudioButton = 1402;
inline constexpr StepID kOpenAudioPanel = 1403;
// Both adjusting steps, 1404 and 1405, come after the audio panel step, 1403. Placing one before
// it would mean renumbering and moving the rows as well.
inline constexpr StepID kAdjustIntensity = 1404;
inline constexpr StepID kAdjustFitToVideo = 1405;
inline constexpr StepID kDone = 1406;
// Seven steps from 1400 to 1406, and IsStepOf accepts both of those ends.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "AddScoreGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kIntroduction, "Introduction"},
    {kHighlightAudioButton, "HighlightAudioButton"},
    {kOpenAudioPanel, "OpenAudioPanel"},
    {kAdjustIntensity, "AdjustIntensity"},
    {kAdjustFitToVideo, "AdjustFitToVideo"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace AddScore

namespace AnimateGraphics {
inline constexpr StepID kWelcome = 1450;
inline constexpr StepID kIntroduction = 1451;
inline constexpr StepID kHighlightGraphicsButton = 1452;
inline constexpr StepID kOpenGraphicsPanel = 1453;
// Here the applied-effects button and panel, 1454 and 1455, follow the graphics pair at 1452 and
// 1453. BackgroundFade uses the same button name for 2105, so a handler must not rely on the bare
// name.
inline constexpr StepID kHighlightAppliedEffectsButton = 1454;
inline constexpr StepID kOpenAppliedEffectsPanel = 1455;
inline constexpr StepID kHighlightMotionKeyFrameButton = 1456;
inline constexpr StepID kHighlightMotionPositionX = 1457;
inline constexpr StepID kHighlightCTI = 1458;
inline constexpr StepID kHighlightPositionKeyFrameButton = 1459;
// A second position X step beside kHighlightMotionPositionX, 1457. One namespace can't define the
// same constant twice, so a repeated target needs a name of its own, and its part differs in the
// same way.
inline constexpr StepID kHighlightNewPositionX = 1460;
inline constexpr StepID kPreviewAnimation = 1461;
inline constexpr StepID kDone = 1462;
// Thirteen steps, 1462 - 1450 + 1.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "AnimateGraphicsGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kIntroduction, "Introduction"},
    {kHighlightGraphicsButton, "HighlightGraphicsButton"},
    {kOpenGraphicsPanel, "OpenGraphicsPanel"},
    {kHighlightAppliedEffectsButton, "HighlightAppliedEffectsButton"},
    {kOpenAppliedEffectsPanel, "OpenAppliedEffectsPanel"},
    {kHighlightMotionKeyFrameButton, "HighlightMotionKeyFrameButton"},
    {kHighlightMotionPositionX, "HighlightMotionPositionX"},
    {kHighlightCTI, "HighlightCTI"},
    {kHighlightPositionKeyFrameButton, "HighlightPositionKeyFrameButton"},
    {kHighlightNewPositionX, "HighlightNewPositionX"},
    {kPreviewAnimation, "PreviewAnimation"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace AnimateGraphics

namespace VideoTitle {
inline constexpr StepID kWelcome = 1500;
inline constexpr StepID kIntroduction = 1501;
inline constexpr StepID kHighlightAssetsButton = 1502;
inline constexpr StepID kPanelOptions = 1503;
inline constexpr StepID kDragBlackVideo = 1504;
inline constexpr StepID kBlackVideoDuration = 1505;
inline constexpr StepID kHighlightTitleButton = 1506;
inline constexpr StepID kOpenTitlePanel = 1507;
// Between the title panel, 1507, and the drop, 1509, this edit has a duration step. In AddTitle
// the drop follows the panel at once, 1253 then 1254, so a distance between steps worked out for
// one edit doesn't hold in the other.
inline constexpr StepID kTitleDuration = 1508;
inline constexpr StepID kDragDropTitle = 1509;
inline constexpr StepID kApplyTitleTextProperties = 1510;
inline constexpr StepID kHighlightEffectsButton = 1511;
inline constexpr StepID kOpenEffectsPanel = 1512;
inline constexpr StepID kDragDropEffects = 1513;
inline constexpr StepID kTweakTrackMatte = 1514;
inline constexpr StepID kDone = 1515;
// Sixteen steps, 1515 - 1500 + 1, which leaves 1516 to 1549 free before EffectMask.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "VideoTitleGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kIntroduction, "Introduction"},
    {kHighlightAssetsButton, "HighlightAssetsButton"},
    {kPanelOptions, "PanelOptions"},
    {kDragBlackVideo, "DragBlackVideo"},
    {kBlackVideoDuration, "BlackVideoDuration"},
    {kHighlightTitleButton, "HighlightTitleButton"},
    {kOpenTitlePanel, "OpenTitlePanel"},
    {kTitleDuration, "TitleDuration"},
    {kDragDropTitle, "DragDropTitle"},
    {kApplyTitleTextProperties, "ApplyTitleTextProperties"},
    {kHighlightEffectsButton, "HighlightEffectsButton"},
    {kOpenEffectsPanel, "OpenEffectsPanel"},
    {kDragDropEffects, "DragDropEffects"},
    {kTweakTrackMatte, "TweakTrackMatte"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace VideoTitle

namespace EffectMask {
inline constexpr StepID kWelcome = 1550;
inline constexpr StepID kIntroduction = 1551;
// Shares its word with the namespace but is an ordinary step, the third one. The number the edit
// starts from is kWelcome, 1550.
inline constexpr StepID kEffectMask = 1552;
inline constexpr StepID kAdjustMask = 1553;
// The effects button and panel come last before kDone here, at 1554 and 1555, whereas ColorPop has
// them in the middle, at 1603 and 1604.
inline constexpr StepID kHighlightEffectsButton = 1554;
inline constexpr StepID kOpenEffectsPanel = 1555;
inline constexpr StepID kDone = 1556;
// Seven steps, 1556 - 1550 + 1.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "EffectMaskGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kIntroduction, "Introduction"},
    {kEffectMask, "EffectMask"},
    {kAdjustMask, "AdjustMask"},
    {kHighlightEffectsButton, "HighlightEffectsButton"},
    {kOpenEffectsPanel, "OpenEffectsPanel"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace EffectMask

namespace ColorPop {
// Also the number of the edit that the test support lists as refusing. The ids stay defined and
// checked all the same, since the assert below looks at nothing but constants.
inline constexpr StepID kWelcome = 1600;
inline constexpr StepID kIntroduction = 1601;
inline constexpr StepID kSelectClip = 1602;
inline constexpr StepID kHighlightEffectsButton = 1603;
inline constexpr StepID kOpenEffectsPanel = 1604;
// Highlight and tweak of the same target are two steps, 1605 and 1606, the pattern
// AdjustColorContrast uses for lighting and color.
inline constexpr StepID kHighlightHSLTuner = 1605;
inline constexpr StepID kTweakHSLTuner = 1606;
inline constexpr StepID kDone = 1607;
// Eight steps, 1607 - 1600 + 1.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "ColorPopGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kIntroduction, "Introduction"},
    {kSelectClip, "SelectClip"},
    {kHighlightEffectsButton, "HighlightEffectsButton"},
    {kOpenEffectsPanel, "OpenEffectsPanel"},
    {kHighlightHSLTuner, "HighlightHSLTuner"},
    {kTweakHSLTuner, "TweakHSLTuner"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace ColorPop

namespace SloMo {
inline constexpr StepID kWelcome = 1650;
// The test fixture places its fake edit here and calls the step "SloMo_Step2": counted from one,
// 1651 - 1650 + 1 gives 2. Renaming this constant breaks the build of the test support, and moving
// it to another position leaves that step name out of line.
inline constexpr StepID kIntroduction = 1651;
inline constexpr StepID kSelectClip = 1652;
inline constexpr StepID kHighlightToolsButton = 1653;
inline constexpr StepID kHighlightTRButton = 1654;
// Creating is split over two ids, 1655 and 1656, whose parts "CreateTZButton" and
// "CreateTZ2Button" differ by just the digit, so keep the two rows in this order.
inline constexpr StepID kCreateTZButton = 1655;
inline constexpr StepID kCreateTZ2Button = 1656;
inline constexpr StepID kEditTZ = 1657;
inline constexpr StepID kChangeTZSpeed = 1658;
inline constexpr StepID kDone = 1659;
// Ten steps, 1659 - 1650 + 1.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "SloMoGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kIntroduction, "Introduction"},
    {kSelectClip, "SelectClip"},
    {kHighlightToolsButton, "HighlightToolsButton"},
    {kHighlightTRButton, "HighlightTRButton"},
    {kCreateTZButton, "CreateTZButton"},
    {kCreateTZ2Button, "CreateTZ2Button"},
    {kEditTZ, "EditTZ"},
    {kChangeTZSpeed, "ChangeTZSpeed"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace SloMo

namespace AdjustmentLayer {
inline constexpr StepID kWelcome = 1700;
inline constexpr StepID kIntroduction = 1701;
inline constexpr StepID kHighlightProjectAssetsButton = 1702;
inline constexpr StepID kAddAdjustmentLayer = 1703;
inline constexpr StepID kDragProjectAsset = 1704;
inline constexpr StepID kResizeLayerRight = 1705;
// This step and the two after it, 1706 to 1708, return in GlassPan under the same names and in the
// same order, at 1963 to 1965. The panel step is numbered after the highlight of temp and tint in
// both.
inline constexpr StepID kHighlightAdjustmentButton = 1706;
inline constexpr StepID kHighlightTempTint = 1707;
inline constexpr StepID kOpenAdjustmentPanel = 1708;
inline constexpr StepID kDone = 1709;
// Ten steps, 1709 - 1700 + 1; the table's last row is checked against 1700 + 9.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "AdjustmentLayerGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kIntroduction, "Introduction"},
    {kHighlightProjectAssetsButton, "HighlightProjectAssetsButton"},
    {kAddAdjustmentLayer, "AddAdjustmentLayer"},
    {kDragProjectAsset, "DragProjectAsset"},
    {kResizeLayerRight, "ResizeLayerRight"},
    {kHighlightAdjustmentButton, "HighlightAdjustmentButton"},
    {kHighlightTempTint, "HighlightTempTint"},
    {kOpenAdjustmentPanel, "OpenAdjustmentPanel"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace AdjustmentLayer

namespace MTFreezeFrame {
inline constexpr StepID kWelcome = 1750;
inline constexpr StepID kIntroduction = 1751;
inline constexpr StepID kHighlightCTI = 1752;
inline constexpr StepID kHighlightSplitIcon = 1753;
// The title steps 1754 to 1756 run in the same order as AddTitle's 1252 to 1254, and
// SocialPostable repeats them at 1803 to 1805.
inline constexpr StepID kHighlightTitleButton = 1754;
inline constexpr StepID kOpenTitlePanel = 1755;
inline constexpr StepID kDragDropTitle = 1756;
inline constexpr StepID kSelectFreezeFrame = 1757;
inline constexpr StepID kCustomizeText = 1758;
inline constexpr StepID kDone = 1759;
inline constexpr StepSpan kSpan{kWelcome, kDone};
// Takes no part in the compile-time check, which receives the span and the rows alone. When a new
// edit is made by copying a namespace, the prefix has to be changed by hand, or two edits would
// share their full names for steps such as "Welcome".
inline constexpr std::string_view kAnalyticsPrefix = "MTFreezeFrameGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kIntroduction, "Introduction"},
    {kHighlightCTI, "HighlightCTI"},
    {kHighlightSplitIcon, "HighlightSplitIcon"},
    {kHighlightTitleButton, "HighlightTitleButton"},
    {kOpenTitlePanel, "OpenTitlePanel"},
    {kDragDropTitle, "DragDropTitle"},
    {kSelectFreezeFrame, "SelectFreezeFrame"},
    {kCustomizeText, "CustomizeText"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace MTFreezeFrame

namespace SocialPostable {
inline constexpr StepID kWelcome = 1800;
inline constexpr StepID kIntroduction = 1801;
inline constexpr StepID kHighlightCTI = 1802;
inline constexpr StepID kHighlightTitleButton = 1803;
inline constexpr StepID kOpenTitlePanel = 1804;
inline constexpr StepID kDragDropTitle = 1805;
// Follows the title drop at 1805, in the position where MTFreezeFrame has kSelectFreezeFrame, 1757
// after 1756; in both edits kCustomizeText comes next.
inline constexpr StepID kSelectTransparentBackground = 1806;
inline constexpr StepID kCustomizeText = 1807;
inline constexpr StepID kResizeTitle = 1808;
inline constexpr StepID kTrimClipLeft = 1809;
inline constexpr StepID kTrimClipRight = 1810;
// Enabling and opening the publish panel are separate steps, 1811 and 1812. GettingStarted has
// kHighlightPublishPanel in front of the open step instead, so the two pairs share one name only.
inline constexpr StepID kEnablePublishPanel = 1811;
inline constexpr StepID kOpenPublishPanel = 1812;
inline constexpr StepID kWebSharing = 1813;
inline constexpr StepID kDone = 1814;
// Fifteen steps, 1814 - 1800 + 1. The ids 1799 and 1815 both fail IsStepOf, and neither belongs to
// a neighbouring edit.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "SocialPostableGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kIntroduction, "Introduction"},
    {kHighlightCTI, "HighlightCTI"},
    {kHighlightTitleButton, "HighlightTitleButton"},
    {kOpenTitlePanel, "OpenTitlePanel"},
    {kDragDropTitle, "DragDropTitle"},
    {kSelectTransparentBackground, "SelectTransparentBackground"},
    {kCustomizeText, "CustomizeText"},
    {kResizeTitle, "ResizeTitle"},
    {kTrimClipLeft, "TrimClipLeft"},
    {kTrimClipRight, "TrimClipRight"},
    {kEnablePublishPanel, "EnablePublishPanel"},
    {kOpenPublishPanel, "OpenPublishPanel"},
    {kWebSharing, "WebSharing"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace SocialPostable

namespace BounceBack {
inline constexpr StepID kWelcome = 1850;
inline constexpr StepID kIntroduction = 1851;
inline constexpr StepID kSelectClip = 1852;
inline constexpr StepID kDeleteAudio = 1853;
inline constexpr StepID kTrimLeft = 1854;
inline constexpr StepID kTrimRight = 1855;
inline constexpr StepID kFitToScreen = 1856;
// Time stretch comes up twice, here at 1857 and again at 1861, so the names carry First and Second
// to give each visit its own id.
inline constexpr StepID kTimeStretchFirst = 1857;
inline constexpr StepID kChangeSpeed = 1858;
inline constexpr StepID kCopyClip = 1859;
inline constexpr StepID kPasteClip = 1860;
inline constexpr StepID kTimeStretchSecond = 1861;
inline constexpr StepID kReverseSpeed = 1862;
inline constexpr StepID kExportToAnimated = 1863;
inline constexpr StepID kOpenPublishPanel = 1864;
inline constexpr StepID kStartExport = 1865;
inline constexpr StepID kDone = 1866;
// Seventeen steps, 1866 - 1850 + 1, the longest span of this header together with GlassPan's.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "BounceBackGEStep_";
// Parts can't be made by dropping the k from a constant: kTimeStretchFirst goes with
// "TimeStretch_First", which has an underscore the constant lacks. Read the name from the row.
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kIntroduction, "Introduction"},
    {kSelectClip, "SelectClip"},
    {kDeleteAudio, "DeleteAudio"},
    {kTrimLeft, "TrimLeft"},
    {kTrimRight, "TrimRight"},
    {kFitToScreen, "FitToScreen"},
    {kTimeStretchFirst, "TimeStretch_First"},
    {kChangeSpeed, "ChangeSpeed"},
    {kCopyClip, "CopyClip"},
    {kPasteClip, "PasteClip"},
    {kTimeStretchSecond, "TimeStretch_Second"},
    {kReverseSpeed, "ReverseSpeed"},
    {kExportToAnimated, "ExportToAnimated"},
    {kOpenPublishPanel, "OpenPublishPanel"},
    {kStartExport, "StartExport"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace BounceBack

namespace ActionCam {
inline constexpr StepID kWelcome = 1900;
inline constexpr StepID kIntroduction = 1901;
inline constexpr StepID kSelectClip = 1902;
inline constexpr StepID kHighlightToolsButton = 1903;
inline constexpr StepID kHighlightFMButton = 1904;
// The constant and its part are written separately. Renaming the constant leaves the analytics
// name as it was, while editing the part changes the name given to step 1905 without touching any
// code that uses the id.
inline constexpr StepID kMarkZodazEvors = 1905;
inline constexpr StepID kPreviewZodazEvors = 1906;
inline constexpr StepID kHighlightDoneButton = 1907;
inline constexpr StepID kHighlightEffectsButton = 1908;
inline constexpr StepID kOpenEffectsPanel = 1909;
inline constexpr StepID kHighlightLensDistortion = 1910;
inline constexpr StepID kHighlightAdjustmentButton = 1911;
// Numbered before the adjustment panel step, 1913, and after the adjustment button, 1911, the same
// button, highlight, panel order as in AdjustmentLayer.
inline constexpr StepID kHighlightColor = 1912;
inline constexpr StepID kOpenAdjustmentPanel = 1913;
inline constexpr StepID kDone = 1914;
// Fifteen steps, 1914 - 1900 + 1.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "ActionCamGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kIntroduction, "Introduction"},
    {kSelectClip, "SelectClip"},
    {kHighlightToolsButton, "HighlightToolsButton"},
    {kHighlightFMButton, "HighlightFMButton"},
    {kMarkZodazEvors, "MarkZodazEvors"},
    {kPreviewZodazEvors, "PreviewZodazEvors"},
    {kHighlightDoneButton, "HighlightDoneButton"},
    {kHighlightEffectsButton, "HighlightEffectsButton"},
    {kOpenEffectsPanel, "OpenEffectsPanel"},
    {kHighlightLensDistortion, "HighlightLensDistortion"},
    {kHighlightAdjustmentButton, "HighlightAdjustmentButton"},
    {kHighlightColor, "HighlightColor"},
    {kOpenAdjustmentPanel, "OpenAdjustmentPanel"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace ActionCam

namespace GlassPan {
inline constexpr StepID kWelcome = 1950;
// Takes the second place and moves kIntroduction to 1952. Adding one to kWelcome therefore doesn't
// lead to the introduction in every edit: it does in SloMo, 1651, but not here.
inline constexpr StepID kPreIntro = 1951;
inline constexpr StepID kIntroduction = 1952;
inline constexpr StepID kHighlightProjectAssetsButton = 1953;
inline constexpr StepID kDragProjectAsset = 1954;
inline constexpr StepID kHighlightGraphicsButton = 1955;
inline constexpr StepID kOpenGraphicsPanel = 1956;
// The effects button and panel are visited twice, so their names end in Matte, 1957 and 1958, or
// Blur, 1960 and 1961. Code for one visit must not be reused for the other by number.
inline constexpr StepID kHighlightEffectsButtonMatte = 1957;
inline constexpr StepID kOpenEffectsPanelMatte = 1958;
inline constexpr StepID kTweakTrackMatte = 1959;
inline constexpr StepID kHighlightEffectsButtonBlur = 1960;
inline constexpr StepID kOpenEffectsPanelBlur = 1961;
inline constexpr StepID kAdjustEffectBlur = 1962;
inline constexpr StepID kHighlightAdjustmentButton = 1963;
inline constexpr StepID kHighlightTempTint = 1964;
inline constexpr StepID kOpenAdjustmentPanel = 1965;
inline constexpr StepID kDone = 1966;
// Named for the usage data but past the edit's last step: no run reaches it.
inline constexpr StepID kDragDropEffects = 1967;
// Seventeen steps, 1966 - 1950 + 1. Ending on kDone keeps kDragDropEffects out: IsStepOf(kSpan,
// 1967) is false.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "GlassPanGEStep_";
// Eighteen rows for a span of seventeen steps. The length test asks whether 18 < 17, which is
// false, so the loop goes on and checks row 17 against 1950 + 17 = 1967. The extra row must
// therefore come straight after kDone and carry the next number; put anywhere else, it would shift
// the rows behind it and fail.
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kPreIntro, "PreIntro"},
    {kIntroduction, "Introduction"},
    {kHighlightProjectAssetsButton, "HighlightProjectAssetsButton"},
    {kDragProjectAsset, "DragProjectAsset"},
    {kHighlightGraphicsButton, "HighlightGraphicsButton"},
    {kOpenGraphicsPanel, "OpenGraphicsPanel"},
    {kHighlightEffectsButtonMatte, "HighlightEffectsButtonMatte"},
    {kOpenEffectsPanelMatte, "OpenEffectsPanelMatte"},
    {kTweakTrackMatte, "TweakTrackMatte"},
    {kHighlightEffectsButtonBlur, "HighlightEffectsButtonBlur"},
    {kOpenEffectsPanelBlur, "OpenEffectsPanelBlur"},
    {kAdjustEffectBlur, "AdjustEffectBlur"},
    {kHighlightAdjustmentButton, "HighlightAdjustmentButton"},
    {kHighlightTempTint, "HighlightTempTint"},
    {kOpenAdjustmentPanel, "OpenAdjustmentPanel"},
    {kDone, "Done"},
    {kDragDropEffects, "DragDropEffects"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace GlassPan

namespace LumaKeyTransition {
// Lies 33 above GlassPan's extra id, 1967, so that id falls into no other edit's span either.
inline constexpr StepID kWelcome = 2000;
inline constexpr StepID kPreIntro = 2001;
inline constexpr StepID kIntroduction = 2002;
inline constexpr StepID kFreezeFrame = 2003;
inline constexpr StepID kExportFreezeFrame = 2004;
// Three ids in a row deal with the transition: 2005, 2006 and 2007. The last shares its name with
// AddTransition's 1003 and GettingStarted's 1159.
inline constexpr StepID kTransition = 2005;
inline constexpr StepID kApplyTransition = 2006;
inline constexpr StepID kDragDropTransition = 2007;
inline constexpr StepID kRender = 2008;
inline constexpr StepID kDone = 2009;
// Ten steps, 2009 - 2000 + 1.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "LumaKeyTransitionGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kPreIntro, "PreIntro"},
    {kIntroduction, "Introduction"},
    {kFreezeFrame, "FreezeFrame"},
    {kExportFreezeFrame, "ExportFreezeFrame"},
    {kTransition, "Transition"},
    {kApplyTransition, "ApplyTransition"},
    {kDragDropTransition, "DragDropTransition"},
    {kRender, "Render"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace LumaKeyTransition

namespace SkyReplacement {
inline constexpr StepID kWelcome = 2050;
inline constexpr StepID kPreIntro = 2051;
inline constexpr StepID kIntroduction = 2052;
inline constexpr StepID kHighlightGraphics = 2053;
inline constexpr StepID kOpenGraphicsPanel = 2054;
inline constexpr StepID kResizeImage = 2055;
// First is part of the name although this edit has no second such step, so don't look for a
// partner as in BounceBack.
inline constexpr StepID kHighlightEffectsPanelFirst = 2056;
inline constexpr StepID kOpenEffectsZentrixKey = 2057;
inline constexpr StepID kSelectColorPicker = 2058;
inline constexpr StepID kTrim = 2059;
inline constexpr StepID kDone = 2060;
// Eleven steps, 2060 - 2050 + 1.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "SkyReplacementGEStep_";
// Two parts have an underscore of their own, so a full name can hold more than one: step 2057
// reads "SkyReplacementGEStep_OpenEffects_ZentrixKey". Code that splits a full name has to cut
// after "GEStep_"; cutting at the last underscore would leave just "ZentrixKey".
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kPreIntro, "PreIntro"},
    {kIntroduction, "Introduction"},
    {kHighlightGraphics, "HighlightGraphics"},
    {kOpenGraphicsPanel, "OpenGraphicsPanel"},
    {kResizeImage, "ResizeImage"},
    {kHighlightEffectsPanelFirst, "HighlightEffectsPanel_First"},
    {kOpenEffectsZentrixKey, "OpenEffects_ZentrixKey"},
    {kSelectColorPicker, "SelectColorPicker"},
    {kTrim, "Trim"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace SkyReplacement

namespace BackgroundFade {
inline constexpr StepID kWelcome = 2100;
// There is no kIntroduction in this edit, and 2102 already highlights the project assets button.
// Code shared between edits can't count on that name being there.
inline constexpr StepID kPreIntro = 2101;
inline constexpr StepID kHighlightProjectAssetsButton = 2102;
inline constexpr StepID kDragProjectAsset = 2103;
inline constexpr StepID kSelectTrackItem = 2104;
inline constexpr StepID kHighlightAppliedEffectsButton = 2105;
inline constexpr StepID kAdjustScale = 2106;
// The blur steps 2107 to 2109 have the names and order of GlassPan's 1960 to 1962, but lead
// straight to kDone here, where GlassPan goes on with the adjustment button.
inline constexpr StepID kHighlightEffectsButtonBlur = 2107;
inline constexpr StepID kOpenEffectsPanelBlur = 2108;
inline constexpr StepID kAdjustEffectBlur = 2109;
inline constexpr StepID kDone = 2110;
// Eleven steps, 2110 - 2100 + 1.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "BackgroundFadeGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kPreIntro, "PreIntro"},
    {kHighlightProjectAssetsButton, "HighlightProjectAssetsButton"},
    {kDragProjectAsset, "DragProjectAsset"},
    {kSelectTrackItem, "SelectTrackItem"},
    {kHighlightAppliedEffectsButton, "HighlightAppliedEffectsButton"},
    {kAdjustScale, "AdjustScale"},
    {kHighlightEffectsButtonBlur, "HighlightEffectsButtonBlur"},
    {kOpenEffectsPanelBlur, "OpenEffectsPanelBlur"},
    {kAdjustEffectBlur, "AdjustEffectBlur"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace BackgroundFade

namespace Timelapse {
inline constexpr StepID kWelcome = 2150;
inline constexpr StepID kPreIntro = 2151;
inline constexpr StepID kRemoveAudio = 2152;
inline constexpr StepID kOpenTimeStretch = 2153;
// One of three duration steps: this one, kChangeTitleDuration at 2158 and kChangeMusicDuration at
// 2163. The longer names keep them apart within the namespace and in the usage data.
inline constexpr StepID kChangeDuration = 2154;
inline constexpr StepID kCheckPreview = 2155;
inline constexpr StepID kHighlightTitleButton = 2156;
inline constexpr StepID kOpenTitlePanel = 2157;
inline constexpr StepID kChangeTitleDuration = 2158;
inline constexpr StepID kDragTitle = 2159;
inline constexpr StepID kChangeTextProperties = 2160;
inline constexpr StepID kHighlightMusicButton = 2161;
inline constexpr StepID kOpenMusicPanel = 2162;
inline constexpr StepID kChangeMusicDuration = 2163;
inline constexpr StepID kDone = 2164;
// Fifteen steps, 2164 - 2150 + 1, ending well before AddSortedMedia begins at 2200.
inline constexpr StepSpan kSpan{kWelcome, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "TimelapseGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kWelcome, "Welcome"},
    {kPreIntro, "PreIntro"},
    {kRemoveAudio, "RemoveAudio"},
    {kOpenTimeStretch, "OpenTimeStretch"},
    {kChangeDuration, "ChangeDuration"},
    {kCheckPreview, "CheckPreview"},
    {kHighlightTitleButton, "HighlightTitleButton"},
    {kOpenTitlePanel, "OpenTitlePanel"},
    {kChangeTitleDuration, "ChangeTitleDuration"},
    {kDragTitle, "DragTitle"},
    {kChangeTextProperties, "ChangeTextProperties"},
    {kHighlightMusicButton, "HighlightMusicButton"},
    {kOpenMusicPanel, "OpenMusicPanel"},
    {kChangeMusicDuration, "ChangeMusicDuration"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace Timelapse

namespace AddSortedMedia {
// A child workflow has no welcome step and begins with this one. Code that needs the first step of
// any edit should read kSpan.first, as there is no kWelcome here to name.
inline constexpr StepID kHighlightProjectAssetsButton = 2200;
inline constexpr StepID kCreateNewBin = 2201;
inline constexpr StepID kOpenBin = 2202;
inline constexpr StepID kHighlightAddMediaButton = 2203;
inline constexpr StepID kOpenAddMediaSrc = 2204;
inline constexpr StepID kDragSortavelAsset = 2205;
inline constexpr StepID kSortMedia = 2206;
// The last step before kDone. AddMedia ends the same way, with kDragProjectAsset at 3002 and kDone
// at 3003.
inline constexpr StepID kDragProjectAsset = 2207;
inline constexpr StepID kDone = 2208;
// Nine steps, 2208 - 2200 + 1.
inline constexpr StepSpan kSpan{kHighlightProjectAssetsButton, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "AddSortedMediaGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kHighlightProjectAssetsButton, "HighlightProjectAssetsButton"},
    {kCreateNewBin, "CreateNewBin"},
    {kOpenBin, "OpenBin"},
    {kHighlightAddMediaButton, "HighlightAddMediaButton"},
    {kOpenAddMediaSrc, "OpenAddMediaSrc"},
    {kDragSortavelAsset, "DragSortavelAsset"},
    {kSortMedia, "SortMedia"},
    {kDragProjectAsset, "DragProjectAsset"},
    {kDone, "Done"},
};
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace AddSortedMedia

namespace AddMedia {
// The three steps before kDone have the same names as AddSortedMedia's 2203, 2204 and 2207, but
// follow each other directly here. The large jump to 3000 keeps the numbers of the two child
// workflows well apart.
inline constexpr StepID kHighlightAddMediaButton = 3000;
inline constexpr StepID kOpenAddMediaSrc = 3001;
inline constexpr StepID kDragProjectAsset = 3002;
inline constexpr StepID kDone = 3003;
// Four steps, 3003 - 3000 + 1, the shortest span of this header. Like the other child workflow it
// names its first working step as the start.
inline constexpr StepSpan kSpan{kHighlightAddMediaButton, kDone};
inline constexpr std::string_view kAnalyticsPrefix = "AddMediaGEStep_";
inline constexpr StepName kAnalyticsNames[] = {
    {kHighlightAddMediaButton, "HighlightAddMediaButton"},
    {kOpenAddMediaSrc, "OpenAddMediaSrc"},
    {kDragProjectAsset, "DragProjectAsset"},
    {kDone, "Done"},
};
// Covers this namespace alone, as each of these asserts does. None of them compares one edit with
// another, so a new edit needs a range that overlaps no other span, and its kSpan has to be added
// to kAllSpans below, or checks that walk that list will pass it by.
static_assert(NamesEverySpanStep(kSpan, kAnalyticsNames));
}  // namespace AddMedia

// Every guided edit and child workflow, for checks over all of them.
inline constexpr StepSpan kAllSpans[] = {
    AddTransition::kSpan,
    AdjustColorContrast::kSpan,
    GettingStarted::kSpan,
    AddNarration::kSpan,
    AddTitle::kSpan,
    AddPip::kSpan,
    TrimClips::kSpan,
    AddScore::kSpan,
    AnimateGraphics::kSpan,
    VideoTitle::kSpan,
    EffectMask::kSpan,
    ColorPop::kSpan,
    SloMo::kSpan,
    AdjustmentLayer::kSpan,
    MTFreezeFrame::kSpan,
    SocialPostable::kSpan,
    BounceBack::kSpan,
    ActionCam::kSpan,
    GlassPan::kSpan,
    LumaKeyTransition::kSpan,
    SkyReplacement::kSpan,
    BackgroundFade::kSpan,
    Timelapse::kSpan,
    AddSortedMedia::kSpan,
    AddMedia::kSpan,
};

}  // namespace GE::Steps
