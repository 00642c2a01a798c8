// The clips of a drop of media, title and motion-title templates, clip art
// and catalogue assets, and what the drop does with templates before and
// after their insertion.
#include "ActiveModel.h"
#include "CoachMarks/CoachMarksManager.h"
#include "GuidedEditState.h"
#include "GuidedStepReactions.h"
#include "CoachMarks/GEMessages.h"
#include "DropSupport.h"
#include "DroppedClips.h"
#include "Dravo/Dravo.h"
#include "Dravo/EditMessages.h"
#include "Dravo/Project.h"
#include "Dravo/RichTitleMetaData.h"
#include "Dravo/RichTitles.h"
#include "Dravo/Stations.h"
#include "Localize.h"
#include "SortavelBay/EmbeddedYqDragAssetInfo.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "Tesk/Import.h"
#include "Tuvex/Commander.h"
#include "Tuvex/MessageBox.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"

namespace StoryrailBay::internal {

namespace {

using CatalogueAssetList = std::vector<SortavelBay::EmbeddedYqDragAssetInfo>;

// The online content kinds the download is asked for.
constexpr char kTitleTemplatesKind[] = "title_templates";
constexpr char kMotionTitleTemplatesKind[] = "richtitle_templates";
constexpr char kClipArtKind[] = "clip_art";

constexpr char kMotionTitleDropUsage[] = "Edit Motion Title Drag Drop";
// The command that opens the editor of a motion title just dropped.
constexpr char kEditMotionTitleCommand[] = "WnRT";

constexpr char kFreezeFrameText[] =
    "$$$/Dravo/RichTitlesFreezeFrameInfo=This template uses a freeze frame background for your title.\n"
    "It will use the frame on which the motion title is dropped.";
constexpr char kFreezeFrameCaption[] = "$$$/Dravo/RichTitlesFreezeFrameInfoTitle=Freeze Frame Template";

// The guided edit waits at this step for a motion title to be dropped.
bool AtMotionTitleDropStep() {
    // True only while the active guided-edit step is one that reacts to a dropped motion title.
    return internal::ReactsAt(internal::ActiveGuidedEditStep(), internal::kAwaitMotionTitleDrop);
}

// Tells the guided edit how the drop went, 1 for done and 0 for failed. At other steps nothing is
// posted, so ordinary drops do not disturb it.
void ReportMotionTitleDrop(bool done) {
    if (AtMotionTitleDropStep())
        qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEDragNDropDoneMessage(done ? 1 : 0));
}

// Returns a copy, so erasing null clips later leaves the drag source's own list untouched. Data
// without a list gives an empty one.
MasterClipList ClipListOf(const Tuvex::DataObject& data, std::string_view type) {
    const auto* list = ReadPointer<const MasterClipList>(data, type);
    return list ? *list : MasterClipList();
}

// Imports the dragged assets and hands the import action to the caller's compound, so that the
// caller can treat it as one step with the insertion. Without a compound the clips still come
// back, but the action is passed to no one.
MasterClipList ImportCatalogueAssets(const Tuvex::DataObject& data, const BE::Ref<BE::ICompoundAction>& importCompound) {
    MasterClipList clips;
    const auto* assets = ReadPointer<const CatalogueAssetList>(data, Tuvex::kDataTypeName_EmbeddedYqAssets);
    if (!assets || assets->empty()) return clips;
    BE::Ref<BE::IAction> importAction;
    Tesk::ImportMediaAndProvideMasterClip(*assets, clips, importAction);
    if (importAction && importCompound) importCompound->AddAction(importAction);
    return clips;
}

}  // namespace

