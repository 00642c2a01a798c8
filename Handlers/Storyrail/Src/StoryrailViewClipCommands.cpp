// The storyboard view's clip commands: motion tracking, clip speed, play or a
// typed timecode, and deleting rendered previews.
#include <algorithm>
#include <vector>

#include "ActiveModel.h"
#include "BackendSupport.h"
#include "BE/Backend.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "BE/Preferences/IProperties.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/ClipQueries.h"
#include "Dravo/ClipSpeed.h"
#include "Dravo/ObjectTracking.h"
#include "Dravo/Previews.h"
#include "Dravo/Project.h"
#include "Dravo/SequenceUtils.h"
#include "Dravo/Stations.h"
#include "Dravo/ToolMessages.h"
#include "Dravo/TrimActions.h"
#include "Dravo/Trimwise.h"
#include "Localize.h"
#include "PreviewFolders.h"
#include "Quist/QuistManager.h"
#include "StoryrailBay/StoryrailCaptionFitting.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailFiles.h"
#include "StoryrailBay/StoryrailView.h"
#include "TrackLocks.h"
#include "Tesk/Dialogs.h"
#include "Tesk/Fades.h"
#include "Tesk/Player.h"
#include "Tesk/TimecodeEntryManager.h"
#include "Tuvex/Application.h"
#include "Tuvex/MessageBox.h"
#include "Widgetry/MessageBoxIfPreferred.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/debug/Trace.h"
#include "qelcore/utility/FoldCase.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace StoryrailBay {

using internal::Localize;
using internal::Model;

