// Trims, set-start-and-end, gap closing and clip speed, checked by Describe
// and the undo history.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "BE/IClip.h"
#include "BE/ITrackItemTiming.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/ClipSpeed.h"
#include "Dravo/Dravo.h"
#include "Dravo/MomentTrim.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/TrimActions.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/threads/MainThread.h"

namespace {
using namespace BE;
using BE::Testing::Describe;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;
namespace SA = Dravo::SequenceActions;

// Builds small sequences from text, edits them through the Dravo functions or the sequence's
// editor, and compares the text, the media points and the undo count afterwards. In the text
// B[2,4)^1 is a clip from second 2 up to second 4 in link group 1. An edit either runs at once as
// one undo step or, when given a compound action, is appended to it and changes nothing until that
// compound is executed. Tests that use Dravo::Undo or Redo call Activate first, which makes their
// project and sequence the current ones. Speed changes ask a dialog, answered here by a scripted
// one.
Ref<ITrackItemSelection> Select(std::initializer_list<Ref<ITrackItem>> items) {
    auto s = TrackItemSelectionFactory::CreateSelection();
    for (const auto& i : items) s->Add(i);
    return s;
}

// Goes from the track item through its child clip to the clip that holds the media points and the
// speed. No step is checked for null, so the item must be a clip that exists.
Ref<IClip> ClipOf(const Ref<ITrackItem>& item) {
    return Ref<IClipTrackItem>{item}->GetChildClip()->GetClip();
}

// Seconds as "2.5".
std::string FormatSeconds(double seconds) {
    // A stream's default format drops trailing zeros, so 8.0 becomes "8", as the expected texts
    // such as "8>2" need.
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// Reads the history through the project, while edits are run on the sequence's executor; the
// counts therefore also show that both share one undo stack.
std::size_t UndoCount(const ProjectBuilder& b) { return Ref<IExecutor>{b.Project()}->GetUndoStack()->GetUndoCount(); }

// Sets and releases the current project around each test; the sequences themselves are built by
// the tests.
class TrimTest : public ::testing::Test {
protected:
    // Needed before Dravo::Undo and Dravo::Redo, which take no project and so depend on the
    // current one. The project is set before the sequence that belongs to it.
    void Activate(ProjectBuilder& b) {
        Dravo::SetProject(b.Project());
        Dravo::SetActiveSequence(b.Sequence());
    }
    void TearDown() override {
        // The test's own ProjectBuilder is already destroyed when this runs, so the project set by
        // Activate is let go here.
        Dravo::SetProject({});
        qelcore::threads::ClearMainThreadQueue();
    }
};

// Clips use media from their start second on; C's media is 10 s long.
TEST_F(TrimTest, AllowedTrimIsTheAmountOrWhatEveryClipAllows) {
    // Edge 0 is the clip's start and 1 its end. Amounts are signed along the time line, so a
    // negative one moves either edge earlier. plusFrames is added to the allowed seconds where the
    // limit is one frame short of a whole clip.
    struct Case {
        const char* what;
        std::vector<const char*> clips;
        std::int32_t edge;
        double amount;
        double allowed;
        int plusFrames = 0;
    };
    // B ends at 4 and C starts at 5, which leaves B's end one second. C uses media from 5 to 6 of
    // 10 s, so its end has 4 s left; its start has 5 s of media before it but one second of room
    // on the track, and the smaller limit wins. B shortened by 5 s gives up its 2 s less one
    // frame.
    const Case cases[] = {
        {"end up to the next clip", {"B"}, 1, 2, 1},
        {"end within the room", {"B"}, 1, 0.5, 0.5},
        {"end keeps a frame", {"B"}, 1, -5, -2, 1},
        {"start against the clip before", {"B"}, 0, -1, 0},
        {"start back into the room and media", {"C"}, 0, -3, -1},
        {"end to the media's end", {"C"}, 1, 9, 4},
        {"the least of two clips", {"B", "C"}, 1, 3, 1},
        {"a locked track allows nothing", {"L"}, 1, 1, 0},
        {"a still stretches without media end", {"S"}, 1, 100, 100},
    };
    ProjectBuilder b;
    MediaDescription still;
    still.name = u"S";
    still.content = ContentType::kStill;
    still.hasAudio = false;
    b.SetMedia("S", still);
    MediaDescription tenSeconds;
    // This length is what stops C's end; the still above has no such limit.
    tenSeconds.duration = Seconds(10);
    // The media are described by clip name before Add places the clips that use them.
    b.SetMedia("C", tenSeconds);
    b.Add("V1: A[0,2) B[2,4) C[5,6)\nV2: S[0,1)\nA1!: L[0,1)");
    Ref<ISequenceEditor> editor{b.Sequence()};
    for (const auto& c : cases) {
        auto sel = TrackItemSelectionFactory::CreateSelection();
        for (const char* name : c.clips) sel->Add(b.Item(name));
        const TickTime allowed = editor->GetAllowedTrim(sel, c.edge, Seconds(c.amount), true, true, false, true, false,
                                                        false, kMediaType_Any, 0);
        const auto frame = b.Sequence()->GetVideoFrameRate().GetTicksPerFrame();
        // Compared in ticks, so that a difference of a single frame or less cannot be lost in
        // rounding.
        EXPECT_EQ(allowed.GetTicks(), Seconds(c.allowed).GetTicks() + c.plusFrames * frame) << c.what;
    }
}

TEST_F(TrimTest, TrimIsOneStepMovesTheMediaInPointAndUndoes) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[5,6)");
    Activate(b);
    const auto before = Describe(b.Sequence());
    auto sel = Select({b.Item("B")});
    // The first time moves the start and the second the end: 2 becomes 2.5 and 4 becomes 5, which
    // just touches C.
    ASSERT_TRUE(SA::TrimItems(b.Sequence(), sel, Seconds(0.5), Seconds(1), true, true, false, false, true, true, {}));
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) B[2.5,5) C[5,6)\n");
    // B began with media second 2. Its start moved by 0.5, so the media in point must move as far,
    // or the picture would slip against the time line.
    EXPECT_EQ(ClipOf(b.Item("B"))->GetMediaInPoint(), Seconds(2.5));
    EXPECT_EQ(UndoCount(b), 1u);
    EXPECT_EQ(Ref<IExecutor>{b.Project()}->GetUndoStack()->GetUndoName(), u"Trim");
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(b.Sequence()), before);
    EXPECT_EQ(ClipOf(b.Item("B"))->GetMediaInPoint(), Seconds(2));
    ASSERT_TRUE(Dravo::Redo());
    // Redo must bring back the media in point along with the position.
    EXPECT_EQ(ClipOf(b.Item("B"))->GetMediaInPoint(), Seconds(2.5));

    // Past the room: refused whole, no step.
    EXPECT_FALSE(SA::TrimItems(b.Sequence(), Select({b.Item("A")}), {}, Seconds(1), true, true, false, false, true,
                               true, {}));
    // B now starts at 2.5, so A's end has half a second of room. A trim by one second is refused
    // and not shortened to fit, unlike the amount GetAllowedTrim reports.
    EXPECT_EQ(UndoCount(b), 1u);
}