// Reads the drag once, by the first format that matches, and notes in mSource which it was, since
// AfterVideoRowInsertion depends on it. The order matters because a drag can offer several
// formats. One with both a title template selection and a master clip list is read as templates on
// the video row, but as a plain clip list on the audio row, where templates are not looked for.
DroppedClips::DroppedClips(const Tuvex::DataObject& data, RowKind row,
                           const BE::Ref<BE::ICompoundAction>& importCompound) {
    const auto offers = [&](std::string_view type) { return data.IsDataAvailable(type); };
    const auto clipList = [&](std::string_view type) {
        mSource = Source::kClipList;
        mClips = ClipListOf(data, type);
    };
    const auto assets = [&] {
        mSource = Source::kAssets;
        mClips = ImportCatalogueAssets(data, importCompound);
    };
    // Files come before everything else, whatever the row. If no usable path results, the source
    // is still kFiles and the clip list stays empty.
    if (offers(Tuvex::kDataTypeName_Files)) {
        mSource = Source::kFiles;
        const auto paths = Tesk::GetAllPossiblePaths(data.GetFiles());
        if (!paths.empty()) Tesk::ImportMediaAndProvideMasterClip(&data, paths, mClips, &mRefused);
    } else if (row == kRowAudio) {
        // On the audio row the clip list goes ahead of catalogue assets, while on the other rows
        // the assets are tried first and the clip list almost last.
        if (offers(Tuvex::kDataTypeName_MasterClipVector))
            clipList(Tuvex::kDataTypeName_MasterClipVector);
        else if (offers(Tuvex::kDataTypeName_SortavelItemsSelection))
            clipList(Tuvex::kDataTypeName_SortavelItemsSelection);
        else if (offers(Tuvex::kDataTypeName_EmbeddedYqAssets))
            assets();
    } else if (offers(Tuvex::kDataTypeName_EmbeddedYqAssets)) {
        // Shares the importing lambda with the audio row, so the import action reaches the
        // compound in the same way on every row.
        assets();
    } else if (offers(Tuvex::kDataTypeName_TitleTemplateSelection) ||
               offers(Tuvex::kDataTypeName_OnlineTitleTemplateSelection)) {
        mSource = Source::kTitleTemplates;
        ReadTemplates(data, Tuvex::kDataTypeName_TitleTemplateSelection,
                      Tuvex::kDataTypeName_OnlineTitleTemplateSelection, kTitleTemplatesKind);
        // Only templates that were really obtained go into the bin. A failed download may have
        // left clips in the list.
        if (mObtained) AddEachToProject();
    } else if (offers(Tuvex::kDataTypeName_RichTitleTemplateSelection) ||
               offers(Tuvex::kDataTypeName_OnlineRichTitleTemplateSelection)) {
        mSource = Source::kMotionTitleTemplates;
        ReadTemplates(data, Tuvex::kDataTypeName_RichTitleTemplateSelection,
                      Tuvex::kDataTypeName_OnlineRichTitleTemplateSelection, kMotionTitleTemplatesKind);
        // Called even when nothing was obtained, unlike the other template kinds, because the
        // guided edit must hear of a failure too.
        PrepareMotionTitleTemplates();
    } else if (offers(Tuvex::kDataTypeName_ClipArtSelection) || offers(Tuvex::kDataTypeName_OnlineClipArtSelection)) {
        mSource = Source::kClipArt;
        ReadTemplates(data, Tuvex::kDataTypeName_ClipArtSelection, Tuvex::kDataTypeName_OnlineClipArtSelection,
                      kClipArtKind);
        if (mObtained) AddEachToProject();
    } else if (offers(Tuvex::kDataTypeName_MasterClipVector)) {
        clipList(Tuvex::kDataTypeName_MasterClipVector);
    } else if (offers(Tuvex::kDataTypeName_SortavelItemsSelection)) {
        clipList(Tuvex::kDataTypeName_SortavelItemsSelection);
    }
    // Every branch ends here, so later steps get a list without null clips whichever format was
    // read.
    std::erase_if(mClips, [](const auto& clip) { return !clip; });
}

// Fills mClips from a local selection if the drag has one, otherwise by downloading the online
// items. mObtained tells the two outcomes apart for the later steps: a local selection sets it
// even when its list is empty, and a download sets it to its own result.
void DroppedClips::ReadTemplates(const Tuvex::DataObject& data, std::string_view localType, std::string_view onlineType,
                                 const char* onlineKind) {
    if (data.IsDataAvailable(localType)) {
        mClips = ClipListOf(data, localType);
        std::erase_if(mClips, [](const auto& clip) { return !clip; });
        mObtained = true;
        return;
    }
    // The record is the source's: its flag says the items were taken.
    auto* online = ReadPointer<Tesk::OnlineContentDragData>(data, onlineType);
    // Without a record, or with one that lists no items, nothing is downloaded and mObtained is
    // not touched.
    if (!online) return;
    online->flag = 1;
    if (online->items.empty()) return;
    // Blocks the drop until the download returns. The clips are cleaned of nulls even after a
    // failure, since the list may be partly filled.
    mObtained = Tesk::DownloadOnlineContentDragItemsAndProvideMasterClips(onlineKind, *online, mClips);
    std::erase_if(mClips, [](const auto& clip) { return !clip; });
}

