// The storyboard's edits: each user command one undo step that undoes.
#include <filesystem>

#include "BE/Backend.h"
#include "BE/IClip.h"
#include "BE/IComponent.h"
#include "BE/IDVDMarkers.h"
#include "BE/Preferences/IProperties.h"
#include "Dravo/AutoFix.h"
#include "Dravo/DVDMarkerActions.h"
#include "Dravo/Messages.h"
#include "Dravo/Testing/CallLog.h"
#include "Dravo/ToolMessages.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailTestSupport.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Win/ShellFolders.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace StoryrailBay::Testing {
namespace {

namespace SB = StoryrailBackend;
using BE::Ref;
using qelcore::testing::MessageCatcher;

// Shared helpers for the edit tests. Most tests build a sequence from the text notation, make it
// active, select clips by name, run one backend call, then compare the described sequence and the
// undo count.
class StoryrailEdits : public StoryrailTest {
protected:
    // Adds to the current selection and never clears it. Two calls in one test therefore build up:
    // Select A followed by Select B and C leaves all three selected.
    void Select(ProjectBuilder& b, const std::vector<const char*>& names) {
        for (const char* name : names) b.Sequence()->GetCurrentSelection()->Add(b.Item(name));
    }
    // The notification station belongs to the sequence and is reached through its INotification
    // interface. A MessageCatcher on it counts what is sent for this one sequence.
    static qelcore::utility::ImmutableString Station(const ProjectBuilder& b) {
        return Ref<BE::INotification> { b.Sequence() } -> GetStationID();
    }
};

TEST_F(StoryrailEdits, RippleDeleteClosesTheGapAndDropsTheTransitionInOneStep) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6) {A|B 1 0.5}");
    Activate(b);
    const std::string original = Describe(b.Sequence());
    MessageCatcher station(Station(b));

    // A refused delete must leave no trace: it returns false, sends no selection message and adds
    // no undo step.
    EXPECT_FALSE(SB::RippleDeleteSelection(b.Sequence()));  // nothing selected
    EXPECT_EQ(station.Count<Dravo::SequenceClipSelectionChangedMessage>(), 0u);
    EXPECT_EQ(UndoCount(b.Sequence()), 0u);

    Select(b, {"B"});
    // Removing the two seconds of B pulls C from [4,6) back to [2,4). The A|B transition goes too,
    // because its cut no longer exists, and all of this has to fit in a single undo step.
    ASSERT_TRUE(SB::RippleDeleteSelection(b.Sequence()));
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) C[2,4)\n");
    EXPECT_EQ(UndoCount(b.Sequence()), 1u);
    EXPECT_EQ(UndoName(b.Sequence()), "Delete and Close Gap");
    // The catcher was made before Select, so this 1 covers the selecting and the deleting
    // together.
    EXPECT_EQ(station.Count<Dravo::SequenceClipSelectionChangedMessage>(), 1u);

    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(b.Sequence()), original);
    ASSERT_TRUE(Dravo::Redo());
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) C[2,4)\n");
}

TEST_F(StoryrailEdits, RippleDeleteWithoutSelectedVideoLeavesThePreviousClipAlone) {
    // Only video is removed; with no video selected there is no previous
    // clip, so A keeps the transition at its end.
    ProjectBuilder b("V1: A[0,2) {A| 1 0}\nA1: a[0,2) m[2,3)");
    Activate(b);
    const std::string original = Describe(b.Sequence());
    Select(b, {"m"});
    // Made after Select, so only messages sent by the delete itself are counted.
    MessageCatcher station(Station(b));
    // The call still reports success and sends its one selection message, although the described
    // sequence stays the same.
    ASSERT_TRUE(SB::RippleDeleteSelection(b.Sequence()));
    EXPECT_EQ(Describe(b.Sequence()), original);
    EXPECT_EQ(station.Count<Dravo::SequenceClipSelectionChangedMessage>(), 1u);
}

