/*
 * Copies bytes between buffers that must not overlap; a zero count returns before either pointer
 * is used.
 */
#include "Pixmill/Pixmill.h"

#include <cstring>

extern "C" void Pixmill_CopyMemory(void* destination, const void* source, std::size_t count) {
    if (count == 0) return;
    std::memcpy(destination, source, count);
}
