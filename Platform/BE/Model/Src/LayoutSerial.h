#pragma once
// A count of the changes to where the model's track items are: their times,
// their track or its index, whether they are in a sequence. What is cached
// from items' places (a selection's time-ordered listing) is valid while the
// count stands still.
#include <cstdint>

namespace BE::Model {

std::uint64_t LayoutSerial() noexcept;
void NoteLayoutChange() noexcept;

}  // namespace BE::Model
