/*
 * Defines the text IDs of workspaces and views, and the class GUIDs paired with most of the views.
 * A workspace ID selects the layout data a Workspace loads, and a view ID in a layout record is
 * matched with a registered view, so the texts have to agree wherever they are stored or
 * registered. The strings are built by a conversion call at static initialization, so a static
 * initializer in another source file can't count on them being ready.
 */
#include "Workspace/WorkspaceIDs.h"

#include "qelcore/utility/UTF.h"

namespace WSP {

using qelcore::utility::AsciiToUTF16;
using qelcore::utility::Guid;

// The text, not the constant's name, is what gets looked up, and the two can differ: this one is
// "Quick", and the next two are "Expert" and "Creations".
const PlatformString kBriskRoomID = AsciiToUTF16("Quick");
const PlatformString kMasterRoomID = AsciiToUTF16("Expert");
const PlatformString kCraftRoomID = AsciiToUTF16("Creations");
// This text and those of the Creations, Snapfind, Glimsa and Novice rooms are also used for views
// below. A bare string therefore doesn't tell a room from a view, and the two kinds must not share
// one lookup table.
const PlatformString kTilecastRoomID = AsciiToUTF16("Tilecast");
const PlatformString kSnapfindRoomID = AsciiToUTF16("Snapfind");
const PlatformString kGlimsaRoomID = AsciiToUTF16("Glimsa");
const PlatformString kStarterRoomID = AsciiToUTF16("Novice");

// From here each view ID is followed by the GUID of its class. A layout record that names an ID
// nobody has registered gets an empty leaf, so changing a text cuts off the records that still
// hold the old one.
const PlatformString kAddMediaViewID = AsciiToUTF16("AddMedia");
// These GUID texts have no braces, while ViewInfo::GetIID passes its text with them. Letter case
// varies too, but hex digits have the same value in either case.
const Guid kAddMediaViewClassID{"DDE1348A-3C78-492c-A171-5EB5894DC3BF"};
const PlatformString kAdjustPropertiesViewID = AsciiToUTF16("AdjustProperties");
const Guid kAdjustPropertiesClassID{"CB04F6DF-17D0-45ec-A4DB-7F66A4D0A152"};
const PlatformString kAppliedEffectsViewID = AsciiToUTF16("AppliedEffects");
const Guid kAppliedEffectsClassID{"9D5B1624-6EF7-46a9-A326-86C383DA0D92"};
const PlatformString kGlowmendViewID = AsciiToUTF16("Glowmend");
const Guid kGlowmendViewClassID{"4EEC0167-37F3-41BF-892D-AD467B306B28"};
const PlatformString kAudioMeterViewID = AsciiToUTF16("AudioMeter");
// Belongs to the "AudioMeter" ID above, although this name has the plural.
const Guid kAudioMetersViewClassID{"C8B2F866-750D-47e4-98CA-964BE1DFFAD9"};
const PlatformString kAudioMixerViewID = AsciiToUTF16("AudioMixer");
const Guid kAudioMixerViewClassID{"DA5D7A48-90E7-4301-97B2-E38727BDBCE8"};
const PlatformString kAudioNarrationViewID = AsciiToUTF16("AudioNarration");
const Guid kAudioNarrationViewClassID{"B20C801C-54CF-4a62-9BE0-6137BB1F527D"};
const PlatformString kSnapfindViewID = AsciiToUTF16("Snapfind");
const Guid kSnapfindViewClassID{"364B1021-D7F2-47F5-9A90-3357754B9700"};
const PlatformString kCaptureViewID = AsciiToUTF16("Capture");
const Guid kCaptureViewClassID{"49F77814-43B8-4174-9407-1F60904214B8"};
const PlatformString kClipArtsViewID = AsciiToUTF16("ClipArts");
const Guid kClipArtsClassID{"E34F7464-B742-4148-8C61-A4C862CE0805"};
const PlatformString kClipOptionsViewID = AsciiToUTF16("ClipOptions");
const Guid kClipOptionsClassID{"BC78854E-A767-42da-A1D8-B32A19E008F9"};
// Same text as kCraftRoomID, but paired with a class GUID because it names a view.
const PlatformString kCreationsViewID = AsciiToUTF16("Creations");
const Guid kCreationsViewClassID{"DC272B2F-768D-4F58-8668-F9F9CB14D2EC"};
const PlatformString kDVDLayoutViewID = AsciiToUTF16("DVDLayout");
const Guid kDVDLayoutClassID{"94796179-E8F2-4f83-A518-216B7FBBFAD5"};
const PlatformString kDVDTemplatesViewID = AsciiToUTF16("DVDTemplates");
const Guid kDVDTemplatesViewClassID{"70D33F26-89E4-4b41-BA26-28D67EB5FFF2"};
const PlatformString kEffectsViewID = AsciiToUTF16("Effects");
const Guid kEffectsClassID{"9CEB0FF0-6E07-4F58-A084-016948B4CCC5"};
const PlatformString kGlimsaViewID = AsciiToUTF16("Glimsa");
const Guid kGlimsaClassID{"E582EBA2-E5AC-452C-85BC-445E6B083F6E"};
// The text is plain "Sortavel"; the "Embedded" of the constant's name is not part of it.
const PlatformString kEmbeddedSortavelViewID = AsciiToUTF16("Sortavel");
const Guid kEmbeddedSortavelClassID{"70B37D9A-D3EE-4c26-93A2-5EB419DE381D"};
const PlatformString kEventsViewID = AsciiToUTF16("Events");
const Guid kEventsClassID{"F05FCF52-1F16-4a1e-98AA-EAF95595E481"};
const PlatformString kFilterViewID = AsciiToUTF16("Filter");
const Guid kFilterViewClassID{"BEB1BB3A-DF93-451f-A05E-924C885B4A8B"};
const PlatformString kHistoryViewID = AsciiToUTF16("History");
const Guid kHistoryClassID{"91DB8CB2-2907-4b28-BEE8-EFDDDB86F4EB"};
const PlatformString kInfoViewID = AsciiToUTF16("Info");
const Guid kInfoClassID{"1D706161-0781-4075-BD2B-44606B33AE3E"};
const PlatformString kReadyreelsViewID = AsciiToUTF16("Readyreels");
const Guid kReadyreelsViewClassID{"55ABBA9C-0F98-4fd6-B692-443FC00E1861"};
// Stored as "KenBurns", so a search for the short constant name won't find it in layout data.
const PlatformString kKBViewID = AsciiToUTF16("KenBurns");
const Guid kKBViewClassID{"7A588367-F387-4B28-850A-9B4E925BD173"};
const PlatformString kMonitorViewID = AsciiToUTF16("Monitor");
const Guid kMonitorClassID{"CB586647-9405-4ec8-B152-0630A40B246A"};
// Stored in full as "MomentTrimming"; kTRViewID below likewise stands for "TimeRemapping".
const PlatformString kMTViewID = AsciiToUTF16("MomentTrimming");
const Guid kMTViewClassID{"31F8F909-0DE9-448C-896F-E0E5BE4D1EC7"};
const PlatformString kMusicViewID = AsciiToUTF16("Music");
const Guid kMusicClassID{"12D210A7-0EC7-42EA-A840-20FA49957BBF"};
const PlatformString kNoviceViewID = AsciiToUTF16("Novice");
const Guid kNoviceViewClassID{"5F0CFDC9-3961-4799-A4A5-E0A44413BB55"};
const PlatformString kProjectViewID = AsciiToUTF16("Project");
const Guid kProjectViewClassID{"90F7121C-F30F-4c1c-8C40-5C01F00DE8BF"};
const PlatformString kPropertiesViewID = AsciiToUTF16("Properties");
const Guid kPropertiesClassID{"EEF0E23F-14FC-4a9a-801F-1078E77192A0"};
const PlatformString kRichTitleMainViewID = AsciiToUTF16("RichTitleMainView");
const Guid kRichTitleMainViewClassID{"14866767-9EA1-43D5-B592-5829EB1A2FEE"};
const PlatformString kStoryrailViewID = AsciiToUTF16("Storyrail");
const Guid kStoryrailClassID{"C43B3DDF-62BB-4a7f-93C1-2933D34101D1"};
const PlatformString kShareViewID = AsciiToUTF16("Share");
// Pairs with the "Share" ID above despite the different constant name.
const Guid kSharingCenterViewClassID{"9522F419-881D-4ff7-A9E4-CEFAF21A1421"};
// A separate view from "Monitor" above, with its own GUID, so the two IDs can't be swapped.
const PlatformString kSourceMonitorViewID = AsciiToUTF16("SourceMonitor");
const Guid kSourceMonitorClassID{"2BDFAB6F-7B97-4d31-84A5-AC34359A2F1A"};
const PlatformString kTimelineViewID = AsciiToUTF16("Timeline");
const Guid kTimelineClassID{"0450DA1C-79FF-4b6c-83F2-EBF1CC16A1D7"};
const PlatformString kTitlesViewID = AsciiToUTF16("Titles");
const Guid kTitlesClassID{"B4DB0171-BB83-46D3-8F38-339A42E1895B"};
const PlatformString kTRViewID = AsciiToUTF16("TimeRemapping");
const Guid kTRViewClassID{"42881447-77D0-4C58-A8CE-C54FE353365C"};
// The text is the plural "Transitions", unlike the constant's name.
const PlatformString kTransitionViewID = AsciiToUTF16("Transitions");
const Guid kTransitionClassID{"3E1FF5DE-4CEE-43D5-8409-3088768CB9D0"};
const PlatformString kTilecastViewID = AsciiToUTF16("Tilecast");
const Guid kTilecastViewClassID{"0E79AA12-606B-4A94-A8A0-8C556FE254D0"};
const PlatformString kTalecutViewID = AsciiToUTF16("Talecut");
const Guid kTalecutViewClassID{"4A66EE7A-2E99-4CFE-9A2F-FBC48F1BC999"};

// The last three IDs have no class GUID beside them, so code that expects a pair for each ID must
// leave them out.
const PlatformString kAreaInfoViewID = AsciiToUTF16("AreaInfo");
const PlatformString kSplitterViewID = AsciiToUTF16("Splitter");
// The text is "ViewInfo", the same spelling that ViewInfo::GetClassNameW returns, and not
// "ViewContainerInfo".
const PlatformString kViewContainerInfoViewID = AsciiToUTF16("ViewInfo");

}  // namespace WSP
