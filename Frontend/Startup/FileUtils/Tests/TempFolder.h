/*
 * Creates a uniquely named folder on construction and deletes it with its contents on destruction.
 * Helpers that lay out files take paths relative to that folder, while the static ones that read
 * back take full paths, which operator/ supplies.
 */
#pragma once
// A temporary folder for one test, with helpers to lay out files in it.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

class TempFolder {
public:
    explicit TempFolder(const std::string& tag) {
        // Counts up through the whole process, so two folders with the same tag differ. An earlier
        // process may have had the same id, hence the removal before the folder is created.
        static int counter = 0;
        mPath = std::filesystem::temp_directory_path() /
                ("cw-fu-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~TempFolder() {
        // Errors go into this code instead of being thrown, as a destructor must not throw. Each
        // folder is unlocked before the iterator steps into it; links are passed over because
        // chmod would change their target.
        std::error_code ec;
        // Give back any permission a test took away, so everything can go.
        for (auto it = std::filesystem::recursive_directory_iterator(mPath, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0700);
        std::filesystem::remove_all(mPath, ec);
    }
    // A copy would delete the same folder a second time, perhaps while the first is still in use.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& relative) const { return (mPath / relative).string(); }
    const std::filesystem::path& Path() const { return mPath; }

    void Write(const std::string& relative, const std::string& content) const {
        const auto path = mPath / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the content is
        // written when the method returns.
        std::ofstream(path, std::ios::binary) << content;
    }
    // A file of the given size without its blocks.
    void Sparse(const std::string& relative, std::uintmax_t size) const {
        // resize_file needs an existing file, so an empty one is made first.
        Write(relative, "");
        std::filesystem::resize_file(mPath / relative, size);
    }
    void Folder(const std::string& relative) const { std::filesystem::create_directories(mPath / relative); }
    void Link(const std::string& relative, const std::string& target) const {
        // The target is stored as given, so a relative one is resolved from the link's own folder.
        // Unlike Write, this makes no parent folders.
        std::filesystem::create_symlink(target, mPath / relative);
    }

    static std::string Read(const std::string& path) {
        // Opening at the end lets tellg give the size. A missing file reads as an empty string,
        // just like an empty file.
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
        // A missing folder gives the same empty set as an empty one; a test that must tell them
        // apart has to check existence itself.
        if (!std::filesystem::exists(folder, ec)) return out;
        for (auto it = std::filesystem::recursive_directory_iterator(folder);
             it != std::filesystem::recursive_directory_iterator(); ++it) {
            const auto relative = std::filesystem::relative(it->path(), folder).string();
            out.insert(it->is_directory() && !it->is_symlink() ? relative + "/" : relative);
        }
        return out;
    }

    static bool RunsAsRoot() { return ::geteuid() == 0; }

private:
    std::filesystem::path mPath;
};
