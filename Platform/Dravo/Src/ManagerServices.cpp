#include "Dravo/ManagerServices.h"

#include "Dravo/Testing/CallLog.h"

namespace Dravo {

namespace {
std::int32_t gMTState = 0;
bool gAutoCreation = false;
}  // namespace

namespace Snapfind {
SnapfindTaskWarden* SnapfindTaskWarden::Instance() {
    static SnapfindTaskWarden warden;
    return &warden;
}
void SnapfindTaskWarden::DeleteInstance() { Testing::RecordCall("SnapfindTaskWarden::DeleteInstance"); }
void SnapfindTaskWarden::UnInitialize() { Testing::RecordCall("SnapfindTaskWarden::UnInitialize"); }
void SnapfindBackend::DeleteInstance() { Testing::RecordCall("SnapfindBackend::DeleteInstance"); }
}  // namespace Snapfind

namespace MT {
MTBackend* MTBackend::GetInstance() {
    static MTBackend backend;
    return &backend;
}
std::int32_t MTBackend::GetState() const { return gMTState; }
}  // namespace MT

namespace Utilities {
bool IsAutoCreationProject(const BE::Ref<BE::IProject>& project) { return project && gAutoCreation; }
}  // namespace Utilities

namespace Testing {
void SetMTBackendState(std::int32_t state) { gMTState = state; }
void SetAutoCreationProject(bool on) { gAutoCreation = on; }
void ResetManagerServices() {
    gMTState = 0;
    gAutoCreation = false;
}
}  // namespace Testing

}  // namespace Dravo