// Title templates and clip art: each into the bin by a call of its own.
void DroppedClips::AddEachToProject() const {
    const auto project = Model()->GetProject();
    // With no project there is no bin to add to, and the clips stay in the list.
    if (!project) return;
    for (const auto& clip : mClips)
        if (clip)
            if (auto item = BE::ProjectItemFactory::CreateClipProjectItem(clip, false))
                Dravo::ProjectActions::AddImportedFilesToProject(project, {}, qelcore::utility::Guid(), {item}, false,
                                                                 false);
}

// Reports the outcome, may ask the user about a freeze frame, then puts missing templates into the
// bin. The report comes first, so a guided edit has already been told 1 when the user cancels the
// question.
void DroppedClips::PrepareMotionTitleTemplates() {
    ReportMotionTitleDrop(mObtained);
    if (!mObtained) {
        // A failed download: whatever it left is not inserted.
        mClips.clear();
        return;
    }
    if (mClips.empty()) return;
    // Only the first clip's template is examined, so the question comes at most once for a drop,
    // however many templates it holds. A clip without a metadata path skips it.
    const auto path = Dravo::RichTitles::GetRichTitleTemplateMetaDataProjectPath(mClips.front());
    if (!path.empty()) {
        const auto info = Dravo::RichTitles::SerializeRichTitleTemplateFromFile(path, {});
        if (Dravo::RichTitleUtils::IsFreezeFrameUsedInTemplate(info) &&
            Tuvex::MessageBoxW(Localize(kFreezeFrameText), Localize(kFreezeFrameCaption), Tuvex::MBFlag::kOKCancel,
                               Tuvex::MBIcon::kInformation, Tuvex::MBResult::kNone) != Tuvex::MBResult::kOK) {
            // Emptying the list is how a cancel reaches the rest of the drop: no clips remain to
            // insert, and the bin has not been changed yet.
            mClips.clear();
            return;
        }
    }
    // The templates the bin lacks go in at once, outside the undo history:
    // the drop's one step is its insertion.
    const auto project = Model()->GetProject();
    if (!project) return;
    // Templates already in the bin are left out, so dropping the same one twice does not add it
    // twice. If all are there, no action is run.
    auto items = ItemsMissingFromProject(project, mClips);
    if (items.empty()) return;
    Dravo::ExecuteActionWithoutUndo(BE::Ref<BE::IExecutor>{project},
                                    Dravo::ProjectActions::CreateAddToBinAction(project, std::move(items)), false);
}

// Meant to run after the clips are on the video row, because it announces title templates to their
// listeners and opens the editor for motion titles. Other sources need nothing here.
void DroppedClips::AfterVideoRowInsertion() const {
    if (!mObtained) return;
    if (mSource == Source::kTitleTemplates) {
        for (const auto& clip : mClips)
            qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleActivation, Dravo::TitleTrackItemAddedMessage(clip));
    } else if (mSource == Source::kMotionTitleTemplates) {
        const auto manager = Dravo::RichTitles::RichTitleEditManager::Instance();
        // Each clip gets one usage entry and one editor command, so three dropped motion titles
        // give three of each. The command is sent even when there is no manager.
        for (std::size_t i = 0; i < mClips.size(); ++i) {
            if (manager) manager->AddDataUsageRT(kMotionTitleDropUsage);
            // The command is posted by an asynchronous call on the main thread, so opening the
            // editor is not a direct call from within the drop.
            qelcore::threads::AsyncCallFromMainThread(
                [] { Tuvex::PostCommand(Tuvex::Command(kEditMotionTitleCommand), true); });
        }
    }
}

bool AreCatalogueAssetsAudioOnly(const Tuvex::DataObject& data) {
    const auto* assets = ReadPointer<const CatalogueAssetList>(data, Tuvex::kDataTypeName_EmbeddedYqAssets);
    // A drag without assets answers false, so it is not taken for an audio drag merely because it
    // has no other files.
    if (!assets || assets->empty()) return false;
    std::vector<qelcore::utility::PlatformString> paths;
    for (const auto& asset : *assets) paths.push_back(asset.assetPath);
    return StoryrailBackend::AreAudioFileNames(paths) == 0;
}

}  // namespace StoryrailBay::internal
