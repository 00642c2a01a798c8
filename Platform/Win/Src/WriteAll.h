#pragma once
// Writes the whole of a text to a descriptor, through short writes and
// interrupted ones; false on an error (the caller keeps its own cleanup).
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace Win::detail {

inline bool WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace Win::detail
