#pragma once
// What the render caches share: the count of renders their entries are
// tagged with, so a cache handed on to a later render needs no clearing, and
// the trial that turns a cache off where colours seldom repeat (noise).
#include <cstdint>

namespace HueBoost {

// Judged after kTrial misses: off where misses outnumber hits two to one.
template <std::uint64_t kTrial>
class CacheTrial {
public:
    bool Enabled() const { return enabled_; }
    void Count(std::uint32_t hits, std::uint32_t misses) {
        hits_ += hits;
        misses_ += misses;
        if (misses_ > kTrial && misses_ > 2 * hits_) enabled_ = false;
    }

protected:
    // Starts a render, the renders counted from 1 to generations; true when
    // the count wrapped, so entries of an earlier round must be cleared.
    bool NextRender(std::uint32_t generations) {
        hits_ = misses_ = 0;
        enabled_ = true;
        if (++generation_ <= generations) return false;
        generation_ = 1;
        return true;
    }
    std::uint32_t Generation() const { return generation_; }

private:
    std::uint32_t generation_ = 0;
    std::uint64_t hits_ = 0;
    std::uint64_t misses_ = 0;
    bool enabled_ = true;
};

}  // namespace HueBoost
