#pragma once
// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to the setjmp of the reader or writer that owns the manager.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>  // after <cstdio>: it needs FILE and size_t

namespace Recipebox {

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

inline void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

}  // namespace Recipebox
