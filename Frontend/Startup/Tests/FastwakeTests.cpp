/*
 * Tests the read-ahead launcher, which parses a list file named after a launcher type, expands its
 * entries into files and reads the foreground ones, announcing each with a "Reading :" line. The
 * tests write small trees and list files into a TestFolder, which serves as the executable's
 * folder, then compare the list and the announced lines. Loading and reading are separate steps:
 * Run does both, while LoadLauncherFileLists, WarmUpList and the background pass let a test act in
 * between. A stop request cuts across all of them.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "Fastwake.h"
#include "TestFolder.h"
#include "Win/Process.h"
#include "Win/ShellFolders.h"

namespace {

// Blank lines are kept, but a final newline adds none: "a\nb\n" gives two lines. The size
// therefore equals the number of messages.
std::vector<std::string> ReadLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Sorted because a folder walk yields its files in no fixed order. A null list gives no paths.
std::vector<std::string> Paths(const Fastwake::FileList* list) {
    std::vector<std::string> paths;
    if (list)
        for (const auto& e : *list) paths.push_back(e.path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string ListDocument(const std::string& application, const std::string& files) {
    return "<?xml version=\"1.0\"?>\n<Fastwake><Application name=\"" + application + "\"><FileList>" + files +
           "</FileList></Application></Fastwake>\n";
}

class FastwakeTest : public testing::Test {
protected:
    // The stream is declared before the launcher that writes to it, so it is built first and
    // destroyed last.
    FastwakeTest() : folder("fastwake"), launcher(out) {}
    void TearDown() override { Win::ResetSpecialFolderOverrides(); }

    TestFolder folder;
    std::ostringstream out;
    Fastwake::Launcher launcher;
};

TEST_F(FastwakeTest, ReadsEachForegroundFileOnceInDocumentOrder) {
    folder.Write("one.bin", std::string(1000, 'x'));
    folder.Write("media/a.clip", "a");
    folder.Write("media/notes.txt", "n");
    folder.Write("media/sub/b.clip", "b");
    folder.Write("bg.bin", "b");
    // Expands to four files: one.bin, the two clips found at any depth under media, and bg.bin.
    // notes.txt does not match the pattern.
    folder.Write("Fastwake-vosk.xml",
                 ListDocument("vosk",
                              "<File fileRelativePath=\"one.bin\" isForeground=\"1\"/>"
                              "<File fileRelativePath=\"media\" regex=\".*\\.clip\" isForeground=\"1\"/>"
                              "<File fileRelativePath=\"bg.bin\" isForeground=\"0\"/>"));

    EXPECT_TRUE(launcher.Run(Fastwake::kLauncherVosk));
    const auto lines = ReadLines(out.str());
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_EQ(lines[0], "Reading :" + (folder / "one.bin"));
    // Compared as a set, since the order within a walked folder is not fixed; only the place of
    // one.bin before them is.
    EXPECT_EQ((std::set<std::string>{lines[1], lines[2]}),
              (std::set<std::string>{"Reading :" + (folder / "media/a.clip"), "Reading :" + (folder / "media/sub/b.clip")}));
    ASSERT_NE(launcher.GetList("vosk"), nullptr);
    EXPECT_EQ(launcher.GetList("vosk")->size(), 4u);  // the background file is listed, not read
}

TEST_F(FastwakeTest, OtherTypesParseButReadNothing) {
    folder.Write("file.bin", "x");
    folder.Write("Fastwake-tosk.xml", ListDocument("tosk", "<File fileRelativePath=\"file.bin\" isForeground=\"1\"/>"));
    // False although the list was parsed, as the size of 1 shows: only the vosk type goes on to
    // read its files here.
    EXPECT_FALSE(launcher.Run(Fastwake::kLauncherTosk));
    EXPECT_EQ(launcher.GetList("tosk")->size(), 1u);
    EXPECT_FALSE(launcher.Run(2));
    EXPECT_FALSE(launcher.Run(6));
    EXPECT_FALSE(launcher.Run(Fastwake::kLauncherVosk));  // no list file
    EXPECT_EQ(out.str(), "");
    // A type without a list file name leaves just the folder, so 6 gives a path that is no list
    // file.
    EXPECT_EQ(Fastwake::GetLauncherFilePath(6), folder.Path().string());
}

TEST_F(FastwakeTest, AfterStopNothingIsParsedOrRead) {
    folder.Write("file.bin", "x");
    folder.Write("Fastwake-vosk.xml", ListDocument("vosk", "<File fileRelativePath=\"file.bin\" isForeground=\"1\"/>"));
    // The stop comes before the run and stays in force, so the launcher does not even fill its
    // list. GetList still returns an empty list here, not null.
    launcher.Stop();
    launcher.Run(Fastwake::kLauncherVosk);
    EXPECT_TRUE(launcher.GetList("vosk")->empty());
    EXPECT_EQ(out.str(), "");
}

TEST_F(FastwakeTest, MalformedListsFailWithoutCrashing) {
    // A document cut off inside a tag, an empty file and plain text: each must fail with exactly
    // one line on standard error and add nothing to the list.
    const std::string malformed[] = {
        "<Fastwake><Application name=\"vosk\"><FileList><File fileRelativePath=\"a\"",  // truncated
        "",
        "not xml at all",
    };
    for (const auto& document : malformed) {
        folder.Write("Fastwake-vosk.xml", document);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(launcher.LoadLauncherFileLists(Fastwake::kLauncherVosk)) << document;
        EXPECT_EQ(ReadLines(testing::internal::GetCapturedStderr()).size(), 1u) << document;
    }
    EXPECT_TRUE(launcher.GetList("vosk")->empty());
}

// A document with a declaration and a comment but no root is treated as an empty list, so Run
// succeeds, unlike with the malformed ones above.
TEST_F(FastwakeTest, AListWithoutRootElementReadsNothing) {
    folder.Write("Fastwake-vosk.xml", "<?xml version=\"1.0\"?><!-- no root element -->");
    EXPECT_TRUE(launcher.Run(Fastwake::kLauncherVosk));
    EXPECT_TRUE(launcher.GetList("vosk")->empty());
    EXPECT_EQ(out.str(), "");
}

// One launcher runs through all the cases, so this also checks that a refused list leaves nothing
// behind that would disturb the next.
TEST_F(FastwakeTest, HostileListFilesAreSkippedWithAMessage) {
    struct Case {
        const char* name;
        std::function<void(const TestFolder&)> make;
        bool notAFile = false;  // said as every file not regular is said
    };
    const std::string path = folder / "Fastwake-vosk.xml";
    const Case cases[] = {
        {"deep", [](const TestFolder& f) {
             // 60,000 nested elements are well-formed XML, so the list is refused for its depth. A
             // parser that recursed once per level could run out of stack on it.
             std::string text;
             for (int i = 0; i < 60'000; ++i) text += "<a>";
             for (int i = 0; i < 60'000; ++i) text += "</a>";
             f.Write("Fastwake-vosk.xml", text);
         }},
        {"huge", [](const TestFolder& f) {
             // Entries are added until the text reaches 5 MiB, so it is the size and not the form
             // that is refused.
             std::string entries;
             while (entries.size() < 5u * 1024u * 1024u) entries += "<File fileRelativePath=\"x.bin\"/>";
             f.Write("Fastwake-vosk.xml", ListDocument("vosk", entries));
         }},
        {"folder", [&](const TestFolder&) { std::filesystem::create_directory(path); }, true},
        {"fifo", [&](const TestFolder&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, true},
    };
    for (const Case& c : cases) {
        // The previous case may have left a file, a folder or a pipe under the same name.
        // remove_all takes any of them, and writing into a leftover pipe would wait for a reader.
        std::filesystem::remove_all(path);
        c.make(folder);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(launcher.Run(Fastwake::kLauncherVosk)) << c.name;
        const std::string errors = testing::internal::GetCapturedStderr();
        const auto lines = ReadLines(errors);
        ASSERT_EQ(lines.size(), 1u) << c.name << ": " << errors;
        EXPECT_TRUE(lines[0].starts_with(c.notAFile ? "Skipped \"" + path + "\": not a regular file"
                                                    : "Fastwake: skipped the launcher list " + path + ": "))
            << lines[0];
        EXPECT_TRUE(launcher.GetList("vosk")->empty()) << c.name;
    }
    EXPECT_EQ(out.str(), "");
}

TEST_F(FastwakeTest, PatternsMatchEitherSeparatorAndLinkLoopsAreSkipped) {
    folder.Write("media/a.clip", "a");
    folder.Write("media/sub/b.clip", "b");
    // The target is relative to the link's own folder, so media/self leads to itself and resolving
    // it fails. The walk must pass over it and still list the clips.
    std::filesystem::create_symlink("self", folder.Path() / "media/self");  // a link to itself
    // After C++ unescaping the first pattern is .*\\sub\\.*\.clip, which wants backslashes around
    // "sub"; the second wants a forward slash before "a.clip". Each picks exactly one file, so a
    // path has to match in either spelling.
    folder.Write("Fastwake-vosk.xml",
                 ListDocument("vosk", "<File fileRelativePath=\"media\" regex=\".*\\\\sub\\\\.*\\.clip\"/>"
                                      "<File fileRelativePath=\"media\" regex=\".*/a\\.clip\"/>"));
    EXPECT_TRUE(launcher.LoadLauncherFileLists(Fastwake::kLauncherVosk));
    EXPECT_EQ(Paths(launcher.GetList("vosk")),
              (std::vector<std::string>{folder / "media/a.clip", folder / "media/sub/b.clip"}));
}

