#pragma once
// The shell's file operation. Only FO_DELETE is carried out: with
// FOF_ALLOWUNDO each item goes to the user's trash, laid out the way desktop
// file managers share it ($XDG_DATA_HOME/Trash, else
// ~/.local/share/Trash: the item under "files", a ".trashinfo" under "info",
// a numbered name when the name is taken); without it the item is deleted
// for good. A folder goes with its contents. Other operations give
// ERROR_INVALID_PARAMETER.
#include <cstdint>

#include "Win/Types.h"

using FILEOP_FLAGS = std::uint16_t;
using PCZZWSTR = const char16_t*;

inline constexpr UINT FO_MOVE = 0x0001;
inline constexpr UINT FO_COPY = 0x0002;
inline constexpr UINT FO_DELETE = 0x0003;
inline constexpr UINT FO_RENAME = 0x0004;

inline constexpr FILEOP_FLAGS FOF_SILENT = 0x0004;
inline constexpr FILEOP_FLAGS FOF_NOCONFIRMATION = 0x0010;
inline constexpr FILEOP_FLAGS FOF_ALLOWUNDO = 0x0040;
inline constexpr FILEOP_FLAGS FOF_NOERRORUI = 0x0400;

struct SHFILEOPSTRUCTW {
    HWND hwnd;
    UINT wFunc;
    PCZZWSTR pFrom;  // paths, each NUL-terminated, the list ended by a second NUL
    PCZZWSTR pTo;
    FILEOP_FLAGS fFlags;
    BOOL fAnyOperationsAborted;
    LPVOID hNameMappings;
    LPCWSTR lpszProgressTitle;
};

// 0 on success, else the Windows error of the first item that failed (the
// items before it are done).
int SHFileOperationW(SHFILEOPSTRUCTW* operation);
