// Editing a motion title: starting the edit of the selected title (after
// checking it was not split or stretched and finding its template again when
// it moved), and ending it, keeping it (the template's information is stored
// on the title) or discarding it.
#include "BE/IClip.h"
#include "BE/IVideoClip.h"
#include "BE/Preferences/IProperties.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Dravo/RichTitleMetaData.h"
#include "Dravo/RichTitleTemplates.h"
#include "Dravo/RichTitles.h"
#include "Kasp/DirectoryRegistry.h"
#include "Kasp/PathUtils.h"
#include "ManagerHelpers.h"
#include "MotionTitleTemplates.h"
#include "Tesk/Launchers.h"
#include "Tesk/Ruvel.h"
#include "Tuvex/MessageBox.h"
#include "qelcore/messaging/Messaging.h"

namespace WM {

namespace {

constexpr const char* kSplitErrorText =
    "$$$/WorkspaceUI/StageKeeper/RichTitlesEditSplitErrorMessage=This motion title cannot be edited.\nYou might "
    "have \"Split\" or applied \"Time Stretch\".";
constexpr const char* kSplitErrorTitle = "$$$/WorkspaceUI/StageKeeper/RichTitlesEditSplitErrorMessageTitle=Motion Titles";
constexpr const char* kMissingTemplateText =
    "$$$/WorkspaceUI/StageKeeper/RichTitlesCustomEditErrorMessage=This motion title cannot be edited. ^1 has been "
    "deleted";
constexpr const char* kMissingTemplateTitle =
    "$$$/WorkspaceUI/StageKeeper/RichTitlesCustomEditErrorMessageTitle=Motion Titles";

// A title in point this far from its clip's still counts as unsplit.
constexpr std::int64_t kInPointToleranceFrames = 2;

// Throws when there is no edit manager, so the commands below can use the reference without a
// check.
Dravo::RichTitles::RichTitleEditManager& Edits() {
    auto edits = Dravo::RichTitles::RichTitleEditManager::Instance();
    if (!edits) throw qelcore::classref::NullInterfaceException();
    return *edits;  // the platform's cached instance keeps it alive
}

// The one selected video item when it is a motion title.
BE::Ref<BE::ITrackItem> SelectedMotionTitle(const BE::Ref<BE::ISequence>& sequence) {
    BE::Ref<BE::ITrackItemGroup> selection(sequence->GetCurrentSelection());
    if (!selection) return {};
    const auto items = selection->GetItems(BE::kMediaType_Video);
    if (items.size() != 1 || !Dravo::RichTitles::IsRichTitlesTrackItem(items.front())) return {};
    return items.front();
}

// Goes from the track item through its child clip to the clip. A missing link anywhere gives an
// empty reference, which EditMotionTitle takes as nothing to edit.
BE::Ref<BE::IClip> ClipOf(const BE::Ref<BE::ITrackItem>& item) {
    BE::Ref<BE::IClipTrackItem> clipItem{item};
    auto child = clipItem ? clipItem->GetChildClip() : BE::Ref<BE::IChildClip>();
    return child ? child->GetClip() : BE::Ref<BE::IClip>();
}

// Split titles and titles at another speed or reversed cannot be edited.
bool PassesSplitAndStretchCheck(const BE::Ref<BE::ITrackItem>& item, const BE::Ref<BE::IClip>& clip,
                                const BE::Ref<BE::ISequence>& sequence) {
    // A title cut at its start has an in point that has moved away from its clip's. The distance
    // is taken in ticks, without regard to direction.
    const auto itemIn = Dravo::RichTitles::GetTrackItemInPoint(item).GetTicks();
    const auto clipIn = Dravo::RichTitles::GetClipInPoint(clip).GetTicks();
    const std::int64_t ticksPerFrame = sequence->GetVideoFrameRate().GetTicksPerFrame();
    const std::int64_t apart = itemIn > clipIn ? itemIn - clipIn : clipIn - itemIn;
    // Integer division drops part frames: at 100 ticks per frame, 299 ticks apart is 2 frames and
    // passes, while 300 is 3 and fails. The test for a positive frame length prevents a division
    // by zero; without one, only an exact match passes.
    const bool inPlace = apart == 0 || (ticksPerFrame > 0 && apart / ticksPerFrame <= kInPointToleranceFrames);
    return inPlace && clip->GetSpeed() == 1.0 && !clip->IsReversed();
}

// Writes the found template path on the title's master clip, unless the
// property is read-only (then the user is warned instead).
void StoreTemplatePath(const BE::Ref<BE::ITrackItem>& item, const PlatformString& path) {
    // The path is kept on the master clip, not on the track item. An item whose master clip offers
    // no properties is left as it is.
    BE::Ref<BE::IProperties> properties{Dravo::Tilecast::GetMasterClipFromTrackItem(item)};
    if (!properties) return;
    const qelcore::utility::ImmutableString key(Dravo::RichTitles::kRichTitlesTemplateMetadataPathClipItemKey);
    if (properties->IsReadOnly(key)) {
        // The warning is posted to the UI thread rather than shown here, and the path stays
        // unwritten, so the edit goes on with the old one.
        qelcore::messaging::PostMessageToUIThread(properties->GetWarningStation(),
                                                  BE::OverrideReadOnlyPropertyWarningMessage());
        return;
    }
    properties->SetValue(key, BE::SerializeableValue(path), true);
}

// Answers whether the user ended the command at the missing-template message.
bool ShowMissingTemplate(const PlatformString& fileName) {
    const auto text = NameInMessage(LocalizeKey(kMissingTemplateText), fileName);
    // Any result other than OK returns false, and EditMotionTitle then goes on without the
    // template file.
    return Tuvex::MessageBoxW(text, LocalizeKey(kMissingTemplateTitle), Tuvex::MBFlag::kOK,
                              Tuvex::MBIcon::kInformation, Tuvex::MBResult::kOK) == Tuvex::MBResult::kOK;
}

}  // namespace

// Checks the selection, prepares the clip, settles the template path, builds the template
// structure and only then switches the workspace. No active sequence, no single selected motion
// title or no clip ends the command silently; a split or stretched title ends it with a message.
void StageKeeper::EditMotionTitle() {
    Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false);
    if (IsViewVisible(WSP::kHistoryViewID)) CloseView(WSP::kHistoryViewID);

    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return;
    const auto item = SelectedMotionTitle(sequence);
    if (!item) return;
    // Read before the clip is prepared for editing. It serves further down as the source file when
    // the title carries no template information.
    const PlatformString firstPath = Dravo::RichTitles::GetRichTitleTemplateMetaDataProjectPath(item);