// Requests the stop as soon as the launcher announces a file, so the read of
// that file is cut short and no later file is read.
class StoppingBuffer : public std::stringbuf {
public:
    // Set after construction, because the launcher needs the stream, and so this buffer, to exist
    // first. While it is null a flush does nothing extra.
    Fastwake::Launcher* launcher = nullptr;
    // A flush of the stream ends up here, so the stop falls between the announcement of a file and
    // the reading of its content. It relies on the launcher flushing after each line.
    int sync() override {
        if (launcher) launcher->RequestStop();
        return std::stringbuf::sync();
    }
};

TEST(Fastwake, StopEndsTheReadInsideAFile) {
    TestFolder folder("fastwake-stop");
    const std::string big(40u * 1024u * 1024u, 'x');  // more than two read chunks
    folder.Write("big1.bin", big);
    folder.Write("big2.bin", big);
    folder.Write("Fastwake-vosk.xml", ListDocument("vosk", "<File fileRelativePath=\"big1.bin\" isForeground=\"1\"/>"
                                                           "<File fileRelativePath=\"big2.bin\" isForeground=\"1\"/>"));
    StoppingBuffer buffer;
    std::ostream out(&buffer);
    Fastwake::Launcher launcher(out);
    buffer.launcher = &launcher;
    // False tells that the pass was cut short. big1.bin was announced before the stop and big2.bin
    // must not be.
    EXPECT_FALSE(launcher.Run(Fastwake::kLauncherVosk));
    EXPECT_EQ(ReadLines(buffer.str()), (std::vector<std::string>{"Reading :" + (folder / "big1.bin")}));
}