namespace {

using BE::Ref;
using qelcore::utility::PlatformString;
using qelmediatypes::TickTime;

// Both members are Localize strings, a key followed by the default English text, and must pass
// through Localize before they are shown.
struct BoxText {
    const char* text;
    const char* caption;
};

constexpr BoxText kTrackingSelectionBox{
    "$$$/Handlers/TimelineHandler/ObjectTracking/SelectionErrorMessage1=To start the Motion Tracking tool, select a "
    "single video clip.",
    "$$$/Handlers/TimelineHandler/ObjectTracking/ObjectTrackingHeader1=Please select a Clip"};
constexpr BoxText kTrackingTrimBox{
    "$$$/Handlers/TimelineHandler/ObjectTracking/TrimwiseMessage=Motion Tracking can not be used because Trimwise "
    "sections have been removed from this clip. Please use the original clip",
    "$$$/Handlers/TimelineHandler/ObjectTracking/ObjectTrackingHeader=Motion Tracking"};
constexpr BoxText kTrackingBreakApartBox{
    "$$$/Handlers/TimelineHandler/MomentTrimming/MTSmartMessage=Motion Tracking cannot be used on Trimwise clip. "
    "\n\nPlease right click and use \"Break Apart\" option to apply Motion Tracking.",
    "$$$/Handlers/TimelineHandler/MomentTrimming/SmartObjectTrackingHeader=Break Apart Trimwise Clip"};
constexpr BoxText kTrackingCatalogueBox{
    "$$$/Dravo/ObjectTracking/MediaErrorMessage=The media file seems to have an invalid entry in the catalog, Please "
    "rename it for use.",
    "$$$/Dravo/ObjectTracking/ObjectTrackingHeader=Motion Tracking"};
constexpr BoxText kSpeedStabiliserBox{
    "$$$/Plugin/VantrelleStabilizerAnalysis/Error/SpeedError=Shake Reduction and Speed can't be used on same clip",
    "$$$/Handlers/StoryrailHandler/TimeStretch/TimeStretchErrorTitle=Error"};
constexpr BoxText kSpeedScoreBox{
    "$$$/Handlers/StoryrailHandler/TimeStretch/ScoreSelectedForTimeStretch=Regenerative Scores cannot be time "
    "stretched !",
    "$$$/Handlers/StoryrailHandler/TimeStretch/ScoreSelectedFotTimeStretchTitle=Time-Stretch not possible "};
// Also the fallback of ChangeClipSpeed, shown when the clip speed query refuses a selection that
// has neither a stabiliser nor a score.
constexpr BoxText kSpeedSelectionBox{
    "$$$/Handlers/StoryrailHandler/TimeStretch/NoClipSelectionMessage=To start the Time Stretch tool, select a single "
    "video clip.",
    "$$$/Handlers/StoryrailHandler/TimeStretch/NoClipSelectionMessageTitle=Please select a clip"};
constexpr BoxText kAllPreviewsBox{
    "$$$/Libraries/Tesk/TeskConfirmDeletePreviewsString=Are you sure you wish to delete all rendered files? This "
    "operation cannot be undone.",
    "$$$/Libraries/Tesk/TeskConfirmDeletePreviewsCaptionString=Confirm Delete"};
constexpr BoxText kProjectPreviewsBox{
    "$$$/Libraries/Tesk/TeskConfirmDeleteVideoPreviewsString=Are you sure you wish to delete all rendered files "
    "associated with the current project? This operation cannot be undone.",
    "$$$/Libraries/Tesk/TeskConfirmDeleteVideoPreviewsCaptionString=Confirm Delete"};
// Names the single action that holds the fades and caption changes made after a speed change.
constexpr char kTrimItemsName[] = "$$$/Handlers/Storyrail/TrimItems=Trimming both Ends";

// Returns the button pressed, which the delete commands compare with kOK; the refusal boxes ignore
// it.
Tuvex::MBResult::Type ShowBox(const BoxText& box, Tuvex::MBFlag::Type buttons, Tuvex::MBIcon::Type icon) {
    return Tuvex::MessageBoxW(Localize(box.text), Localize(box.caption), buttons, icon, Tuvex::MBResult::kNone);
}

// Uses the MessageBoxW overload without an icon and offers only OK, so there is no answer to
// return.
Tuvex::MBResult::Type ShowPlain(const BoxText& box) {
    return Tuvex::MessageBoxW(Localize(box.text), Localize(box.caption), Tuvex::MBFlag::kOK, Tuvex::MBResult::kNone);
}

// The Trimwise box, unless the user asked not to see it again. A clean store
// shows it (the flag's default is off); preferences that are missing or
// keep the flag as another type show it without the check box's memory.
void ShowTrackingTrimBox() {
    // The two keys are static, so the strings are made once and reused on later calls.
    static const auto doNotShow =
        qelcore::utility::ImmutableString::CreateStatic(Dravo::kPrefsDoNotShowObjectTrackingTrimwiseMessage);
    static const auto answer =
        qelcore::utility::ImmutableString::CreateStatic(Dravo::kPrefsDoNotShowObjectTrackingTrimwiseAction);
    const Ref<BE::IProperties> properties{BE::GetBackend()};
    if (!properties) {
        ShowPlain(kTrackingTrimBox);
        return;
    }
    properties->Synchronize();
    // Starts as a boolean false, but GetValue may replace it with whatever kind is stored, which
    // is why the kind is tested before the flag is relied on.
    BE::SerializeableValue stored(false);
    const bool known = properties->GetValue(doNotShow, stored);
    if (known && stored.GetKind() != BE::ValueKind::kBool) {
        ShowPlain(kTrackingTrimBox);
        return;
    }
    // A flag that was never stored is written as false first, so the box below has an entry to
    // work with. The read-only test must come before that write: a locked preference gets a
    // warning posted to the UI thread and the plain box instead.
    if (!known) {
        if (properties->IsReadOnly(doNotShow)) {
            qelcore::messaging::PostMessageToUIThread(properties->GetWarningStation(),
                                                      BE::OverrideReadOnlyPropertyWarningMessage());
            ShowPlain(kTrackingTrimBox);
            return;
        }
        properties->SetValue(doNotShow, BE::SerializeableValue(false), true);
    }
    const auto* application = Tuvex::Application::Instance();
    Tuvex::ShowMessageBoxIfPreferred(Localize(kTrackingTrimBox.text), Localize(kTrackingTrimBox.caption),
                                     Tuvex::MBFlag::kOK, doNotShow, answer,
                                     application ? application->GetMainWindowHandle() : HWND{}, {}, {}, {},
                                     Tuvex::MBWorkflow::Type(1));
}

// Catalogue paths compare case-folded by character over the whole string
// (not narrowed byte by byte).
PlatformString FoldedPath(const PlatformString& path) { return qelcore::utility::FoldCase(path); }

// The catalogue id of the tracked clip's file, brought up to date; -1 when
// the file cannot be catalogued (or there is no catalogue).
std::int64_t CatalogueMediaID(const Ref<BE::ITrackItem>& item) {
    // Starts from the id already kept for the master clip and compares the path catalogued under
    // it with the path of the media. Equal paths mean the id is current. Otherwise the catalogue
    // is searched by path, the file is added if needed, and the id that results is stored on the
    // master clip.
    const auto master = internal::MasterClipOf(item);
    if (!master) return Quist::kNoMediaID;
    std::int64_t id = Dravo::AutoEdit::GetQuistMediaIdForMasterClip(master);
    const auto manager = Quist::GetQuistManager();
    if (!manager) {
        qelcore::debug::ReportInputContractViolation("manager != NULL", __FILE__, __func__);
        return Quist::kNoMediaID;
    }
    auto& search = manager->GetMediaSearchManager();
    const PlatformString catalogued = manager->GetCatalogItemPath(id);
    const auto media = BE::MasterClipUtils::GetMedia(master, 0);
    // A master clip without media gives an empty path, which then goes through the same comparison
    // and lookup.
    const PlatformString mediaPath = media ? media->GetPath() : PlatformString();
    qelcore::debug::DebugTrace("motion tracking: catalogue " + qelcore::utility::UTF16to8(catalogued) + ", media " +
                               qelcore::utility::UTF16to8(mediaPath));
    if (FoldedPath(catalogued) == FoldedPath(mediaPath)) return id;
    std::int64_t found = Quist::kNoMediaID;
    const bool known = search.FindMediaByPath(mediaPath, found);
    // The file is added to the catalogue when the clip has no id, when its path is unknown there,
    // or when its id was rejected. The id is then read again, because adding the file may have
    // given it one; it can still be kNoMediaID, which the caller must handle.
    if (id == Quist::kNoMediaID || !known || search.IsRejectedMediaID(id)) {
        Dravo::ProjectActions::AddItemsToSortavel({master}, Dravo::GetProject(), true);
        id = Dravo::AutoEdit::GetQuistMediaIdForMasterClip(master);
        Dravo::AutoEdit::SetQuistMediaIdForMasterClip(master, id);
    }
    // An entry found by path wins over the id the clip carried. If the clip holds 7, whose
    // catalogued path differs, and the lookup finds 12, nothing is added; 12 is stored on the clip
    // and returned.
    if (known) {
        Dravo::AutoEdit::SetQuistMediaIdForMasterClip(master, found);
        id = found;
    }
    return id;
}

}  // namespace

