// Batch files: reading their lines, running them, and the bad ones.
#include <gtest/gtest.h>

#include <sstream>

#include "ConsoleTestSupport.h"
#include "PromptBay/BatchReader.h"

namespace PromptBay::testing {
namespace {

// Runs bytes through ReadBatchLines and returns the lines it hands over. Numbers of refused lines
// are appended to skipped, which may be null and is not cleared here, so a caller that reuses the
// vector must empty it first.
std::vector<std::string> Lines(const std::string& bytes, std::vector<std::size_t>* skipped = nullptr) {
    std::istringstream in(bytes);
    std::vector<std::string> lines;
    ReadBatchLines(
        in, [&](const std::string& line) { lines.push_back(line); },
        [&](std::size_t number) {
            if (skipped) skipped->push_back(number);
        });
    return lines;
}

TEST(BatchReader, SplitsAtLineFeedsAndKeepsALastLineWithoutOne) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Lines(""), V{});
    EXPECT_EQ(Lines("a"), V{"a"});
    EXPECT_EQ(Lines("a\n"), V{"a"});
    // Only the line feed separates lines; the carriage return stays on "a\r" and is left for the
    // console's trimming.
    EXPECT_EQ(Lines("a\r\nb"), (V{"a\r", "b"}));
    EXPECT_EQ(Lines("\n\n"), (V{"", ""}));
    // The explicit length 4 carries the NUL into the string; a plain literal would stop after "x".
    EXPECT_EQ(Lines(std::string("x\0y\n", 4)), V{std::string("x\0y", 3)});
    const std::string longLine(10000, 'z');  // across the reader's chunks
    EXPECT_EQ(Lines(longLine + "\nq"), (V{longLine, "q"}));
}

TEST(BatchReader, SkipsLinesTooLongToRun) {
    std::vector<std::size_t> skipped;
    // Numbers count from 1 and include refused lines: the line one byte over the limit is number
    // 2, and reading resumes after its line feed with "last".
    const auto lines = Lines("first\n" + std::string(kMaxBatchLineBytes + 1, 'x') + "\nlast", &skipped);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(skipped, std::vector<std::size_t>{2});
    skipped.clear();
    // An overlong line that ends with the input instead of a line feed must still be reported, and
    // just once.
    EXPECT_TRUE(Lines(std::string(kMaxBatchLineBytes + 5000, 'x'), &skipped).empty());
    EXPECT_EQ(skipped, std::vector<std::size_t>{1});
}

using ConsoleBatch = ConsoleFixture;

TEST_F(ConsoleBatch, RunsEachLineAndTheLastWithoutALineFeed) {
    const auto batch = Folder() / "ok.bat";
    // Five lines: the tab and the empty one leave neither output nor history, so three commands
    // plus the con.run itself make four entries.
    WriteFile(batch, "con.echo off\r\n\t\r\n\ncon.echo\xFF\ncon.echo");
    Run("con.run " + batch.string());
    // The byte FF is not valid UTF-8 and becomes U+FFFD, which is EF BF BD here. Answers still
    // appear with echo off.
    EXPECT_EQ(Output(),
              "Echo is now off!\r\n"
              "Command con.echo\xEF\xBF\xBD unknown!. Try 'con.help'.\r\n"
              "Echo is currently off!\r\n");
    const auto& history = Panel().GetHistory();
    // The batch's lines enter the history before the line that ran it.
    ASSERT_EQ(history.size(), 4u);
    EXPECT_EQ(history[0], u"con.echo off");
    EXPECT_EQ(history[1], u"con.echo\uFFFD");
    EXPECT_EQ(history[2], u"con.echo");
}

TEST_F(ConsoleBatch, AFileThatIsNotThereOrNotAFileIsNotFound) {
    // /dev/zero opens but never ends, so it has to be refused before any reading starts.
    const std::string paths[] = {(Folder() / "missing.bat").string(), Folder().string(), "/dev/zero"};
    for (const auto& path : paths) {
        Panel().ClearOutput();
        Run("con.run " + path);
        EXPECT_EQ(Output(), "File " + path + " not found!\r\n") << path;
    }
}

TEST_F(ConsoleBatch, BatchFilesThatRunThemselvesStopAtTheLimit) {
    const auto self = Folder() / "self.bat";
    WriteFile(self, "con.run " + self.string() + "\n");
    Run("con.run " + self.string());
    EXPECT_EQ(Output(), "Batch files nested too deeply (limit 16).\r\n");

    const auto a = Folder() / "a.bat", b = Folder() / "b.bat";
    WriteFile(a, "con.echo\ncon.run " + b.string() + "\n");
    WriteFile(b, "con.run " + a.string() + "\n");
    Panel().ClearOutput();
    Run("con.run " + a.string());
    std::string expected;
    for (int i = 0; i < 8; ++i) expected += "Echo is currently on!\r\n";  // a runs at depths 1, 3, ... 15
    // b takes the even depths up to 16, and the con.run it issues there would be the 17th, so the
    // refusal appears once.
    expected += "Batch files nested too deeply (limit 16).\r\n";
    EXPECT_EQ(Output(), expected);
    // Afterwards batch files run again.
    Panel().ClearOutput();
    const auto plain = Folder() / "plain.bat";
    WriteFile(plain, "con.echo\n");
    Run("con.run " + plain.string());
    EXPECT_EQ(Output(), "Echo is currently on!\r\n");
}

}  // namespace
}  // namespace PromptBay::testing