TEST_F(TrimTest, GivenACompoundTrimOnlyAppends) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[5,6)");
    Activate(b);
    Ref<ICompoundAction> compound{qelcore::classref::CreateClassInstanceRef(kCompoundActionClassID)};
    // True here means that the trim was added to the compound, not that it was carried out.
    ASSERT_TRUE(SA::TrimItems(b.Sequence(), Select({b.Item("C")}), {}, Seconds(1), true, true, false, false, true, true,
                              compound));
    EXPECT_EQ(compound->GetActionCount(), 1u);
    // C still ends at 6 and the history is empty until the caller runs the compound.
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) B[2,4) C[5,6)\n");
    EXPECT_EQ(UndoCount(b), 0u);
    // Running the compound makes the one undo step, under the name given here.
    ASSERT_TRUE(Dravo::ExecuteAction(Ref<IExecutor>{b.Sequence()}, Ref<IAction>{compound}, SA::kAction_TrimItems,
                                     u"Trimming both Ends"));
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) B[2,4) C[5,7)\n");
    EXPECT_EQ(UndoCount(b), 1u);
}

TEST_F(TrimTest, SetStartAndEndOfAnItem) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[5,6)");
    Activate(b);
    // The same track item also answers for its timing through this interface.
    Ref<ITrackItemTiming> timing{b.Item("B")};
    ASSERT_TRUE(timing);
    // Both values are positions on the time line, not offsets as in TrimItems. The start is passed
    // unchanged and the end moves from 4 to 4.5, still short of C at 5.
    EXPECT_TRUE(Dravo::ExecuteAction(Ref<IExecutor>{b.Sequence()},
                                     timing->CreateSetStartAndEndAction(Seconds(2), Seconds(4.5), false, false, false),
                                     SA::kAction_SetEnd, u"Change Title Duration"));
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) B[2,4.5) C[5,6)\n");
    // Onto the next clip, or an empty span: refused, nothing changes.
    EXPECT_FALSE(Dravo::ExecuteAction(Ref<IExecutor>{b.Sequence()},
                                      timing->CreateSetStartAndEndAction(Seconds(2), Seconds(5.5), false, false, false),
                                      SA::kAction_SetEnd, u"x"));
    EXPECT_FALSE(Dravo::ExecuteAction(Ref<IExecutor>{b.Sequence()},
                                      timing->CreateSetStartAndEndAction(Seconds(3), Seconds(3), false, false, false),
                                      SA::kAction_SetEnd, u"x"));
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) B[2,4.5) C[5,6)\n");
    // Two refusals later the history still holds just the first change.
    EXPECT_EQ(UndoCount(b), 1u);
}

