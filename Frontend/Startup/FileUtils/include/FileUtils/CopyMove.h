#pragma once
// Copying files and folder trees and moving files and folders with progress.
// A callback answers 1 to go on and anything else to cancel. Each kind of
// callback has one process-wide slot, filled for the duration of one
// operation: one copy and one move with progress at a time per process.
#include <cstdint>
#include <string>

#include <boost/function.hpp>

#include "Win/Files.h"

namespace FU {

// (bytes of the current file copied, its size, its path with "\" separators)
using CopyProgressCallback =
    boost::function<int(std::uint64_t bytesTransferred, std::uint64_t totalBytes, std::u16string sourcePath)>;
// (bytes moved of the current file, its size, bytes of its current stream)
using MoveProgressCallback = boost::function<int(std::uint64_t bytesTransferred, std::uint64_t totalBytes,
                                                 std::uint64_t streamBytesTransferred)>;

// Fails when the destination exists.
bool CopyFileNoOverwrite(const std::string& source, const std::string& destination);
// CopyFolderTree with callback in the copy slot.
bool CopyFolderWithProgress(const std::string& sourceFolder, const std::string& destinationFolder,
                            CopyProgressCallback callback);
// Copies every file of the tree, creating the destination folders a file
// needs (folders without files are not created) and replacing files that
// exist. Stops at the first file that fails or is cancelled, keeping the
// files copied before it; a cancelled file leaves nothing behind. A missing
// source copies nothing and succeeds; a destination inside the source (or
// the source itself) copies nothing and fails. Links to folders are not
// followed. Reports through the copy slot, which it does not fill.
bool CopyFolderTree(const std::string& sourceFolder, const std::string& destinationFolder,
                    CopyProgressCallback callback);
DWORD CopyProgressRoutine(LARGE_INTEGER totalFileSize, LARGE_INTEGER totalBytesTransferred, LARGE_INTEGER streamSize,
                          LARGE_INTEGER streamBytesTransferred, DWORD streamNumber, DWORD callbackReason,
                          HANDLE sourceFile, HANDLE destinationFile, LPVOID data);

// Renames, or across file systems copies with progress and then removes the
// source (a folder only after its whole copy succeeded; a failed or
// cancelled copy is removed again). An empty callback moves without reports.
// A failure is also written to the debugger output.
bool MovePathWithProgress(const std::string& source, const std::string& destination, MoveProgressCallback callback);
DWORD MoveProgressRoutine(LARGE_INTEGER totalFileSize, LARGE_INTEGER totalBytesTransferred, LARGE_INTEGER streamSize,
                          LARGE_INTEGER streamBytesTransferred, DWORD streamNumber, DWORD callbackReason,
                          HANDLE sourceFile, HANDLE destinationFile, LPVOID data);

}  // namespace FU