// Checks the selection, then the clip, then flips the mode and passes it to ObjectTrackingHelper.
// The sequence is used without a test, so callers must pass a valid one.
void StoryrailView::ToggleObjectTracking(const Ref<BE::ISequence>& sequence) {
    const auto selection = sequence->GetCurrentSelection();
    bool qualifies = false;
    Ref<BE::ITrackItem> item;
    Ref<BE::ITrackItemGroup> group;
    if (Dravo::SequenceUtils::IsSingleClipSelection(sequence, &item, &group, true) &&
        Dravo::SequenceUtils::SelectionHasMediaType(sequence, BE::kMediaType_Video)) {
        // A single video clip qualifies unless it is a still image.
        qualifies = !Dravo::Utilities::IsStill(internal::MasterClipOf(item));
    } else if (Dravo::EffectsMask::IsEffectsMaskedSelection(selection)) {
        const Ref<BE::ITrackItemGroup> items{selection};
        const auto video = items ? items->GetItems(BE::kMediaType_Video) : std::vector<Ref<BE::ITrackItem>>();
        // An effects mask selection must hold exactly two video items, of which at least one is
        // not a still. The size is tested first, so the two index accesses stay in range.
        qualifies = video.size() == 2 && (!Dravo::Utilities::IsStill(internal::MasterClipOf(video[0])) ||
                                          !Dravo::Utilities::IsStill(internal::MasterClipOf(video[1])));
    }
    // The selection matters only for switching on. While tracking is active an unsuitable
    // selection is let through, so that the mode can still be switched off.
    if (!qualifies && !mObjectTrackingActive) {
        ShowPlain(kTrackingSelectionBox);
        return;
    }
    // Both refusals return before the flag is flipped, so the tracking mode stays as it was.
    if (item) {
        if (Dravo::Trimwise::IsTrimwisemedTrackItem(item)) {
            ShowTrackingTrimBox();
            return;
        }
        if (Dravo::MTUtils::IsMTTrackItem(item)) {
            ShowBox(kTrackingBreakApartBox, Tuvex::MBFlag::kOK, Tuvex::MBIcon::kInformation);
            return;
        }
    }
    // The old value is kept because the catalogue step is needed only when switching on, and the
    // member has already changed by then.
    const bool wasOn = mObjectTrackingActive;
    mObjectTrackingActive = !wasOn;
    if (!wasOn && item && item->GetType() != BE::kTrackItemType_Empty) {
        std::int64_t id = Quist::kNoMediaID;
        // For an effects mask the clip to track is the one beneath the effect. If there is none,
        // item becomes null, the id stays at kNoMediaID and the start is refused below.
        if (Dravo::EffectsMask::IsEffectsMaskedSelection(selection))
            item = Dravo::EffectsMask::GetUnderlyingTrackItemForEffects(selection, BE::kMediaType_Video);
        if (item) id = CatalogueMediaID(item);
        if (id == Quist::kNoMediaID) {
            // Takes back the flip made above, since SetObjectTrackingMode has not been called and
            // the member must agree with the actual mode.
            mObjectTrackingActive = false;
            ShowBox(kTrackingCatalogueBox, Tuvex::MBFlag::kOK, Tuvex::MBIcon::kNote);
            return;
        }
    }
    // Reached both for switching on and for switching off; item may be null here.
    Dravo::ObjectTrackingHelper::SetObjectTrackingMode(sequence, item, mObjectTrackingActive, true, false);
}

