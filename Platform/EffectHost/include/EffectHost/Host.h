#pragma once
// A small real effect host: drives one loaded plug-in through its entry point
// and serves the callbacks and suites it asks for. Handles, string tables and
// suites are counted so a test can see that everything was given back, and
// each service can be made to fail on demand.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "EffectHost/CompositionWindow.h"
#include "EffectHost/EffectEvents.h"
#include "EffectHost/EffectRecords.h"
#include "EffectHost/PluginModule.h"

namespace EffectHost {

inline constexpr std::uint32_t kHostIDVnTe = EffectFourCC("VnTe");
inline constexpr std::uint32_t kHostIDVnPx = EffectFourCC("VnPx");

class SliceWorkers;

struct FailureInjection {
    bool refuseStringTable = false;
    int nullHandleAt = 0;        // the n-th new handle (from 1) comes back null; 0 never
    std::string missingSuite;    // acquiring this suite name fails
    int refuseAddParamAt = 0;    // the k-th add-parameter (from 1) is refused; 0 never
    bool formatQueryFails = false;
    EffectErr error = kErrInternal;  // what a refused call returns
};

struct ParamUIUpdate {
    std::int32_t index;
    EffectParamDef def;
};

class Host {
public:
    explicit Host(std::shared_ptr<const PluginModule> module);
    // A test may call an entry point without a loaded module.
    explicit Host(EffectEntryFunc entry);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Settings.
    void SetHostID(std::uint32_t id) { in_.hostID = id; }
    void SetTime(std::int32_t time, std::int32_t timeScale);
    FailureInjection& Failures() { return failures_; }

    // The selectors, as a host calls them.
    EffectErr About();
    EffectErr GlobalSetup();
    EffectErr ParamsSetup();
    EffectErr GlobalSetdown();
    // The input goes to parameter 0; the rest carry the values set through
    // Param(). With slices > 1 the frame renders on that many threads (kept
    // for the next render), cut into horizontal bands, up to four a thread,
    // that the threads take in turn: every band's call sees both whole layers
    // and names its rows in the in-data's extent.
    EffectErr Render(const EffectLayer& input, EffectLayer& output, int slices = 1);
    EffectErr UserChangedParam(std::int32_t index);
    EffectErr UpdateParamsUI();
    // Any selector with the current parameters (index 0 as last rendered).
    EffectErr Call(std::int32_t selector, EffectLayer* output, void* extra);

    // --- the composition window and gestures in it ---
    // The window (created at 320 x 240 on first use; SetCompositionSize makes a new one).
    CompositionWindow& Composition();
    void SetCompositionSize(std::int32_t width, std::int32_t height);
    // One event as the host sends it, with the continuation words and the
    // send-drag flag kept from the previous event; points the plug-in changes
    // are taken back and a draw event follows a change.
    EffectErr SendEvent(std::int32_t type, std::int32_t x, std::int32_t y, bool lastTime = false,
                        std::int32_t windowType = kWindowComposition);
    // A click at the first point, then drags while the plug-in asks for them,
    // the last with the last-time flag.
    EffectErr Gesture(const std::vector<std::pair<std::int32_t, std::int32_t>>& points);
    // A point changed in the parameter list (16.16 layer pixels), then selector 13.
    EffectErr ChangePoint(std::int32_t index, std::int32_t x, std::int32_t y);
    const EffectEventExtra& LastEvent() const { return lastEvent_; }
    const std::vector<bool>& LastChanges() const { return lastChanges_; }
    void ResetGesture();

    // Parameters as the plug-in added them; index 0 is the input layer.
    std::vector<EffectParamDef>& Params() { return params_; }
    EffectParamDef& Param(std::size_t index) { return params_.at(index); }
    void SetFixedPercent(std::size_t index, double percent);  // 16.16 value
    void SetValue(std::size_t index, std::int32_t value);     // slider, pop-up, check box
    // Point parameters from their percent defaults to pixels of a layer of this size.
    void PlacePointDefaults(std::int32_t width, std::int32_t height);

