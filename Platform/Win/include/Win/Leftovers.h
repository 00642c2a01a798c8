#pragma once
// Temporary files and folders that the run removes itself when it ends,
// listed so that a run ended by a signal (Ctrl+C, SIGTERM, SIGHUP) removes
// them too: whoever makes one holds a LeftoverFile for as long as it stands.
// The list is also recorded in a file of the run's own under the user's state
// folder ("Cutwright/Leftovers" in $XDG_STATE_HOME, else ~/.local/state),
// with the run's boot, process id and start time, so that a later start
// removes what a run that could not clean up (killed, crashed) left.
#include <cstddef>
#include <string>
#include <vector>

namespace Win {

class LeftoverFile {
public:
    LeftoverFile() = default;
    // Lists the path (a file, or a folder with all it holds), made by the caller just before.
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

// What earlier runs recorded and left, removed for the runs that have ended
// (not holding their record's lock, and no process of that boot, id and start
// time running). A path goes only while it is still what that run made: the
// same file or folder (device and inode), the user's, not a link, named as
// the editor names its temporary files (".<name>.XXXXXX") and folders
// ("cutwright-<word>-XXXXXX"). Returns how many paths went.
std::size_t RemoveLeftoversOfEndedRuns();

}  // namespace Win
