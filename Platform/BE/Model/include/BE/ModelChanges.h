#pragma once
// A count of every change to the model: each recorded write (with undo or
// without), each undo and redo, each change of a selection's items and each
// move of an item. An answer worked out from the model (a command's status)
// stays true while the count stands still, so a view may keep it until then.
#include <cstdint>

namespace BE {

std::uint64_t ModelChangeCount() noexcept;
void NoteModelChange() noexcept;

}  // namespace BE
