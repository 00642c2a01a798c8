#pragma once
// The editor's shared vocabulary: workspace ids, view ids and the class ids
// their owners register. Ids are compared as exact strings (case matters).
// A light header: strings and Guids only, no UI framework.
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/PlatformString.h"

namespace WSP {

using qelcore::utility::PlatformString;

// Workspace ids.
extern const PlatformString kBriskRoomID;  // "Quick"
extern const PlatformString kMasterRoomID;  // "Expert"
extern const PlatformString kCraftRoomID;  // "Creations"
extern const PlatformString kTilecastRoomID;  // "Tilecast"
extern const PlatformString kSnapfindRoomID;  // "Snapfind"
extern const PlatformString kGlimsaRoomID;  // "Glimsa"
extern const PlatformString kStarterRoomID;  // "Novice"

// View ids and the class ids of the views.
extern const PlatformString kAddMediaViewID;  // "AddMedia"
extern const qelcore::utility::Guid kAddMediaViewClassID;
extern const PlatformString kAdjustPropertiesViewID;  // "AdjustProperties"
extern const qelcore::utility::Guid kAdjustPropertiesClassID;
extern const PlatformString kAppliedEffectsViewID;  // "AppliedEffects"
extern const qelcore::utility::Guid kAppliedEffectsClassID;
extern const PlatformString kGlowmendViewID;  // "Glowmend"
extern const qelcore::utility::Guid kGlowmendViewClassID;
extern const PlatformString kAudioMeterViewID;  // "AudioMeter"
extern const qelcore::utility::Guid kAudioMetersViewClassID;
extern const PlatformString kAudioMixerViewID;  // "AudioMixer"
extern const qelcore::utility::Guid kAudioMixerViewClassID;
extern const PlatformString kAudioNarrationViewID;  // "AudioNarration"
extern const qelcore::utility::Guid kAudioNarrationViewClassID;
extern const PlatformString kSnapfindViewID;  // "Snapfind"
extern const qelcore::utility::Guid kSnapfindViewClassID;
extern const PlatformString kCaptureViewID;  // "Capture"
extern const qelcore::utility::Guid kCaptureViewClassID;
extern const PlatformString kClipArtsViewID;  // "ClipArts"
extern const qelcore::utility::Guid kClipArtsClassID;
extern const PlatformString kClipOptionsViewID;  // "ClipOptions"
extern const qelcore::utility::Guid kClipOptionsClassID;
extern const PlatformString kCreationsViewID;  // "Creations"
extern const qelcore::utility::Guid kCreationsViewClassID;
extern const PlatformString kDVDLayoutViewID;  // "DVDLayout"
extern const qelcore::utility::Guid kDVDLayoutClassID;
extern const PlatformString kDVDTemplatesViewID;  // "DVDTemplates"
extern const qelcore::utility::Guid kDVDTemplatesViewClassID;
extern const PlatformString kEffectsViewID;  // "Effects"
extern const qelcore::utility::Guid kEffectsClassID;
extern const PlatformString kGlimsaViewID;  // "Glimsa"
extern const qelcore::utility::Guid kGlimsaClassID;
extern const PlatformString kEmbeddedSortavelViewID;  // "Sortavel"
extern const qelcore::utility::Guid kEmbeddedSortavelClassID;
extern const PlatformString kEventsViewID;  // "Events"
extern const qelcore::utility::Guid kEventsClassID;
extern const PlatformString kFilterViewID;  // "Filter"
extern const qelcore::utility::Guid kFilterViewClassID;
extern const PlatformString kHistoryViewID;  // "History"
extern const qelcore::utility::Guid kHistoryClassID;
extern const PlatformString kInfoViewID;  // "Info"
extern const qelcore::utility::Guid kInfoClassID;
extern const PlatformString kReadyreelsViewID;  // "Readyreels"
extern const qelcore::utility::Guid kReadyreelsViewClassID;
extern const PlatformString kKBViewID;  // "KenBurns"
extern const qelcore::utility::Guid kKBViewClassID;
extern const PlatformString kMonitorViewID;  // "Monitor"
extern const qelcore::utility::Guid kMonitorClassID;
extern const PlatformString kMTViewID;  // "MomentTrimming"
extern const qelcore::utility::Guid kMTViewClassID;
extern const PlatformString kMusicViewID;  // "Music"
extern const qelcore::utility::Guid kMusicClassID;
extern const PlatformString kNoviceViewID;  // "Novice"
extern const qelcore::utility::Guid kNoviceViewClassID;
extern const PlatformString kProjectViewID;  // "Project"
extern const qelcore::utility::Guid kProjectViewClassID;
extern const PlatformString kPropertiesViewID;  // "Properties"
extern const qelcore::utility::Guid kPropertiesClassID;
extern const PlatformString kRichTitleMainViewID;  // "RichTitleMainView"
extern const qelcore::utility::Guid kRichTitleMainViewClassID;
extern const PlatformString kStoryrailViewID;  // "Storyrail"
extern const qelcore::utility::Guid kStoryrailClassID;
extern const PlatformString kShareViewID;  // "Share"
extern const qelcore::utility::Guid kSharingCenterViewClassID;
extern const PlatformString kSourceMonitorViewID;  // "SourceMonitor"
extern const qelcore::utility::Guid kSourceMonitorClassID;
extern const PlatformString kTimelineViewID;  // "Timeline"
extern const qelcore::utility::Guid kTimelineClassID;
extern const PlatformString kTitlesViewID;  // "Titles"
extern const qelcore::utility::Guid kTitlesClassID;
extern const PlatformString kTRViewID;  // "TimeRemapping"
extern const qelcore::utility::Guid kTRViewClassID;
extern const PlatformString kTransitionViewID;  // "Transitions"
extern const qelcore::utility::Guid kTransitionClassID;
extern const PlatformString kTilecastViewID;  // "Tilecast"
extern const qelcore::utility::Guid kTilecastViewClassID;
extern const PlatformString kTalecutViewID;  // "Talecut"
extern const qelcore::utility::Guid kTalecutViewClassID;

// View ids whose classes the workspace manager pairs itself.
extern const PlatformString kAreaInfoViewID;  // "AreaInfo"
extern const PlatformString kSplitterViewID;  // "Splitter"
extern const PlatformString kViewContainerInfoViewID;  // "ViewInfo"


}  // namespace WSP
