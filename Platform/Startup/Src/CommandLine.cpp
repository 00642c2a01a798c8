/*
 * Splits a command line in one pass, holding backslashes back until the next character shows
 * whether a quote follows them; an unclosed quote runs to the end of the text.
 */
#include "Startup/Run.h"

namespace Startup {

std::vector<std::u16string> SplitCommandLine(const std::u16string& commandLine) {
    std::vector<std::u16string> arguments;
    std::u16string current;
    bool inArgument = false, quoted = false;
    std::size_t backslashes = 0;
    for (char16_t c : commandLine) {
        if (c == u'\\') {
            ++backslashes;
            inArgument = true;
            continue;
        }
        // Three backslashes before a quote give one backslash and a literal quote; two give one
        // and switch quoting. Setting inArgument makes "" an empty argument.
        if (c == u'"') {
            current.append(backslashes / 2, u'\\');
            if (backslashes % 2) current.push_back(u'"');
            else quoted = !quoted;
            backslashes = 0;
            inArgument = true;
            continue;
        }
        current.append(backslashes, u'\\');
        backslashes = 0;
        if ((c == u' ' || c == u'\t') && !quoted) {
            if (inArgument) arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
            continue;
        }
        current.push_back(c);
        inArgument = true;
    }
    current.append(backslashes, u'\\');
    if (inArgument) arguments.push_back(std::move(current));
    return arguments;
}

}  // namespace Startup
