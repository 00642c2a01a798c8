#pragma once
// The entry points of the path-pattern library ("PathPatterns.dll"), which
// matches file paths against the launcher lists' expressions (Perl syntax of
// boost.regex). It is loaded on the first expression a list walk compiles:
// boost.regex brings the ICU libraries with it, which a start whose lists
// name no existing folder with an expression never needs.
#include <cstddef>

namespace PathPatterns {

// Null when the expression is not valid.
using CompileFunction = void* (*)(const char* expression, std::size_t length);
// 1: the whole path matches; 0: it does not; -1: the match gave up (too complex).
using MatchFunction = int (*)(const void* pattern, const char* path, std::size_t length);
using FreeFunction = void (*)(void* pattern);

inline constexpr const char16_t* kLibraryName = u"PathPatterns.dll";
inline constexpr const char* kCompileExportName = "PathPatterns_Compile";
inline constexpr const char* kMatchExportName = "PathPatterns_Match";
inline constexpr const char* kFreeExportName = "PathPatterns_Free";

}  // namespace PathPatterns
