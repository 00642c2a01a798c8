#pragma once
// Services of the editing layer the workspace manager calls: the Snapfind
// workflow's shut-down, the moment-trimming back end's state and the
// auto-creation query. The tools are outside this system: calls are
// recorded (Dravo/Testing/CallLog.h) and answers are settable.
#include <cstdint>

#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"

namespace Dravo {

namespace Snapfind {
class SnapfindTaskWarden {
public:
    static SnapfindTaskWarden* Instance();
    static void DeleteInstance();
    void UnInitialize();
    // Takes the clips to search; false when they cannot be searched (settable).
    bool Initialize(const BE::Ref<BE::ITrackItemSelection>& selection);
    // The sequence the search works on (the selection's).
    BE::Ref<BE::ISequence> GetSnapfindSequenceRef() const;

private:
    BE::Ref<BE::ISequence> mSequence;
};
class SnapfindBackend {
public:
    static SnapfindBackend* Instance();
    static void DeleteInstance();
    // False when the back end cannot work on the sequence (settable).
    bool Initialize(const BE::Ref<BE::ISequence>& sequence);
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
// What the Snapfind task warden's and back end's Initialize answer.
void SetSnapfindInitializeAnswers(bool warden, bool backend);
}  // namespace Testing

}  // namespace Dravo
