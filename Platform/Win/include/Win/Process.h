#pragma once
// Process settings. The error mode and the heap setting have no Linux
// meaning: they are recorded so that callers and tests can see them. The
// processor question is answered from the real CPU unless a test overrides it.
#include <optional>
#include <string>
#include <vector>

#include "Win/Types.h"

inline constexpr UINT SEM_FAILCRITICALERRORS = 0x0001u;
inline constexpr UINT SEM_NOGPFAULTERRORBOX = 0x0002u;
inline constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000u;

// Sets the process error mode; returns the previous one.
UINT SetErrorMode(UINT mode);
UINT GetErrorMode();

enum HEAP_INFORMATION_CLASS { HeapCompatibilityInformation = 0, HeapEnableTerminationOnCorruption = 1 };

HANDLE GetProcessHeap();
// Records the setting; HeapCompatibilityInformation takes a 4-byte value
// (2 = low-fragmentation heap). FALSE for a bad heap, class or size.
BOOL HeapSetInformation(HANDLE heap, HEAP_INFORMATION_CLASS infoClass, void* info, SIZE_T length);

inline constexpr DWORD PF_XMMI_INSTRUCTIONS_AVAILABLE = 6;     // SSE
inline constexpr DWORD PF_XMMI64_INSTRUCTIONS_AVAILABLE = 10;  // SSE2
inline constexpr DWORD PF_SSE3_INSTRUCTIONS_AVAILABLE = 13;

BOOL IsProcessorFeaturePresent(DWORD feature);

// Debugger output: recorded (a debugger-less process has nowhere to show it;
// the newest few lines unless a test records them all).
void OutputDebugStringA(LPCSTR text);

namespace Win {
// Forces the answer for one feature; nullopt restores the real answer.
void SetProcessorFeatureOverride(DWORD feature, std::optional<bool> present);
// The heap compatibility value last set on the process heap (0 when never).
DWORD GetHeapCompatibilityMode();
std::vector<std::string> GetDebugOutput();
void ClearDebugOutput();
}  // namespace Win
