/*
 * Decides whether the Trimwise commands may run, runs them, switches the mode and finds the
 * section under a given time. The command functions take the active sequence, check its selection,
 * and hand that selection to the Trimwise manager, which does the trimming. Section lookups go
 * through one shared search, so the hit test and the tooltip agree on which section a time belongs
 * to. Nothing is stored here: the mode lives in the manager and the selection in the sequence, and
 * both are fetched anew on each call.
 */
#include "StoryrailBay/StoryrailTrimwise.h"

#include "BE/ISelection.h"
#include "BackendSupport.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Localize.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "Tuvex/Application.h"
#include "Tuvex/MessageBox.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace StoryrailBay {

namespace {

using Dravo::Trimwise::TrimmableSection;
using internal::Localize;

BE::Ref<BE::ISequence> Sequence() { return StoryrailCommonInfo::Instance()->GetActiveSequence(); }

BE::Ref<Dravo::Trimwise::ITrimwiseManager> Manager() { return Dravo::Trimwise::GetTrimwiseManagerInstance(); }

BE::Ref<BE::ITrackItemGroup> Group(const BE::Ref<BE::ISequence>& sequence) {
    return internal::SelectionGroup(sequence);
}

// A selection without an item-group view holds nothing a command could act
// on: the statuses answer false for it rather than throw.
bool SelectionEmpty(const BE::Ref<BE::ISequence>& sequence) {
    const BE::Ref<BE::ITrackItemGroup> group{sequence->GetCurrentSelection()};
    return !group || group->GetItemCount() == 0;
}

// The first section holding the time, relative to the item's start; both
// bounds count as inside.
BE::Ref<TrimmableSection> FindSection(qelmediatypes::TickTime time,
                                      const std::shared_ptr<StoryrailGenericTrackItem>& item) {
    if (!item) return {};
    const auto& trackItem = item->PeekTrackItem();
    if (!trackItem || trackItem->GetType() != BE::kTrackItemType_Clip ||
        !Dravo::Trimwise::IsItemValidToTrimwise(trackItem))
        return {};
    const auto manager = Manager();
    if (!manager) return {};
    Dravo::Trimwise::SectionMap sections;
    if (!manager->GetTrimmableSections(trackItem, sections) || sections.empty()) return {};
    // Section bounds count from the item's start, so the sequence time is shifted first: 12 s in
    // an item that starts at 10 s becomes 2 s, which a section from 1 s to 3 s holds.
    const qelmediatypes::TickTime offset = time - trackItem->GetStart();
    for (const auto& [key, section] : sections) {
        if (!section) continue;
        qelmediatypes::TickTime start, end;
        section->GetSectionsStartEnd(start, end);
        // Where one section ends at 3 s and the next begins at 3 s, both hold an offset of 3 s,
        // and the one the map yields first wins.
        if (!(offset < start) && !(end < offset)) return section;
    }
    return {};
}

}  // namespace

bool IsTrimwiseModeOn() {
    const auto manager = Manager();
    // A missing manager reads as mode off. Callers that pass this check go on to use Manager()
    // without a null test of their own.
    return manager && manager->IsTrimwiseModeOn();
}

bool CanRunTrimwiseCommandSTrS() {
    const auto sequence = Sequence();
    // The sequence is tested first because SelectionEmpty dereferences it, and emptiness is
    // settled before Group is asked for its items.
    if (!sequence || SelectionEmpty(sequence) || !IsTrimwiseModeOn()) return false;
    // One valid video item is enough; a selection with audio alone leaves the loop without a match
    // and answers false.
    for (const auto& item : Group(sequence)->GetItems(BE::kMediaType_Video))
        if (Dravo::Trimwise::IsItemValidToTrimwise(item)) return true;
    return false;
}

bool CanRunTrimwiseCommandSTss() {
    const auto sequence = Sequence();
    if (!sequence || SelectionEmpty(sequence) || !IsTrimwiseModeOn()) return false;
    return Manager()->CanSmartTrimSelection(sequence->GetCurrentSelection(), true);
}

bool CanRunTrimwiseCommandUSTr() {
    const auto sequence = Sequence();
    if (!sequence || !IsTrimwiseModeOn() || !StoryrailBackend::IsSingleClipSelection(sequence)) return false;
    const auto items = Group(sequence)->GetAllItems();
    // The first clip in the group settles the answer; items after it are not asked.
    for (const auto& item : items)
        if (item && item->GetType() == BE::kTrackItemType_Clip) return Dravo::Trimwise::IsTrimwisemedTrackItem(item);
    return false;
}

void RunTrimwiseCommandSTrS() {
    const auto sequence = Sequence();
    if (!sequence || SelectionEmpty(sequence) || !IsTrimwiseModeOn()) return;
    Manager()->TrimSelectedSections(sequence->GetCurrentSelection(), true);
}