TEST_F(StoryrailEdits, SplitAtCurrentTime) {
    struct Case {
        const char* what;
        const char* sequence;
        std::vector<const char*> selected;
        const char* excluded;  // a clip whose master is excluded from splits
        // This flag drives four checks: the return value, the time handed back, the undo count and
        // whether an undo is tried.
        bool split;
        const char* after;
    };
    // Clip ranges are half open, so with A[0,1) B[1,2) the time 1 s is an edge and there is
    // nothing to cut. A selected clip limits the split to itself only if it lies under 1 s;
    // otherwise the split falls back to the clips on every track, as the B[2,3) row shows.
    const Case cases[] = {
        {"nothing selected: every clip under 1 s",
         "V1: A[0,2)\nV2: T[0,3)\nA1: a[0,2)",
         {},
         nullptr,
         true,
         "V1: A[0,1) A[1,2)\nV2: T[0,1) T[1,3)\nA1: a[0,1) a[1,2)\n"},
        {"no clip under 1 s", "V1: A[2,3)", {}, nullptr, false, "V1: A[2,3)\n"},
        {"selected clip away from 1 s: all tracks",
         "V1: A[0,2) B[2,3)\nV2: T[0,3)",
         {"B"},
         nullptr,
         true,
         "V1: A[0,1) A[1,2) B[2,3)\nV2: T[0,1) T[1,3)\n"},
        {"selected clip under 1 s: only it",
         "V1: A[0,2)\nV2: T[0,3)",
         {"A"},
         nullptr,
         true,
         "V1: A[0,1) A[1,2)\nV2: T[0,3)\n"},
        {"excluded item on an upper track", "V1: A[2,3)\nV2: T[0,3)", {"T"}, "T", false, "V1: A[2,3)\nV2: T[0,3)\n"},
        {"a selected clip's edge", "V1: A[0,1) B[1,2)", {"A"}, nullptr, false, "V1: A[0,1) B[1,2)\n"},
        {"an edge on every track", "V1: A[0,1) B[1,2)", {}, nullptr, false, "V1: A[0,1) B[1,2)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b;
        // The flag is set on the master before Add places the clip. The flags are read, changed
        // and written back, so the others on that master keep their values.
        if (c.excluded) {
            auto master = b.Master(c.excluded);
            auto flags = master->GetFlags();
            flags.splitExcluded = true;
            master->SetFlags(flags);
        }
        b.Add(c.sequence);
        Activate(b);
        Select(b, c.selected);
        const std::string original = Describe(b.Sequence());
        // Starts out invalid so that both outcomes can be checked: a split must write 1 s here,
        // and a refused one must leave an invalid time.
        BE::TickTime out = qelmediatypes::kTime_Invalid;
        EXPECT_EQ(SB::SplitAtCurrentTime(b.Sequence(), Seconds(1), out), c.split);
        // The expected text ends in a newline where the input text does not, because Describe
        // closes each track line with one.
        EXPECT_EQ(Describe(b.Sequence()), c.after);
        EXPECT_EQ(out, c.split ? Seconds(1) : qelmediatypes::kTime_Invalid);
        EXPECT_EQ(UndoCount(b.Sequence()), c.split ? 1u : 0u);
        if (c.split) {
            ASSERT_TRUE(Dravo::Undo());
            EXPECT_EQ(Describe(b.Sequence()), original);
        }
        // Drops the active project before this round's builder goes out of scope, so the next case
        // starts without one.
        Dravo::SetProject({});
    }
}

TEST_F(StoryrailEdits, DefaultTransitionOnEverySelectedEdgeIsOneStep) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6) D[6,8)");
    Activate(b);
    const std::string original = Describe(b.Sequence());
    // With only A selected, no cut has a selected clip on both sides, so there is nowhere to put a
    // transition.
    Select(b, {"A"});
    EXPECT_FALSE(SB::CanApplyDefaultTransition(b.Sequence()));
    // A is still selected from above, so the selection is now A, B and C. The cuts A|B and B|C
    // qualify, and both transitions must land in one undo step.
    Select(b, {"B", "C"});
    EXPECT_TRUE(SB::CanApplyDefaultTransition(b.Sequence()));
    ASSERT_TRUE(SB::ApplyDefaultTransition(b.Sequence()));
    // C|D gets none: D is not selected.
    const std::string after = Describe(b.Sequence());
    EXPECT_NE(after.find("{A|B 1 0.5}"), std::string::npos) << after;
    EXPECT_NE(after.find("{B|C 1 0.5}"), std::string::npos) << after;
    EXPECT_EQ(after.find("{C|D"), std::string::npos) << after;
    EXPECT_EQ(UndoCount(b.Sequence()), 1u);
    EXPECT_EQ(UndoName(b.Sequence()), "Apply Transition");
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(b.Sequence()), original);
    ASSERT_TRUE(Dravo::Redo());
    EXPECT_EQ(Describe(b.Sequence()), after);
}