// Returns true on every path, including the refusals, so the command counts as handled even when
// nothing was changed. The work runs in a strict order: check the selection, record captions and
// old durations, run the dialog, then repair fades and captions in one action.
bool StoryrailView::ChangeClipSpeed(const Tuvex::Command&) {
    const auto model = Model();
    const auto sequence = model ? model->GetActiveSequence() : Ref<BE::ISequence>();
    if (!sequence) return true;
    const auto selection = sequence->GetCurrentSelection();
    const Ref<BE::ITrackItemGroup> items{selection};
    const auto video = items ? items->GetItems(BE::kMediaType_Video) : std::vector<Ref<BE::ITrackItem>>();
    const bool clips = Dravo::SequenceUtils::IsNonEmptyClipSelection(sequence);
    bool stabilised = false;
    // The stabiliser is looked for only in a real clip selection; otherwise the refusal falls to
    // the score or selection box.
    if (clips)
        for (const auto& item : video) stabilised = stabilised || Dravo::Utilities::IsStabilizerEffectApplied(item);
    const bool score = Dravo::SoundScoreUtils::IsScorePresentInSelection(selection);
    // Only one box appears even if several reasons apply: the stabiliser comes first, then the
    // score, and the request to select a clip covers the rest.
    auto refuse = [&] {
        if (stabilised) ShowBox(kSpeedStabiliserBox, Tuvex::MBFlag::kOK, Tuvex::MBIcon::kInformation);
        else ShowBox(score ? kSpeedScoreBox : kSpeedSelectionBox, Tuvex::MBFlag::kOK, Tuvex::MBIcon::kInformation);
        return true;
    };
    // QueryClipSpeed is asked last and only when the cheaper tests pass.
    if (!clips || score || stabilised || !Dravo::QueryClipSpeed(sequence, selection)) return refuse();

    // The captions over the clips before their length changes: each is fitted
    // to its own clip's new end afterwards. This replaces a whole-second
    // caption update, which truncates every new length to whole seconds: a
    // caption over a clip slowed to 2.5 s would end half a second early, one
    // over a clip sped up below a second would get no length at all, and
    // captions over clips whose speed did not change would be touched too.
    struct ClipCaption {
        Ref<BE::ITrackItem> clip;
        Ref<BE::ITrackItem> caption;
        TickTime duration;
    };
    std::vector<ClipCaption> captions;
    for (const auto& item : video) {
        if (!item || item->GetType() == BE::kTrackItemType_Empty) continue;
        Ref<BE::ITrackItem> title;
        std::int32_t placement = 0;
        // The title comes back through the first argument and stays null when no caption is found.
        // The placement is required by the call but not used afterwards.
        model->FindTitleForClip(title, item, placement);
        // The duration must be taken now, because the clip reports its new length once the
        // dialog's edit is done.
        if (title && title->GetType() != BE::kTrackItemType_Empty)
            captions.push_back({item, title, item->GetDuration()});
    }
    {
        // The background track stays locked for the dialog's edit only, on every way out of it.
        const internal::TrackLock lock(internal::TrackLock::kBackground);
        Tesk::ClipSpeedDialog dialog;
        Dravo::DoClipSpeed(this, Dravo::GetProject(), sequence, selection, true, dialog);
    }

    // Collects the fades and caption fits so that they are executed together as one action,
    // separate from the dialog's own edit.
    const auto compound = internal::CreateCompound();
    // A fade is applied again only where one is already reported, so clips without fades do not
    // gain any. The two checks differ only in their second argument, which is repeated as the
    // third one of ApplyFade.
    if (Tesk::IsAlreadyFaded(sequence, true, false, true))
        Tesk::ApplyFade(sequence, selection, true, false, true, true, compound);
    if (Tesk::IsAlreadyFaded(sequence, false, false, true))
        Tesk::ApplyFade(sequence, selection, false, false, true, true, compound);
    // An unchanged duration means an untouched caption, which also covers a dialog that changed
    // nothing. If one of two 4 s clips becomes 8 s long, only its caption is fitted, to that
    // clip's new end.
    for (const auto& [clip, caption, before] : captions)
        if (clip->GetDuration() != before) FitCaptionToEnd(sequence, caption, clip->GetEnd(), compound);
    // With no fades and no captions to fit there is nothing to execute, and no empty action is
    // passed to the sequence.
    if (!compound->IsEmpty())
        Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, Ref<BE::IAction>{compound},
                             Dravo::SequenceActions::kAction_TrimItems, Localize(kTrimItemsName));
    return true;
}

