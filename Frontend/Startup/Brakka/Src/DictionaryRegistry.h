#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Brakka_private {

class DictionaryTable;

// The process-wide tables by dictionary id, in order of creation; they live
// until the process exits.
class DictionaryRegistry {
public:
    static DictionaryRegistry& Get();
    // The table of the id, created empty when the id is new.
    DictionaryTable& TableFor(std::int32_t id);

private:
    DictionaryRegistry() = default;
    std::mutex mMutex;
    std::vector<std::pair<std::int32_t, std::unique_ptr<DictionaryTable>>> mTables;
};

}  // namespace Brakka_private