TEST_F(StoryrailEdits, RotatingLeftFourTimesGivesBackTheRotation) {
    ProjectBuilder b("V1: A[0,2)");
    Activate(b);
    Select(b, {"A"});
    // The rotation lives in the clip's component chain, reached from the track item through its
    // clip and component owner interfaces. The same chain is kept for the whole test, so each read
    // shows the rotation after the latest edit.
    const Ref<BE::IComponentOwner> owner{Ref<BE::IClipTrackItem>{b.Item("A")}};
    const auto chain = owner->GetComponentChain();
    const auto start = chain->GetRotation();
    EXPECT_TRUE(SB::CanRotateSelection(b.Sequence()));
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(SB::RotateSelection(b.Sequence(), true));
        EXPECT_EQ(UndoCount(b.Sequence()), std::size_t(i));
        // Compares two truths: after turns 1 to 3 the rotation must differ from the start, and
        // only after turn 4 may it match. This rules out a rotate that does nothing, which would
        // match at once.
        EXPECT_EQ(chain->GetRotation() == start, i == 4);
    }
    // One undo takes back only the fourth turn. Three remain, so the rotation differs from the
    // start again.
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_NE(chain->GetRotation(), start);
}

TEST_F(StoryrailEdits, CutThenPasteAreOneStepEach) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)");
    Activate(b);
    // Without a sequence the two calls answer differently, so a true from CutItems does not by
    // itself show that something was cut; CanCutItems is the one that tells.
    EXPECT_TRUE(SB::CutItems(nullptr));
    EXPECT_FALSE(SB::CanCutItems(nullptr));
    Select(b, {"B"});
    ASSERT_TRUE(SB::CanCutItems(b.Sequence()));
    ASSERT_TRUE(SB::CutItems(b.Sequence()));
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) C[2,4)\n");
    BE::TickTime start, end;
    ASSERT_TRUE(SB::GetClipboardSelection(b.Sequence(), start, end));
    // Only the length of the clipboard range is checked, and it equals the two seconds of B.
    EXPECT_EQ(end - start, Seconds(2));
    ASSERT_TRUE(SB::CanPasteItems(b.Sequence(), qelmediatypes::kTime_Zero));
    // Pasting at zero inserts and does not overwrite: B takes [0,2), and A and C each move two
    // seconds later.
    ASSERT_TRUE(SB::PasteItems(b.Sequence(), qelmediatypes::kTime_Zero));
    EXPECT_EQ(Describe(b.Sequence()), "V1: B[0,2) A[2,4) C[4,6)\n");
    EXPECT_EQ(UndoCount(b.Sequence()), 2u);
    // Takes back the paste alone, which leaves the sequence as it was after the cut.
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) C[2,4)\n");
}