    // What the plug-in reported.
    const EffectOutData& OutData() const { return out_; }
    std::string Message() const { return out_.message; }
    std::int32_t OutFlags() const { return out_.flags; }
    EffectInData& InData() { return in_; }
    std::vector<EffectPixelFormat> SupportedFormats() const;
    std::optional<EffectCustomUIInfo> CustomUI() const { return customUI_; }
    std::vector<ParamUIUpdate> ParamUIUpdates() const;
    // The suite acquires and releases since the last ClearSuiteLog (none are
    // kept before the first), as "acquire <name> <version>" / "release ...";
    // the latest few hundred at least.
    std::vector<std::string> SuiteLog() const;
    void ClearSuiteLog();

    // The plug-in's own string-table record, as last opened.
    const EffectStringTable* OpenedStringTable() const { return openedTable_; }

    std::size_t LiveHandles() const;
    std::size_t LiveStringTables() const;
    std::size_t HandlesAllocated() const;

    // The host whose call is running on this thread (null outside calls).
    static Host* Current();
    // Serves the basic suite; exposed so platform pieces answer for the calling host.
    const EffectBasicSuite* BasicSuite() const;

    // Services behind the callback tables (public for the C trampolines).
    EffectErr AddParam(std::int32_t index, const EffectParamDef* def);
    EffectErr RegisterUI(const EffectCustomUIInfo* info);
    EffectErr OpenStringTable(void** table, std::int32_t id);
    const char* StringText(void* table, std::int32_t index) const;
    void ReleaseStringTable(void** table);
    EffectHandle NewHandle(std::size_t size);
    void DisposeHandle(EffectHandle handle);
    EffectErr AcquireSuite(const char* name, std::int32_t version, const void** suite);
    EffectErr ReleaseSuite(const char* name, std::int32_t version);
    EffectErr AddFormat(EffectPixelFormat format);
    EffectErr ClearFormats();
    EffectErr LayerFormat(const EffectLayer* layer, EffectPixelFormat* format) const;
    EffectErr UpdateParamUI(std::int32_t index, const EffectParamDef* def);

    // Extra suites a richer host serves (by name and version).
    void RegisterSuite(const std::string& name, std::int32_t version, const void* suite);

private:
    void LogSuite(const char* what, const char* name, std::int32_t version);
    struct StringTableRef;
    struct HandleBlock;
    EffectErr Invoke(std::int32_t selector, EffectInData& in, EffectOutData& out, EffectParamDef** params,
                     EffectLayer* output, void* extra);
    std::vector<EffectParamDef*> ParamPointers(std::vector<EffectParamDef>& params);
    EffectErr CallWithChanges(std::int32_t selector, EffectLayer* output, void* extra, bool& changed);

    std::shared_ptr<const PluginModule> module_;
    EffectEntryFunc entry_ = nullptr;
    EffectInData in_{};
    EffectOutData out_{};
    std::vector<EffectParamDef> params_;
    FailureInjection failures_;

    mutable std::mutex mutex_;
    std::map<void**, std::unique_ptr<HandleBlock>> handles_;
    std::size_t handlesAllocated_ = 0;
    std::vector<std::unique_ptr<StringTableRef>> stringTables_;
    std::vector<EffectPixelFormat> formats_;
    std::optional<EffectCustomUIInfo> customUI_;
    std::vector<ParamUIUpdate> paramUIUpdates_;
    std::vector<std::string> suiteLog_;
    std::atomic<bool> logSuites_{false};
    std::map<std::pair<std::string, std::int32_t>, const void*> extraSuites_;
    int addParamCalls_ = 0;
    const EffectStringTable* openedTable_ = nullptr;

    std::unique_ptr<SliceWorkers> workers_;
    std::unique_ptr<CompositionWindow> composition_;
    EffectContextRecord context_{};
    EffectContextRecord* contextPointer_ = &context_;
    std::int64_t continuation_[4] = {0, 0, 0, 0};
    bool sendDrag_ = false;
    EffectEventExtra lastEvent_{};
    std::vector<bool> lastChanges_;
};

}  // namespace EffectHost
