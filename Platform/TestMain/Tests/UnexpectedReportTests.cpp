/*
 * Checks the listener that fails a test for leftover contract reports by running the disabled
 * tests in a child process and reading its exit code and printed results, so their deliberate
 * failures never count in the parent run.
 */
#include <gtest/gtest.h>

#include <string>

#include "ChildRun.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/testing/ContractRecorder.h"

using TestMainTests::RunOwnTests;

// Run only by the tests below, in a child process.
TEST(UnexpectedReport, DISABLED_LeavesAReport) {
    qelcore::debug::BreakAfterContractDialog("deliberately broken", __FILE__, __func__);
}
TEST(UnexpectedReport, DISABLED_ExpectsItsReport) {
    // Destroyed when the body ends, before the listener's OnTestEnd looks for leftover reports.
    qelcore::testing::ContractRecorder recorder;
    qelcore::debug::BreakAfterContractDialog("expected breach", __FILE__, __func__);
    EXPECT_EQ(1u, recorder.Count());
}

TEST(UnexpectedReport, AnUnexpectedReportFailsItsTest) {
    const auto run = RunOwnTests("UnexpectedReport.DISABLED_LeavesAReport");
    // GoogleTest returns 1 for failed tests; a child killed by a signal would give -1.
    EXPECT_EQ(1, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("[  FAILED  ] UnexpectedReport.DISABLED_LeavesAReport")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Contract failed: deliberately broken")) << run.output;
}

TEST(UnexpectedReport, AReportTakenByARecorderPasses) {
    const auto run = RunOwnTests("UnexpectedReport.DISABLED_ExpectsItsReport");
    EXPECT_EQ(0, run.exitCode) << run.output;
    // Exit code 0 alone would also fit a filter that matched no test.
    EXPECT_NE(std::string::npos, run.output.find("[  PASSED  ] 1 test")) << run.output;
}

TEST(UnexpectedReport, ReportsFromBeforeATestAreNotCharged) {
    // Made outside any test's scope in spirit: the next test starts clean.
    const auto run =
        RunOwnTests("UnexpectedReport.DISABLED_LeavesAReport:UnexpectedReport.DISABLED_ExpectsItsReport");
    // Definition order puts the failing test first, so its report precedes the second test.
    EXPECT_NE(std::string::npos, run.output.find("[  FAILED  ] UnexpectedReport.DISABLED_LeavesAReport")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("[  FAILED  ] UnexpectedReport.DISABLED_ExpectsItsReport"))
        << run.output;
}
