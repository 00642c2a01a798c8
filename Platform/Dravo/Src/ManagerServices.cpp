/*
 * Answers the manager calls from four file-wide settings that the Testing functions write, while
 * initialize and teardown calls also go to the call log. Each manager is a function-local static
 * handed out by address, so callers share one object and must not delete it.
 */
#include "Dravo/ManagerServices.h"

#include "Dravo/Dravo.h"
#include "Dravo/Testing/CallLog.h"

namespace Dravo {

namespace {
std::int32_t gMTState = 0;
bool gAutoCreation = false;
bool gWardenAnswer = true;
bool gBackendAnswer = true;
}  // namespace

namespace Snapfind {
SnapfindTaskWarden* SnapfindTaskWarden::Instance() {
    static SnapfindTaskWarden warden;
    return &warden;
}
// Only logs. The static object lives on with its mSequence, so a later Instance() returns the same
// warden in the same state.
void SnapfindTaskWarden::DeleteInstance() { Testing::RecordCall("SnapfindTaskWarden::DeleteInstance"); }
void SnapfindTaskWarden::UnInitialize() { Testing::RecordCall("SnapfindTaskWarden::UnInitialize"); }
bool SnapfindTaskWarden::Initialize(const BE::Ref<BE::ITrackItemSelection>& selection) {
    Testing::RecordCall(std::string("SnapfindTaskWarden::Initialize(") + (selection ? "selection" : "none") + ")");
    // The sequence is the active one; the selection only affects the log text. A refused start
    // also clears what an earlier successful one stored.
    mSequence = gWardenAnswer ? GetActiveSequence() : BE::Ref<BE::ISequence>();
    return gWardenAnswer;
}
BE::Ref<BE::ISequence> SnapfindTaskWarden::GetSnapfindSequenceRef() const { return mSequence; }
SnapfindBackend* SnapfindBackend::Instance() {
    static SnapfindBackend backend;
    return &backend;
}
void SnapfindBackend::DeleteInstance() { Testing::RecordCall("SnapfindBackend::DeleteInstance"); }
bool SnapfindBackend::Initialize(const BE::Ref<BE::ISequence>& sequence) {
    Testing::RecordCall(std::string("SnapfindBackend::Initialize(") + (sequence ? "sequence" : "none") + ")");
    return gBackendAnswer;
}
}  // namespace Snapfind

namespace MT {
MTBackend* MTBackend::GetInstance() {
    static MTBackend backend;
    return &backend;
}
std::int32_t MTBackend::GetState() const { return gMTState; }
}  // namespace MT

namespace Utilities {
// A null project answers false even while the setting is on.
bool IsAutoCreationProject(const BE::Ref<BE::IProject>& project) { return project && gAutoCreation; }
}  // namespace Utilities

namespace Testing {
void SetMTBackendState(std::int32_t state) { gMTState = state; }
void SetAutoCreationProject(bool on) { gAutoCreation = on; }
// These values must match the initializers above. The warden's stored sequence is not reset here.
void ResetManagerServices() {
    gMTState = 0;
    gAutoCreation = false;
    gWardenAnswer = true;
    gBackendAnswer = true;
}
void SetSnapfindInitializeAnswers(bool warden, bool backend) {
    gWardenAnswer = warden;
    gBackendAnswer = backend;
}
}  // namespace Testing

}  // namespace Dravo