TEST_F(StoryrailEdits, ClearingAudioKeepsTheVideoSelectedAndNotifies) {
    ProjectBuilder b("V1: A[0,2)^1\nA1: a[0,2)^1 m[2,3)");
    Activate(b);
    Select(b, {"A", "a", "m"});
    EXPECT_TRUE(SB::SelectionHasAudioItems(b.Sequence()));
    MessageCatcher station(Station(b));
    // Both audio clips go, a and m, while A stays in place with its ^1 mark and stays selected.
    // Two removals still give one message and one undo step.
    SB::ClearSelectedAudioItems(b.Sequence());
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2)^1\n");
    EXPECT_FALSE(SB::SelectionHasAudioItems(b.Sequence()));
    EXPECT_TRUE(Ref<BE::ITrackItemGroup> { b.Sequence()->GetCurrentSelection() } -> Contains(b.Item("A")));
    EXPECT_EQ(station.Count<Dravo::SequenceClipSelectionChangedMessage>(), 1u);
    EXPECT_EQ(UndoCount(b.Sequence()), 1u);
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2)^1\nA1: a[0,2)^1 m[2,3)\n");
}

TEST_F(StoryrailEdits, BreakApartIsOneStep) {
    ProjectBuilder b;
    // X has to be set up over S before Add, since the sequence text refers to X by name. Breaking
    // it apart puts S in the same [2,5) range.
    b.Trimwise("X", "S");
    b.Add("V1: A[0,2) X[2,5)");
    Activate(b);
    Select(b, {"A"});
    EXPECT_FALSE(SB::SelectionHasMTItems(b.Sequence()));
    EXPECT_FALSE(SB::BreakApartMTItems(b.Sequence()));
    // A is still selected beside X. The mix is accepted, and only X is replaced.
    Select(b, {"X"});
    EXPECT_TRUE(SB::SelectionHasMTItems(b.Sequence()));
    ASSERT_TRUE(SB::BreakApartMTItems(b.Sequence()));
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) S[2,5)\n");
    EXPECT_EQ(UndoName(b.Sequence()), "Break Apart Trimwise");
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) X[2,5)\n");
}

TEST_F(StoryrailEdits, AutomaticFixAppliesOrSaysNothingWasFound) {
    ProjectBuilder b("V1: A[0,2)");
    Activate(b);
    EXPECT_FALSE(SB::ApplyAutoFix(b.Sequence()));  // empty selection: nothing shown
    // Starts the message box records afresh, so the counts below cover only the calls that follow.
    Tuvex::Testing::MessageBoxScript::ClearRecords();
    Select(b, {"A"});

    // Sets what the scripted check will answer. When no fix is required the call still returns
    // true, shows the one box and adds no undo step.
    Dravo::AutoFix::Testing::Answers().required = false;
    ASSERT_TRUE(SB::ApplyAutoFix(b.Sequence()));
    const auto records = Tuvex::Testing::MessageBoxScript::GetRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, u" Fixwise did not find problems in this clip!");
    EXPECT_EQ(records[0].title, u"Fixwise");
    EXPECT_EQ(UndoCount(b.Sequence()), 0u);

    Dravo::AutoFix::Testing::Answers().required = true;
    EXPECT_TRUE(SB::CanApplyAutoFix(b.Sequence()));
    Dravo::Testing::ClearCalls();
    ASSERT_TRUE(SB::ApplyAutoFix(b.Sequence()));
    EXPECT_EQ(Dravo::Testing::GetCalls("AutoFix::Apply"), std::vector<std::string>{"AutoFix::Apply(1)"});
    EXPECT_EQ(Tuvex::Testing::MessageBoxScript::GetRecords().size(), 1u);  // no second box
    // The test never sets the answer back itself, so the change to false comes from applying the
    // fix.
    EXPECT_FALSE(SB::CanApplyAutoFix(b.Sequence()));                       // fixed now
}

