#pragma once
// File access of the serializer: bounded reads and all-or-nothing saves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace BE::detail {

// Reads the whole file into text unless it is larger than maxBytes.
// Returns kStatus_OK, kStatus_FileNotFound, kStatus_IOError, kStatus_TooLarge
// or kStatus_NotRegularFile (nothing read, never waited for).
std::int32_t ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& text);

// Writes bytes to a new temporary file in the target's folder, flushes it to
// disk and renames it over the target. On any failure the temporary file is
// removed and the target is untouched. A target that is a symbolic link is
// replaced through the link (the link stays). A target that already holds
// exactly these bytes is left untouched. Returns kStatus_OK,
// kStatus_WriteFailed, or kStatus_NotRegularFile for a target that is there
// but is no regular file (left as it is).
std::int32_t WriteFileAtomically(const std::string& path, std::string_view bytes);

// Saves a serialized document with WriteFileAtomically, unless the reader
// would refuse it (larger than kMaxDocumentBytes: kStatus_TooLarge; too
// deep, too many elements): then nothing is written and the file stays as it
// was, since a file that does not read back would be kept aside as
// unreadable, and what it held lost with it.
std::int32_t WriteDocumentFile(const std::string& path, std::string_view document);

// Removes what saves of path that never finished left behind: regular files
// of the user named like WriteFileAtomically's temporary files for that
// target, last changed before olderThanNanos (wall clock, since the epoch).
// Returns how many were removed.
std::size_t RemoveStaleSaveFiles(const std::string& path, std::int64_t olderThanNanos);

}  // namespace BE::detail