    const auto clip = ClipOf(item);
    if (!clip) return;
    if (!PassesSplitAndStretchCheck(item, clip, sequence)) {
        Tuvex::MessageBoxW(LocalizeKey(kSplitErrorText), LocalizeKey(kSplitErrorTitle), Tuvex::MBFlag::kOK,
                           Tuvex::MBIcon::kInformation, Tuvex::MBResult::kNone);
        return;
    }

    BE::Ref<BE::IVideoClip> videoClip{clip};
    BE::Ref<BE::IExecutor> executor{clip};
    if (!videoClip || !executor) throw qelcore::classref::NullInterfaceException();
    // Preparing the clip is run without an undo entry, so the user's undo history gains no step
    // from opening a title.
    Dravo::ExecuteActionWithoutUndo(executor, videoClip->CreatePrepareForEditingAction(true), false);

    auto info = Dravo::RichTitles::GetRichTitleTemplateMetaData(item);
    const PlatformString path = Dravo::RichTitles::GetRichTitleTemplateMetaDataProjectPath(item);
    // The path is looked at again after the preparation. A template that is gone is searched for
    // under the application and templates folders; if found, its new path is stored, otherwise the
    // user is told.
    if (!IsTemplateOnDisk(path)) {
        const PlatformString found =
            FindMovedTemplate(path, Kasp::DirectoryRegistry::FindDirectory("application"),
                              Tesk::Ruvel::GetRichTitleTemplatesFolderPath(false));
        if (!found.empty()) StoreTemplatePath(item, found);
        else if (ShowMissingTemplate(Kasp::PathUtils::GetFilePart(path))) return;
    }

    // The path is read from the title once more because StoreTemplatePath may just have changed
    // it. If the property was read-only, this still gives the old path.
    if (info) info->SetTemplateFilePath(Dravo::RichTitles::GetRichTitleTemplateMetaDataProjectPath(item));
    else info = Dravo::RichTitles::SerializeRichTitleTemplateFromFile(firstPath, qelcore::utility::ImmutableString());
    const auto nested = Dravo::Utilities::GetNestedSequenceFromTrackItem(item);
    // The parent sequence is set before the template structure is created, and stays set until one
    // of the two ending methods terminates ToolBECommonInfo.
    Dravo::ToolBECommonInfo::Instance()->SetParentSequence(sequence);
    const auto titleTemplate =
        Dravo::RichTitles::CreateRichTitleTemplateStructure(info, nested, qelcore::utility::ImmutableString());
    // The edit is started before the views are swapped, so the titles view comes up with an edit
    // already under way.
    Edits().StartEditing(sequence, BE::Ref<>(titleTemplate));
    EnterRichTitleMode();
}

// Leaves the mode first and ends the edit afterwards, the reverse of DiscardMotionTitleEditing.
// The order inside matters too: the template's information is copied to the title before the
// structure holding it is destroyed.
void StageKeeper::FinishMotionTitleEditing() {
    LeaveRichTitleMode(true);
    auto& edits = Edits();
    // Fetched before EndEditing, while the edit manager still has an edit to answer for; the item
    // is needed afterwards to receive the template information.
    const auto item = edits.GetTrackItem();
    BE::Ref<> titleTemplate;
    edits.EndEditing(titleTemplate, true);
    // EndEditing hands the template back through this reference. When it gives none, there is
    // nothing to store on the title or to destroy.
    if (!titleTemplate) return;
    if (BE::Ref<Dravo::RichTitleTemplate> structure{titleTemplate})
        Dravo::RichTitles::SetRichTitleTemplateMetaData(item, structure->GetRichTitleTemplateInfoRef());
    Dravo::ToolBECommonInfo::Instance();
    Dravo::ToolBECommonInfo::Terminate();
    Dravo::RichTitles::DestroyRichTitleTemplateStructure(titleTemplate, qelcore::utility::ImmutableString());
}

// The edit ends with false and the template structure is destroyed without its information being
// written to the title. The workspace goes back to the monitor last, and listeners are told that
// the title is not kept.
void StageKeeper::DiscardMotionTitleEditing() {
    BE::Ref<> titleTemplate;
    Edits().EndEditing(titleTemplate, false);
    Dravo::ToolBECommonInfo::Instance();
    Dravo::ToolBECommonInfo::Terminate();
    Dravo::RichTitles::DestroyRichTitleTemplateStructure(titleTemplate, qelcore::utility::ImmutableString());
    LeaveRichTitleMode(false);
}

}  // namespace WM
