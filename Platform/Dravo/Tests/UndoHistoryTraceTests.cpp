// The undo history written to the debug sink at each change, as a run
// watched from outside reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BE/IAction.h"
#include "BE/ISequence.h"
#include "BE/UndoHistoryNames.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/UndoHistoryTrace.h"
#include "qelcore/debug/Trace.h"
#include "qelcore/testing/DebugTraceRecorder.h"
#include "qelcore/testing/Recorder.h"
#include "qelcore/threads/MainThread.h"

namespace {
using BE::Testing::ProjectBuilder;

// Keeps only the recorded lines that start with the history prefix, in recorded order, so other
// debug output can't upset the comparisons below.
std::vector<std::string> HistoryLines() {
    std::vector<std::string> lines;
    for (const auto& line : qelcore::testing::GetDebugTraceRecorder().Snapshot())
        if (line.starts_with(Dravo::kUndoHistoryTracePrefix)) lines.push_back(line);
    return lines;
}

class UndoHistoryTrace : public ::testing::Test {
protected:
    // The sink switch, the active project and the main-thread queue outlive a test, so each is
    // reset here. The queue goes last, so that anything closing the project leaves on it is
    // dropped too.
    void TearDown() override {
        qelcore::debug::SetDebugTraceEnabled(mWasEnabled);
        Dravo::SetProject({});
        qelcore::threads::ClearMainThreadQueue();
    }
    // Read while the fixture is constructed, before a test body can change the switch.
    const bool mWasEnabled = qelcore::debug::IsDebugTraceEnabled();
};

TEST_F(UndoHistoryTrace, EachChangeWritesTheWholeHistoryWhileTheSinkIsOn) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    Dravo::SetProject(b.Project());
    const BE::Ref<BE::IExecutor> exec{b.Sequence()};
    const BE::Ref<BE::ISequenceEditor> editor{b.Sequence()};
    qelcore::testing::RecordingScope<std::string> recording(qelcore::testing::GetDebugTraceRecorder());

    qelcore::debug::SetDebugTraceEnabled(false);
    // This step writes no line but still enters the history: the first expected line below already
    // names it.
    ASSERT_TRUE(exec->ExecuteAction(editor->CreateRotateAction(b.Item("A"), false), 1, u"Rotate", true));
    EXPECT_TRUE(HistoryLines().empty()) << "written with the sink off";

    qelcore::debug::SetDebugTraceEnabled(true);
    // The name holds the separator and a line break on purpose. Each becomes a space, so "Turn |
    // B\nagain" is written "Turn   B again" and the entry stays on one line.
    ASSERT_TRUE(exec->ExecuteAction(editor->CreateRotateAction(b.Item("B"), false), 1, u"Turn | B\nagain", true));
    ASSERT_TRUE(exec->Undo());
    ASSERT_TRUE(exec->Undo());
    ASSERT_TRUE(exec->Redo());
    // The first number counts the steps in effect: 2 after the edit, 1 and 0 after the undos, 1
    // after the redo. Undone steps stay listed.
    const std::vector<std::string> expected = {
        "undo history (2 of 2): Rotate | Turn   B again",
        "undo history (1 of 2): Rotate | Turn   B again",
        "undo history (0 of 2): Rotate | Turn   B again",
        "undo history (1 of 2): Rotate | Turn   B again",
    };
    EXPECT_EQ(HistoryLines(), expected);
}

TEST_F(UndoHistoryTrace, AnEmptyHistoryIsDescribedWithNoNames) {
    EXPECT_EQ(Dravo::DescribeUndoHistory({}), "undo history (0 of 0):");
}

}  // namespace
