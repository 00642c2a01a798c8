// The process entry on this system: the command line after the program's
// name is handed on as one UTF-16 text, arguments quoted the Windows way so
// the start-up library can split them again.
#include <cstdint>
#include <string>

#include "EditorStartup.h"
#include "Win/Modules.h"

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

// Bytes that are not UTF-8 travel as lone low surrogates (U+DC80 to U+DCFF)
// instead of U+FFFD, so whoever takes a file name from the command line can
// refuse one it could not name again, rather than use another name.
std::u16string CommandLineToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        const std::size_t length = b0 < 0x80 ? 1 : b0 >= 0xC2 && b0 <= 0xDF ? 2 : b0 >= 0xE0 && b0 <= 0xEF ? 3
                                 : b0 >= 0xF0 && b0 <= 0xF4 ? 4 : 0;
        bool ok = length > 0 && i + length <= text.size();
        std::uint32_t codePoint = length == 1 ? b0 : b0 & (0x7F >> length);
        for (std::size_t k = 1; ok && k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            ok = (b & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (b & 0x3F);
        }
        if (ok && length == 3) ok = codePoint >= 0x800 && (codePoint < 0xD800 || codePoint > 0xDFFF);
        if (ok && length == 4) ok = codePoint >= 0x10000 && codePoint <= 0x10FFFF;
        if (!ok) {
            out.push_back(static_cast<char16_t>(0xDC00 | b0));
            ++i;
            continue;
        }
        if (codePoint > 0xFFFF) {
            out.push_back(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(codePoint));
        }
        i += length;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine.push_back(' ');
        commandLine += QuoteArgument(argv[i]);
    }
    std::u16string wide = CommandLineToUtf16(commandLine);
    return wWinMain(GetModuleHandleW(nullptr), nullptr, wide.data(), kShowDefault);
}
