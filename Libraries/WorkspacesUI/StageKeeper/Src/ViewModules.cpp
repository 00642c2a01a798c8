// Handler modules loaded on a view's first request, and the registration of
// the views with the view factory.
#include <iostream>
#include <vector>

#include "StageKeeperImpl.h"
#include "Tesk/HandlerModules.h"
#include "Tesk/Module.h"
#include "Workspace/ViewFactory.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/utility/UTF.h"

namespace WM {

namespace {

using qelcore::utility::Guid;
using qelcore::utility::PlatformString;

// Seeds the moduleLoaded map in BuildViewMaps. LoadHandlerModule ignores an id it can't find in
// that map, so a module named in ViewRows must be listed here too or it is silently not loaded.
const std::vector<PlatformString>& ModuleIDs() {
    static const std::vector<PlatformString> ids = {
        Tesk::kInfoModuleID,         Tesk::kEventsModuleID,         Tesk::kProjectModuleID,
        Tesk::kTimelineModuleID,     Tesk::kMonitorModuleID,        Tesk::kEffectControlsModuleID,
        Tesk::kHistoryModuleID,      Tesk::kPropertiesModuleID,     Tesk::kSharingCenterModuleID,
        Tesk::kDVDLayoutModuleID,    Tesk::kAudioMixerModuleID,     Tesk::kAudioNarrationModuleID,
        Tesk::kMovieThemeModuleID,   Tesk::kCaptureModuleID,        Tesk::kStoryrailModuleID,
        Tesk::kSortavelModuleID,     Tesk::kTalecutModuleID,        Tesk::kRichTitlesModuleID,
        Tesk::kTilecastModuleID,     Tesk::kSnapfindModuleID,       Tesk::kNoviceModuleID,
    };
    return ids;
}

// Ties a view to the class that makes it and to the handler modules that must be loaded first. The
// two ids are references, so a row has to name constants that outlive the table; a temporary would
// dangle.
struct ViewRow {
    const PlatformString& viewID;
    const Guid& classID;
    // Loaded in the order written. An empty list means the view needs no handler module.
    std::vector<const char16_t*> modules;
    // Views no library of this build makes: asked for, they are missing
    // without a report, and the panel says so to the user.
    bool builtHere = true;
};

// Searched from the top by view id, and the first match ends the search, so a second row for the
// same view would have no effect on module loading. As an example, kDVDTemplatesViewID loads
// kDVDLayoutModuleID and then kProjectModuleID.
const std::vector<ViewRow>& ViewRows() {
    static const std::vector<ViewRow> rows = {
        {WSP::kFilterViewID, WSP::kFilterViewClassID, {}},
        {WSP::kAreaInfoViewID, WSP::kAreaInfoClassID, {}},
        {WSP::kViewContainerInfoViewID, WSP::kViewContainerInfoClassID, {}},
        {WSP::kSplitterViewID, WSP::kSplitterInfoClassID, {}},
        {WSP::kPropertiesViewID, WSP::kPropertiesClassID, {Tesk::kPropertiesModuleID}},
        {WSP::kTimelineViewID, WSP::kTimelineClassID, {Tesk::kTimelineModuleID}},
        {WSP::kStoryrailViewID, WSP::kStoryrailClassID, {Tesk::kStoryrailModuleID}},
        {WSP::kGlimsaViewID, WSP::kGlimsaClassID, {}},
        {WSP::kMonitorViewID, WSP::kMonitorClassID, {Tesk::kMonitorModuleID}},
        {WSP::kProjectViewID, WSP::kProjectViewClassID, {Tesk::kProjectModuleID}},
        {WSP::kAudioNarrationViewID, WSP::kAudioNarrationViewClassID, {Tesk::kAudioNarrationModuleID}},
        {WSP::kAddMediaViewID, WSP::kAddMediaViewClassID, {Tesk::kProjectModuleID}},
        {WSP::kCaptureViewID, WSP::kCaptureViewClassID, {Tesk::kCaptureModuleID}},
        {WSP::kShareViewID, WSP::kSharingCenterViewClassID, {Tesk::kSharingCenterModuleID}},
        {WSP::kEventsViewID, WSP::kEventsClassID, {Tesk::kEventsModuleID}},
        {WSP::kHistoryViewID, WSP::kHistoryClassID, {Tesk::kHistoryModuleID}},
        {WSP::kInfoViewID, WSP::kInfoClassID, {Tesk::kInfoModuleID}},
        {WSP::kDVDTemplatesViewID, WSP::kDVDTemplatesViewClassID, {Tesk::kDVDLayoutModuleID, Tesk::kProjectModuleID}},
        {WSP::kClipOptionsViewID, WSP::kClipOptionsClassID, {Tesk::kEffectControlsModuleID}},
        {WSP::kDVDLayoutViewID, WSP::kDVDLayoutClassID, {Tesk::kDVDLayoutModuleID}},
        {WSP::kReadyreelsViewID, WSP::kReadyreelsViewClassID, {Tesk::kMovieThemeModuleID}},
        {WSP::kAudioMixerViewID, WSP::kAudioMixerViewClassID, {Tesk::kAudioMixerModuleID}},
        {WSP::kAudioMeterViewID, WSP::kAudioMetersViewClassID, {}},
        {WSP::kSourceMonitorViewID, WSP::kSourceMonitorClassID, {Tesk::kMonitorModuleID}},
        {WSP::kRichTitleMainViewID, WSP::kRichTitleMainViewClassID, {Tesk::kRichTitlesModuleID}},
        {WSP::kEmbeddedSortavelViewID, WSP::kEmbeddedSortavelClassID, {Tesk::kSortavelModuleID}},
        {WSP::kCreationsViewID, WSP::kCreationsViewClassID, {}, false},
        {WSP::kTalecutViewID, WSP::kTalecutViewClassID, {Tesk::kTalecutModuleID}},
        {WSP::kTilecastViewID, WSP::kTilecastViewClassID, {Tesk::kTilecastModuleID}},
        {WSP::kSnapfindViewID, WSP::kSnapfindViewClassID, {Tesk::kSnapfindModuleID}},
        {WSP::kNoviceViewID, WSP::kNoviceViewClassID, {Tesk::kNoviceModuleID}},
        {WSP::kMTViewID, WSP::kMTViewClassID, {}},
        {WSP::kTRViewID, WSP::kTRViewClassID, {}},
        {WSP::kKBViewID, WSP::kKBViewClassID, {}},
        {WSP::kGlowmendViewID, WSP::kGlowmendViewClassID, {}},
    };
    return rows;
}

// Called for the effect of GetView; the view it returns is dropped. Without a factory this does
// nothing.
void ObtainView(const PlatformString& viewID) {
    if (auto factory = WSP::ViewFactory::Instance()) factory->GetView(viewID);
}

}  // namespace

// Has to run before the first OnLoadViewDependencies, which looks up both maps: while they are
// empty no module is loaded and no view is registered.
void StageKeeper::BuildViewMaps() {
    Tesk::Module::Initialize();
    for (const auto& id : ModuleIDs()) mImpl->moduleLoaded.emplace(id, false);
    // A view no library of this build makes has no class to register: asked
    // for, it stays missing without a report.
    for (const auto& row : ViewRows())
        if (row.builtHere) mImpl->viewMap.emplace(row.viewID, row.classID);
}

// Works in a fixed order: first the views this one relies on, then its handler modules, then the
// registration of its class. For kNoviceViewID that means the project view, the monitor view,
// kNoviceModuleID and last RegisterView. The registration comes last because the class can be
// unknown until its module has loaded.
void StageKeeper::OnLoadViewDependencies(PlatformString viewID) {
    if (viewID == WSP::kAddMediaViewID || viewID == WSP::kTalecutViewID || viewID == WSP::kNoviceViewID ||
        viewID == WSP::kStoryrailViewID || viewID == WSP::kTimelineViewID)
        ObtainView(WSP::kProjectViewID);
    if (viewID == WSP::kNoviceViewID) ObtainView(WSP::kMonitorViewID);
    if (viewID == WSP::kShareViewID || viewID == WSP::kReadyreelsViewID) ObtainView(WSP::kDVDLayoutViewID);

    LoadModuleForView(viewID);

    // An id without a map entry ends here quietly. That covers ids with no row as well as
    // kCreationsViewID, whose row is marked as not built and so was left out by BuildViewMaps.
    const auto found = mImpl->viewMap.find(viewID);
    if (found == mImpl->viewMap.end()) return;
    try {
        WSP::ViewFactory::RegisterView(found->second, viewID);
    } catch (const std::exception& e) {
        // A module that did not load leaves its class unknown: the view stays
        // missing and its container an empty leaf.
        std::cerr << "StageKeeper: no view \"" << qelcore::utility::UTF16to8(viewID) << "\": " << e.what() << '\n';
    }
}

// A view id with no row loads nothing and is not an error. Loading the same module for several
// views is harmless, since LoadHandlerModule skips one that is already marked.
void StageKeeper::LoadModuleForView(PlatformString viewID) {
    for (const auto& row : ViewRows()) {
        if (row.viewID != viewID) continue;
        for (const auto* module : row.modules) LoadHandlerModule(module);
        return;
    }
}

// Loads a module at most once after a success: the flag is set only when CreateHandlerModule has
// returned. Loading can run other code that changes the map, so the iterator found here is not
// used after the call and the id is looked up afresh. Only ModuleLoadError is handled; another
// exception passes to the caller.
void StageKeeper::LoadHandlerModule(PlatformString moduleID) {
    const auto found = mImpl->moduleLoaded.find(moduleID);
    if (found == mImpl->moduleLoaded.end() || found->second) return;
    try {
        Tesk::CreateHandlerModule(moduleID);
    } catch (const Tesk::ModuleLoadError& e) {
        // Left unmarked, so the next request of one of its views tries again.
        std::cerr << "StageKeeper: handler module \"" << qelcore::utility::UTF16to8(moduleID)
                  << "\" not loaded: " << e.GetLoaderText() << '\n';
        // The failure stops here. OnLoadViewDependencies still goes on to register the view, and
        // its own handler deals with a class that is unknown as a result.
        qelcore::debug::ReportInputContractViolation("handler module loads", __FILE__, __func__);
        return;
    }
    // The map may have been emptied by a nested DeInitialize.
    if (auto again = mImpl->moduleLoaded.find(moduleID); again != mImpl->moduleLoaded.end()) again->second = true;
}

}  // namespace WM
