/*
 * Carries a click, drag or draw event from the host to a plug-in, and gives the plug-in the
 * function tables to answer with. The event record leads through its context handle to a drawing
 * reference, from which the draw suite obtains a supplier and a surface. The supplier makes pens
 * and paths, the path suite adds points to a path, and the surface strokes it with a pen. Objects
 * go back through the supplier that made them. The coordinate callbacks convert points between the
 * window and the layer.
 */
#pragma once
// Events in the host's windows (selector 15) and the drawing suites a
// plug-in strokes its interface with.
#include <cstdint>

#include "EffectHost/EffectRecords.h"

inline constexpr std::int32_t kEventClick = 2;
inline constexpr std::int32_t kEventDrag = 3;
inline constexpr std::int32_t kEventDraw = 4;
inline constexpr std::int32_t kWindowComposition = 0;
inline constexpr std::int32_t kWindowLayer = 1;
inline constexpr std::int32_t kEventOutHandled = 1;

struct EffectContextRecord {
    std::int32_t reserved;
    std::int32_t windowType;  // kWindowComposition, ...
    void* drawingRef;         // for the draw suite
};
using EffectContextHandle = EffectContextRecord**;

// Two 16.16 fixed numbers, converted in place by the callbacks.
struct EffectFixedPoint {
    // The whole part is in the high 16 bits: 10.5 is stored as 10 * 65536 + 32768 = 688128. Whole
    // values from -32768 to 32767 fit.
    std::int32_t x, y;
};

// Slot numbers start after refcon, and the reserved pointers hold slots 2 and 3 open so that
// sourceToFrame stays at 4.
struct EffectCoordCallbacks {
    void* refcon;
    EffectErr (*layerToComp)(void* refcon, EffectContextHandle context, std::int32_t time, std::int32_t timeScale,
                             EffectFixedPoint* point);  // 0
    EffectErr (*compToLayer)(void* refcon, EffectContextHandle context, std::int32_t time, std::int32_t timeScale,
                             EffectFixedPoint* point);  // 1
    void* reserved2;
    void* reserved3;
    EffectErr (*sourceToFrame)(void* refcon, EffectContextHandle context, EffectFixedPoint* point);  // 4
    EffectErr (*frameToSource)(void* refcon, EffectContextHandle context, EffectFixedPoint* point);  // 5
};

struct EffectEventExtra {
    EffectContextHandle contextHandle;
    std::int32_t eventType;
    std::int32_t mouseX, mouseY;  // window coordinates
    std::int64_t continuation[4];  // kept by the host between events of one gesture
    std::uint8_t sendDrag;
    std::uint8_t lastTime;
    const EffectCoordCallbacks* callbacks;
    std::int32_t outFlags;
};

// --- drawing suites ---------------------------------------------------------

struct PennikColor {
    float red, green, blue, alpha;
};

inline constexpr char kPennikDrawSuite[] = "PENNIK Draw Suite";
inline constexpr char kPennikSupplierSuite[] = "PENNIK Supplier Suite";
inline constexpr char kPennikSurfaceSuite[] = "PENNIK Surface Suite";
inline constexpr char kPennikPathSuite[] = "PENNIK Path Suite";
inline constexpr std::int32_t kPennikDrawSuiteVersion = 1;
inline constexpr std::int32_t kPennikSupplierSuiteVersion = 1;
inline constexpr std::int32_t kPennikSurfaceSuiteVersion = 2;
inline constexpr std::int32_t kPennikPathSuiteVersion = 1;

// Both calls take the context's drawing reference and return their object through the second
// argument.
struct PennikDrawSuite1 {
    EffectErr (*getSupplier)(void* drawingRef, void** supplier);  // 0
    EffectErr (*getSurface)(void* drawingRef, void** surface);    // 1
};

// The reserved arrays cover slots 1 to 5 and 7 to 11; resizing one would shift every later
// function away from its fixed position.
struct PennikSupplierSuite1 {
    EffectErr (*newPen)(void* supplier, const PennikColor* color, float width, void** pen);  // 0
    void* reserved1[5];
    EffectErr (*newPath)(void* supplier, void** path);  // 6
    void* reserved7[5];
    EffectErr (*disposeObject)(void* supplier, void* object);  // 12
};

struct PennikSurfaceSuite2 {
    EffectErr (*saveState)(void* surface);     // 0
    EffectErr (*restoreState)(void* surface);  // 1
    void* reserved2;
    void* reserved3;
    EffectErr (*strokePath)(void* surface, void* pen, void* path);  // 4
};

struct PennikPathSuite1 {
    EffectErr (*moveTo)(void* path, float x, float y);  // 0
    EffectErr (*lineTo)(void* path, float x, float y);  // 1
};
