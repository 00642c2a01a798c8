// Selection operations and the edit notices.
#include "BE/IClip.h"
#include "BE/ISequence.h"
#include "Dravo/EditMessages.h"
#include "Dravo/Messages.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailTestSupport.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/testing/MessageCatcher.h"

namespace StoryrailBay::Testing {
namespace {

namespace SB = StoryrailBackend;
using BE::Ref;

class StoryrailSelection : public StoryrailTest {
protected:
    // The names come in the selection's own order, unsorted, so the lists expected by these tests
    // fix the order too. A transition has no clip name to read and is written as "|".
    static std::vector<std::string> Selected(const ProjectBuilder& b) {
        std::vector<std::string> names;
        for (const auto& item : Ref<BE::ITrackItemGroup> { b.Sequence()->GetCurrentSelection() } -> GetAllItems()) {
            if (item->GetType() == BE::kTrackItemType_Transition) {
                names.push_back("|");
                continue;
            }
            const auto name = Ref<BE::IClipTrackItem> { item } -> GetChildClip()->GetName();
            names.emplace_back(name.begin(), name.end());
        }
        return names;
    }
};

// In the sequence text ^1 links clips, &1 groups them and ! locks a track. Alt (0x10) takes the
// item alone, but Ctrl with Alt (0x14, that is 0x10 + 0x04) brings the link group again.
TEST_F(StoryrailSelection, ClickAddsTheLinkedPartnersUnlessAltOrLocked) {
    const struct {
        const char* what;
        const char* sequence;
        std::uint8_t keys;
        std::vector<std::string> selected;
    } cases[] = {
        {"plain click: the link group", "V1: A[0,2)^1\nA1: a[0,2)^1", 0, {"A", "a"}},
        {"Alt: the one item", "V1: A[0,2)^1\nA1: a[0,2)^1", 0x10, {"A"}},
        {"Ctrl+Alt: the link group", "V1: A[0,2)^1\nA1: a[0,2)^1", 0x14, {"A", "a"}},
        {"audio on a locked track", "V1: A[0,2)^1\nA1!: a[0,2)^1", 0, {"A"}},
        {"grouped clips", "V1: A[0,2)&1 B[2,4)&1", 0, {"A", "B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b(c.sequence);
        Activate(b);
        SB::AddToSelectionInBackend(b.Sequence(), b.Item("A"), &c.keys);
        EXPECT_EQ(Selected(b), c.selected);
        // The project is let go in each pass, so that the next case activates its own.
        Dravo::SetProject({});
    }
}

// A gap has no clip view: that is reported once as the caller's breach (the
// report logs its one error), and the caller learns of it by the exception,
// not by a second error.
TEST_F(StoryrailSelection, AnItemWithoutAClipViewIsReportedOnce) {
    ProjectBuilder b("V1: A[0,2) B[4,6)");
    Activate(b);
    // Asking at 3 seconds finds the gap [2,4) between A and B.
    const auto gap =
        b.Sequence()->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0)->GetTrackItem(BE::kTrackItemType_Empty, Seconds(3));
    ASSERT_TRUE(gap);
    qelcore::testing::ContractRecorder reports;
    const std::uint8_t none = 0;
    EXPECT_THROW(SB::AddToSelectionInBackend(b.Sequence(), gap, &none), qelcore::classref::NullInterfaceException);
    EXPECT_EQ(reports.Count(), 1u);
    EXPECT_EQ(reports.Errors().size(), 1u);
    // The exception must come before anything is selected, so the selection is still empty.
    EXPECT_TRUE(Selected(b).empty());
}

TEST_F(StoryrailSelection, CompletionAddsItemsInsideTheSpanButNotTheSameAudioIndex) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)\nV2: U[1,3) W[0.5,1) X[5,6)\nA1: a[0,2)\nA2: n[1,2)");
    Activate(b);
    b.Sequence()->GetCurrentSelection()->Add(b.Item("A"));
    b.Sequence()->GetCurrentSelection()->Add(b.Item("B"));
    Ref<BE::ITrackItemSelection> selection;
    // A and B span [0,4). The index 0 names the audio track to pass over, which is why a is not
    // added although it lies in the span, while n on the second audio track is.
    SB::SyncOtherVideoTracksWithSelection(b.Sequence(), 0, selection, false);
    EXPECT_FALSE(selection);
    // W and U lie inside [0,4); X starts after it; a is on the audio track of index 0.
    EXPECT_EQ(Selected(b), (std::vector<std::string>{"A", "W", "U", "n", "B"}));
}

TEST_F(StoryrailSelection, TransitionsAtTheSelectedClipsEndsAreCollected) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6) {A|B 1 0.5} {B|C 1 0.5}");
    Activate(b);
    b.Sequence()->GetCurrentSelection()->Add(b.Item("A"));
    Ref<BE::ITrackItemSelection> selection;
    // The transition A|B sits at A's end and is taken; B|C touches no selected clip. The addition
    // shows up in the sequence's current selection.
    SB::CollectTrackItemsUnderSelection(b.Sequence(), 0, selection);
    EXPECT_EQ(Selected(b), (std::vector<std::string>{"A", "|"}));
    // Already selected: not added twice; the selected transition brings no other.
    SB::CollectTrackItemsUnderSelection(b.Sequence(), 0, selection);
    EXPECT_EQ(Selected(b), (std::vector<std::string>{"A", "|"}));
}

