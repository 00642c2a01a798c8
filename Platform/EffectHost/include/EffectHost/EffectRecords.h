#pragma once
// The records, tables and constants shared by the effect host and the effect
// plug-ins it loads. Plug-ins include only this header: they call the host
// through the tables it hands them and never link the host library.
//
// Positions in the callback tables are fixed; a slot the host does not serve
// is a null pointer.
#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Codes and constants

// A four-character code, first character in the high byte ('kind' is 0x6B696E64).
constexpr std::uint32_t EffectFourCC(const char (&code)[5]) {
    return (std::uint32_t(std::uint8_t(code[0])) << 24) | (std::uint32_t(std::uint8_t(code[1])) << 16) |
           (std::uint32_t(std::uint8_t(code[2])) << 8) | std::uint32_t(std::uint8_t(code[3]));
}

// A pixel format: a 32-bit value whose bytes in memory (little-endian) spell
// the format's name ("bgra" is 0x61726762).
using EffectPixelFormat = std::uint32_t;
constexpr EffectPixelFormat EffectFormatCode(const char (&code)[5]) {
    return std::uint32_t(std::uint8_t(code[0])) | (std::uint32_t(std::uint8_t(code[1])) << 8) |
           (std::uint32_t(std::uint8_t(code[2])) << 16) | (std::uint32_t(std::uint8_t(code[3])) << 24);
}

using EffectErr = std::int32_t;

inline constexpr std::int32_t kCmdAbout = 0;
inline constexpr std::int32_t kCmdGlobalSetup = 1;
inline constexpr std::int32_t kCmdGlobalSetdown = 3;
inline constexpr std::int32_t kCmdParamsSetup = 4;
inline constexpr std::int32_t kCmdRender = 11;
inline constexpr std::int32_t kCmdUserChangedParam = 13;
inline constexpr std::int32_t kCmdUpdateParamsUI = 14;
inline constexpr std::int32_t kCmdEvent = 15;

inline constexpr EffectErr kErrNone = 0;
inline constexpr EffectErr kErrOutOfMemory = 4;
inline constexpr EffectErr kErrInternal = 512;
inline constexpr EffectErr kErrBadPixelFormat = 514;
inline constexpr EffectErr kErrBadCallback = 516;

inline constexpr std::int32_t kOutFlagShowMessage = 0x100;
inline constexpr std::int32_t kParamChangedFlag = 1;  // bit 0 of a parameter's id within a call

inline constexpr std::int32_t kParamTypeLayer = 0;
inline constexpr std::int32_t kParamTypeSlider = 1;
inline constexpr std::int32_t kParamTypeFixedSlider = 2;
inline constexpr std::int32_t kParamTypeCheckBox = 4;
inline constexpr std::int32_t kParamTypePoint = 6;
inline constexpr std::int32_t kParamTypePopup = 7;

inline constexpr std::size_t kEffectNameLength = 32;
inline constexpr std::size_t kEffectMessageLength = 256;

// Resources: plug-ins publish their Proptag under this type and id.
inline constexpr char kEffectResourceType[] = "PRTG";
inline constexpr std::int32_t kEffectResourceID = 16000;
// The one C-linkage symbol the host looks up before it knows anything else.
inline constexpr char kEffectResourceLookupSymbol[] = "EffectFindResource";
// const void* EffectFindResource(const char* type, int32_t id, size_t* size)
using EffectFindResourceFunc = const void* (*)(const char* type, std::int32_t id, std::size_t* size);

// ---------------------------------------------------------------------------
// Records

// Pointer to the pointer to the block, so the host may move the block.
using EffectHandle = void**;
// The host's opaque reference for one effect instance.
using EffectRef = void*;

struct EffectLayer {
    void* data;               // first pixel of the top row
    std::int32_t rowBytes;    // signed: negative for bottom-up buffers
    std::int32_t width;
    std::int32_t height;
    EffectPixelFormat format;  // host's own: the layer's pixel format
};