TEST_F(TrimTest, RippleDeleteOfAGapClosesItWhereTracksHaveRoom) {
    ProjectBuilder b("V1: A[0,2) C[5,6)\nV3: T[1,3)\nA1: a[0,2) c[5,6)");
    Activate(b);
    auto track = b.Track(kMediaType_Video, 0);
    // Gaps are track items of their own type; second 3 falls in the one from 2 to 5.
    auto gap = track->GetTrackItem(kTrackItemType_Empty, Seconds(3));
    ASSERT_TRUE(gap);
    // Second 7 lies after the last clip. There may or may not be an empty item there, so the check
    // below accepts a null one as well as a refused one.
    auto trailing = track->GetTrackItem(kTrackItemType_Empty, Seconds(7));
    EXPECT_TRUE(SA::CanRippleDeleteEmptyItem(b.Sequence(), gap));
    EXPECT_FALSE(SA::CanRippleDeleteEmptyItem(b.Sequence(), b.Item("A")));
    EXPECT_FALSE(trailing && SA::CanRippleDeleteEmptyItem(b.Sequence(), trailing));
    // The action itself refuses a clip too, and does not rely on the caller having asked first.
    EXPECT_FALSE(SA::RippleDeleteEmptyItem(b.Sequence(), b.Item("A")));

    // The gap is 3 s long, so C moves from 5 to 2, and c on A1 moves with it because its track is
    // free over the same span.
    ASSERT_TRUE(SA::RippleDeleteEmptyItem(b.Sequence(), gap));
    // T straddles the gap's span on its track, which therefore stays.
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) C[2,3)\nV3: T[1,3)\nA1: a[0,2) c[2,3)\n");
    EXPECT_EQ(UndoCount(b), 1u);
    EXPECT_EQ(Ref<IExecutor>{b.Project()}->GetUndoStack()->GetUndoName(), u"Delete and Close Gap");

    ProjectBuilder locked("V1!: A[0,2) C[5,6)");
    auto lockedGap = locked.Track(kMediaType_Video, 0)->GetTrackItem(kTrackItemType_Empty, Seconds(3));
    // On a locked track the clips after the gap could not move, so the gap cannot be closed.
    EXPECT_FALSE(SA::CanRippleDeleteEmptyItem(locked.Sequence(), lockedGap));
}

