/*
 * Turns a mangled C++ name into readable form, or returns it unchanged when that fails.
 */
#include "qelcore/debug/Demangle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace qelcore::debug {

std::string DemangleName(const char* typeName) {
    if (!typeName) return {};
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as deleter.
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(typeName, nullptr, nullptr, &status),
                                                          std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(typeName);
}

}  // namespace qelcore::debug
