#pragma once
// The platform's wide string: UTF-16 code units in every build. wchar_t is
// 32-bit on this system and is never used for platform text.
#include <memory>
#include <string>

namespace qelcore::utility {

// The platform pools small string blocks; the standard allocator serves here.
template <class T>
using SmallBlockAllocator = std::allocator<T>;

using PlatformChar = char16_t;
using PlatformString = std::u16string;

}  // namespace qelcore::utility
