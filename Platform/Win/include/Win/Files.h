#pragma once
// Files and folders under their Windows names, on real Linux files. Paths
// are UTF-16 (W) or UTF-8 (A) Linux paths in which "\" and "/" both
// separate; "X:" drive paths and "\\server\share" paths name nothing here.
// Failures set the calling thread's last error (Win/Errors.h).
#include <cstdint>

#include "Win/Types.h"

using LONGLONG = std::int64_t;
using CHAR = char;
using LPBOOL = BOOL*;

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
inline constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x00000400;
inline constexpr DWORD IO_REPARSE_TAG_SYMLINK = 0xA000000Cu;

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;  // the reparse tag of a reparse point
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};
struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

// "folder\pattern": "*" and "?" match in the last component only (case-
// sensitively, as Linux names are); "*.*" matches every name. A listing with
// a wildcard reports "." and ".." first, then the folder's entries. A
// symbolic link is a reparse point (and a directory when it leads to one),
// with size 0; it is never followed. Errors: ERROR_FILE_NOT_FOUND (nothing
// matches), ERROR_PATH_NOT_FOUND (a folder on the way is missing),
// ERROR_DIRECTORY (the folder is a file), ERROR_ACCESS_DENIED (unreadable).
HANDLE FindFirstFileW(LPCWSTR fileName, WIN32_FIND_DATAW* findData);
BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* findData);  // ERROR_NO_MORE_FILES at the end
HANDLE FindFirstFileA(LPCSTR fileName, WIN32_FIND_DATAA* findData);
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* findData);
BOOL FindClose(HANDLE find);

// ERROR_ALREADY_EXISTS when something exists at the path.
BOOL CreateDirectoryW(LPCWSTR pathName, void* securityAttributes);
// Files only (a folder gives ERROR_ACCESS_DENIED).
BOOL DeleteFileW(LPCWSTR fileName);
// Empty folders only (ERROR_DIR_NOT_EMPTY otherwise).
BOOL RemoveDirectoryW(LPCWSTR pathName);

// Progress of a copy or move.
using LPPROGRESS_ROUTINE = DWORD (*)(LARGE_INTEGER totalFileSize, LARGE_INTEGER totalBytesTransferred,
                                     LARGE_INTEGER streamSize, LARGE_INTEGER streamBytesTransferred,
                                     DWORD streamNumber, DWORD callbackReason, HANDLE sourceFile,
                                     HANDLE destinationFile, LPVOID data);
inline constexpr DWORD CALLBACK_CHUNK_FINISHED = 0x00000000;
inline constexpr DWORD CALLBACK_STREAM_SWITCH = 0x00000001;
inline constexpr DWORD PROGRESS_CONTINUE = 0;
inline constexpr DWORD PROGRESS_CANCEL = 1;
inline constexpr DWORD PROGRESS_STOP = 2;
inline constexpr DWORD PROGRESS_QUIET = 3;

inline constexpr DWORD COPY_FILE_FAIL_IF_EXISTS = 0x00000001;
inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;
inline constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x00000002;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x00000008;

// The largest piece copied between two progress reports.
inline constexpr std::uint64_t kCopyChunkBytes = 1u << 20;

// Copies the file's bytes, permissions and last-write time. The copy is made
// beside the destination under a temporary name and renamed over it at the
// end, so a failed or cancelled copy leaves an existing destination as it
// was. failIfExists: ERROR_FILE_EXISTS when the destination exists.
BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists);
// As CopyFileW, reporting before the first byte (CALLBACK_STREAM_SWITCH) and
// after every chunk of at most kCopyChunkBytes (CALLBACK_CHUNK_FINISHED),
// with 64-bit totals. PROGRESS_CANCEL or PROGRESS_STOP from the routine, or
// *cancel turning TRUE, ends the copy with ERROR_REQUEST_ABORTED and no
// partial file; PROGRESS_QUIET stops the reports.
BOOL CopyFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, LPPROGRESS_ROUTINE progressRoutine, LPVOID data,
                 LPBOOL cancel, DWORD copyFlags);
// A rename within one file system (no progress reports). With
// MOVEFILE_COPY_ALLOWED a move to another file system copies with progress
// and then deletes the source: a file as CopyFileExW does; a folder file by
// file (each file reported with its own totals), its links recreated, the
// source removed only after the whole copy succeeded and the partial copy
// removed after a failure or cancel. Without MOVEFILE_REPLACE_EXISTING an
// existing destination gives ERROR_ALREADY_EXISTS; a folder never replaces
// anything and never moves into itself.
BOOL MoveFileWithProgressW(LPCWSTR existingFileName, LPCWSTR newFileName, LPPROGRESS_ROUTINE progressRoutine,
                           LPVOID data, DWORD flags);

namespace Win {
// Makes every move take the path of a move to another file system (tests).
void SetForceCopyOnMove(bool force);
// 100-nanosecond units since 1601 of a Linux time (seconds, nanoseconds).
FILETIME FileTimeFromUnix(std::int64_t seconds, long nanoseconds);
}  // namespace Win
