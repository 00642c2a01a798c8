#pragma once
// The user's trash, as the freedesktop.org trash specification defines it.
#include <string>

#include "Win/Types.h"

namespace Win::detail {
// Moves a file, link or folder into the trash with its ".trashinfo";
// 0 or the Windows error. Nothing is lost when it fails.
DWORD MoveToTrash(const std::string& path);
}  // namespace Win::detail
