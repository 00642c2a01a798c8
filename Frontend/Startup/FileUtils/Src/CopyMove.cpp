/*
 * Copies folder trees and moves paths through the Windows file calls, letting a caller watch and
 * cancel. The callback travels in a file-wide slot: SlotFill puts it there for the length of one
 * operation, and the progress routines that Windows calls read it back from there. Copies share
 * one slot and moves another, without a lock, so two copies or two moves must not overlap. A
 * callback answer other than 1 cancels, which reaches the caller as false.
 */
#include "FileUtils/CopyMove.h"

#include <cstdio>
#include <filesystem>

#include "FileUtils/FileOperations.h"
#include "FileUtils/PathNames.h"
#include "FileUtils/Utf.h"
#include "FindHandle.h"
#include "Win/Errors.h"
#include "Win/Process.h"

namespace FU {

namespace {

// The callbacks of the copy and the move in progress; empty otherwise.
CopyProgressCallback gCopySlot;
MoveProgressCallback gMoveSlot;

// Empties a slot when the operation ends, however it ends.
template <typename Callback>
class SlotFill {
public:
    SlotFill(Callback& slot, const Callback& callback) : mSlot(slot) { mSlot = callback; }
    ~SlotFill() { mSlot.clear(); }
    SlotFill(const SlotFill&) = delete;
    SlotFill& operator=(const SlotFill&) = delete;

private:
    Callback& mSlot;
};

std::uint64_t Count(LARGE_INTEGER value) { return static_cast<std::uint64_t>(value.QuadPart); }

// Both paths are resolved first, so that links and ".." parts don't hide where they lead; parts
// that don't exist yet are allowed. An error or an empty folder answers false.
bool IsSameOrInside(const std::string& path, const std::string& folder) {
    std::error_code ec1, ec2;
    const auto p = std::filesystem::weakly_canonical(ToForwardSlashes(path), ec1).string();
    auto f = std::filesystem::weakly_canonical(ToForwardSlashes(folder), ec2).string();
    if (ec1 || ec2 || f.empty()) return false;
    // The closing slash keeps "x/ab" from counting as inside "x/a".
    if (f.back() != '/') f += '/';
    return p + "/" == f || p.starts_with(f);
}

// The first failed or cancelled file stops the whole walk and leaves earlier copies in place. A
// folder that can't be searched counts as done. Destination folders are made only when a file is
// about to be copied, so folders without files are not recreated.
bool CopyTree(const std::string& sourceFolder, const std::string& destinationFolder) {
    WIN32_FIND_DATAW data;
    const FindHandle find(FindFirstFileW(Utf8ToWide(sourceFolder + "/*").c_str(), &data));
    if (!find.IsValid()) return true;
    const std::u16string sourcePrefix = Utf8ToWide(ToBackslashes(sourceFolder + "/"));
    const std::u16string destinationPrefix = Utf8ToWide(ToBackslashes(destinationFolder + "/"));
    bool destinationReady = false;  // asked once per folder, not once per file
    do {
        const std::u16string sourcePath = sourcePrefix + data.cFileName;
        const std::u16string destinationPath = destinationPrefix + data.cFileName;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Entering "." or ".." would recurse without end. In a do-while loop, continue still
            // runs FindNextFileW, so a skipped entry doesn't come up again.
            if (!IsWalkableFolder(data.dwFileAttributes) || IsDotEntry(data.cFileName)) continue;
            if (!CopyTree(WideToUtf8(sourcePath), WideToUtf8(destinationPath))) return false;
        } else {
            if (!destinationReady) {
                // CreateParentFolders leaves out the last component; the added slash makes it
                // create the destination folder itself too.
                if (!FolderExists(destinationFolder)) CreateParentFolders(destinationFolder + "/");
                destinationReady = true;
            }
            // Existing files are overwritten, as no flag forbids it. The source path doubles as
            // the routine's data pointer, which stays valid because CopyFileExW makes its progress
            // calls before it returns.
            if (!CopyFileExW(sourcePath.c_str(), destinationPath.c_str(), &CopyProgressRoutine,
                             const_cast<char16_t*>(sourcePath.c_str()), nullptr, 0))
                return false;
        }
    } while (FindNextFileW(find.Get(), &data));
    return true;
}

}  // namespace

bool CopyFileNoOverwrite(const std::string& source, const std::string& destination) {
    return CopyFileW(Utf8ToWide(source).c_str(), Utf8ToWide(destination).c_str(), TRUE) != FALSE;
}

bool CopyFolderWithProgress(const std::string& sourceFolder, const std::string& destinationFolder,
                            CopyProgressCallback callback) {
    const SlotFill fill(gCopySlot, callback);
    return CopyFolderTree(sourceFolder, destinationFolder, callback);
}

// Progress is reported only through the slot that CopyFolderWithProgress fills. A missing source
// is no failure: CopyTree finds nothing and answers true.
bool CopyFolderTree(const std::string& sourceFolder, const std::string& destinationFolder, CopyProgressCallback) {
    // A copy into its own source would find its own copies and never end.
    if (IsSameOrInside(destinationFolder, sourceFolder) && FolderExists(sourceFolder)) return false;
    return CopyTree(sourceFolder, destinationFolder);
}

DWORD CopyProgressRoutine(LARGE_INTEGER totalFileSize, LARGE_INTEGER totalBytesTransferred, LARGE_INTEGER,
                          LARGE_INTEGER, DWORD, DWORD, HANDLE, HANDLE, LPVOID data) {
    if (gCopySlot.empty()) return PROGRESS_CONTINUE;
    std::u16string sourcePath = data ? std::u16string(static_cast<const char16_t*>(data)) : std::u16string();
    const int answer = gCopySlot(Count(totalBytesTransferred), Count(totalFileSize), std::move(sourcePath));
    return answer == 1 ? PROGRESS_CONTINUE : PROGRESS_CANCEL;
}

bool MovePathWithProgress(const std::string& source, const std::string& destination, MoveProgressCallback callback) {
    BOOL moved = FALSE;
    {
        const SlotFill fill(gMoveSlot, callback);
        // With no replace flag, an existing destination file makes the move fail. The copy flag
        // lets a file reach another volume by copying and deleting.
        moved = MoveFileWithProgressW(Utf8ToWide(source).c_str(), Utf8ToWide(destination).c_str(),
                                      &MoveProgressRoutine, nullptr, MOVEFILE_COPY_ALLOWED);
    }
    if (!moved) {
        char line[2048] = {};
        std::snprintf(line, sizeof line, "MoveFileWithProgress failed with %d.\n", static_cast<int>(GetLastError()));
        OutputDebugStringA(line);
    }
    return moved != FALSE;
}

DWORD MoveProgressRoutine(LARGE_INTEGER totalFileSize, LARGE_INTEGER totalBytesTransferred, LARGE_INTEGER,
                          LARGE_INTEGER streamBytesTransferred, DWORD, DWORD, HANDLE, HANDLE, LPVOID) {
    if (gMoveSlot.empty()) return PROGRESS_CONTINUE;
    const int answer =
        gMoveSlot(Count(totalBytesTransferred), Count(totalFileSize), Count(streamBytesTransferred));
    return answer == 1 ? PROGRESS_CONTINUE : PROGRESS_CANCEL;
}

}  // namespace FU