TEST_F(StoryrailEdits, EditOriginalAndDiscMarkers) {
    ProjectBuilder b;
    BE::MediaDescription media;
    media.name = u"A";
    media.path = u"/media/a.mov";
    // The media path is attached before Add, so the clip A has a file on disk to open; B is given
    // none.
    b.SetMedia("A", media);
    b.Add("V1: A[0,2) B[2,4)");
    Activate(b);
    Select(b, {"A"});
    EXPECT_TRUE(SB::CanEditOriginal(b.Sequence()));
    Dravo::Testing::ClearCalls();
    EXPECT_TRUE(SB::EditOriginal(b.Sequence()));
    EXPECT_EQ(Dravo::Testing::GetCalls("EditOriginal"), std::vector<std::string>{"EditOriginal(/media/a.mov)"});
    // A remains selected as well, so this asks about A and B together, and the answer turns to
    // false.
    Select(b, {"B"});
    EXPECT_FALSE(SB::CanEditOriginal(b.Sequence()));
    EXPECT_FALSE(SB::EditOriginal(nullptr));

    EXPECT_FALSE(SB::HasDVDMarkers(b.Sequence()));
    const auto markers = Ref<BE::IDVDMarkerOwner> { b.Sequence() } -> GetDVDMarkers();
    ASSERT_TRUE(Dravo::DVDMarkerActions::AddMarker(markers, b.Sequence(), Seconds(1), 0));
    EXPECT_TRUE(SB::GetDVDMarkerCount(b.Sequence()));
    SB::RemoveAllDVDMarkers(b.Sequence());
    EXPECT_FALSE(SB::GetDVDMarkerCount(b.Sequence()));
    // The removal is the latest undo step, so one undo brings the marker back. The count is only
    // read as zero or not zero.
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_TRUE(SB::GetDVDMarkerCount(b.Sequence()));
}