struct EffectRect {
    std::int32_t left, top, right, bottom;
};

struct EffectFixedSliderDef {
    std::int32_t value;  // 16.16 fixed throughout
    char valueText[32];
    char descriptionText[32];
    std::int32_t validMin, validMax, sliderMin, sliderMax, defaultValue;
    std::int16_t precision;
    std::uint16_t displayFlags;  // 1 = percent
};

struct EffectSliderDef {
    std::int32_t value;
    char valueText[32];
    char descriptionText[32];
    std::int32_t validMin, validMax, sliderMin, sliderMax, defaultValue;
};

struct EffectPopupDef {
    std::int32_t value;  // 1-based choice
    std::int16_t numChoices;
    std::int16_t defaultValue;
    const char* choices;  // separated by '|'
};

struct EffectCheckBoxDef {
    std::int32_t value;
    std::int8_t defaultValue;
    std::uint8_t reserved[3];
    const char* label;
};

struct EffectPointDef {
    std::int32_t x, y;  // 16.16 fixed
    std::uint8_t reserved[3];
    std::uint8_t restrictToLayer;
    std::int32_t defaultX, defaultY;  // 16.16 fixed, percent of the layer
};

union EffectParamData {
    EffectLayer layer;
    EffectSliderDef slider;
    EffectFixedSliderDef fixedSlider;
    EffectPopupDef popup;
    EffectCheckBoxDef checkBox;
    EffectPointDef point;
};

struct EffectParamDef {
    std::int32_t id;  // within a call: change flags (kParamChangedFlag)
    std::int32_t type;
    char name[kEffectNameLength];
    std::int32_t flags;
    EffectParamData u;
    std::int32_t uiFlags;  // host's own
};

struct EffectColorF {
    float alpha, red, green, blue;
};

struct EffectCustomUIInfo {
    std::int32_t words[10];
};

// ---------------------------------------------------------------------------
// String tables

struct EffectStringEntry {
    const char* text;
    std::uint8_t reserved[24];
};
static_assert(sizeof(EffectStringEntry) == 32);

struct EffectStringTable {
    const char* tag;             // "FX"
    std::int32_t count;          // the end entry included
    const EffectStringEntry* entries;
};
inline constexpr std::int32_t kEffectStringTableID = 4321;

// ---------------------------------------------------------------------------
// Callback tables handed to the plug-in

using EffectAddParamFunc = EffectErr (*)(EffectRef effect, std::int32_t index, const EffectParamDef* def);
using EffectRegisterUIFunc = EffectErr (*)(EffectRef effect, const EffectCustomUIInfo* info);
// In: *table holds the plug-in's EffectStringTable*; out: the host's reference.
using EffectOpenStringTableFunc = EffectErr (*)(void** table, std::int32_t tableID);
using EffectStringTextFunc = const char* (*)(void* table, std::int32_t index, std::int32_t, std::int32_t);
using EffectReleaseStringTableFunc = void (*)(void** table);

struct EffectInteractCallbacks {
    void* reserved0;
    void* reserved1;
    EffectAddParamFunc addParam;  // 2
    void* reserved3;
    void* reserved4;
    EffectRegisterUIFunc registerUI;  // 5
    void* reserved6[6];
    EffectOpenStringTableFunc openStringTable;        // 12
    EffectStringTextFunc stringText;                  // 13
    EffectReleaseStringTableFunc releaseStringTable;  // 14
};

// Fills the rectangle (none: the whole layer) with an 8-bit B, G, R, A pixel,
// written in the layer's format.
using EffectFillFunc = EffectErr (*)(EffectRef effect, const void* pixel, const EffectRect* rect, EffectLayer* layer);
using EffectNewHandleFunc = EffectHandle (*)(std::size_t size);
using EffectDisposeHandleFunc = void (*)(EffectHandle handle);
// Both take the destination's size, truncate and always terminate.
using EffectFormatTextFunc = void (*)(char* destination, std::size_t size, const char* format, ...);
using EffectCopyTextFunc = void (*)(char* destination, std::size_t size, const char* source);

