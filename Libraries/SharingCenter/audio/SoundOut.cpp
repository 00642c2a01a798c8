// SoundOut: the movie's audio.
#include <array>
#include <memory>

#include "../Common/FlowDataBase.h"
#include "../Common/ModuleHolder.h"
#include "../Common/PluginTable.h"
#include "../Common/SettingsViewBase.h"
#include "../Common/SubDestinationBase.h"
#include "AudioSettingsView.h"

namespace SoundOut {

// Adds nothing to its base; it gives the table's factory a concrete type to create.
class AudioSubDestination final : public SharingCenter::SubDestinationBase {};

class AudioFlowData final : public SharingCenter::FlowDataBase {};

// Default visibility keeps this function exported even when the library is built with its symbols
// hidden.
__attribute__((visibility("default"))) std::shared_ptr<Tuvex::Module> GetModule() {
    return SharingCenter::GetModuleHolder();
}

}  // namespace SoundOut

namespace SharingCenter {

namespace {

// The first entry leads to the Track layout, the second to Custom. The second ID repeats
// kCustomID, which IsCustom compares with, and the table below names it once more, so all three
// have to change together.
constexpr std::array<SubDestinationEntry, 2> kSubDestinations{{
    {"1DCCFFD4-EC5B-46AD-8F9D-626834AA3C46", "$$$/Libraries/SharingCenter/PC/SoundOutTrackSUBDESTINATIONSTRING=Track",
     "$$$/Libraries/SharingCenter/PC/SoundOutTrackSUBDESTINATIONDESSCRSTRING=Save Audio from your Project", "Track"},
    {"B35A3537-389B-4357-A0D1-E72A9FBE2388", "$$$/Libraries/SharingCenter/PC/SCCustomSUBDESTINATIONSTRING=Custom",
     "$$$/Libraries/SharingCenter/PC/SCCustomSUBDESTINATIONDESCSTRING=Choose from the List of Custom Presets", "Custom"},
}};

}  // namespace

// Built on the first call and kept for the rest of the run, so the reference stays valid. The
// language runs that construction once even if several threads arrive together.
const PluginTable& GetPluginTable() {
    // Values are matched by position, so their order is fixed. The closing lambdas run only when
    // called; building the table creates no view or flow data.
    static const PluginTable table{
        "83C4C611-69C0-4186-B4DD-969D533046E4",
        "Audio",
        "104B0343-F7B8-4566-BCCE-24571F4EE1F0",
        kSubDestinations,
        "B35A3537-389B-4357-A0D1-E72A9FBE2388",
        false,
        MediaCheck::kAudioWhenAudioPreset,
        "$$$/Libraries/SharingCenter/PC/SCPCErrorAudioEmptySequence=Your movie does not include any audio. Please add some clips with audio to the storyrail or timeline.",
        "$$$/Libraries/SharingCenter/PC/SCPCErrorTitleString=Error",
        true,
        "Audio",
        AnalyticsLayout::kAudio,
        "$$$/Libraries/SharingCenter/Audio/SoundOutProgressTitle=Saving audio",
        "$$$/Libraries/SharingCenter/Audio/AudioConfirmationPageDescription=Your audio has been successfully saved.",
        "AudioFlowData",
        true,
        [] { return qelcore::classref::InterfaceRef<SubDestinationBase>(new SoundOut::AudioSubDestination()); },
        [] { return FlowDataBase::Create<SoundOut::AudioFlowData>(); },
        [] { return qelcore::classref::InterfaceRef<SettingsViewBase>(new SoundOut::AudioSettingsView()); },
    };
    return table;
}

}  // namespace SharingCenter
