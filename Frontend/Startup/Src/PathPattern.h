#pragma once
// A launcher list's path expression (Perl syntax of boost.regex). The
// matching lives in the path-pattern library, loaded on the first expression
// compiled, so a start that compiles none never maps boost.regex and ICU.
#include <memory>
#include <string>

namespace Fastwake {

class PathPattern {
public:
    // Throws std::runtime_error when the expression is not valid or the
    // path-pattern library cannot be loaded.
    explicit PathPattern(const std::string& expression);
    // Whether the whole path matches; throws std::runtime_error when the
    // matcher gives up on it (its complexity limit).
    bool Matches(const std::string& path) const;

private:
    struct Free {
        void operator()(void* pattern) const;
    };
    std::unique_ptr<void, Free> mPattern;
};

}  // namespace Fastwake
