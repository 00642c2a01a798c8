/*
 * Holds one set of fault switches and one copy record for the whole process, both under the same
 * mutex. Readers get copies, so no reference to the shared state leaves this code.
 */
#include <mutex>

#include "FrameFaults.h"

namespace Frix::Testing {
namespace {
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
FrameFaults& Faults() {
    static FrameFaults f;
    return f;
}
CopyRectCall& Record() {
    static CopyRectCall c;
    return c;
}
}  // namespace

void SetFrameFaults(const FrameFaults& faults) {
    std::lock_guard g(Lock());
    Faults() = faults;
}
// Takes no lock itself: SetFrameFaults does, and std::mutex can't be locked twice by one thread.
void ResetFrameFaults() { SetFrameFaults({}); }
FrameFaults CurrentFrameFaults() {
    std::lock_guard g(Lock());
    return Faults();
}
void RecordCopyRect(qelmediatypes::RenderQuality quality, int fieldMode) {
    std::lock_guard g(Lock());
    CopyRectCall& c = Record();
    c.quality = quality;
    c.fieldMode = fieldMode;
    ++c.count;
}
CopyRectCall LastCopyRect() {
    std::lock_guard g(Lock());
    return Record();
}
void ResetCopyRectRecord() {
    std::lock_guard g(Lock());
    Record() = {};
}

}  // namespace Frix::Testing