struct EffectUtilityCallbacks {
    void* reserved0[9];
    EffectFillFunc fill;  // 9
    void* reserved10[10];
    EffectNewHandleFunc newHandle;  // 20
    void* reserved21[2];
    EffectDisposeHandleFunc disposeHandle;  // 23
    void* reserved24[17];
    EffectFormatTextFunc formatText;  // 41
    EffectCopyTextFunc copyText;      // 42
};
static_assert(offsetof(EffectUtilityCallbacks, fill) == 9 * sizeof(void*));
static_assert(offsetof(EffectUtilityCallbacks, newHandle) == 20 * sizeof(void*));
static_assert(offsetof(EffectUtilityCallbacks, disposeHandle) == 23 * sizeof(void*));
static_assert(offsetof(EffectUtilityCallbacks, formatText) == 41 * sizeof(void*));
static_assert(offsetof(EffectInteractCallbacks, addParam) == 2 * sizeof(void*));
static_assert(offsetof(EffectInteractCallbacks, registerUI) == 5 * sizeof(void*));
static_assert(offsetof(EffectInteractCallbacks, openStringTable) == 12 * sizeof(void*));

struct EffectBasicSuite {
    EffectErr (*acquireSuite)(const char* name, std::int32_t version, const void** suite);
    EffectErr (*releaseSuite)(const char* name, std::int32_t version);
};

inline constexpr char kPixelFormatSuiteName[] = "FX Pixel Format Suite";
inline constexpr std::int32_t kPixelFormatSuiteVersion = 1;
struct EffectPixelFormatSuite {
    EffectErr (*addSupportedFormat)(EffectRef effect, EffectPixelFormat format);  // 0
    EffectErr (*clearSupportedFormats)(EffectRef effect);                         // 1
    void* reserved2;
    void* reserved3;
    EffectErr (*layerFormat)(const EffectLayer* layer, EffectPixelFormat* format);  // 4
    void* reserved5;
    void* reserved6;
    // Writes one pixel of the format (its pixel size) for the colour (0..1 each).
    EffectErr (*colorToPixel)(EffectPixelFormat format, const EffectColorF* color, void* pixel);  // 7
};

inline constexpr char kParamUtilsSuiteName[] = "FX Param Utils Suite";
inline constexpr std::int32_t kParamUtilsSuiteVersion = 2;
struct EffectParamUtilsSuite {
    EffectErr (*updateParamUI)(EffectRef effect, std::int32_t index, const EffectParamDef* def);  // 0
    void* reserved1[7];
};

// ---------------------------------------------------------------------------
// The call records

struct EffectInData {
    const EffectInteractCallbacks* inter;
    const EffectUtilityCallbacks* utils;
    EffectRef effectRef;
    std::uint32_t hostID;  // four-character code
    std::int32_t currentTime;
    std::int32_t timeScale;
    EffectHandle globalData;
    const EffectBasicSuite* basicSuite;
    // Render only: the rows of the output this call writes (top inclusive,
    // bottom exclusive) when the host splits a frame among threads. Both
    // layers are whole, so a neighbourhood may read past the band; nothing
    // outside it is written. All zero: the whole output.
    EffectRect extent;
};

struct EffectOutData {
    std::int32_t version;
    EffectHandle globalData;
    std::int32_t numParams;
    std::int32_t flags;
    char message[kEffectMessageLength];
    std::int32_t flags2;
};

// The entry point every plug-in exports (under the name its Proptag gives).
using EffectEntryFunc = EffectErr (*)(std::int32_t selector, EffectInData* in, EffectOutData* out,
                                      EffectParamDef** params, EffectLayer* output, void* extra);