// The Trimwise hint after a split, against preferences in a folder of the test's own.
class TrimwiseHint : public StoryrailEdits {
protected:
    // The folder name holds the process id and the test name, so parallel runs and neighbouring
    // tests do not share preferences. The overrides are set before ResetBackend, so the backend
    // used by the test starts with them in place.
    void SetUp() override {
        mFolder =
            std::filesystem::temp_directory_path() / ("storyrail-hint-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder / "install");
        Win::SetSpecialFolderOverride(CSIDL_APPDATA, qelcore::utility::UTF8to16((mFolder / "config").string()));
        Win::SetSpecialFolderOverride(CSIDL_PROGRAM_FILES_COMMON,
                                      qelcore::utility::UTF8to16((mFolder / "install").string()));
        BE::ResetBackend();
        qelcore::threads::ClearMainThreadQueue();
    }
    // The backend is reset while the overrides still point into the test folder, and the folder is
    // deleted last.
    void TearDown() override {
        StoryrailEdits::TearDown();
        BE::ResetBackend();
        Win::ResetSpecialFolderOverrides();
        qelcore::threads::ClearMainThreadQueue();
        std::filesystem::remove_all(mFolder);
    }
    // Asks for the current backend on each call and keeps nothing, because SetUp and TearDown
    // reset it.
    static Ref<BE::IProperties> Properties() { return Ref<BE::IProperties>{BE::GetBackend()}; }
    // Splits a fresh two-second clip at 1 s, with a receiver that shows the tip when show is set.
    int SplitOnce(bool show, WSP::ShowToolsTipMessage* seen = nullptr) {
        ProjectBuilder b("V1: A[0,2)");
        Activate(b);
        int offered = 0;
        // Listens until the function returns and counts tips only; other messages on the station
        // fail the cast and are passed over. The message is const, but shown is reached through a
        // pointer, which is how the receiver answers the sender.
        qelcore::messaging::ScopedListener receiver(WSP::kStation_Workspace, [&](const qelcore::messaging::Message& m) {
            if (const auto* tip = m.As<WSP::ShowToolsTipMessage>()) {
                ++offered;
                if (seen) *seen = *tip;
                if (show) *tip->shown = true;
            }
        });
        BE::TickTime out;
        EXPECT_TRUE(SB::SplitAtCurrentTime(b.Sequence(), Seconds(1), out));
        Dravo::SetProject({});
        return offered;
    }
    std::filesystem::path mFolder;
};

TEST_F(TrimwiseHint, OfferedUntilShownAndAtMostThreeTimes) {
    WSP::ShowToolsTipMessage tip;
    EXPECT_EQ(SplitOnce(false, &tip), 1);
    EXPECT_EQ(tip.command, std::uint32_t(WSP::kCmdMomentTrimming));
    EXPECT_EQ(tip.heading, u"Explore Trimwise");
    EXPECT_EQ(tip.byte1, 0x11);
    EXPECT_EQ(tip.byte2, 0x11);
    EXPECT_EQ(tip.byte3, 0x11);
    EXPECT_EQ(tip.value, 4500u);
    // Not shown by the receiver: nothing is recorded, so it is offered again.
    EXPECT_EQ(SplitOnce(false), 1);
    BE::SerializeableValue shown(false);
    // GetValue returns false for a key that was never written, which proves that two unshown
    // offers stored nothing.
    EXPECT_FALSE(Properties()->GetValue(qelcore::utility::ImmutableString(Dravo::kPrefsCutpicksTooltipShown), shown));

    EXPECT_EQ(SplitOnce(true), 1);
    ASSERT_TRUE(Properties()->GetValue(qelcore::utility::ImmutableString(Dravo::kPrefsCutpicksTooltipShown), shown));
    EXPECT_TRUE(shown.GetBool());
    BE::SerializeableValue count(std::uint32_t{0});
    ASSERT_TRUE(
        Properties()->GetValue(qelcore::utility::ImmutableString(Dravo::kPrefsCutpicksTooltipShownCount), count));
    // Three offers have been made by now, but only the one that was shown is counted.
    EXPECT_EQ(count.GetUInt32(), 1u);
    EXPECT_EQ(SplitOnce(true), 0);  // shown already
}

TEST_F(TrimwiseHint, CountAtThreeOrOfAnotherTypeAndReadOnlyKeys) {
    const qelcore::utility::ImmutableString countKey(Dravo::kPrefsCutpicksTooltipShownCount);
    const qelcore::utility::ImmutableString shownKey(Dravo::kPrefsCutpicksTooltipShown);
    // The shown flag is not set here, so the count of 3 must stop the offer on its own.
    Properties()->SetValue(countKey, BE::SerializeableValue(std::uint32_t{3}), false);
    EXPECT_EQ(SplitOnce(true), 0);
    // A count of the wrong type counts as absent.
    Properties()->SetValue(countKey, BE::SerializeableValue(std::string("many")), false);
    // With the flag locked, it can never record that the tip was shown, which leaves the count as
    // the only limit.
    Properties()->SetReadOnly(shownKey, true);
    MessageCatcher warnings(Properties()->GetWarningStation());
    EXPECT_EQ(SplitOnce(true), 1);
    // Runs the queued main thread work first, so that a warning sent through the queue has arrived
    // before it is counted.
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_GE(warnings.Count<BE::OverrideReadOnlyPropertyWarningMessage>(), 1u);
    // The flag could not be written: still offered while the count advances.
    EXPECT_EQ(SplitOnce(true), 1);
    BE::SerializeableValue count(std::uint32_t{0});
    ASSERT_TRUE(Properties()->GetValue(countKey, count));
    // The text value was read as no count, so the two shown offers took it from 0 to 1 and then to
    // 2.
    EXPECT_EQ(count.GetUInt32(), 2u);
    // The largest count does not wrap to 0.
    Properties()->SetValue(countKey, BE::SerializeableValue(std::uint32_t{0xFFFFFFFF}), false);
    // Adding one before comparing would turn 0xFFFFFFFF into 0 and offer the tip again.
    EXPECT_EQ(SplitOnce(true), 0);
}

}  // namespace
}  // namespace StoryrailBay::Testing
