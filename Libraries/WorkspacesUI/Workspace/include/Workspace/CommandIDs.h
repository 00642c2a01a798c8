#pragma once
// Command ids of the workspace manager, its title bar, the action bars and the
// workspace plug-ins, and the ids several workspace libraries share (tools the
// bars list, the storyboard commands the bars send). Four-character codes are
// big-endian. Ids every part of the application knows (undo, redo, save, play,
// zoom) are the platform's (Tuvex/StandardCommandIDs.h).
#include "Tuvex/Command.h"

namespace WSP {

using Tuvex::CommandID;
using Tuvex::MakeCommandID;

// The manager's workspace commands.
inline constexpr CommandID kCmdQuickWorkspace = 1906;
inline constexpr CommandID kCmdExpertWorkspace = 1907;
inline constexpr CommandID kCmdOnlineContent = 1913;
inline constexpr CommandID kCmdNoviceWorkspace = 1915;
// Quick from the novice workspace's home screen: switches only from there.
inline constexpr CommandID kCmdQuickFromNovice = 1916;
inline constexpr CommandID kCmdGuidedEdits = MakeCommandID("OgEW");
inline constexpr CommandID kCmdStartTalecut = MakeCommandID("VsTy");
inline constexpr CommandID kCmdStartTilecast = MakeCommandID("Vcst");
inline constexpr CommandID kCmdLeaveTilecast = MakeCommandID("Vcen");
inline constexpr CommandID kCmdStartSnapfind = MakeCommandID("laCM");
inline constexpr CommandID kCmdNewStory = MakeCommandID("NwCr");
inline constexpr CommandID kCmdRunningStories = MakeCommandID("RuCr");

// The manager's panel commands.
inline constexpr CommandID kCmdMovieMenuTemplates = 1909;
inline constexpr CommandID kCmdNarration = 11972;
// The monitor's picture-in-picture menu: the overlay's options.
inline constexpr CommandID kCmdOverlayOptions = MakeCommandID("PiPo");
// The editor's preferences, opened at their audio-hardware section.
inline constexpr CommandID kCmdAudioHardwarePreferences = 11352;
inline constexpr CommandID kCmdAudioMeters = 13206;
inline constexpr CommandID kCmdMovieMenus = 13207;
inline constexpr CommandID kCmdReadyreel = 13208;
inline constexpr CommandID kCmdEmbeddedSortavel = 13219;
inline constexpr CommandID kCmdProjectAssets = 13229;
inline constexpr CommandID kCmdAddMedia = 13230;
inline constexpr CommandID kCmdExportAndShare = 13231;
inline constexpr CommandID kCmdCreate = 13243;
inline constexpr CommandID kCmdProperties = MakeCommandID("GePo");
inline constexpr CommandID kCmdAudioMixer = MakeCommandID("WnAx");
inline constexpr CommandID kCmdSmartMix = MakeCommandID("SMOp");
inline constexpr CommandID kCmdCapture = MakeCommandID("WnCp");
inline constexpr CommandID kCmdEvents = MakeCommandID("WnEv");
inline constexpr CommandID kCmdHistory = MakeCommandID("WnHs");
inline constexpr CommandID kCmdInfo = MakeCommandID("WnIf");
inline constexpr CommandID kCmdMovieMenusWindow = MakeCommandID("WnMm");
inline constexpr CommandID kCmdSourceMonitor = MakeCommandID("WnSr");

// The manager's tool commands.
inline constexpr CommandID kCmdAutoDucking = MakeCommandID("AAdk");
inline constexpr CommandID kCmdGlowmend = MakeCommandID("AuSm");
inline constexpr CommandID kCmdMomentTrimming = MakeCommandID("MoTr");
inline constexpr CommandID kCmdPanAndZoom = MakeCommandID("PaZm");
inline constexpr CommandID kCmdTimeRemapping = MakeCommandID("TiRe");
inline constexpr CommandID kCmdFixwise = MakeCommandID("SmFx");
inline constexpr CommandID kCmdShowUpdates = MakeCommandID("ShUC");
inline constexpr CommandID kCmdDiscMenuMode = MakeCommandID("WnVD");
inline constexpr CommandID kCmdEditMotionTitle = MakeCommandID("WnRT");
inline constexpr CommandID kCmdFinishMotionTitle = MakeCommandID("HsRT");
inline constexpr CommandID kCmdDiscardMotionTitle = MakeCommandID("HwRT");

// What the manager posts to views it opens; their meaning is the view's.
inline constexpr CommandID kCmdTimelinePanel = 13205;
inline constexpr CommandID kCmdTimelineShowAudioMeters = 12213;
inline constexpr CommandID kCmdEmbeddedSortavelOpen = 10526;
inline constexpr CommandID kCmdMixerShowAudio = MakeCommandID("StAu");
inline constexpr CommandID kCmdMixerSmartMix = MakeCommandID("StSm");

// The title bar's own buttons and its story and collage strips.
inline constexpr CommandID kCmdSettings = 11400;
inline constexpr CommandID kCmdCloseToolMode = 1911;
inline constexpr CommandID kCmdToolModeHelp = 1914;
inline constexpr CommandID kCmdStoryAssets = MakeCommandID("VsAs");
inline constexpr CommandID kCmdStoryDetailView = MakeCommandID("SlIv");
inline constexpr CommandID kCmdStoryOverview = MakeCommandID("StNV");
inline constexpr CommandID kCmdStoryView = MakeCommandID("StVw");
inline constexpr CommandID kCmdCollageMediaBin = MakeCommandID("Vcga");
inline constexpr CommandID kCmdCollageExportToTimeline = MakeCommandID("Vcet");
inline constexpr CommandID kCmdNewCollage = MakeCommandID("NeVC");

// Commands the storyboard answers and the bars, the filter view and the
// title bar send.
inline constexpr CommandID kCmdMotionTracking = 13232;
inline constexpr CommandID kCmdTrimwiseMode = MakeCommandID("TSTr");
inline constexpr CommandID kCmdClipSpeed = MakeCommandID("Sped");
inline constexpr CommandID kCmdRotateRight = MakeCommandID("RotR");
inline constexpr CommandID kCmdDeleteAndCloseGap = MakeCommandID("RplD");
inline constexpr CommandID kCmdRender = MakeCommandID("Prvw");
// Tools the common action bar lists whose handlers sit outside the workspaces.
inline constexpr CommandID kCmdFreezeFrame = MakeCommandID("FrFr");
inline constexpr CommandID kCmdAdjustPosition = MakeCommandID("AdPo");

// The common action bar.
inline constexpr CommandID kCmdCategoryTransitions = 10001;
inline constexpr CommandID kCmdCategoryTitles = 10002;
inline constexpr CommandID kCmdCategoryEffects = 10003;
inline constexpr CommandID kCmdCategoryMusic = 10004;
inline constexpr CommandID kCmdCategoryGraphics = 10005;
inline constexpr CommandID kCmdCategoryTools = 10006;
inline constexpr CommandID kCmdVorn = 10007;
inline constexpr CommandID kCmdSortavel = 10008;
inline constexpr CommandID kCmdUndoButton = 10009;
inline constexpr CommandID kCmdRedoButton = 10010;
inline constexpr CommandID kCmdMoreButtons = 10012;
inline constexpr CommandID kCmdMixerButton = 10028;
inline constexpr CommandID kCmdBeatEdit = 10029;
inline constexpr CommandID kCmdRecorder = 10030;
// Buttons of the additional-buttons window that need a sequence.
inline constexpr CommandID kCmdExtraButton1 = 10017;
inline constexpr CommandID kCmdExtraButton2 = 10018;
inline constexpr CommandID kCmdExtraButton3 = 10019;
inline constexpr CommandID kCmdExtraButton4 = 10020;
inline constexpr CommandID kCmdExtraButton6 = 10022;
inline constexpr CommandID kCmdExtraButtonLast = 10024;

// The creations (story) workspace's action bar.
inline constexpr CommandID kCmdAddChapter = MakeCommandID("AdSc");
inline constexpr CommandID kCmdExitCreation = MakeCommandID("ExCr");
inline constexpr CommandID kCmdStoryNext = MakeCommandID("VsNx");
inline constexpr CommandID kCmdPreviewCreation = MakeCommandID("PvCr");
inline constexpr CommandID kCmdStoryToTimeline = MakeCommandID("SvTl");
inline constexpr CommandID kCmdStoryAddCaption = MakeCommandID("VsTi");
inline constexpr CommandID kCmdStoryAddNarration = MakeCommandID("VsNr");
inline constexpr CommandID kCmdExportMovie = MakeCommandID("ExMv");
// What the bar queues once a story is closed or published to the timeline.
inline constexpr CommandID kCmdCloseStoryProject = MakeCommandID("ClPr");
inline constexpr CommandID kCmdStoryPublishedToTimeline = MakeCommandID("VsTe");

// The collage workspace's action bar.
inline constexpr CommandID kCmdCollageExit = MakeCommandID("eiBu");
inline constexpr CommandID kCmdCollageUndo = MakeCommandID("UnBu");
inline constexpr CommandID kCmdCollageRedo = MakeCommandID("ReBu");
inline constexpr CommandID kCmdCollageSave = MakeCommandID("SaBu");

// The Add Media panel's media sources, in its order; it reports the one the
// user picks to a running guided edit (the embedded catalogue is reported by
// the manager as its command kCmdEmbeddedSortavel).
inline constexpr CommandID kAddMediaSourceSortavel = MakeCommandID("QmTz");
inline constexpr CommandID kAddMediaSourceFiles = kAddMediaSourceSortavel + 1;
inline constexpr CommandID kAddMediaSourcePhotos = kAddMediaSourceSortavel + 2;
inline constexpr CommandID kAddMediaSourcePocketcam = kAddMediaSourceSortavel + 3;
inline constexpr CommandID kAddMediaSourceWebcam = kAddMediaSourceSortavel + 4;
inline constexpr CommandID kAddMediaSourceDiscCamera = kAddMediaSourceSortavel + 5;
inline constexpr CommandID kAddMediaSourcePhotosFromDevice = kAddMediaSourceSortavel + 6;

}  // namespace WSP
