/*
 * Fills the placeholders @0 to @9 with the argument of that index: "@1 of @0" with {"a", "b"}
 * gives "b of a". Inserted text is not scanned again, and a placeholder without an argument stays
 * as written.
 */
#include "qelcore/utility/ReplaceInString.h"

namespace qelcore::utility {

PlatformString ReplaceInString(const PlatformString& text, const std::vector<PlatformString>& args) {
    PlatformString out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'@' && i + 1 < text.size() && text[i + 1] >= u'0' && text[i + 1] <= u'9') {
            const std::size_t index = text[i + 1] - u'0';
            if (index < args.size()) {
                out += args[index];
                ++i;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace qelcore::utility