TEST_F(FastwakeTest, BadEntriesAreSkippedAndTheRestKept) {
    folder.Write("good.bin", "g");
    folder.Write("walk/x.clip", "x");
    folder.Write("walk/inner/y.clip", "y");
    // The link leads back to walk itself. Followed, it would give walk/inner/loop/inner/loop and
    // so on without end, or list the clips again under longer paths.
    std::filesystem::create_directory_symlink(folder.Path() / "walk", folder.Path() / "walk/inner/loop");
    // The unnamed application and "VOSK" add nothing, since the name must match exactly, while the
    // element's own name does not matter: "Other" and "Entry" both count. Within the list, the
    // empty entry, the unclosed pattern and the missing file are dropped, which leaves two clips
    // and good.bin.
    folder.Write("Fastwake-vosk.xml",
                 "<Fastwake>"
                 "<Application><FileList><File fileRelativePath=\"good.bin\"/></FileList></Application>"
                 "<Application name=\"VOSK\"><FileList><File fileRelativePath=\"good.bin\"/></FileList></Application>"
                 "<Other name=\"vosk\"><FileList>"
                 "<File/>"
                 "<File fileRelativePath=\"walk\" regex=\"(unclosed\" isForeground=\"1\"/>"
                 "<!-- a comment between entries -->"
                 "<File fileRelativePath=\"missing.bin\" isForeground=\"1\"/>"
                 "<Entry fileRelativePath=\"walk\" regex=\".*\\.clip\" isForeground=\"2\"/>"
                 "<File fileRelativePath=\"good.bin\" isForeground=\"yes\"/>"
                 "</FileList></Other>"
                 "<Application name=\"yq\"/>"
                 "</Fastwake>");
    EXPECT_TRUE(launcher.LoadLauncherFileLists(Fastwake::kLauncherVosk));
    const auto* vosk = launcher.GetList("vosk");
    ASSERT_EQ(vosk->size(), 3u);
    EXPECT_EQ(Paths(vosk), (std::vector<std::string>{folder / "good.bin", folder / "walk/inner/y.clip",
                                                     folder / "walk/x.clip"}));
    // The list keeps the order of the entries, so the two clips come first and good.bin is at
    // index 2.
    EXPECT_TRUE(vosk->at(0).isForeground);   // "2" counts as foreground
    EXPECT_FALSE(vosk->at(2).isForeground);  // "yes" is no number
    EXPECT_TRUE(launcher.GetList("common")->empty());
}