TEST_F(TrimTest, RemoveItemsWithTheProjectFormIsOneStep) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)");
    Activate(b);
    // With the project passed last, the removal runs here as a step of its own and needs no
    // compound.
    ASSERT_TRUE(SA::RemoveItems(b.Sequence(), Select({b.Item("B")}), false, true, false, b.Project()));
    // C stays at 4: the removal leaves a gap from 2 to 4 and does not close it.
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) C[4,6)\n");
    EXPECT_EQ(UndoCount(b), 1u);
}

TEST_F(TrimTest, BreakApartPutsTheShownPartsOfTheNestedClipsInPlaceAsOneStep) {
    // X shows its nested sequence (S[0,10) on V1) from 2 s on, for 3 s.
    ProjectBuilder b;
    // Sets up X as a clip that shows a nested sequence holding S; this comes before Add places X.
    b.Trimwise("X", "S");
    b.Add("V1: A[0,2) X[2,5) B[5,6)");
    Activate(b);
    Ref<ICompoundAction> compound{qelcore::classref::CreateClassInstanceRef(kCompoundActionClassID)};
    // A holds no nested sequence and is refused. The same compound is used for X next, so the
    // refusal must not leave anything harmful in it.
    EXPECT_FALSE(Dravo::MTUtils::BreakApartMTTrackItem(b.Item("A"), compound));
    ASSERT_TRUE(Dravo::MTUtils::BreakApartMTTrackItem(b.Item("X"), compound));
    // Breaking apart has filled the compound so far; the sequence changes when it is executed
    // below.
    EXPECT_EQ(UndoCount(b), 0u);
    ASSERT_TRUE(Dravo::ExecuteAction(Ref<IExecutor>{b.Sequence()}, Ref<IAction>{compound},
                                     Dravo::MTUtils::kAction_ExplodeMT, u"Break Apart Trimwise"));
    // S is 10 s long inside the nested sequence, but X showed 3 s of it. Just that part takes X's
    // place from 2 to 5, so B need not move.
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) S[2,5) B[5,6)\n");
    auto s = b.Item("S");
    // X showed the nested sequence from 2 s on, so S has to start at its media second 2 to show
    // the same picture.
    EXPECT_EQ(ClipOf(s)->GetMediaInPoint(), Seconds(2));
    EXPECT_EQ(UndoCount(b), 1u);
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) X[2,5) B[5,6)\n");
}

// Answers the speed dialog without a window. A test sets answer, which may change the choice in
// place and returns whether the user confirmed it. It must be set before Run, since calling an
// empty std::function throws.
class ScriptedSpeedDialog final : public Dravo::IClipSpeedDialog {
public:
    std::function<bool(Dravo::ClipSpeedChoice&)> answer;
    // Counts the calls of Run, so a test can tell a refusal before the dialog from one after it.
    int shown = 0;
    bool Run(Dravo::ClipSpeedChoice& choice) override {
        ++shown;
        return answer(choice);
    }
};

