// Clicks on storyboard items change the active sequence's selection: plain,
// Shift, Ctrl and Alt; select all; the selection kinds.
#include <algorithm>
#include <string>
#include <vector>

#include "BE/Backend.h"
#include "BE/IClip.h"
#include "BE/ISelection.h"
#include "BE/Preferences/IProperties.h"
#include "Dravo/ToolMessages.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailTestSupport.h"
#include "Tesk/Player.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"

namespace StoryrailBay::Testing {
namespace {

// Finds storyboard items by the clip's name and compares selections as lists of names. The tests
// activate the builder's sequence before they build the model, and give the selection handler back
// before the next case or the end of the test.
class StoryrailSelectionHandlerTest : public StoryrailTest {
protected:
    // Sorted, so the order of the clicks does not matter: C clicked before A still gives A, C. The
    // name is read through the item's clip view, so the selection must hold clips here, not
    // transitions.
    static std::vector<std::string> Selected(const BE::Ref<BE::ISequence>& sequence) {
        std::vector<std::string> names;
        for (const auto& item : BE::Ref<BE::ITrackItemGroup> { sequence->GetCurrentSelection() } -> GetAllItems()) {
            const auto name = BE::Ref<BE::IClipTrackItem> { item } -> GetChildClip()->GetName();
            names.emplace_back(name.begin(), name.end());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // The video row's item whose track item is the named clip.
    static ItemPtr Cell(const BE::Ref<StoryrailCommonInfo>& model, ProjectBuilder& b, const std::string& name,
                        RowKind kind = kRowVideo) {
        // Items are matched by object identity, not by position. One without a track item is
        // passed over, and a clip that is not on the row gives an empty pointer.
        const auto items = model->GetItemsOfKind(kind);
        for (const auto& item : *items)
            if (item->PeekTrackItem() && item->PeekTrackItem()->GetUnknown() == b.Item(name)->GetUnknown()) return item;
        return {};
    }
};

TEST_F(StoryrailSelectionHandlerTest, ClicksByModifierKeys) {
    const struct {
        const char* what;
        std::vector<std::string> before;  // clicked plainly first, in order (Ctrl for later ones)
        const char* clicked;
        Tuvex::KeyModifiers keys;
        std::vector<std::string> after;
    } cases[] = {
        {"plain click replaces", {"A"}, "C", 0, {"C"}},
        {"plain click on the selected clip keeps all", {"A", "B"}, "A", 0, {"A", "B"}},
        {"Shift selects the clips between, not the gap", {"A"}, "C", 0x02, {"A", "B", "C"}},
        {"Ctrl adds", {"A"}, "C", 0x04, {"A", "C"}},
        {"Ctrl removes", {"A", "C"}, "C", 0x04, {"A"}},
        {"Ctrl with the left button held adds",
         {"A"},
         "C",
         Tuvex::kKeyModControl | Tuvex::kKeyModLeftButton,
         {"A", "C"}},
        {"the left button alone replaces", {"A"}, "C", Tuvex::kKeyModLeftButton, {"C"}},
        {"Shift with the music selected does nothing", {"m"}, "C", 0x02, {"m"}},
        {"Ctrl with the music selected does nothing", {"m"}, "C", 0x04, {"m"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The gap [2,3) lies between A and B, so a Shift click from A to C passes over it and must
        // select just the three clips.
        ProjectBuilder b("V1: A[0,2) B[3,5) C[5,7)\nA5: m[0,4)");
        Activate(b);
        auto model = Model(1000, int(M().s300) + 400);
        auto handler = GetSelectionHandler();
        bool first = true;
        for (const auto& name : c.before) {
            const RowKind kind = name == "m" ? kRowAudio : kRowVideo;
            // The first click replaces the selection and later ones add with Ctrl (0x04): for A, B
            // the plain click selects A, and the second keeps it and adds B.
            handler->SelectTrackItem(Cell(model, b, name, kind), first ? 0 : 0x04);
            first = false;
        }
        handler->SelectTrackItem(Cell(model, b, c.clicked), c.keys);
        EXPECT_EQ(Selected(b.Sequence()), c.after);
        ReleaseSelectionHandler();
        // Called by hand to clear away this case before the next. The framework calls it once more
        // when the test ends, so it has to stand being repeated.
        TearDown();
    }
}

TEST_F(StoryrailSelectionHandlerTest, EmptyStretchKindsAndSelectAll) {
    ProjectBuilder b("V1: A[0,2) B[3,5)\nA1!: a[0,5)\nA5: m[0,4)");
    Activate(b);
    auto model = Model(1000, int(M().s300) + 400);
    auto handler = GetSelectionHandler();
    EXPECT_EQ(handler->GetSelectionKind(), SelectionKind::kNothing);
    // The row's items are A, the gap [2,3) and B, so index 1 is the gap.
    const auto gap = (*model->GetVideoItems())[1];
    ASSERT_EQ(gap->PeekTrackItem()->GetType(), BE::kTrackItemType_Empty);
    handler->SelectTrackItem(gap, 0);
    EXPECT_EQ(handler->GetSelectionKind(), SelectionKind::kEmptyStretch);
    EXPECT_TRUE(handler->IsTrackItemSelected(gap));
    // A selected gap is known to the handler alone; the sequence's own selection stays empty.
    EXPECT_TRUE(b.Sequence()->GetCurrentSelection()->IsEmpty());

    handler->SelectTrackItem(Cell(model, b, "A"), 0);
    EXPECT_EQ(handler->GetSelectionKind(), SelectionKind::kPictureOnly);
    EXPECT_FALSE(handler->IsTrackItemSelected(gap));
    handler->SelectTrackItem(Cell(model, b, "m", kRowAudio), 0);
    EXPECT_EQ(handler->GetSelectionKind(), SelectionKind::kAudioOnly);

    // Select all skips the locked audio track.
    handler->SelectAll();
    EXPECT_EQ(Selected(b.Sequence()), (std::vector<std::string>{"A", "B", "m"}));
    EXPECT_EQ(handler->GetSelectionKind(), SelectionKind::kPictureAndAudio);
    EXPECT_FALSE(handler->GetSelectedVideoItems());

    // Without an active sequence select all changes nothing.
    Dravo::SetActiveSequence({});
    EXPECT_NO_THROW(handler->SelectAll());
    EXPECT_EQ(Selected(b.Sequence()).size(), 3u);
    ReleaseSelectionHandler();
}

TEST_F(StoryrailSelectionHandlerTest, APlainClickMovesThePlayerExceptOnMusic) {
    ProjectBuilder b("V1: A[0,2) B[3,5)\nA5: m[1,4)");
    Activate(b);
    auto model = Model(1000, int(M().s300) + 400);
    std::shared_ptr<Tesk::Player> player;
    Tesk::SequencePlayer::Create(b.Sequence(), b.Project(), player);
    ASSERT_TRUE(player);
    model->ViewState().SetPlayer(player);
    auto handler = GetSelectionHandler();
    handler->SelectTrackItem(Cell(model, b, "B"), 0);
    EXPECT_EQ(player->GetCurrentPosition(), Seconds(3));
    // B begins at 3 seconds and m at 1, so a player moved by the music click would show 1 instead
    // of staying at 3.
    handler->SelectTrackItem(Cell(model, b, "m", kRowAudio), 0);
    EXPECT_EQ(player->GetCurrentPosition(), Seconds(3));
    model->ViewState().SetPlayer(nullptr);
    ReleaseSelectionHandler();
}

// Titles over two clips, or two over one, cannot be edited here: they leave
// the selection, the others stay, and the preference says whether any exist.
TEST_F(StoryrailSelectionHandlerTest, ReadOnlyTitlesLeaveTheSelectionAndThePreferenceFollows) {
    // The preference is kept by the backend, not by the project, so its value and its read-only
    // mark carry over from case to case.
    const BE::Ref<BE::IProperties> properties{BE::GetBackend()};
    const qelcore::utility::ImmutableString key(Dravo::kPrefsQuickStoryRailIsValid);
    const struct {
        const char* what;
        const char* titles;
        std::vector<std::string> selectedAfter;
        bool valid;
    } cases[] = {
        {"one title per clip", "V3: T1[0,2) T2[2,4)", {"A", "T1", "T2"}, true},
        {"a title over two clips", "V3: T1[0,2) T2[3,5)", {"A", "T1"}, false},
        // The row holds one item for the clip, the first title; the other is not on the storyboard.
        {"two titles over one clip", "V3: T1[0,1) T2[1,2)", {"A", "T2"}, false},
    };
    BE::MediaDescription title;
    title.content = BE::ContentType::kTitle;
    title.hasAudio = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b;
        // Both names must be described as titles before the sequence is built, or T1 and T2 would
        // not count as titles.
        for (const char* name : {"T1", "T2"}) b.SetMedia(name, title);
        b.Add(std::string("V1: A[0,2) B[2,4) C[4,6)\n") + c.titles);
        Activate(b);
        auto model = Model(1000, int(M().s300) + 400);
        AcquireSelectionHandler();
        // All three are selected, and the call has to pick out the titles to drop. T2[3,5) covers
        // parts of B[2,4) and C[4,6), so it leaves and T1 stays. With T1[0,1) and T2[1,2) both
        // over A, it is T1 that leaves.
        for (const char* name : {"A", "T1", "T2"}) b.Sequence()->GetCurrentSelection()->Add(b.Item(name));
        // The opposite of the expected answer is stored first, so the check below can pass only if
        // the call wrote the preference.
        properties->SetValue(key, BE::SerializeableValue(!c.valid), false);
        EXPECT_EQ(model->DeselectReadOnlyTitleItems(), c.valid);
        EXPECT_EQ(Selected(b.Sequence()), c.selectedAfter);
        BE::SerializeableValue stored(c.valid);
        ASSERT_TRUE(properties->GetValue(key, stored));
        EXPECT_EQ(stored.GetBool(), c.valid);
        ReleaseSelectionHandler();
        TearDown();
    }

    // A read-only preference is not written; the warning goes out instead.
    ProjectBuilder b("V1: A[0,2)");
    Activate(b);
    auto model = Model();
    // There are no titles here, so the answer is true. With false stored, the call has something
    // to write, and the read-only mark set next blocks that write.
    properties->SetValue(key, BE::SerializeableValue(false), false);
    properties->SetReadOnly(key, true);
    qelcore::testing::MessageCatcher warnings(properties->GetWarningStation());
    EXPECT_TRUE(model->DeselectReadOnlyTitleItems());
    // The warning arrives through the main thread's queue, so the queue is emptied before
    // counting.
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(warnings.Count<BE::OverrideReadOnlyPropertyWarningMessage>(), 1u);
    BE::SerializeableValue stored(true);
    ASSERT_TRUE(properties->GetValue(key, stored));
    EXPECT_FALSE(stored.GetBool());
    properties->SetReadOnly(key, false);
    // An answer that matches the stored one is neither written nor warned about.
    properties->SetValue(key, BE::SerializeableValue(true), false);
    properties->SetReadOnly(key, true);
    EXPECT_TRUE(model->DeselectReadOnlyTitleItems());
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    // The count runs on from the first ask, so 1 means that the second ask added no warning.
    EXPECT_EQ(warnings.Count<BE::OverrideReadOnlyPropertyWarningMessage>(), 1u);
    properties->SetReadOnly(key, false);
}

// The answer is kept between asks while nothing changed; a read-only title
// selected since, or after the row was built again, still leaves.
TEST_F(StoryrailSelectionHandlerTest, AReadOnlyTitleSelectedSinceTheLastAskLeavesAtTheNext) {
    BE::MediaDescription title;
    title.content = BE::ContentType::kTitle;
    title.hasAudio = false;
    ProjectBuilder b;
    for (const char* name : {"T1", "T2"}) b.SetMedia(name, title);
    b.Add("V1: A[0,2) B[2,4) C[4,6)\nV3: T1[0,2) T2[3,5)");  // T2 spans two clips
    Activate(b);
    auto model = Model(1000, int(M().s300) + 400);
    AcquireSelectionHandler();
    const auto selection = b.Sequence()->GetCurrentSelection();
    for (const char* name : {"A", "T2"}) selection->Add(b.Item(name));
    EXPECT_FALSE(model->DeselectReadOnlyTitleItems());
    EXPECT_EQ(Selected(b.Sequence()), std::vector<std::string>{"A"});
    // T2 is no longer selected, yet the answer is still false: it tells whether the row holds a
    // title that cannot be edited, not whether one was selected.
    EXPECT_FALSE(model->DeselectReadOnlyTitleItems());
    EXPECT_EQ(Selected(b.Sequence()), std::vector<std::string>{"A"});

    // An answer kept from the last ask must not stop the selection from being looked at again: T2
    // has to leave a second time.
    selection->Add(b.Item("T2"));
    EXPECT_FALSE(model->DeselectReadOnlyTitleItems());
    EXPECT_EQ(Selected(b.Sequence()), std::vector<std::string>{"A"});

    // The row is built anew here, so what was kept about the old row must not decide which titles
    // leave.
    model->RebuildTrackItems();
    selection->Add(b.Item("T2"));
    EXPECT_FALSE(model->DeselectReadOnlyTitleItems());
    EXPECT_EQ(Selected(b.Sequence()), std::vector<std::string>{"A"});
    ReleaseSelectionHandler();
}

}  // namespace
}  // namespace StoryrailBay::Testing