// A listed file that is a named pipe by the time it is read (the list
// holds only regular files when it is made) is skipped at once, said once,
// and the files after it are read: the read-ahead, first thing of every
// start, used to wait in its open for ever.
TEST_F(FastwakeTest, AListedFileThatBecameANamedPipeIsSkippedWithoutWaiting) {
    const std::string pipe = folder / "piped.bin";
    folder.Write("piped.bin", "p");
    folder.Write("after.bin", "a");
    folder.Write("Fastwake-vosk.xml", ListDocument("vosk", "<File fileRelativePath=\"piped.bin\" isForeground=\"1\"/>"
                                                           "<File fileRelativePath=\"after.bin\" isForeground=\"1\"/>"));
    ASSERT_TRUE(launcher.LoadLauncherFileLists(Fastwake::kLauncherVosk));
    ASSERT_EQ(launcher.GetList("vosk")->size(), 2u);
    // The swap has to come after the list is made, since a pipe would not have been listed at all.
    std::filesystem::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    // Runs on another thread so that the test can limit its wait; a read-ahead stuck in its open
    // would otherwise hang the whole test program.
    auto read = std::async(std::launch::async, [this] { return launcher.WarmUpList(*launcher.GetList("vosk"), true); });
    if (read.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "the read-ahead waits on the pipe";
        // Opening the write end releases a reader that waits in its open, and closing it again
        // gives that reader the end of the file. Without this, the get() below would never return.
        // Non-blocking, the open fails instead of waiting if no reader is there, hence the check
        // of fd.
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);  // a writer that comes and goes
        if (fd >= 0) ::close(fd);
    }
    // A skipped file does not make the pass fail; only the message tells of it.
    EXPECT_TRUE(read.get());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Skipped \"" + pipe + "\": not a regular file (a named pipe, a device or a folder).\n");
    EXPECT_EQ(ReadLines(out.str()), (std::vector<std::string>{"Reading :" + (folder / "after.bin")}));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST_F(FastwakeTest, BaseFoldersAndStandardFolders) {
    TestFolder other("fastwake-other");  // note: now the executable folder
    folder.Write("base/a.bin", "a");
    folder.Write("abs.bin", "a");
    folder.Write("common/Quendor/Fonts/Tosk" + std::to_string(Fastwake::kMajorVersion) + "/f.ttf", "f");
    other.Write("exe.bin", "e");
    Win::SetSpecialFolderOverride(CSIDL_PROGRAM_FILES_COMMON, qelcore::utility::UTF8to16(folder / "common"));
    // Four ways to a file, in order: a base folder alone is walked; an absolute relative path wins
    // over the base; a known standard folder wins over the base too; and an unknown standard name
    // falls back to the executable's folder, here "other".
    other.Write("Fastwake-vosk.xml",
                ListDocument("vosk",
                             "<File fileBasePath=\"" + (folder / "base") + "\"/>"
                             "<File fileRelativePath=\"" + (folder / "abs.bin") + "\" fileBasePath=\"/nowhere\"/>"
                             "<File fileStandardPath=\"CommonFonts\" fileBasePath=\"/nowhere\"/>"
                             "<File fileStandardPath=\"Elsewhere\" fileRelativePath=\"exe.bin\"/>"));
    EXPECT_TRUE(launcher.LoadLauncherFileLists(Fastwake::kLauncherVosk));
    EXPECT_EQ(Paths(launcher.GetList("vosk")),
              (std::vector<std::string>{folder / "abs.bin", folder / "base/a.bin",
                                        folder / ("common/Quendor/Fonts/Tosk" + std::to_string(Fastwake::kMajorVersion) +
                                                  "/f.ttf"),
                                        other / "exe.bin"}));

    // Without a common files folder the fonts folder is empty and the
    // executable's folder is walked instead.
    Win::SetSpecialFolderFailure(CSIDL_PROGRAM_FILES_COMMON, true);
    EXPECT_EQ(Fastwake::GetCommonFontsFolder(), "");
    // The missing common folder leaves an empty prefix, so this path starts directly at
    // "/Quendor", whereas the fonts folder becomes empty as a whole.
    EXPECT_EQ(Fastwake::GetTulviFolder(), "/Quendor/Mirovel/Glimsa/" + std::to_string(Fastwake::kMajorVersion));
    Fastwake::FileList fonts;
    // The pattern is needed because the executable's folder also holds the list files, which would
    // otherwise be listed as well.
    other.Write("Fastwake-tosk.xml", ListDocument("tosk", "<File fileStandardPath=\"CommonFonts\" regex=\".*\\.bin\"/>"));
    EXPECT_TRUE(launcher.LoadLauncherFileLists(Fastwake::kLauncherTosk));
    EXPECT_EQ(Paths(launcher.GetList("tosk")), (std::vector<std::string>{other / "exe.bin"}));
}

TEST_F(FastwakeTest, BackgroundPassesNeverOverlap) {
    folder.Write("bg.bin", "b");
    folder.Write("Fastwake-yq.xml", ListDocument("yq", "<File fileRelativePath=\"bg.bin\" isForeground=\"0\"/>"));
    ASSERT_TRUE(launcher.LoadLauncherFileLists(Fastwake::kLauncherYq));
    // Cleared so that the exit message looked for at the end can come only from the passes of this
    // test.
    Win::ClearDebugOutput();
    launcher.StartBackgroundPass();
    launcher.StartBackgroundPass();  // waits for the first pass
    // By now the first pass has ended, but the second may still be running, so only a lower bound
    // on the lines is certain.
    EXPECT_GE(ReadLines(out.str()).size(), 1u);
    // Stop comes before the debug output is read, and the stop stays in force: a direct call for
    // the background entries then reports false.
    launcher.Stop();
    EXPECT_FALSE(launcher.ReadBackgroundEntries());
    const auto debug = Win::GetDebugOutput();
    EXPECT_NE(std::find(debug.begin(), debug.end(), "FastwakeMain exited"), debug.end());
}

}  // namespace