TEST_F(TrimTest, ClipSpeedChangesLengthsAsOneStep) {
    // done is the answer expected from DoClipSpeed. A null text means that the sequence must stay
    // as it was.
    struct Case {
        const char* what;
        double speed;
        bool ripple;
        bool confirmed;
        bool done;
        const char* after;
    };
    // B lasts 2 s, so double speed makes it 1 s and half speed 4 s. With ripple C follows B's new
    // end, to 3 or to 6. Without it, half speed would stretch B to 6 over C at 4 and is refused.
    // The last row is confirmed by the user but refused all the same, as a speed of 0 gives no
    // length.
    const Case cases[] = {
        {"twice as fast, ripple", 2.0, true, true, true, "V1: A[0,2) B[2,3)^1 C[3,5)\nA1: b[2,3)^1\n"},
        {"half speed, ripple", 0.5, true, true, true, "V1: A[0,2) B[2,6)^1 C[6,8)\nA1: b[2,6)^1\n"},
        {"half speed onto the next clip", 0.5, false, true, false, nullptr},
        {"twice as fast leaves a gap", 2.0, false, true, true, "V1: A[0,2) B[2,3)^1 C[4,6)\nA1: b[2,3)^1\n"},
        {"cancelled", 2.0, true, false, false, nullptr},
        {"not a speed", 0.0, true, true, false, nullptr},
    };
    for (const auto& c : cases) {
        ProjectBuilder b("V1: A[0,2) B[2,4)^1 C[4,6)\nA1: b[2,4)^1");
        Activate(b);
        const auto before = Describe(b.Sequence());
        auto sel = Select({b.Item("B"), b.Item("b")});
        ASSERT_TRUE(Dravo::QueryClipSpeed(b.Sequence(), sel)) << c.what;
        ScriptedSpeedDialog dialog;
        dialog.answer = [&](Dravo::ClipSpeedChoice& choice) {
            // The dialog opens with the clip's present speed, not with an empty choice.
            EXPECT_EQ(choice.speed, 1.0);
            choice.speed = c.speed;
            choice.ripple = c.ripple;
            return c.confirmed;
        };
        EXPECT_EQ(Dravo::DoClipSpeed(nullptr, b.Project(), b.Sequence(), sel, true, dialog), c.done) << c.what;
        // Shown once in the refused rows too: the speed and the room are judged after the user has
        // answered.
        EXPECT_EQ(dialog.shown, 1) << c.what;
        EXPECT_EQ(Describe(b.Sequence()), c.after ? c.after : before) << c.what;
        EXPECT_EQ(UndoCount(b), c.done ? 1u : 0u) << c.what;
        if (c.done) {
            EXPECT_EQ(ClipOf(b.Item("B"))->GetSpeed(), c.speed) << c.what;
            ASSERT_TRUE(Dravo::Undo());
            EXPECT_EQ(Describe(b.Sequence()), before) << c.what;
            // The speed is kept in the clip and not in the text, so its undo is checked
            // separately.
            EXPECT_EQ(ClipOf(b.Item("B"))->GetSpeed(), 1.0) << c.what;
        }
    }
}

