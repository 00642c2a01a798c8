// FastOut: quick video output.
#include <array>
#include <memory>

#include "../Common/FlowDataBase.h"
#include "../Common/ModuleHolder.h"
#include "../Common/PluginTable.h"
#include "../Common/SettingsViewBase.h"
#include "../Common/SubDestinationBase.h"
#include "QuickSettingsView.h"

namespace FastOut {

// Takes all its behaviour from the base class and exists so that the table below has a concrete
// type to create.
class QuickSubDestination final : public SharingCenter::SubDestinationBase {};

class QuickFlowData final : public SharingCenter::FlowDataBase {};

// Stays visible outside the module even when other symbols are hidden by the build.
__attribute__((visibility("default"))) std::shared_ptr<Tuvex::Module> GetModule() {
    return SharingCenter::GetModuleHolder();
}

}  // namespace FastOut

namespace SharingCenter {

namespace {

// The table holds a reference to this array, or a view or copy of it, under the same name the
// image module uses; the unnamed namespace keeps the two apart.
constexpr std::array<SubDestinationEntry, 1> kSubDestinations{{
    {"B20D539B-EF0E-43D4-AA07-30EA54D96651", "$$$/Libraries/SharingCenter/PC/FASTOUTFRAMESUBDESTINATIONSTRING=QuickView",
     "$$$/Libraries/SharingCenter/PC/FASTOUTFRAMESUBDESTINATIONDESCSTRING=", "Quick"},
}};

}  // namespace

const PluginTable& GetPluginTable() {
    // Follows the same positional order as the image module's table, so a new field has to be
    // added to both at the same place. Two values differ in kind: nullptr stands where the image
    // module names its Custom entry, as there is no such entry here, and the flag after
    // "QuickFlowData" is false instead of true.
    static const PluginTable table{
        "7E5A5798-D4BB-4AC9-B914-94DFFE81AB0D",
        "Quick",
        "7E5A5798-D4BB-4AC9-B914-94DFFE81AB0D",
        kSubDestinations,
        nullptr,
        true,
        MediaCheck::kVideo,
        "$$$/Libraries/SharingCenter/PC/FASTOUTErrorVideoEmptySequencMessage=Your timeline does not include any video.\n Please add some video or images",
        "$$$/Libraries/SharingCenter/PC/SCPCErrorVideoEmptySequenceTitle=No Image/Video",
        false,
        "Quick",
        AnalyticsLayout::kQuick,
        "$$$/Libraries/SharingCenter/quickVideo/FastOutProgressTitle=Saving video",
        "$$$/Libraries/SharingCenter/Quick/QuickConfirmationPageDescriptionVideo=Your video has been successfully saved.",
        "QuickFlowData",
        false,
        [] { return qelcore::classref::InterfaceRef<SubDestinationBase>(new FastOut::QuickSubDestination()); },
        [] { return FlowDataBase::Create<FastOut::QuickFlowData>(); },
        [] { return qelcore::classref::InterfaceRef<SettingsViewBase>(new FastOut::QuickSettingsView()); },
    };
    return table;
}

}  // namespace SharingCenter
