/*
 * Runs Startup::SplitCommandLine over a table of command lines, each paired with the exact
 * argument list it must return.
 */
#include <gtest/gtest.h>

#include "Startup/Run.h"

namespace {

TEST(StartupCommandLine, SplitsTheWindowsWay) {
    struct Case {
        std::u16string line;
        std::vector<std::u16string> arguments;
    };
    const Case cases[] = {
        {u"", {}},
        {u"  --headless   --version ", {u"--headless", u"--version"}},
        {u"\"a b\" c", {u"a b", u"c"}},
        {u"\"\"", {u""}},
        {u"a\\\\\"b c\"", {u"a\\b c"}},
        {u"a\\\"b", {u"a\"b"}},
        {u"C:\\dir\\file.mp4", {u"C:\\dir\\file.mp4"}},
        {u"tail\\\\", {u"tail\\\\"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Startup::SplitCommandLine(c.line), c.arguments);
}

}  // namespace
