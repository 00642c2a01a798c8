// Trace statements and debug-stream writes from other threads reach the panel
// through the UI thread's queue, whole and in order per thread.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "ConsoleTestSupport.h"
#include "qelcore/console/ConsoleLogFile.h"
#include "qelcore/debug/Trace.h"
#include "qelcore/testing/DebugTraceRecorder.h"
#include "qelcore/utility/Streams.h"

namespace PromptBay::testing {
namespace {

using ConsoleThreads = ConsoleFixture;

// Starts several threads that write numbered lines at the same time, through trace statements in
// one test and the shared debug stream in the other. Each test opens a log file first, joins its
// threads, pumps the UI thread's queue and then reads the log back. Lines of different threads may
// interleave freely; what counts is that each thread's own numbers run from 0 without a gap or
// repeat.
constexpr int kThreads = 4;
constexpr int kLinesPerThread = 2500;

// Every line "<thread> <n>" once, and each thread's in order.
void ExpectOncePerThreadInOrder(const std::vector<std::string>& lines) {
    // Holds the number due next from each thread: after "2 0" and "2 1", next[2] is 2, so "2 3" or
    // a second "2 1" fails.
    std::vector<int> next(kThreads, 0);
    for (const auto& line : lines) {
        std::istringstream in(line);
        // An empty line leaves thread at -1 and one that ends after its first number leaves n at
        // -1; both fail the checks below.
        int thread = -1, n = -1;
        in >> thread >> n;
        ASSERT_TRUE(thread >= 0 && thread < kThreads) << line;
        ASSERT_EQ(n, next[thread]) << line;
        ++next[thread];
    }
    // Catches lines missing at the end, which leave no gap for the loop to notice.
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kLinesPerThread) << t;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(ConsoleThreads, TracesFromManyThreadsArriveOnceAndInOrder) {
    const auto log = Folder() / "trace.log";
    ASSERT_TRUE(qelcore::console::ConsoleLogFile::GetInstance().OpenLogFile(log.string()));
    auto& sink = qelcore::testing::GetDebugTraceRecorder();
    sink.Clear();
    sink.SetRecording(true);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLinesPerThread; ++i) QEL_TRACE(std::to_string(t) + " " + std::to_string(i) + "\n");
        });
    for (auto& thread : threads) thread.join();
    // Must follow the joins: by then every thread has posted its texts, so none can arrive after
    // the queue is pumped.
    Pump();
    std::vector<std::string> sunk;
    for (const auto& text : sink.Snapshot()) sunk.push_back(text.substr(0, text.size() - 1));
    sink.SetRecording(false);
    sink.Clear();
    ExpectOncePerThreadInOrder(sunk);
    // The area was emptied along the way (501 texts at most); the log has all.
    ExpectOncePerThreadInOrder(SplitLines(ReadFile(log)));
    EXPECT_LE(Panel().GetOutputLineCount(), kMaxOutputLines + 1);
}

TEST_F(ConsoleThreads, DebugStreamWritesAreWholeAndInOrder) {
    const auto log = Folder() / "debug.log";
    ASSERT_TRUE(qelcore::console::ConsoleLogFile::GetInstance().OpenLogFile(log.string()));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLinesPerThread / 5; ++i) {
                auto& debug = qelcore::utility::streams::Debug;
                // Number and line feed are joined into one string first, so the line enters the
                // shared stream in a single write.
                debug << std::u16string(u"") << (std::to_string(t) + " " + std::to_string(i) + "\n");
                debug.Flush();
            }
        });
    for (auto& thread : threads) thread.join();
    Pump();
    // Counted here because the helper expects 2500 lines per thread, while this test writes 2500 /
    // 5 = 500.
    std::vector<int> next(kThreads, 0);
    for (const auto& line : SplitLines(ReadFile(log))) {
        std::istringstream in(line);
        int thread = -1, n = -1;
        in >> thread >> n;
        ASSERT_TRUE(thread >= 0 && thread < kThreads) << line;
        ASSERT_EQ(n, next[thread]) << line;
        ++next[thread];
    }
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kLinesPerThread / 5);
}

}  // namespace
}  // namespace PromptBay::testing
