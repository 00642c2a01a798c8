// The main of every test binary.
#include <gtest/gtest.h>

#include <cstdlib>

#include "UnexpectedReportListener.h"

int main(int argc, char** argv) {
    // The tests' own font configuration (DejaVu only) unless the caller chose
    // one: a binary run by hand measures text as it does under ctest.
    setenv("FONTCONFIG_FILE", CW_TEST_FONTCONFIG_FILE, 0);
    // Processes a test starts (the editor, tools) know nothing of this
    // binary's built-in suppressions; they read them from the environment.
    setenv("LSAN_OPTIONS", "suppressions=" CW_TEST_LSAN_SUPPRESSIONS, 0);
    ::testing::InitGoogleTest(&argc, argv);
    // Appended after the result printer: listeners hear of a test's end in
    // reverse order, so the verdict is in before the printer reports it.
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestMain::UnexpectedReportListener());
    return RUN_ALL_TESTS();
}
