#pragma once
// The names of a project's undo history, for a view that lists it.
#include <cstddef>
#include <vector>

#include "BE/IProject.h"
#include "qelcore/utility/PlatformString.h"

namespace BE {

struct UndoHistoryNames {
    // Oldest first: the steps that can be undone, then those that can be
    // redone, the next redo first.
    std::vector<qelcore::utility::PlatformString> names;
    // How many of them are done: names[current - 1] is the current step;
    // 0 when the project is as it was before the first.
    std::size_t current = 0;
};

// Empty for a project of another kind or none.
UndoHistoryNames GetUndoHistoryNames(const Ref<IProject>& project);

}  // namespace BE
