#include "ProcessEntry.h"

#include <string>

#include "EditorStartup.h"
#include "Win/Modules.h"
#include "qelcore/utility/UTF.h"

namespace {

constexpr int kShowDefault = 10;

std::string QuoteArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int CutwrightMain(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine.push_back(' ');
        commandLine += QuoteArgument(argv[i]);
    }
    // Bytes that are not UTF-8 travel as lone low surrogates, so whoever takes
    // a file name from the command line can refuse one it could not name
    // again, rather than use another name.
    std::u16string wide = qelcore::utility::UTF8to16(commandLine);
    return wWinMain(GetModuleHandleW(nullptr), nullptr, wide.data(), kShowDefault);
}
