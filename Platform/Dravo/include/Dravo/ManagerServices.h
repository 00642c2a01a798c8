#pragma once
// Services of the editing layer the workspace manager calls: the Snapfind
// workflow's shut-down, the moment-trimming back end's state and the
// auto-creation query. The tools are outside this system: calls are
// recorded (Dravo/Testing/CallLog.h) and answers are settable.
#include <cstdint>

#include "BE/IProject.h"

namespace Dravo {

namespace Snapfind {
class SnapfindTaskWarden {
public:
    static SnapfindTaskWarden* Instance();
    static void DeleteInstance();
    void UnInitialize();
};
class SnapfindBackend {
public:
    static void DeleteInstance();
};
}  // namespace Snapfind

namespace MT {
class MTBackend {
public:
    static MTBackend* GetInstance();
    // 2 while the moment-trimming tool works on its clip.
    std::int32_t GetState() const;
};
}  // namespace MT

namespace Utilities {
// The project was made by the automatic creation.
bool IsAutoCreationProject(const BE::Ref<BE::IProject>& project);
}  // namespace Utilities

namespace Testing {
void SetMTBackendState(std::int32_t state);
void SetAutoCreationProject(bool on);
void ResetManagerServices();
}  // namespace Testing

}  // namespace Dravo
