/*
 * Keeps one shared logging manager that turns each usage call into a line of text in the Dravo
 * call log, and passes the auto-fix question on to Dravo. Instance() makes the manager on first
 * use and hands out the same one afterwards. The functions in Testing change the same state under
 * the same mutex, either hiding the manager or dropping it.
 */
#include "Tesk/ToolUsage.h"

#include <mutex>

#include "Dravo/AutoFix.h"
#include "Dravo/Testing/CallLog.h"

namespace Tesk {

namespace {

class Logging final : public qelcore::classref::UnknownImpl<Tilecast::TilecastLoggingManager> {
public:
    void AddDataUsageTilecast(const std::string& feature, const std::string& action, bool, bool) override {
        // The two flags stay out of the entry, so calls that differ only in them record the same
        // text.
        Dravo::Testing::RecordCall("TilecastLoggingManager::AddDataUsageTilecast(" + feature + ", " + action + ")");
    }
    void SetDataValueTilecast(const std::string& group, const std::string& key, const std::string& value, bool,
                              bool) override {
        Dravo::Testing::RecordCall("TilecastLoggingManager::SetDataValueTilecast(" + group + ", " + key + ", " + value +
                                   ")");
    }
};

struct ToolUsageState {
    std::mutex mutex;
    BE::Ref<Tilecast::TilecastLoggingManager> instance;
    bool absent = false;
};
ToolUsageState& TheToolUsageState() {
    // Built on the first call, so it is ready whenever other static code asks for it.
    static ToolUsageState state;
    return state;
}

}  // namespace

const qelcore::utility::Guid& Tilecast::TilecastLoggingManager::GetIID() {
    static const qelcore::utility::Guid id("{2F6D8A31-C4E7-4B92-9D05-B83A1E6C7F49}");
    return id;
}

BE::Ref<Tilecast::TilecastLoggingManager> Tilecast::TilecastLoggingManager::Instance() {
    auto& s = TheToolUsageState();
    std::lock_guard lock(s.mutex);
    // Tested before the instance, so a manager that already exists is only hidden and comes back
    // once the switch is off.
    if (s.absent) return {};
    // Made while the lock is held, so two threads asking at once cannot each create one.
    if (!s.instance) s.instance = BE::Ref<TilecastLoggingManager>(qelcore::classref::MakeRef<Logging>().get());
    return s.instance;
}

bool AutoFixUtils::IsAutoFixRequired(const BE::Ref<BE::ISequence>& sequence,
                                     const BE::Ref<BE::ITrackItemSelection>& selection) {
    return Dravo::AutoFix::CheckAutoFixRequired(sequence, selection);
}

namespace Testing {
void SetTilecastLoggingManagerAbsent(bool absent) {
    std::lock_guard lock(TheToolUsageState().mutex);
    TheToolUsageState().absent = absent;
}
void ResetToolUsage() {
    std::lock_guard lock(TheToolUsageState().mutex);
    // The next Instance() call makes a new manager.
    TheToolUsageState().instance = {};
    TheToolUsageState().absent = false;
}
}  // namespace Testing

}  // namespace Tesk