// A reversed clip plays its media last first: a part of it keeps the media
// it showed there. Split, each half plays its own part backwards; trimmed,
// the clip loses the media under the edge that moved, and its edges reach
// as far into the media as there is (its start into the media after its out
// point, its end into the media before its in point).
TEST_F(TrimTest, AReversedClipsPartsKeepTheMediaTheyShowed) {
    ProjectBuilder b;
    MediaDescription tenSeconds;
    tenSeconds.duration = Seconds(10);
    b.SetMedia("R", tenSeconds);
    b.Add("V1: R[2,8)");  // media 2 s to 8 s
    Activate(b);
    ScriptedSpeedDialog reverse;
    reverse.answer = [](Dravo::ClipSpeedChoice& choice) {
        // The speed is left alone, so the clip keeps its length and just its direction changes.
        choice.reversed = true;
        return true;
    };
    ASSERT_TRUE(Dravo::DoClipSpeed(nullptr, b.Project(), b.Sequence(), Select({b.Item("R")}), true, reverse));
    // The media shown at the start and the end of each clip of the track, "8>2".
    const auto shown = [&] {
        std::string out;
        // Item gives the R clips by index, and the loop ends at the first index that has none.
        // This lets the same helper serve one clip or the two halves of a split.
        for (std::size_t i = 0; const auto item = b.Item("R", i); ++i) {
            const auto clip = ClipOf(item);
            // The in point stays the lower media time on a reversed clip, which starts by showing
            // its out point. So the two are swapped for the text: in 2 and out 8 give "8>2".
            const double in = clip->GetMediaInPoint().GetSeconds(), out_ = clip->GetMediaOutPoint().GetSeconds();
            out += (out.empty() ? "" : " ") + FormatSeconds(clip->IsReversed() ? out_ : in) + ">" +
                   FormatSeconds(clip->IsReversed() ? in : out_);
        }
        return out;
    };
    ASSERT_EQ(shown(), "8>2");

    ASSERT_TRUE(SA::ExecuteSplitClipActions(
        b.Sequence(),
        [&] {
            auto compound = BE::NewCompoundAction();
            compound->AddAction(SA::SplitClipAction(b.Sequence(), Seconds(5), kMediaType_Video, 0, false, true));
            return compound;
        }(),
        Seconds(5), Select({b.Item("R")})));
    // The split at 5 lies 3 s into the clip, and 3 s back from media second 8 is 5. A forward clip
    // would have kept media 2 to 5 in its left half instead.
    EXPECT_EQ(shown(), "8>5 5>2");
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(shown(), "8>2");

    Ref<ISequenceEditor> editor{b.Sequence()};
    // Asks how far one edge of R may move, without changing anything; edge 0 is the start and 1
    // the end.
    const auto allowed = [&](std::int32_t edge, double amount) {
        return editor
            ->GetAllowedTrim(Select({b.Item("R")}), edge, Seconds(amount), true, true, false, true, false, false,
                             kMediaType_Any, 0)
            .GetSeconds();
    };
    // The 10 s of media leave 2 s after second 8. The track before the clip has the same 2 s of
    // room.
    EXPECT_DOUBLE_EQ(allowed(0, -5), -2);  // the media after 8 s
    // The track is free after the clip, so the 2 s of media before the in point are what limits
    // the end.
    EXPECT_DOUBLE_EQ(allowed(1, 5), 2);    // the media before 2 s
    ASSERT_TRUE(SA::TrimItems(b.Sequence(), Select({b.Item("R")}), Seconds(1), {}, true, true, false, false, true, true,
                              {}));
    // The start moved one second later and lost the media shown first, from 8 to 7. The out point
    // changes and the in point stays.
    EXPECT_EQ(shown(), "7>2");
    ASSERT_TRUE(SA::TrimItems(b.Sequence(), Select({b.Item("R")}), {}, Seconds(-1), true, true, false, false, true,
                              true, {}));
    // The end moved one second earlier and lost the media shown last, from 3 down to 2.
    EXPECT_EQ(shown(), "7>3");
    ASSERT_TRUE(SA::TrimItems(b.Sequence(), Select({b.Item("R")}), {}, Seconds(3), true, true, false, false, true,
                              true, {}));
    // Three seconds more at the end use the media from 3 down to 0, all there is on that side.
    EXPECT_EQ(shown(), "7>0");
}

