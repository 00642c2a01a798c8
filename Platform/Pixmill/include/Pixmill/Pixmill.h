#pragma once
// Memory helpers of the pixel platform library, as effect plug-ins call them.
#include <cstddef>

extern "C" {
// Copies count bytes from source to destination; the ranges must not overlap.
void Pixmill_CopyMemory(void* destination, const void* source, std::size_t count);
}
