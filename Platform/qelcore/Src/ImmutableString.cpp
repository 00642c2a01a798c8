#include "qelcore/utility/ImmutableString.h"

#include <functional>
#include <memory_resource>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace qelcore::utility {

namespace {
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

// Interned texts live until the process ends, so handles never dangle. Since
// nothing is ever given back, the table's entries come from an arena: a new
// text (every message station made has one) costs a heap allocation only now
// and then, not one each time.
struct InternTable {
    std::mutex mutex;
    std::pmr::monotonic_buffer_resource arena;
    std::pmr::unordered_set<std::string, TextHash, std::equal_to<>> texts{&arena};
};
InternTable& Table() {
    static auto* table = new InternTable();  // never destroyed: handles outlive static destructors
    return *table;
}
const std::string* Intern(std::string_view text) {
    InternTable& t = Table();
    std::lock_guard lock(t.mutex);
    if (const auto it = t.texts.find(text); it != t.texts.end()) return &*it;
    return &*t.texts.emplace(text).first;
}
}  // namespace

ImmutableString::ImmutableString() : mText(Intern("")) {}
ImmutableString::ImmutableString(std::string_view text) : mText(Intern(text)) {}

}  // namespace qelcore::utility