// Either plays or applies a typed timecode, depending on whether the entry holds any input. It
// returns false only when the entry manager or the player is missing; the message that ends object
// tracking has been broadcast by then.
bool StoryrailView::OnPreviewCommand(const Tuvex::Command& command) {
    qelcore::messaging::BroadcastMessage(Dravo::kStation_ObjectTrackingActivation, Dravo::ExitObjectTrackingMessage());
    const auto manager = Tesk::TimecodeEntryManager::Instance(0);
    const auto model = Model();
    const auto player = model ? model->GetPlayer() : nullptr;
    if (!manager || !player) return false;
    // Without typed input the command is an ordinary play command, and its id tells the player
    // which one.
    if (manager->IsInputEmpty()) {
        player->HandlePlayCommand(command.GetID(), 0);
        return true;
    }
    // The frame rate and display format are set before the input is turned into a time. Without a
    // project or video settings the manager keeps the values it had.
    if (const auto project = Dravo::GetProject()) {
        const auto settings = project->GetSettings();
        if (const auto video = settings ? settings->GetVideoSettings() : nullptr) {
            manager->SetFrameRate(video->GetFrameRate());
            manager->SetTimeDisplay(video->GetTimeDisplayFormat());
        }
    }
    // Both start at values that the test below rejects, so input that yields no time or mode
    // changes nothing and is simply cleared.
    TickTime time = qelmediatypes::kTime_Invalid;
    std::int32_t mode = -1;
    manager->GetInputAsTime(time, mode);
    const auto sequence = model->GetActiveSequence();
    if (time != qelmediatypes::kTime_Invalid && sequence && (mode == 0 || mode == 1)) {
        const auto selection = sequence->GetCurrentSelection();
        const Ref<BE::ITrackItemGroup> items{selection};
        const bool hasSelection = items && items->GetItemCount() > 0;
        if (hasSelection) {
            // MoveItems takes a distance, so in mode 0 the typed time is a target and the
            // selection's start is subtracted. With a selection starting at 10 s and 12 s typed,
            // mode 0 moves it by 2 s and mode 1 by 12 s.
            const TickTime shift = mode == 0 ? time - items->GetStart() : time;
            // A shift at either limit of the time range is treated as overflow, and the items stay
            // where they are.
            if (shift != qelmediatypes::kTime_Max && shift != qelmediatypes::kTime_Min)
                Dravo::SequenceActions::MoveItems(sequence, sequence, selection, shift, 0, 0, false, false, false,
                                                  true, true, false, false, nullptr);
        } else if (mode == 0) {
            // With nothing selected the typed time moves the player instead; in mode 0 it is the
            // position itself.
            player->SetPosition(time);
        } else {
            // A sum that saturates overflowed: it names no time.
            const TickTime p = player->GetCurrentPosition() + time;
            // In mode 1 the typed time is added to the current position. From 3 s, an entry of -5
            // s gives -2 s, which lies before zero, so the position stays and the entry is
            // cleared.
            if (p < qelmediatypes::kTime_Zero || p == qelmediatypes::kTime_Max) {
                manager->Clear();
                return true;
            }
            player->SetPosition(p);
        }
    }
    // The entry must be emptied once used, or the next play command would apply the same timecode
    // again instead of playing.
    manager->Clear();
    return true;
}

