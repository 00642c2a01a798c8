#include "Win/WindowServices.h"

#include <mutex>

#include "qelcore/testing/Recorder.h"

namespace {

struct ServiceState {
    std::mutex mutex;
    std::shared_ptr<Win::WindowService> service;
    qelcore::testing::Recorder<Win::RecordedAnimation> animations;
};

ServiceState& State() {
    static ServiceState state;
    return state;
}

std::shared_ptr<Win::WindowService> Service() {
    std::lock_guard lock(State().mutex);
    return State().service;
}

}  // namespace

LONG GetWindowLongW(HWND window, int index) {
    auto service = Service();
    return service && window ? service->GetWindowLong(window, index) : 0;
}

BOOL AnimateWindow(HWND window, DWORD milliseconds, DWORD flags) {
    auto service = Service();
    if (!service || !window || !service->ShowWindow(window, (flags & AW_HIDE) == 0)) return FALSE;
    State().animations.Append({window, milliseconds, flags});
    return TRUE;
}

BOOL LockWindowUpdate(HWND window) {
    auto service = Service();
    return service && service->LockUpdate(window) ? TRUE : FALSE;
}

namespace Win {

void SetWindowService(std::shared_ptr<WindowService> service) {
    std::lock_guard lock(State().mutex);
    State().service = std::move(service);
}

std::vector<RecordedAnimation> GetRecordedAnimations() { return State().animations.Snapshot(); }
void ClearRecordedAnimations() { State().animations.Clear(); }

}  // namespace Win
