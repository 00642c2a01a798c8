/*
 * Emulates process-wide Windows calls with state held in memory. Error mode and heap mode are
 * atomics, debug output goes to a recorder, and processor features come from the CPU unless an
 * override is set. The mutex guards only the overrides.
 */
#include "Win/Process.h"

#include "qelcore/testing/Recorder.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

namespace {

struct ProcessState {
    std::mutex mutex;
    std::map<DWORD, bool> featureOverrides;
    qelcore::testing::Recorder<std::string> debugOutput;
};
ProcessState& GetProcessState() {
    static ProcessState state;
    return state;
}

std::atomic<UINT> gErrorMode{0};
std::atomic<DWORD> gHeapCompatibility{0};
int gProcessHeapTag = 0;  // its address stands for the process heap

bool RealProcessorFeature(DWORD feature) {
#if defined(__x86_64__) || defined(__i386__)
    // Loads the CPU data that __builtin_cpu_supports reads; needed if this runs before the
    // runtime's own constructors have.
    __builtin_cpu_init();
    switch (feature) {
        case PF_XMMI_INSTRUCTIONS_AVAILABLE: return __builtin_cpu_supports("sse");
        case PF_XMMI64_INSTRUCTIONS_AVAILABLE: return __builtin_cpu_supports("sse2");
        case PF_SSE3_INSTRUCTIONS_AVAILABLE: return __builtin_cpu_supports("sse3");
        // Features not listed count as absent.
        default: return false;
    }
#else
    return false;
#endif
}

}  // namespace

UINT SetErrorMode(UINT mode) { return gErrorMode.exchange(mode); }
UINT GetErrorMode() { return gErrorMode.load(); }

HANDLE GetProcessHeap() { return &gProcessHeapTag; }

BOOL HeapSetInformation(HANDLE heap, HEAP_INFORMATION_CLASS infoClass, void* info, SIZE_T length) {
    // Accepted for any heap and stores nothing, so it precedes the checks on heap and length.
    if (infoClass == HeapEnableTerminationOnCorruption) return TRUE;
    if (heap != &gProcessHeapTag || infoClass != HeapCompatibilityInformation || !info || length != sizeof(DWORD))
        return FALSE;
    DWORD value = 0;
    // Copied by bytes, as info need not be aligned for a DWORD.
    std::memcpy(&value, info, sizeof value);
    if (value != 0 && value != 2) return FALSE;
    gHeapCompatibility = value;
    return TRUE;
}

BOOL IsProcessorFeaturePresent(DWORD feature) {
    {
        ProcessState& s = GetProcessState();
        std::lock_guard lock(s.mutex);
        auto it = s.featureOverrides.find(feature);
        // An override of false hides a feature the CPU has; only a missing entry asks the CPU.
        if (it != s.featureOverrides.end()) return it->second ? TRUE : FALSE;
    }
    return RealProcessorFeature(feature) ? TRUE : FALSE;
}

void OutputDebugStringA(LPCSTR text) { GetProcessState().debugOutput.Append(text ? text : ""); }

namespace Win {

// nullopt removes the override and brings the CPU's own answer back.
void SetProcessorFeatureOverride(DWORD feature, std::optional<bool> present) {
    ProcessState& s = GetProcessState();
    std::lock_guard lock(s.mutex);
    if (present)
        s.featureOverrides[feature] = *present;
    else
        s.featureOverrides.erase(feature);
}

DWORD GetHeapCompatibilityMode() { return gHeapCompatibility.load(); }

std::vector<std::string> GetDebugOutput() { return GetProcessState().debugOutput.Snapshot(); }

void ClearDebugOutput() { GetProcessState().debugOutput.Clear(); }

}  // namespace Win