bool StoryrailView::DeleteProjectPreviewFiles(const Tuvex::Command&) {
    // Anything other than OK counts as a refusal, and false then tells the caller that nothing was
    // deleted.
    if (ShowBox(kProjectPreviewsBox, Tuvex::MBFlag::kOKCancel, Tuvex::MBIcon::kStop) != Tuvex::MBResult::kOK)
        return false;
    Dravo::DeletePreviewFiles(Dravo::GetProject());
    return true;
}

// Goes further than the project command: after the current project's previews it also empties the
// video and audio preview folders, which may hold files of other projects.
bool StoryrailView::DeleteAllPreviewFiles(const Tuvex::Command&) {
    if (ShowBox(kAllPreviewsBox, Tuvex::MBFlag::kOKCancel, Tuvex::MBIcon::kStop) != Tuvex::MBResult::kOK) return false;
    Dravo::DeletePreviewFiles(Dravo::GetProject());
    // Only the preview folders themselves are emptied: their parent can be
    // the user's videos folder or a drive's root.
    for (const std::int32_t kind : {Dravo::kPreviewFolder_Video, Dravo::kPreviewFolder_Audio})
        DeleteDirectoryContents(Dravo::GetPreviewFolder(kind));
    return true;
}

}  // namespace StoryrailBay
