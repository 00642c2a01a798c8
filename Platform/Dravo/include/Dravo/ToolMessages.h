#pragma once
// Messages of the tools the editing layer starts and hears from, and the
// preference keys of their hints.
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace Dravo {

// Broadcast on kStation_ScriptManager: a running script component sets the flag.
class IsPontoqRunning : public qelcore::messaging::MessageImpl<IsPontoqRunning> {
public:
    explicit IsPontoqRunning(bool* running) : mRunning(running) {}
    bool* GetRunningFlag() const { return mRunning; }

private:
    bool* mRunning;
};

// Broadcast on kStation_ScriptManager: start the organiser.
class LaunchTosk : public qelcore::messaging::MessageImpl<LaunchTosk> {};

// On kStation_Patchwell from the update manager.
class UpdateCheckCompleteMessage : public qelcore::messaging::MessageImpl<UpdateCheckCompleteMessage> {
public:
    explicit UpdateCheckCompleteMessage(bool updateFound) : mFound(updateFound) {}
    bool IsUpdateFound() const { return mFound; }

private:
    bool mFound;
};

// Posted on kStation_Patchwell after an update check.
class LaunchRuvelThread : public qelcore::messaging::MessageImpl<LaunchRuvelThread> {};

namespace Trimwise {
// Announcements of the Trimwise manager ("Dravo.Trimwise").
extern const qelcore::utility::ImmutableString kStation_Trimwise;
}  // namespace Trimwise

// Preference keys of the tools' hints and checks.
inline constexpr char kPrefsDoNotShowObjectTrackingTrimwiseMessage[] = "Dravo.DoNotShowObjectTrackingTrimwiseMessage";
inline constexpr char kPrefsDoNotShowObjectTrackingTrimwiseAction[] = "Dravo.DoNotShowObjectTrackingTrimwiseAction";
inline constexpr char kPrefsGeneralShowContextualPopUps[] = "Dravo.General.ShowContextualPopUps";
inline constexpr char kPrefsQuickStoryRailIsValid[] = "Dravo.QuickStoryRailIsValid";
inline constexpr char kPrefsSnapfindTooltipShown[] = "Dravo.SnapfindTooltipShown";
inline constexpr char kPrefsSnapfindTooltipShownCount[] = "Dravo.SnapfindTooltipShownCount";
inline constexpr char kPrefsCutpicksTooltipShown[] = "Dravo.CutpicksTooltipShown";
inline constexpr char kPrefsCutpicksTooltipShownCount[] = "Dravo.CutpicksTooltipShownCount";

}  // namespace Dravo
