// boost.regex behind a C boundary, so that only this library (and the ICU
// libraries boost.regex needs) is loaded when a launcher list uses patterns.
#include <boost/regex.hpp>

#include <cstddef>
#include <exception>
#include <new>
#include <type_traits>

#include "PathPatterns/PathPatternExports.h"

#define CW_PATH_PATTERNS_EXPORT extern "C" __attribute__((visibility("default")))

CW_PATH_PATTERNS_EXPORT void* PathPatterns_Compile(const char* expression, std::size_t length) {
    if (!expression) return nullptr;
    try {
        return new boost::regex(expression, expression + length, boost::regex::perl);
    } catch (const std::exception&) {
        return nullptr;  // not a valid expression, or out of memory
    }
}

CW_PATH_PATTERNS_EXPORT int PathPatterns_Match(const void* pattern, const char* path, std::size_t length) {
    if (!pattern || !path) return -1;
    try {
        return boost::regex_match(path, path + length, *static_cast<const boost::regex*>(pattern)) ? 1 : 0;
    } catch (const std::exception&) {
        return -1;  // the matcher's complexity or memory limit
    }
}

CW_PATH_PATTERNS_EXPORT void PathPatterns_Free(void* pattern) { delete static_cast<boost::regex*>(pattern); }

static_assert(std::is_same_v<decltype(&PathPatterns_Compile), PathPatterns::CompileFunction>);
static_assert(std::is_same_v<decltype(&PathPatterns_Match), PathPatterns::MatchFunction>);
static_assert(std::is_same_v<decltype(&PathPatterns_Free), PathPatterns::FreeFunction>);
