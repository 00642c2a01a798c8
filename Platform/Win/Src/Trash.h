#pragma once
// The user's trash, laid out the way desktop file managers share it.
#include <string>

#include "Win/Types.h"

namespace Win::detail {
// Moves a file, link or folder into the trash with its ".trashinfo";
// 0 or the Windows error. Nothing is lost when it fails.
DWORD MoveToTrash(const std::string& path);
}  // namespace Win::detail
