#pragma once
// The C runtime's wide file functions. errno keeps its usual values (EEXIST,
// ENOENT, EACCES, EINVAL are the same numbers on both systems).
#include "Win/Types.h"

inline constexpr int _O_RDONLY = 0x0000;
inline constexpr int _O_WRONLY = 0x0001;
inline constexpr int _O_RDWR = 0x0002;
inline constexpr int _O_APPEND = 0x0008;
inline constexpr int _O_RANDOM = 0x0010;
inline constexpr int _O_SEQUENTIAL = 0x0020;
inline constexpr int _O_TEMPORARY = 0x0040;
inline constexpr int _O_NOINHERIT = 0x0080;
inline constexpr int _O_CREAT = 0x0100;
inline constexpr int _O_TRUNC = 0x0200;
inline constexpr int _O_EXCL = 0x0400;
inline constexpr int _O_SHORT_LIVED = 0x1000;
inline constexpr int _O_TEXT = 0x4000;
inline constexpr int _O_BINARY = 0x8000;

inline constexpr int _SH_DENYRW = 0x10;
inline constexpr int _SH_DENYWR = 0x20;
inline constexpr int _SH_DENYRD = 0x30;
inline constexpr int _SH_DENYNO = 0x40;

inline constexpr int _S_IWRITE = 0x0080;
inline constexpr int _S_IREAD = 0x0100;

// 0 when the path exists (mode 0) or allows the access (2 write, 4 read,
// 6 both); -1 with errno otherwise.
int _waccess(LPCWSTR path, int mode);
// A descriptor, or -1 with errno. Sharing modes are accepted and not
// enforced (Linux has no mandatory sharing); _O_TEMPORARY removes the file
// when the descriptor is closed with _close; a new file without _S_IWRITE
// is read-only.
int _wsopen(LPCWSTR path, int openFlags, int shareFlags, int permission);
int _close(int fd);
