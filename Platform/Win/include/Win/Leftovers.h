#pragma once
// Temporary files and folders that the run removes itself when it ends,
// listed so that a run ended by a signal (Ctrl+C, SIGTERM, SIGHUP) removes
// them too: whoever makes one holds a LeftoverFile for as long as it stands.
#include <string>
#include <vector>

namespace Win {

class LeftoverFile {
public:
    LeftoverFile() = default;
    // Lists the path (a file, or a folder with all it holds).
    explicit LeftoverFile(std::string path);
    // Takes the path off the list; removes nothing.
    ~LeftoverFile();
    LeftoverFile(LeftoverFile&& other) noexcept;
    LeftoverFile& operator=(LeftoverFile&& other) noexcept;
    LeftoverFile(const LeftoverFile&) = delete;
    LeftoverFile& operator=(const LeftoverFile&) = delete;

private:
    std::string mPath;
};

// Removes every listed path, for a run that ends without its own cleanup.
void RemoveLeftoverFiles();
// The listed paths, oldest first.
std::vector<std::string> ListLeftoverFiles();

}  // namespace Win