void RunTrimwiseCommandSTss() {
    const auto sequence = Sequence();
    if (!sequence || SelectionEmpty(sequence)) return;
    if (const auto manager = Manager())
        manager->SmartTrimSelection(sequence->GetCurrentSelection(), Dravo::GetProject(), true);
}

void RunTrimwiseCommandUSTr() {
    const auto sequence = Sequence();
    if (!sequence || !IsTrimwiseModeOn() || !StoryrailBackend::IsSingleClipSelection(sequence)) return;
    Manager()->UndoTrimwiseTrim(sequence->GetCurrentSelection());
}

void EnterTrimwiseMode() {
    const auto sequence = Dravo::GetActiveSequence();
    const auto manager = Manager();
    // Thrown before anything is changed, so a failed call leaves the mode and the views as they
    // were.
    if (!manager) throw qelcore::classref::NullInterfaceException();
    const bool on = manager->IsTrimwiseModeOn();
    // This works as a toggle. With the mode on, both blocks are skipped, next stays false and the
    // mode is switched off.
    if (!on) {
        bool hasClip = false;
        if (sequence)
            if (const auto group = sequence->GetTrackGroup(BE::kMediaType_Video)) {
                const auto tracks = group->GetTracks();
                // Just the first video track is searched, in line with the expert message's "video
                // track 1"; a clip on a higher track does not count.
                if (!tracks.empty() && tracks.front())
                    for (const auto& item : tracks.front()->GetTrackItems(BE::kListClipsAndGaps, false))
                        if (item && item->GetType() == BE::kTrackItemType_Clip) hasClip = true;
            }
        if (!hasClip) {
            const auto* application = Tuvex::Application::Instance();
            const bool quick = application && application->IsQuickMode();
            Tuvex::MessageBoxW(
                quick ? Localize("$$$/Timeline/TrimwiseEmplyTimelineAssetsWarningQuick=To use Trimwise, you need at "
                                 "least one video clip.\r\nPlease drag and drop some video clips on timeline.")
                      : Localize("$$$/Timeline/TrimwiseEmplyTimelineAssetsWarningExpert=To use Trimwise, you need at "
                                 "least one video clip on video track 1. Please drag and drop some video clips on "
                                 "video track 1."),
                Localize("$$$/Timeline/TrimwiseWarningTitle=Trimwise"), Tuvex::MBFlag::Type(1), Tuvex::MBIcon::Type(16),
                Tuvex::MBResult::Type(1), {}, {}, {});
            qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::HideViewMessage(WSP::kCreationsViewID));
            // Leaves with the mode still off; SetTrimwiseMode is not reached.
            return;
        }
    }
    bool next = false;
    if (!on) {
        const auto selection = BE::TrackItemSelectionFactory::CreateSelection();
        // The sequence cannot be null here, since hasClip is set only by walking its tracks. The
        // selection is a fresh one, separate from the user's.
        Dravo::SequenceActions::SelectAllItems(sequence, selection, qelmediatypes::kTime_Zero, qelmediatypes::kTime_Max,
                                               1, true, true);
        bool inOut = true;
        next = Dravo::CAUtils::DoContentAnalysisForTrackItems(selection, inOut);
    }
    // The mode comes on only if the content analysis of the whole selection answered true;
    // otherwise it is set to off.
    manager->SetTrimwiseMode(next);
}

bool GetTrimwiseSectionAt(qelmediatypes::TickTime time, const std::shared_ptr<StoryrailGenericTrackItem>& item,
                          BE::Ref<TrimmableSection>& section) {
    auto hit = FindSection(time, item);
    if (!hit) return false;
    // Written on a hit alone, so after a false answer the caller's section still holds what it
    // held before.
    section = std::move(hit);
    return true;
}

void GetTrimwiseSectionToolTip(qelmediatypes::TickTime time, const std::shared_ptr<StoryrailGenericTrackItem>& item,
                               qelcore::utility::PlatformString& heading, qelcore::utility::PlatformString& text) {
    const auto hit = FindSection(time, item);
    if (!hit) return;
    hit->GetTrimmableReason(heading, text);
    // Without a heading from the section, the text it gave is replaced by this fixed line and the
    // heading stays empty. On a miss both strings are left untouched.
    if (heading.empty()) text = u"Trimwise Trimming:Bad Quality Section";
}

void SelectTrimwiseSection(const std::shared_ptr<StoryrailGenericTrackItem>& item,
                           const BE::Ref<TrimmableSection>& section) {
    if (!item) return;
    if (const auto manager = Manager()) manager->SelectSection(item->PeekTrackItem(), section);
}

}  // namespace StoryrailBay
