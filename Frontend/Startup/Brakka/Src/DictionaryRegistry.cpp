/*
 * Maps dictionary ids to tables, with a lock held only while a table is looked up or created.
 */
#include "DictionaryRegistry.h"

#include "DictionaryTable.h"

namespace Brakka_private {

DictionaryRegistry& DictionaryRegistry::Get() {
    static DictionaryRegistry registry;
    return registry;
}

DictionaryTable& DictionaryRegistry::TableFor(std::int32_t id) {
    std::lock_guard lock(mMutex);
    for (auto& [tableId, table] : mTables)
        if (tableId == id) return *table;
    // Tables sit behind pointers, so growth of the vector moves no table.
    mTables.emplace_back(id, std::make_unique<DictionaryTable>());
    return *mTables.back().second;
}

}  // namespace Brakka_private
