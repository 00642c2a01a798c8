/*
 * Gives a test a fresh directory under the system's temporary folder and makes the module file
 * name point into it for as long as the object lives. Destruction drops that override and deletes
 * the tree.
 */
#pragma once
// A temporary folder that stands for the executable's folder during a test.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Win/Modules.h"
#include "qelcore/utility/UTF.h"

class TestFolder {
public:
    explicit TestFolder(const std::string& tag) {
        static int counter = 0;
        // The process id keeps parallel runs apart and the counter keeps folders within one run
        // apart, such as cw-qelinit-1234-0 and cw-qelinit-1234-1.
        mPath = std::filesystem::temp_directory_path() /
                ("cw-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
        Win::SetModuleFileNameOverride(qelcore::utility::UTF8to16((mPath / "Cutwright").string()));
    }
    ~TestFolder() {
        Win::SetModuleFileNameOverride(u"");
        // The error_code overload reports a failed removal without throwing, as an exception
        // leaving a destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    // A copy would delete the same directory a second time.
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    std::string operator/(const std::string& relative) const { return (mPath / relative).string(); }

    void Write(const std::string& relative, const std::string& content) const {
        const auto path = mPath / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // The folder of the test binaries, where the test start-up libraries are built.
    static std::filesystem::path BinaryFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

private:
    std::filesystem::path mPath;
};
