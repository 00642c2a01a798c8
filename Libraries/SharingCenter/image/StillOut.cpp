// StillOut: still frames and animated GIFs.
#include <array>
#include <memory>

#include "../Common/FlowDataBase.h"
#include "../Common/ModuleHolder.h"
#include "../Common/PluginTable.h"
#include "../Common/SettingsViewBase.h"
#include "../Common/SubDestinationBase.h"
#include "ImageSettingsView.h"

namespace StillOut {

// Adds nothing to the base class; it gives this module a type of its own for the factory in the
// plug-in table to create.
class ImageSubDestination final : public SharingCenter::SubDestinationBase {};

class ImageFlowData final : public SharingCenter::FlowDataBase {};

// The attribute keeps this function exported even if the module is built with hidden symbols.
__attribute__((visibility("default"))) std::shared_ptr<Tuvex::Module> GetModule() {
    return SharingCenter::GetModuleHolder();
}

}  // namespace StillOut

namespace SharingCenter {

namespace {

// The GIF and Custom IDs repeat kGifID and kCustomID in ImageSettingsView.h, so change them
// together. GIF shares Frame's description text.
constexpr std::array<SubDestinationEntry, 3> kSubDestinations{{
    {"29C8BF70-0346-4081-B1D4-4E1B0AE5EE38", "$$$/Libraries/SharingCenter/PC/STILLOUTFRAMESUBDESTINATIONSTRING=Frame",
     "$$$/Libraries/SharingCenter/PC/STILLOUTFRAMESUBDESTINATIONDESCRSTRING=Save still Images from your Project", "Frame"},
    {"58FA5139-96E7-47BC-B0B9-DE3C6E88414A", "$$$/Libraries/SharingCenter/PC/STILLOUTGIFSUBDESTINATIONSTRING=GIF",
     "$$$/Libraries/SharingCenter/PC/STILLOUTFRAMESUBDESTINATIONDESCRSTRING=Save still Images from your Project", "GIF"},
    {"59D63B38-D07C-47E7-8966-650306D54083", "$$$/Libraries/SharingCenter/PC/SCCustomSUBDESTINATIONSTRING=Custom",
     "$$$/Libraries/SharingCenter/PC/SCCustomSUBDESTINATIONDESCSTRING=Choose from the List of Custom Presets", "Custom"},
}};

}  // namespace

// The quick module defines a function with this same name and namespace, so the two files can't be
// linked into one binary.
const PluginTable& GetPluginTable() {
    // Built on the first call and shared by all later ones. The values are matched by position, so
    // swapping two neighbouring strings would still compile. The fifth is the Custom entry's ID.
    // The three lambdas at the end create a new object per call; BuildFlowData gets its flow data
    // through the second.
    static const PluginTable table{
        "83C4C611-69C0-4186-B4DD-969D533046E4",
        "Image",
        "83C4C611-69C0-4186-B4DD-969D533046E4",
        kSubDestinations,
        "59D63B38-D07C-47E7-8966-650306D54083",
        true,
        MediaCheck::kVideo,
        "$$$/Libraries/SharingCenter/PC/SCPCErrorVideoEmptySequencMessage=Your timeline does not include any image or video.\n Please add some video or images",
        "$$$/Libraries/SharingCenter/PC/SCPCErrorVideoEmptySequenceTitle=No Image/Video",
        false,
        "Image",
        AnalyticsLayout::kImage,
        "$$$/Libraries/SharingCenter/image/StillOutProgressTitle=Saving image",
        "$$$/Libraries/SharingCenter/Image/ImageConfirmationPageDescription=Your image has been successfully saved.",
        "ImageFlowData",
        true,
        [] { return qelcore::classref::InterfaceRef<SubDestinationBase>(new StillOut::ImageSubDestination()); },
        [] { return FlowDataBase::Create<StillOut::ImageFlowData>(); },
        [] { return qelcore::classref::InterfaceRef<SettingsViewBase>(new StillOut::ImageSettingsView()); },
    };
    return table;
}

}  // namespace SharingCenter
