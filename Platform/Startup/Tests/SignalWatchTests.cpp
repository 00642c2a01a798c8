// A run ended by Ctrl+C, SIGTERM or SIGHUP removes the temporary files and
// folders it would have removed at its end, and still ends by that signal.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "SignalWatch.h"
#include "TestMain/TempFolder.h"
#include "Win/Leftovers.h"

namespace {

// Each round forks a child that lists a file and a folder and then signals itself; the parent
// checks how the child ended and what is left on disk. The fork keeps the signal away from the
// test process.
TEST(SignalWatch, TheSignalRemovesTheListedFilesAndEndsTheRun) {
    for (const int signal : Startup::SignalWatch::kSignals) {
        SCOPED_TRACE(signal);
        const TestMain::TempFolder folder("signals");
        const std::filesystem::path partial = folder.Path() / ".movie.mp4.AbCdEf";
        const std::filesystem::path footage = folder.Path() / "demo";
        const std::filesystem::path kept = folder.Path() / "kept.mp4";
        std::filesystem::create_directories(footage);
        std::ofstream(footage / "footage.mp4") << "frames";
        std::ofstream(partial) << "half a movie";
        std::ofstream(kept) << "a finished movie";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The watch is set up before the signal is sent. The holders are still in scope when
            // the child dies, so their destructors take no part in the removal.
            Startup::SignalWatch watch;
            Win::LeftoverFile listedFile(partial.string());
            Win::LeftoverFile listedFolder(footage.string());
            ::kill(::getpid(), signal);
            // The signal ends the child; this is only reached when it does not.
            std::this_thread::sleep_for(std::chrono::seconds(20));
            ::_exit(99);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Tells a death by signal from an ordinary exit: a child that cleaned up and called exit,
        // or reached the 99 above, fails here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run was not ended by the signal, status " << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_FALSE(std::filesystem::exists(partial));
        EXPECT_FALSE(std::filesystem::exists(footage));
        // This file was not listed, so it shows that only listed paths go, not the whole folder.
        EXPECT_TRUE(std::filesystem::exists(kept));
    }
}

TEST(SignalWatch, AFileIsListedWhileItsHolderLivesAndTheWatchGivesTheActionsBack) {
    struct sigaction before {};
    // With no new action given, this only reads the present one.
    sigaction(SIGTERM, nullptr, &before);
    {
        Startup::SignalWatch watch;
        Win::LeftoverFile first("/tmp/cw-never-made-a");
        {
            Win::LeftoverFile second("/tmp/cw-never-made-b");
            // The move hands the entry over: the list below has the path once, not twice, and both
            // holders end with the inner block.
            Win::LeftoverFile moved = std::move(second);
            EXPECT_EQ(Win::ListLeftoverFiles(), (std::vector<std::string>{"/tmp/cw-never-made-a", "/tmp/cw-never-made-b"}));
        }
        EXPECT_EQ(Win::ListLeftoverFiles(), std::vector<std::string>{"/tmp/cw-never-made-a"});
    }
    // The outer block has ended, which destroyed the last holder and then the watch, in reverse
    // order of their making.
    EXPECT_TRUE(Win::ListLeftoverFiles().empty());
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
