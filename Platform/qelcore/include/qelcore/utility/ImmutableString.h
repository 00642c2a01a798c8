#pragma once
// An interned, immutable narrow string: equal texts share one handle, so
// comparison and hashing are pointer operations. Used for station names and
// preference, property and debug-database keys.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qelcore::utility {

class ImmutableString {
public:
    ImmutableString();  // the empty string
    explicit ImmutableString(std::string_view text);
    static ImmutableString CreateStatic(const char* literal) { return ImmutableString(literal); }

    const char* c_str() const { return mText->c_str(); }
    const std::string& str() const { return *mText; }
    std::size_t size() const { return mText->size(); }
    bool empty() const { return mText->empty(); }

    friend bool operator==(const ImmutableString& a, const ImmutableString& b) { return a.mText == b.mText; }
    friend bool operator!=(const ImmutableString& a, const ImmutableString& b) { return a.mText != b.mText; }
    // Ordered by text so that ordered containers are stable across runs.
    friend bool operator<(const ImmutableString& a, const ImmutableString& b) { return *a.mText < *b.mText; }

    std::size_t Hash() const { return std::hash<const void*>()(mText); }

private:
    const std::string* mText;
};

}  // namespace qelcore::utility

template <>
struct std::hash<qelcore::utility::ImmutableString> {
    std::size_t operator()(const qelcore::utility::ImmutableString& s) const noexcept { return s.Hash(); }
};