// Later clips move with every item linked to them, and a picture's linked
// sound is stretched with it, so nothing drifts out of sync or overlaps.
TEST_F(TrimTest, ClipSpeedRipplesLaterClipsWithTheirLinkedSound) {
    // selected names the clips handed to the speed change; the linked items left out of it are the
    // ones whose behaviour the rows are about.
    struct Case {
        const char* what;
        const char* start;
        std::vector<const char*> selected;
        double speed;
        bool ripple;
        const char* after;
    };
    // Wherever the first clip shrinks from 2 s to 1 s with ripple, C and c both move one second
    // earlier, even when c lies on another track; at half speed they move 2 s later. A pair
    // written ^2 comes back as ^1 when no other pair is left, so the numbers in the text show
    // which items belong together and are not lasting names.
    const Case cases[] = {
        {"picture and sound selected, the later pair follows",
         "V1: A[0,2) B[2,4)^1 C[4,6)^2\nA1: b[2,4)^1 c[4,6)^2", {"B", "b"}, 2.0, true,
         "V1: A[0,2) B[2,3)^1 C[3,5)^2\nA1: b[2,3)^1 c[3,5)^2\n"},
        {"sound deleted, the later pair still moves together",
         "V1: A[0,2) B[2,4) C[4,6)^2\nA1: c[4,6)^2", {"B"}, 2.0, true,
         "V1: A[0,2) B[2,3) C[3,5)^1\nA1: c[3,5)^1\n"},
        {"sound deleted, slowed down: the later pair makes room together",
         "V1: A[0,2) B[2,4) C[4,6)^2\nA1: c[4,6)^2", {"B"}, 0.5, true,
         "V1: A[0,2) B[2,6) C[6,8)^1\nA1: c[6,8)^1\n"},
        {"the later sound lies on another track",
         "V1: B[0,2)^1 C[2,4)^2\nA1: b[0,2)^1\nA2: c[2,4)^2", {"B", "b"}, 2.0, true,
         "V1: B[0,1)^1 C[1,3)^2\nA1: b[0,1)^1\nA2: c[1,3)^2\n"},
        {"only the picture selected: its sound is stretched with it",
         "V1: B[0,2)^1 C[2,4)^2\nA1: b[0,2)^1 c[2,4)^2", {"B"}, 2.0, true,
         "V1: B[0,1)^1 C[1,3)^2\nA1: b[0,1)^1 c[1,3)^2\n"},
        {"no ripple: the later pair stays, the sound still keeps up",
         "V1: B[0,2)^1 C[2,4)^2\nA1: b[0,2)^1 c[2,4)^2", {"B"}, 2.0, false,
         "V1: B[0,1)^1 C[2,4)^2\nA1: b[0,1)^1 c[2,4)^2\n"},
    };
    for (const auto& c : cases) {
        ProjectBuilder b(c.start);
        Activate(b);
        const auto before = Describe(b.Sequence());
        auto sel = TrackItemSelectionFactory::CreateSelection();
        for (const char* name : c.selected) sel->Add(b.Item(name));
        ScriptedSpeedDialog dialog;
        dialog.answer = [&](Dravo::ClipSpeedChoice& choice) {
            choice.speed = c.speed;
            choice.ripple = c.ripple;
            return true;
        };
        ASSERT_TRUE(Dravo::DoClipSpeed(nullptr, b.Project(), b.Sequence(), sel, true, dialog)) << c.what;
        EXPECT_EQ(Describe(b.Sequence()), c.after) << c.what;
        // However many items were stretched or moved, one undo must take them all back.
        EXPECT_EQ(UndoCount(b), 1u) << c.what;
        ASSERT_TRUE(Dravo::Undo());
        EXPECT_EQ(Describe(b.Sequence()), before) << c.what;
    }
}

// M is a plain clip on an unlocked track and is accepted, which shows that the refusals come from
// the still, the lock and the empty selection.
TEST_F(TrimTest, ClipSpeedRefusesStillsTitlesLockedTracksAndEmptySelections) {
    ProjectBuilder b;
    MediaDescription still;
    still.name = u"S";
    still.content = ContentType::kStill;
    still.hasAudio = false;
    b.SetMedia("S", still);
    b.Add("V1: S[0,5) M[5,6)\nV2!: L[0,1)");
    Activate(b);
    EXPECT_FALSE(Dravo::QueryClipSpeed(b.Sequence(), Select({b.Item("S")})));
    EXPECT_FALSE(Dravo::QueryClipSpeed(b.Sequence(), Select({b.Item("L")})));
    EXPECT_FALSE(Dravo::QueryClipSpeed(b.Sequence(), Select({})));
    EXPECT_TRUE(Dravo::QueryClipSpeed(b.Sequence(), Select({b.Item("M")})));
    ScriptedSpeedDialog dialog;
    // This would confirm any choice, so the false answer below cannot come from a cancelled
    // dialog.
    dialog.answer = [](Dravo::ClipSpeedChoice&) { return true; };
    EXPECT_FALSE(Dravo::DoClipSpeed(nullptr, b.Project(), b.Sequence(), Select({b.Item("S")}), true, dialog));
    // A still is turned away before the user is asked anything.
    EXPECT_EQ(dialog.shown, 0);
}

}  // namespace
