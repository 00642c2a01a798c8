#pragma once
// The file in which a run records the temporary files and folders it lists
// (Win::LeftoverFile), so that a later start can remove what a run that was
// killed left behind. One file a run, appended to line by line:
//
//   Cutwright leftovers 1
//   owner <boot id> <process id> <process start time in clock ticks>
//   + <device> <inode> <path>     a path listed (made by the run)
//   - <path>                      a path no longer listed
//
// Paths are written with '%', spaces and control bytes as %XX. A line
// without its newline (a write cut short) counts for nothing.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Win::detail {

// Who made a record: a process is the same one only if the boot, the
// process id and its start time all match (process ids are reused).
struct RunOwner {
    std::string boot;
    std::int64_t pid = 0;
    std::uint64_t startTime = 0;
    friend bool operator==(const RunOwner&, const RunOwner&) = default;
};

struct RecordedPath {
    std::string path;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

struct LeftoverRecord {
    RunOwner owner;
    // Listed and not taken off the list again, in the order listed.
    std::vector<RecordedPath> standing;
};

// Records larger than this are not the editor's and are left alone.
inline constexpr std::size_t kMaxLeftoverRecordBytes = 256 * 1024;
// A run lists a few paths at a time; a record's reader keeps no more than this.
inline constexpr std::size_t kMaxStandingPaths = 1024;

std::string RecordHeader(const RunOwner& owner);
std::string ListedLine(const RecordedPath& listed);
std::string DroppedLine(const std::string& path);
// Empty when the text does not start with a whole header.
std::optional<LeftoverRecord> ParseLeftoverRecord(std::string_view text);

// This process, or nothing when /proc cannot tell.
std::optional<RunOwner> CurrentRunOwner();
// Whether the owner is a process running now.
bool OwnerIsRunning(const RunOwner& owner);

// Whether the name is one the editor gives its temporary files (".<name>.XXXXXX")
// or folders ("cutwright-<word>-XXXXXX"), XXXXXX being six letters or digits.
bool IsTemporaryFileName(std::string_view name);
bool IsTemporaryFolderName(std::string_view name);

}  // namespace Win::detail
