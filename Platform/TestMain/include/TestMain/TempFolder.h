#pragma once
// A fresh folder of one test's own under the system's temporary folder (or a
// base folder the test names), removed with everything in it when the test
// ends, with helpers to lay out files in it and read them back.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "qelcore/utility/UTF.h"

namespace TestMain {

class TempFolder {
public:
    // The tag names the folder ("cw-<tag>-" and six random characters), so a
    // folder left by a crashed run shows whose it was.
    explicit TempFolder(const std::string& tag = "test") : TempFolder(std::filesystem::temp_directory_path(), tag) {}
    TempFolder(const std::filesystem::path& base, const std::string& tag) {
        // mkdtemp makes the folder with a name nobody else holds, private to
        // this user: a test never writes into a folder it did not make.
        std::string pattern = (base / ("cw-" + tag + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder under " + base.string());
        mPath = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // Give back any permission a test took away, so everything can go.
        ::chmod(mPath.c_str(), 0700);
        for (auto it = std::filesystem::recursive_directory_iterator(mPath, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0700);
        std::filesystem::remove_all(mPath, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    // A path inside the folder, as text (it converts to a path where one is wanted).
    std::string operator/(const std::string& relative) const { return (mPath / relative).string(); }
    std::string File(const std::string& name) const { return *this / name; }
    qelcore::utility::PlatformString WideFile(const std::string& name) const {
        return qelcore::utility::UTF8to16(File(name));
    }

    // Writes the file (and the folders above it) with that content.
    void Write(const std::string& relative, const std::string& content) const {
        const auto path = mPath / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    // A file of the given size without its blocks.
    void Sparse(const std::string& relative, std::uintmax_t size) const {
        Write(relative, "");
        std::filesystem::resize_file(mPath / relative, size);
    }
    void Folder(const std::string& relative) const { std::filesystem::create_directories(mPath / relative); }
    void Link(const std::string& relative, const std::string& target) const {
        std::filesystem::create_symlink(target, mPath / relative);
    }

    // The whole file; empty when it cannot be read.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) return {};
        std::string content(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(content.data(), static_cast<std::streamsize>(content.size()));
        return content;
    }
    // Every path below folder, relative, folders ending in "/".
    static std::set<std::string> Listing(const std::filesystem::path& folder) {
        std::set<std::string> out;
        std::error_code ec;
        if (!std::filesystem::exists(folder, ec)) return out;
        for (auto it = std::filesystem::recursive_directory_iterator(folder);
             it != std::filesystem::recursive_directory_iterator(); ++it) {
            const auto relative = std::filesystem::relative(it->path(), folder).string();
            out.insert(it->is_directory() && !it->is_symlink() ? relative + "/" : relative);
        }
        return out;
    }

    // Root reads and writes regardless of permissions: a test of a refusal runs
    // its part through RunBoundByPermissions (BoundByPermissions.h) instead.
    static bool RunsAsRoot() { return ::geteuid() == 0; }

private:
    std::filesystem::path mPath;
};

}  // namespace TestMain
