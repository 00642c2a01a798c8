/*
 * Forwards window calls to a replaceable service and records the animations it accepted. With no
 * service set, the calls return 0 or FALSE.
 */
#include "Win/WindowServices.h"

#include <mutex>

#include "qelcore/testing/Recorder.h"

namespace {

struct ServiceState {
    std::mutex mutex;
    std::shared_ptr<Win::WindowService> service;
    qelcore::testing::Recorder<Win::RecordedAnimation> animations;
};

ServiceState& TheServiceState() {
    static ServiceState state;
    return state;
}

// Hands out a shared pointer copied under the lock. The service then runs without the mutex held
// and stays alive through the call even when SetWindowService replaces it meanwhile.
std::shared_ptr<Win::WindowService> Service() {
    std::lock_guard lock(TheServiceState().mutex);
    return TheServiceState().service;
}

}  // namespace

LONG GetWindowLongW(HWND window, int index) {
    auto service = Service();
    return service && window ? service->GetWindowLong(window, index) : 0;
}

BOOL AnimateWindow(HWND window, DWORD milliseconds, DWORD flags) {
    auto service = Service();
    // AW_HIDE turns the request into hiding, otherwise the window is shown; a refused change
    // leaves no record.
    if (!service || !window || !service->ShowWindow(window, (flags & AW_HIDE) == 0)) return FALSE;
    TheServiceState().animations.Append({window, milliseconds, flags});
    return TRUE;
}

BOOL LockWindowUpdate(HWND window) {
    auto service = Service();
    // A null window is passed on, since in Win32 it means unlocking.
    return service && service->LockUpdate(window) ? TRUE : FALSE;
}

namespace Win {

void SetWindowService(std::shared_ptr<WindowService> service) {
    std::lock_guard lock(TheServiceState().mutex);
    TheServiceState().service = std::move(service);
}

std::vector<RecordedAnimation> GetRecordedAnimations() { return TheServiceState().animations.Snapshot(); }
void ClearRecordedAnimations() { TheServiceState().animations.Clear(); }

}  // namespace Win
