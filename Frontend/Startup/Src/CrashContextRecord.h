#pragma once
// The record the outside crash handler reads out of the crashed process: its
// layout is shared with that handler and must not change.
#include <cstddef>
#include <cstdint>

namespace Startup {

struct CrashContextRecord {
    std::uint32_t size = sizeof(CrashContextRecord);
    std::uint32_t reserved0 = 0;
    std::uint32_t suppressDialog = 0;
    std::uint32_t reserved1 = 0;
    const char* productName = nullptr;  // ASCII
    std::uint64_t productNameLength = 0;
    const char* logFolder = nullptr;  // UTF-8; null until known
    std::uint64_t logFolderLength = 0;
    const char* supportUrl = nullptr;  // ASCII
    std::uint64_t supportUrlLength = 0;
};

static_assert(sizeof(void*) == 8, "the crash handler reads 64-bit pointers");
static_assert(sizeof(CrashContextRecord) == 64);
static_assert(offsetof(CrashContextRecord, suppressDialog) == 8);
static_assert(offsetof(CrashContextRecord, reserved1) == 12);
static_assert(offsetof(CrashContextRecord, productName) == 16);
static_assert(offsetof(CrashContextRecord, logFolder) == 32);
static_assert(offsetof(CrashContextRecord, supportUrl) == 48);
static_assert(offsetof(CrashContextRecord, supportUrlLength) == 56);

}  // namespace Startup
