// Saves are all or nothing: a save that fails part-way reports the failure
// and leaves the previous file as it was, without stray temporary files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "SerializerTestSupport.h"
#include "TestMain/BoundByPermissions.h"

namespace BE::testing {
namespace {

IXMLFileWriterRef WriterWithPayload(std::size_t bytes) {
    auto writer = MakeWriter();
    writer->GetRootDataWriter()->WriteUTF8("payload", std::string(bytes, 'p'));
    return writer;
}

std::size_t FileCount(const std::string& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

TEST(SafeSave, AWriteThatFailsPartWayLeavesThePreviousFile) {
    TempFolder folder;
    const auto path = folder.WideFile("layout.xml");
    ASSERT_EQ(kStatus_OK, WriterWithPayload(10)->WriteToFile(path));
    const std::string before = ReadText(folder.File("layout.xml"));

    // A file size limit makes the write fail after the first bytes, the way a
    // full disk does.
    rlimit old {};
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &old));
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = 64;
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &limited));
    const Status status = WriterWithPayload(100'000)->WriteToFile(path);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(kStatus_WriteFailed, status);
    EXPECT_EQ(before, ReadText(folder.File("layout.xml")));
    EXPECT_EQ(1u, FileCount(folder.Path()));
}

TEST(SafeSave, AMissingFolderIsReportedAndNothingIsCreated) {
    TempFolder folder;
    EXPECT_EQ(kStatus_WriteFailed, WriterWithPayload(1)->WriteToFile(folder.WideFile("no/such/dir/x.xml")));
    EXPECT_EQ(kStatus_WriteFailed, WriterWithPayload(1)->WriteToFile(folder.WideFile("")));
    EXPECT_EQ(0u, FileCount(folder.Path()));
}

// Written from a child on which permissions bind, so the refusal is tried as
// the super-user too.
TEST(SafeSave, AReadOnlyFolderIsReportedAndThePreviousFileStays) {
    TempFolder folder;
    const auto path = folder.WideFile("prefs.xml");
    ASSERT_EQ(kStatus_OK, WriterWithPayload(10)->WriteToFile(path));
    const std::string before = ReadText(folder.File("prefs.xml"));
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const TestMain::BoundRun run =
        TestMain::RunBoundByPermissions([&] { return std::to_string(WriterWithPayload(100)->WriteToFile(path)); });
    if (!run.refused.empty()) GTEST_SKIP() << "file permissions cannot be made to bind here: " << run.refused;
    EXPECT_EQ(std::to_string(kStatus_WriteFailed), run.answer);
    EXPECT_EQ(before, ReadText(folder.File("prefs.xml")));
    EXPECT_EQ(1u, FileCount(folder.Path()));
}

TEST(SafeSave, ReplacingKeepsPermissionsAndWritesThroughLinks) {
    TempFolder folder;
    const std::string real = folder.File("real.xml");
    ASSERT_EQ(kStatus_OK, WriterWithPayload(1)->WriteToFile(folder.WideFile("real.xml")));
    std::filesystem::permissions(real, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink("real.xml", folder.File("link.xml"));
    ASSERT_EQ(kStatus_OK, WriterWithPayload(5)->WriteToFile(folder.WideFile("link.xml")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.xml")));
    EXPECT_NE(std::string::npos, ReadText(real).find("ppppp"));
    EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
              std::filesystem::status(real).permissions());
}

// A save of what the file already holds writes nothing (the file is the same
// file, untouched); a save of anything else, even of the same length,
// replaces it.
TEST(SafeSave, OnlyAChangeIsWritten) {
    TempFolder folder;
    const std::string file = folder.File("layout.xml");
    const auto save = [&](const std::string& text) {
        auto writer = MakeWriter();
        writer->GetRootDataWriter()->WriteUTF8("payload", text);
        return writer->WriteToFile(folder.WideFile("layout.xml"));
    };
    // The file as it is, held by a second name so that a new file cannot take its inode.
    const auto pinned = [&] {
        std::filesystem::remove(folder.File("pin"));
        std::filesystem::create_hard_link(file, folder.File("pin"));
        struct stat st {};
        ::stat(file.c_str(), &st);
        return st.st_ino;
    };
    const auto inode = [&] {
        struct stat st {};
        ::stat(file.c_str(), &st);
        return st.st_ino;
    };
    ASSERT_EQ(kStatus_OK, save("same"));
    const auto first = pinned();
    ASSERT_EQ(kStatus_OK, save("same"));
    EXPECT_EQ(inode(), first);
    for (const char* text : {"samf", "longer", "s"}) {
        const auto before = pinned();
        ASSERT_EQ(kStatus_OK, save(text));
        EXPECT_NE(inode(), before) << text;
        EXPECT_NE(ReadText(file).find(text), std::string::npos) << text;
    }
    EXPECT_EQ(2u, FileCount(folder.Path()));  // the file and its pin, no temporary file
}

// A named pipe, a folder or a device where a document is read or saved is
// skipped at once, said in one line, and left where it is: a pipe with no
// writer used to hang the read, and one with no reader the save.
TEST(SafeSave, WhatIsNoRegularFileIsNeitherReadNorReplaced) {
    TempFolder folder;
    const std::string pipe = folder.File("Editing.layout18"), dir = folder.File("folder.layout");
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    std::filesystem::create_directories(dir);
    for (const std::string& path : {pipe, dir, std::string("/dev/null")}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(kStatus_NotRegularFile, MakeReader()->ReadFromFile(qelcore::utility::UTF8to16(path))) << path;
        EXPECT_EQ(kStatus_NotRegularFile, WriterWithPayload(1)->WriteToFile(qelcore::utility::UTF8to16(path)))
            << path;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("Skipped \"" + path + "\": not a regular file"), std::string::npos) << said;
    }
    struct stat info {};
    ASSERT_EQ(0, ::stat(pipe.c_str(), &info));
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(2u, FileCount(folder.Path()));
}

}  // namespace
}  // namespace BE::testing