TEST_F(StoryrailSelection, NotificationsAndTheMoveEditNotice) {
    ProjectBuilder b("V1: A[0,2)");
    Activate(b);
    qelcore::testing::MessageCatcher station(Ref<BE::INotification> { b.Sequence() } -> GetStationID());
    SB::NotifySelectionChanged(b.Sequence());
    EXPECT_EQ(station.Count<Dravo::SequenceClipSelectionChangedMessage>(), 1u);

    StoryrailEditOccurringInfo info;
    // Without a sequence the call leaves the info's kind alone: 1 is passed, yet it stays 0.
    SB::FillEditOccurringInfo(nullptr, 1, BE::kMediaType_Any, 7, nullptr, info);
    EXPECT_EQ(info.kind, 0);
    SB::FillEditOccurringInfo(b.Sequence(), 2, BE::kMediaType_Any, 7, nullptr, info);
    EXPECT_EQ(info.kind, 2);
    // With nothing selected the info carries an empty selection, not a null one.
    ASSERT_TRUE(info.selection);
    EXPECT_TRUE(info.selection->IsEmpty());
    SB::BroadcastMoveEditOccurring(b.Sequence(), info, true, false);
    const auto* move = station.Last<Dravo::MoveEditOccurringMessage>();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->GetInfo().kind, 2);
    EXPECT_EQ(move->GetFlag1(), 1);
    EXPECT_EQ(move->GetFlag2(), 0);

    // A listener sees every field the storyboard filled: the whole 64-bit
    // value, the reference and the frame alignment.
    b.Sequence()->SetFrameAlignment(1);
    // The value is 1099511627783, too wide for 32 bits. Cut to its low 32 bits it would read 7,
    // the same value as in the earlier notice.
    const std::int64_t wide = (std::int64_t(1) << 40) + 7;
    SB::FillEditOccurringInfo(b.Sequence(), 1, BE::kMediaType_Audio, wide, b.Sequence()->GetUnknown(), info);
    SB::BroadcastMoveEditOccurring(b.Sequence(), info, false, true);
    const auto* full = station.Last<Dravo::MoveEditOccurringMessage>();
    ASSERT_TRUE(full);
    EXPECT_EQ(full->GetInfo().kind, 1);
    EXPECT_EQ(full->GetInfo().value, wide);
    EXPECT_EQ(full->GetInfo().reference, b.Sequence()->GetUnknown());
    EXPECT_EQ(full->GetInfo().frameAlignment, 1u);
    EXPECT_EQ(full->GetInfo().mediaType, BE::kMediaType_Audio);
    EXPECT_EQ(full->GetInfo().sequence, b.Sequence());
    EXPECT_EQ(full->GetInfo().selection, info.selection);
    EXPECT_EQ(full->GetFlag2(), 1);
    // An empty selection holds nothing other than transitions, so the answer is true.
    EXPECT_TRUE(SB::SelectionHasOnlyTransitions(b.Sequence()));  // nothing selected
    EXPECT_TRUE(SB::CanApplyEffectsMaskCommand(b.Sequence()));
}

}  // namespace
}  // namespace StoryrailBay::Testing
