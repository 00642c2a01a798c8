// Edits that would put items before zero or past the end of time are
// refused whole: no step, no change, a false answer.
#include <gtest/gtest.h>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/Sequence.h"
#include "qelcore/threads/MainThread.h"

namespace {
using namespace BE;
using BE::Testing::Describe;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;
using qelmediatypes::kTime_Max;

// Inserts copies of a one-second clip at times around both ends of the time range and compares the
// answer, the undo count and the sequence text. The copies come from the sequence's editor, which
// also makes the insert action, and the sequence's executor runs it. The second test repeats the
// refusal through Dravo::Sequence, which works from the current selection and a clipboard.
TEST(TimeLimitTest, InsertionsBeforeZeroOrPastTheLimitAreRefused) {
    struct Case {
        const char* what;
        TickTime at;
        bool accepted;
    };
    // B lasts one second, so the length counts as well as the start: inserted at kTime_Max - 0.5 s
    // it would end half a second past the limit, at kTime_Max - 1.5 s it ends half a second
    // inside.
    const Case cases[] = {
        {"before zero", TickTime() - Seconds(1), false},
        {"at the very start of time", qelmediatypes::kTime_Min, false},
        {"ending past the limit", kTime_Max - Seconds(0.5), false},
        {"at the limit", kTime_Max, false},
        {"ending just inside the limit", kTime_Max - Seconds(1.5), true},
        {"at zero", TickTime(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b("V1: A[0,1) B[1,2)");
        auto seq = b.Sequence();
        Ref<ISequenceEditor> editor{seq};
        auto pick = TrackItemSelectionFactory::CreateSelection();
        pick->Add(b.Item("B"));
        auto copies = editor->CopyItems(pick);
        // Taken after the copying, so that the comparison below measures the insertion alone.
        const std::string before = Describe(seq);
        Ref<IExecutor> exec{seq};
        // The refusal is read from the execution; making the action with a bad time must not fail
        // in itself.
        EXPECT_EQ(exec->ExecuteAction(editor->CreateInsertCopiesAction(copies, c.at, false), 1, u"Insert", true),
                  c.accepted);
        EXPECT_EQ(exec->GetUndoStack()->GetUndoCount(), c.accepted ? 1u : 0u);
        if (!c.accepted) {
            EXPECT_EQ(Describe(seq), before);
        }
        EXPECT_TRUE(BE::Testing::CheckInvariants(seq).empty());
    }
    qelcore::threads::ClearMainThreadQueue();
}

TEST(TimeLimitTest, ShiftThatWouldPushTheLastClipPastTheLimitIsRefused) {
    ProjectBuilder b("V1: A[0,1)");
    auto seq = b.Sequence();
    Ref<ISequenceEditor> editor{seq};
    Ref<IExecutor> exec{seq};
    auto pick = TrackItemSelectionFactory::CreateSelection();
    pick->Add(b.Item("A"));
    auto copies = editor->CopyItems(pick);
    // The copy now lies from kTime_Max - 1.5 s to kTime_Max - 0.5 s. A shift by one second would
    // end it at kTime_Max + 0.5 s.
    ASSERT_TRUE(exec->ExecuteAction(editor->CreateInsertCopiesAction(copies, kTime_Max - Seconds(1.5), false), 1,
                                    u"Insert", true));
    const std::string nearTheEnd = Describe(seq);
    // Pasting at zero would move the far clip by its second past the end.
    EXPECT_FALSE(exec->ExecuteAction(editor->CreateInsertCopiesAction(copies, TickTime(), false), 1, u"Insert", true));
    EXPECT_EQ(Describe(seq), nearTheEnd);
    // The one step is the first insertion; the refused one added none.
    EXPECT_EQ(exec->GetUndoStack()->GetUndoCount(), 1u);
    // The editing layer's paste says no the same way.
    Dravo::SetProject(b.Project());
    // CopyItems takes no items and works from the current selection, so the clip has to be
    // selected first.
    seq->GetCurrentSelection()->Add(b.Item("A"));
    Dravo::Sequence facade(seq);
    ASSERT_TRUE(facade.CopyItems());
    EXPECT_FALSE(facade.PasteItems(TickTime(), false, false, true, b.Project()));
    EXPECT_FALSE(facade.PasteItems(TickTime() - Seconds(1), false, false, true, b.Project()));
    EXPECT_EQ(Describe(seq), nearTheEnd);
    // The clipboard and the current project are not owned by this test and would outlast it, so
    // both are emptied before the queue is cleared.
    Dravo::Sequence::ClearClipboard();
    Dravo::SetProject({});
    qelcore::threads::ClearMainThreadQueue();
}

}  // namespace
