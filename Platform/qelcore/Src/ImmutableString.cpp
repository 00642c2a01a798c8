#include "qelcore/utility/ImmutableString.h"

#include <mutex>
#include <unordered_set>

namespace qelcore::utility {

namespace {
// Interned texts live until the process ends, so handles never dangle.
struct InternTable {
    std::mutex mutex;
    std::unordered_set<std::string> texts;
};
InternTable& Table() {
    static auto* table = new InternTable();  // never destroyed: handles outlive static destructors
    return *table;
}
const std::string* Intern(std::string_view text) {
    InternTable& t = Table();
    std::lock_guard lock(t.mutex);
    return &*t.texts.emplace(text).first;
}
}  // namespace

ImmutableString::ImmutableString() : mText(Intern("")) {}
ImmutableString::ImmutableString(std::string_view text) : mText(Intern(text)) {}

}  // namespace qelcore::utility
