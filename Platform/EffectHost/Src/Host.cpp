/*
 * Runs an image-effect plug-in through its single C entry point, playing the part of the program
 * that loads it. Calls into the plug-in pass through Invoke, which makes this host current on the
 * calling thread; the plug-in calls back through static function tables whose trampolines find the
 * host again through that thread-local pointer. What the plug-in registers is kept in members,
 * with mutex_ guarding those that render threads may reach together. Setup comes first, because
 * params_ and the global data it leaves are handed to later events and renders. Render can cut a
 * frame into row bands and run them on several threads at once.
 */
#include "EffectHost/Host.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "EffectHost/PixelFormats.h"
#include "SliceWorkers.h"

namespace EffectHost {

namespace {

// Several callbacks, such as the string table and suite ones, carry no reference to a host, so it
// has to be found per thread. It is null outside a plug-in call, and the trampolines that depend
// on it then answer with an error, null or an empty text.
thread_local Host* tCurrent = nullptr;

// Makes the host current on this thread for the span of one call.
class CurrentScope {
public:
    // The earlier host is remembered rather than reset to null, so calls can nest: a redraw sent
    // from within another call, or a second host used inside the first one's call, leaves the
    // outer host current afterwards.
    explicit CurrentScope(Host* host) : previous_(tCurrent) { tCurrent = host; }
    ~CurrentScope() { tCurrent = previous_; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    Host* previous_;
};

// --- callback trampolines: the plug-in sees plain C function pointers ---

EffectErr AddParamCB(EffectRef, std::int32_t index, const EffectParamDef* def) {
    return tCurrent ? tCurrent->AddParam(index, def) : kErrBadCallback;
}
EffectErr RegisterUICB(EffectRef, const EffectCustomUIInfo* info) {
    return tCurrent ? tCurrent->RegisterUI(info) : kErrBadCallback;
}
EffectErr OpenStringTableCB(void** table, std::int32_t id) {
    return tCurrent ? tCurrent->OpenStringTable(table, id) : kErrBadCallback;
}
const char* StringTextCB(void* table, std::int32_t index, std::int32_t, std::int32_t) {
    return tCurrent ? tCurrent->StringText(table, index) : "";
}
void ReleaseStringTableCB(void** table) {
    if (tCurrent) tCurrent->ReleaseStringTable(table);
}

// The pixel is 8-bit B, G, R, A; the host writes it in the layer's own format.
EffectErr FillCB(EffectRef, const void* pixel, const EffectRect* rect, EffectLayer* layer) {
    if (!pixel || !layer || !layer->data || layer->width <= 0 || layer->height <= 0) return kErrBadCallback;
    const PixelFormatInfo* info = FindPixelFormat(layer->format ? layer->format : kFormatBGRA);
    if (!info) return kErrBadPixelFormat;
    // Worked out in 64 bits so that a wide layer cannot overflow. The comparison below takes the
    // absolute value because rowBytes is negative when rows are stored bottom up.
    const std::int64_t rowNeed = std::int64_t(layer->width) * std::int64_t(info->pixelSize);
    if (std::abs(std::int64_t(layer->rowBytes)) < rowNeed) return kErrBadCallback;
    const auto* bgra = static_cast<const std::uint8_t*>(pixel);
    // Must hold the widest pixel ColorToPixel can write; 16 bytes are enough for four 32-bit
    // channels.
    std::uint8_t converted[16];
    if (info->code == kFormatBGRA) {
        std::memcpy(converted, bgra, 4);
    } else {
        // The colour is given as alpha, red, green, blue, the reverse of the bytes' order, with 0
        // to 255 scaled to 0 to 1.
        const EffectColorF color{bgra[3] / 255.0f, bgra[2] / 255.0f, bgra[1] / 255.0f, bgra[0] / 255.0f};
        ColorToPixel(info->code, color, converted);
    }
    EffectRect area{0, 0, layer->width, layer->height};
    if (rect) {
        // Clamping keeps the writes inside the layer: on a layer 100 wide, a rect from -10 to 250
        // fills 0 to 100, and one wholly outside collapses to nothing. Without a rect the whole
        // layer is filled.
        area.left = std::clamp(rect->left, 0, layer->width);
        area.right = std::clamp(rect->right, 0, layer->width);
        area.top = std::clamp(rect->top, 0, layer->height);
        area.bottom = std::clamp(rect->bottom, 0, layer->height);
    }
    // An inverted rect has to stop here, since its negative width would become a huge size in the
    // memset below. Height needs no such test, as the row loop then does not run.
    if (area.right <= area.left) return kErrNone;
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        // The offset is signed, so a negative rowBytes steps backwards through memory from the
        // first row.
        auto* row = static_cast<std::uint8_t*>(layer->data) + std::ptrdiff_t(y) * layer->rowBytes;
        if (info->pixelSize == 4 && converted[0] == converted[1] && converted[0] == converted[2] &&
            converted[0] == converted[3]) {
            // White, black, clear: one byte repeated, the row in one stroke.
            std::memset(row + std::size_t(area.left) * 4, converted[0], std::size_t(area.right - area.left) * 4);
            continue;
        }
        // Copying through memcpy rather than a 32-bit store lets rows start at any address.
        if (info->pixelSize == 4) {
            std::uint32_t word;
            std::memcpy(&word, converted, 4);
            for (std::int32_t x = area.left; x < area.right; ++x) std::memcpy(row + std::size_t(x) * 4, &word, 4);
            continue;
        }
        for (std::int32_t x = area.left; x < area.right; ++x)
            std::memcpy(row + std::size_t(x) * info->pixelSize, converted, info->pixelSize);
    }
    return kErrNone;
}
EffectHandle NewHandleCB(std::size_t size) { return tCurrent ? tCurrent->NewHandle(size) : nullptr; }
void DisposeHandleCB(EffectHandle handle) {
    if (tCurrent) tCurrent->DisposeHandle(handle);
}
void FormatTextCB(char* destination, std::size_t size, const char* format, ...) {
    if (!destination || size == 0) return;
    if (!format) {
        destination[0] = 0;
        return;
    }
    va_list args;
    va_start(args, format);
    std::vsnprintf(destination, size, format, args);  // truncates and terminates
    va_end(args);
}
void CopyTextCB(char* destination, std::size_t size, const char* source) {
    if (!destination || size == 0) return;
    // One byte is held back for the terminator: with a size of 4, "hello" becomes "hel". strnlen
    // also stops the read there, so a long source is not scanned to its end.
    const std::size_t length = source ? strnlen(source, size - 1) : 0;
    if (length) std::memcpy(destination, source, length);
    destination[length] = 0;
}

EffectErr AcquireSuiteCB(const char* name, std::int32_t version, const void** suite) {
    // Cleared before the host is looked up, so a call made with no current host still leaves null
    // behind and not an old pointer.
    if (suite) *suite = nullptr;
    return tCurrent ? tCurrent->AcquireSuite(name, version, suite) : kErrBadCallback;
}
EffectErr ReleaseSuiteCB(const char* name, std::int32_t version) {
    return tCurrent ? tCurrent->ReleaseSuite(name, version) : kErrBadCallback;
}

EffectErr AddFormatCB(EffectRef, EffectPixelFormat format) {
    return tCurrent ? tCurrent->AddFormat(format) : kErrBadCallback;
}
EffectErr ClearFormatsCB(EffectRef) { return tCurrent ? tCurrent->ClearFormats() : kErrBadCallback; }
EffectErr LayerFormatCB(const EffectLayer* layer, EffectPixelFormat* format) {
    return tCurrent ? tCurrent->LayerFormat(layer, format) : kErrBadCallback;
}
EffectErr ColorToPixelCB(EffectPixelFormat format, const EffectColorF* color, void* pixel) {
    if (!color || !pixel) return kErrBadCallback;
    return ColorToPixel(format, *color, pixel) ? kErrNone : kErrBadPixelFormat;
}
EffectErr UpdateParamUICB(EffectRef, std::int32_t index, const EffectParamDef* def) {
    return tCurrent ? tCurrent->UpdateParamUI(index, def) : kErrBadCallback;
}

// One constant table serves all hosts, which is why its functions hold no state of their own. The
// braces zero the table first, so an entry not set here is null.
const EffectInteractCallbacks kInteract = [] {
    EffectInteractCallbacks table{};
    table.addParam = AddParamCB;
    table.registerUI = RegisterUICB;
    table.openStringTable = OpenStringTableCB;
    table.stringText = StringTextCB;
    table.releaseStringTable = ReleaseStringTableCB;
    return table;
}();

const EffectUtilityCallbacks kUtilities = [] {
    EffectUtilityCallbacks table{};
    table.fill = FillCB;
    table.newHandle = NewHandleCB;
    table.disposeHandle = DisposeHandleCB;
    table.formatText = FormatTextCB;
    table.copyText = CopyTextCB;
    return table;
}();

const EffectBasicSuite kBasicSuite{AcquireSuiteCB, ReleaseSuiteCB};

const EffectPixelFormatSuite kPixelFormatSuite = [] {
    EffectPixelFormatSuite suite{};
    suite.addSupportedFormat = AddFormatCB;
    suite.clearSupportedFormats = ClearFormatsCB;
    suite.layerFormat = LayerFormatCB;
    suite.colorToPixel = ColorToPixelCB;
    return suite;
}();

const EffectParamUtilsSuite kParamUtilsSuite = [] {
    EffectParamUtilsSuite suite{};
    suite.updateParamUI = UpdateParamUICB;
    return suite;
}();

// The localised text of a "$$$/Key=Default" entry: its default, as the English
// localisation gives it; other texts are shown as they are.
std::string Localise(const char* text) {
    std::string value = text ? text : "";
    if (value.rfind("$$$/", 0) == 0) {
        // The first equals sign splits key from text: "$$$/Menu/Size=Size=Big" gives "Size=Big". A
        // key with no equals sign has no default and gives an empty text.
        const std::size_t equals = value.find('=');
        return equals == std::string::npos ? std::string() : value.substr(equals + 1);
    }
    return value;
}

// Upper limit on the count a plug-in's table may claim; OpenStringTable refuses a larger one
// before reading any entry.
constexpr std::int32_t kMaxStringEntries = 4096;

}  // namespace

// The plug-in holds this object's address as its open table. The texts are not changed after
// opening, so pointers handed out by StringText stay good until the table is released.
struct Host::StringTableRef {
    std::vector<std::string> texts;
};

struct Host::HandleBlock {
    void* pointer = nullptr;  // first: the handle is its address
    // The size asked for, which may be 0 although one byte is then allocated.
    std::size_t size = 0;
};

// The delegated constructor reads the entry point before the module is moved from. Holding module_
// keeps the module alive as long as entry_ can be called, including the setdown in the destructor.
// A null module gives a null entry, which Invoke answers with kErrInternal.
Host::Host(std::shared_ptr<const PluginModule> module) : Host(module ? module->Entry() : nullptr) {
    module_ = std::move(module);
}

Host::Host(EffectEntryFunc entry) : entry_(entry) {
    in_.inter = &kInteract;
    in_.utils = &kUtilities;
    in_.effectRef = this;
    in_.hostID = kHostIDVnTe;
    in_.currentTime = 0;
    in_.timeScale = 30;
    in_.basicSuite = &kBasicSuite;
    // Slot 0 is the input layer, filled in by Render; the plug-in's own parameters follow from
    // slot 1.
    params_.resize(1);
    params_[0].type = kParamTypeLayer;
}

Host::~Host() {
    // A plug-in still set up is set down before it is let go, so what it
    // keeps through its global block goes with it.
    if (in_.globalData) {
        // An exception leaving a destructor would end the process, so one thrown during setdown is
        // dropped.
        try {
            GlobalSetdown();
        } catch (...) {
        }
    }
    // The map's owners free only the small HandleBlock, not the memory it points to. This comes
    // after setdown, while which the plug-in may still use or dispose of its handles.
    for (auto& [handle, block] : handles_) std::free(block->pointer);
}

void Host::SetTime(std::int32_t time, std::int32_t timeScale) {
    in_.currentTime = time;
    in_.timeScale = timeScale;
}

Host* Host::Current() { return tCurrent; }

const EffectBasicSuite* Host::BasicSuite() const { return &kBasicSuite; }

// Exceptions from the plug-in pass through to the caller, and the scope still restores the
// previous host on the way out.
EffectErr Host::Invoke(std::int32_t selector, EffectInData& in, EffectOutData& out, EffectParamDef** params,
                       EffectLayer* output, void* extra) {
    if (!entry_) return kErrInternal;
    CurrentScope scope(this);
    return entry_(selector, &in, &out, params, output, extra);
}

// The addresses hold only until the given vector grows or is destroyed, so it must outlive the
// call that uses them.
std::vector<EffectParamDef*> Host::ParamPointers(std::vector<EffectParamDef>& params) {
    std::vector<EffectParamDef*> pointers;
    for (auto& param : params) pointers.push_back(&param);
    return pointers;
}

// Passes params_ itself, so what the plug-in writes to its parameters stays. CallWithChanges is
// the variant that keeps only the values marked as changed.
EffectErr Host::Call(std::int32_t selector, EffectLayer* output, void* extra) {
    auto pointers = ParamPointers(params_);
    const EffectErr result = Invoke(selector, in_, out_, pointers.data(), output, extra);
    // The plug-in sets its global data in the out block but reads it from the in block, so it is
    // carried over for the next call.
    in_.globalData = out_.globalData;
    return result;
}

EffectErr Host::CallWithChanges(std::int32_t selector, EffectLayer* output, void* extra, bool& changed) {
    // Within a call the ids carry change flags; the values the plug-in marks
    // changed are taken back into the parameter list.
    std::vector<EffectParamDef> working = params_;
    // Cleared so that bits left in the id from setup are not taken for a change flag.
    for (std::size_t i = 1; i < working.size(); ++i) working[i].id = 0;
    auto pointers = ParamPointers(working);
    const EffectErr result = Invoke(selector, in_, out_, pointers.data(), output, extra);
    in_.globalData = out_.globalData;
    lastChanges_.assign(working.size(), false);
    changed = false;
    // Slot 0 is skipped because it is the input layer. The second bound keeps the write inside
    // params_ even if a callback altered the list during the call.
    for (std::size_t i = 1; i < working.size() && i < params_.size(); ++i)
        if (working[i].id & kParamChangedFlag) {
            params_[i].u = working[i].u;
            lastChanges_[i] = true;
            changed = true;
        }
    return result;
}

CompositionWindow& Host::Composition() {
    if (!composition_) composition_ = std::make_unique<CompositionWindow>(320, 240);
    return *composition_;
}

// Replaces the window, so a reference obtained earlier from Composition is no longer valid.
void Host::SetCompositionSize(std::int32_t width, std::int32_t height) {
    composition_ = std::make_unique<CompositionWindow>(width, height);
}

void Host::ResetGesture() {
    std::fill(std::begin(continuation_), std::end(continuation_), 0);
    sendDrag_ = false;
}

EffectErr Host::SendEvent(std::int32_t type, std::int32_t x, std::int32_t y, bool lastTime, std::int32_t windowType) {
    CompositionWindow& window = Composition();
    context_.windowType = windowType;
    context_.drawingRef = &window;
    EffectEventExtra extra{};
    extra.contextHandle = &contextPointer_;
    extra.eventType = type;
    extra.mouseX = x;
    extra.mouseY = y;
    // The continuation values and the drag request go out with each event and are taken back after
    // it, which is how a plug-in keeps its state from a click through the drags that follow.
    std::copy(std::begin(continuation_), std::end(continuation_), extra.continuation);
    extra.sendDrag = sendDrag_ ? 1 : 0;
    extra.lastTime = lastTime ? 1 : 0;
    extra.callbacks = window.Callbacks();
    bool changed = false;
    const EffectErr result = CallWithChanges(kCmdEvent, nullptr, &extra, changed);
    lastEvent_ = extra;
    std::copy(std::begin(extra.continuation), std::end(extra.continuation), continuation_);
    sendDrag_ = extra.sendDrag != 0;
    // Draw events are left out so that a plug-in that changes a value while drawing cannot set off
    // redraws without end.
    if (changed && type != kEventDraw) {
        // The redraw overwrites both records, so they are saved and put back: callers then see the
        // changes and reply of the event they sent. The redraw's own result is dropped.
        const std::vector<bool> changes = lastChanges_;
        const EffectEventExtra event = lastEvent_;
        window.Clear();
        SendEvent(kEventDraw, 0, 0, false, windowType);
        lastChanges_ = changes;
        lastEvent_ = event;
    }
    return result;
}

// Three points become a click, a drag, and a drag marked as the last. Drags go out only while the
// plug-in keeps asking for them and no call fails. State from an earlier gesture carries over
// unless ResetGesture is called first.
EffectErr Host::Gesture(const std::vector<std::pair<std::int32_t, std::int32_t>>& points) {
    if (points.empty()) return kErrNone;
    EffectErr result = SendEvent(kEventClick, points[0].first, points[0].second);
    for (std::size_t i = 1; i < points.size() && sendDrag_ && result == kErrNone; ++i)
        result = SendEvent(kEventDrag, points[i].first, points[i].second, i + 1 == points.size());
    return result;
}

EffectErr Host::ChangePoint(std::int32_t index, std::int32_t x, std::int32_t y) {
    // A negative index turns into a huge one in the cast, so at() throws for it as for any index
    // past the end. The type is not checked: the index must name a point parameter.
    EffectParamDef& param = params_.at(static_cast<std::size_t>(index));
    param.u.point.x = x;
    param.u.point.y = y;
    std::int32_t changedIndex = index;
    bool changed = false;
    const EffectErr result = CallWithChanges(kCmdUserChangedParam, nullptr, &changedIndex, changed);
    // Kept across the redraw so that lastChanges_ describes the change call. Here lastEvent_ is
    // left holding the draw event.
    const std::vector<bool> changes = lastChanges_;
    Composition().Clear();
    SendEvent(kEventDraw, 0, 0);
    lastChanges_ = changes;
    return result;
}

EffectErr Host::About() { return Call(kCmdAbout, nullptr, nullptr); }

EffectErr Host::GlobalSetup() {
    // Starts from an empty block so that no flag, message or global data from an earlier setup
    // remains.
    out_ = EffectOutData{};
    return Call(kCmdGlobalSetup, nullptr, nullptr);
}

EffectErr Host::ParamsSetup() {
    // Drops the parameters of an earlier setup but keeps the input layer in slot 0. The call
    // counter restarts too, so refuseAddParamAt counts from 1 within each setup.
    params_.resize(1);
    addParamCalls_ = 0;
    return Call(kCmdParamsSetup, nullptr, nullptr);
}

EffectErr Host::GlobalSetdown() { return Call(kCmdGlobalSetdown, nullptr, nullptr); }

EffectErr Host::UserChangedParam(std::int32_t index) {
    std::int32_t changedIndex = index;
    bool changed = false;
    return CallWithChanges(kCmdUserChangedParam, nullptr, &changedIndex, changed);
}

EffectErr Host::UpdateParamsUI() { return Call(kCmdUpdateParamsUI, nullptr, nullptr); }

EffectErr Host::Render(const EffectLayer& input, EffectLayer& output, int slices) {
    params_[0].type = kParamTypeLayer;
    params_[0].u.layer = input;
    // A whole-frame call gets an empty extent; the bands of a sliced render set their own rows and
    // right edge and keep left at 0.
    in_.extent = EffectRect{};
    const std::int32_t height = std::min(input.height, output.height);
    if (slices <= 1 || height <= 1) return Call(kCmdRender, &output, nullptr);

    // No more threads than rows, so each run has at least one row to render.
    const int threads = std::min(slices, height);
    // The frame is cut into units of at least 16 rows, the same number for
    // each thread and up to eight, and each thread owns a run of neighbouring
    // units, so a frame rendered again (a paused clip, a parameter drag) finds
    // its rows in the cache of the core that had them. A thread renders half
    // of what is left of its run in one call, so calls are few and tall while
    // there is much to do and one unit at the end; a thread whose run is done
    // takes single units from the far end of the others', so a core that is
    // slower or held back by the system delays the frame by a unit at most,
    // and the run's owner goes on down its rows undisturbed.
    constexpr int kUnitsPerThread = 8;
    constexpr std::int32_t kMinUnitRows = 16;
    // For 1080 rows on 8 threads, 1080 / 16 is 67 and 67 / 8 is 8, giving 64 units of 16 or 17
    // rows. For 100 rows on 8 threads the division gives 0, raised to 1, so a small frame gets 8
    // units of 12 or 13 rows.
    const int perThread = std::clamp(static_cast<int>(height / kMinUnitRows) / threads, 1, kUnitsPerThread);
    const std::size_t units = static_cast<std::size_t>(perThread) * static_cast<std::size_t>(threads);
    // What each call gives back, kept by its first unit, so results are read
    // in the order of the rows. The calls' records are made by the thread
    // that renders them, so the frame's threads start at once.
    struct BandResult {
        EffectOutData out;
        EffectErr result = kErrNone;
    };
    // Only the slot of a call's first unit is written. The others stay zeroed with kErrNone and so
    // change nothing when the results are merged.
    std::vector<BandResult> work(units);
    if (!workers_) workers_ = std::make_unique<SliceWorkers>();
    // A run's units not yet taken, [front, back), in one word: the owner
    // takes from the front and others from the back, each by one exchange.
    // Runs sit in lines of their own.
    struct alignas(64) Run {
        std::atomic<std::uint64_t> left;
    };
    // The end sits in the upper 32 bits and the start in the lower, so both ends are compared and
    // replaced together and no unit can be taken twice.
    auto pack = [](std::uint64_t front, std::uint64_t back) { return back << 32 | front; };
    std::vector<Run> runs(static_cast<std::size_t>(threads));
    for (std::size_t r = 0; r < runs.size(); ++r)
        runs[r].left.store(pack(r * std::size_t(perThread), (r + 1) * std::size_t(perThread)), std::memory_order_relaxed);
    // Takes half of what is left from the front of a run (its owner) or one
    // unit from its back (another thread): false when it is empty.
    auto take = [pack](Run& run, bool owner, std::size_t& first, std::size_t& last) {
        // A failed exchange reloads left, so the loop tries again with the current range. A range
        // only ever shrinks, so an old value cannot come back and be mistaken for the present one.
        // Relaxed order is enough because the word hands over unit numbers and no other data.
        for (std::uint64_t left = run.left.load(std::memory_order_relaxed);;) {
            const std::uint64_t front = left & 0xFFFFFFFFu, back = left >> 32;
            if (front >= back) return false;
            // Rounding up lets the owner take the last unit: a run of 8 left undisturbed goes in
            // calls of 4, 2, 1 and 1.
            const std::uint64_t count = owner ? (back - front + 1) / 2 : 1;
            const std::uint64_t rest = owner ? pack(front + count, back) : pack(front, back - count);
            if (run.left.compare_exchange_weak(left, rest, std::memory_order_relaxed)) {
                first = static_cast<std::size_t>(owner ? front : back - count);
                last = first + static_cast<std::size_t>(count);
                return true;
            }
        }
    };
    // The lambda refers to locals of this method and work is read straight afterwards, so Run must
    // not return before all threads are done.
    workers_->Run(runs.size(), [this, &work, &runs, &output, height, units, &take](std::size_t thread) {
        // Each call gets the parameters afresh: a call may write to what it
        // is given, and no call may see what another wrote.
        std::vector<EffectParamDef> params;
        auto render = [&](std::size_t first, std::size_t last) {
            EffectInData in = in_;
            // Top and bottom come from the same formula, so neighbouring bands meet without gap or
            // overlap however the division rounds. With 1080 rows in 64 units, unit 1 covers rows
            // 16 to 33, the end excluded, and unit 2 starts at 33. The product needs 64 bits.
            in.extent.top = static_cast<std::int32_t>(std::int64_t(height) * std::int64_t(first) / std::int64_t(units));
            in.extent.bottom = static_cast<std::int32_t>(std::int64_t(height) * std::int64_t(last) / std::int64_t(units));
            in.extent.right = output.width;
            params.assign(params_.begin(), params_.end());
            auto pointers = ParamPointers(params);
            // Each call has its own copy of the layer record, but the copies share the pixels, and
            // the extent tells the calls apart.
            EffectLayer layer = output;
            BandResult& band = work[first];
            band.out = out_;
            // Invoke makes the host current on the worker thread as well, so callbacks from
            // several bands can arrive at the same time.
            band.result = Invoke(kCmdRender, in, band.out, pointers.data(), &layer, nullptr);
        };
        std::size_t first = 0, last = 0;
        while (take(runs[thread], true, first, last)) render(first, last);
        // Starts with the next run and wraps round: of four, thread 2 looks at 3, 0, then 1. One
        // pass is enough, because an emptied run is not refilled.
        for (std::size_t step = 1; step < runs.size(); ++step)
            while (take(runs[(thread + step) % runs.size()], false, first, last)) render(first, last);
    });
    EffectErr result = kErrNone;
    for (const auto& slice : work) {
        // The first error in row order is the one returned, whichever thread finished first.
        if (result == kErrNone) result = slice.result;
        // The first message is kept. The test has to come before the flags are merged below, or
        // the message flag would already be set and its text not copied.
        if ((slice.out.flags & kOutFlagShowMessage) && !(out_.flags & kOutFlagShowMessage))
            std::memcpy(out_.message, slice.out.message, sizeof out_.message);
        out_.flags |= slice.out.flags;
    }
    return result;
}

void Host::SetFixedPercent(std::size_t index, double percent) {
    // The value is 16.16 fixed point: 50.5 is stored as 3309568.
    params_.at(index).u.fixedSlider.value = static_cast<std::int32_t>(std::lround(percent * 65536.0));
}

void Host::SetValue(std::size_t index, std::int32_t value) {
    EffectParamDef& param = params_.at(index);
    switch (param.type) {
        case kParamTypeSlider: param.u.slider.value = value; break;
        // Takes the raw 16.16 value, so one whole unit is 65536, unlike SetFixedPercent, which
        // scales.
        case kParamTypeFixedSlider: param.u.fixedSlider.value = value; break;
        case kParamTypePopup: param.u.popup.value = value; break;
        case kParamTypeCheckBox: param.u.checkBox.value = value; break;
        default: break;
    }
}

void Host::PlacePointDefaults(std::int32_t width, std::int32_t height) {
    for (auto& param : params_) {
        if (param.type != kParamTypePoint) continue;
        // Defaults are percentages of the frame: 50 on a width of 1920 gives 960.
        param.u.point.x = static_cast<std::int32_t>(std::llround(param.u.point.defaultX / 100.0 * width));
        param.u.point.y = static_cast<std::int32_t>(std::llround(param.u.point.defaultY / 100.0 * height));
    }
}

std::vector<EffectPixelFormat> Host::SupportedFormats() const {
    // The copy is made under the lock, so the caller gets a snapshot that later callbacks do not
    // touch.
    std::lock_guard lock(mutex_);
    return formats_;
}

std::vector<ParamUIUpdate> Host::ParamUIUpdates() const {
    std::lock_guard lock(mutex_);
    return paramUIUpdates_;
}

std::vector<std::string> Host::SuiteLog() const {
    std::lock_guard lock(mutex_);
    return suiteLog_;
}

void Host::ClearSuiteLog() {
    std::lock_guard lock(mutex_);
    suiteLog_.clear();
    // Clearing also switches logging on; while the flag is false, LogSuite returns before it
    // builds an entry or takes the lock.
    logSuites_.store(true, std::memory_order_relaxed);
}

std::size_t Host::LiveHandles() const {
    std::lock_guard lock(mutex_);
    return handles_.size();
}

std::size_t Host::LiveStringTables() const {
    std::lock_guard lock(mutex_);
    return stringTables_.size();
}

std::size_t Host::HandlesAllocated() const {
    std::lock_guard lock(mutex_);
    // Counts requests, including those answered with null, so it can exceed the number of handles
    // ever handed out.
    return handlesAllocated_;
}

EffectErr Host::AddParam(std::int32_t index, const EffectParamDef* def) {
    if (!def) return kErrBadCallback;
    ++addParamCalls_;
    // The count is raised first, so 1 refuses the first parameter and 0 refuses none.
    if (failures_.refuseAddParamAt == addParamCalls_) return failures_.error;
    EffectParamDef copy = *def;
    // Forces an end on a name that fills its whole array.
    copy.name[kEffectNameLength - 1] = 0;
    // With three entries, an index of -1 or 3 appends, while 1 inserts at slot 1 and moves the
    // later ones up.
    if (index < 0 || static_cast<std::size_t>(index) >= params_.size())
        params_.push_back(copy);
    else
        params_.insert(params_.begin() + index, copy);
    return kErrNone;
}

EffectErr Host::RegisterUI(const EffectCustomUIInfo* info) {
    if (!info) return kErrBadCallback;
    customUI_ = *info;
    return kErrNone;
}

EffectErr Host::OpenStringTable(void** table, std::int32_t id) {
    if (!table) return kErrBadCallback;
    if (failures_.refuseStringTable) return failures_.error;
    // The argument works both ways: it comes in pointing to the plug-in's own table and goes out
    // pointing to the host's opened copy.
    const auto* source = static_cast<const EffectStringTable*>(*table);
    openedTable_ = source;
    // Comparing three characters includes the terminator, so the tag must be exactly "FX" and
    // "FXA" is refused.
    if (!source || !source->tag || std::strncmp(source->tag, "FX", 3) != 0 || source->count < 1 ||
        source->count > kMaxStringEntries || !source->entries)
        return kErrInternal;
    auto ref = std::make_unique<StringTableRef>();
    // A null text ends the table early, so fewer texts than count may be kept, and StringText
    // gives an empty text beyond them.
    for (std::int32_t i = 0; i < source->count && source->entries[i].text; ++i)
        ref->texts.push_back(Localise(source->entries[i].text));
    std::lock_guard lock(mutex_);
    *table = ref.get();
    // The vector owns the table through a pointer, so the address just handed out stays the same
    // when the vector grows.
    stringTables_.push_back(std::move(ref));
    return kErrNone;
}

const char* Host::StringText(void* table, std::int32_t index) const {
    std::lock_guard lock(mutex_);
    // The pointer is looked up and not followed, so an unknown or released table gives an empty
    // text.
    for (const auto& ref : stringTables_)
        if (ref.get() == table)
            return index >= 0 && static_cast<std::size_t>(index) < ref->texts.size()
                       ? ref->texts[static_cast<std::size_t>(index)].c_str()
                       : "";
    return "";
}

void Host::ReleaseStringTable(void** table) {
    if (!table || !*table) return;
    std::lock_guard lock(mutex_);
    std::erase_if(stringTables_, [&](const auto& ref) { return ref.get() == *table; });
    *table = nullptr;
}

EffectHandle Host::NewHandle(std::size_t size) {
    std::lock_guard lock(mutex_);
    ++handlesAllocated_;
    if (failures_.nullHandleAt > 0 && static_cast<std::size_t>(failures_.nullHandleAt) == handlesAllocated_)
        return nullptr;
    auto block = std::make_unique<HandleBlock>();
    // The memory is zeroed, and at least one byte is asked for because calloc may return null for
    // a size of 0, which would look like a failure.
    block->pointer = std::calloc(1, std::max<std::size_t>(size, 1));
    if (!block->pointer) return nullptr;
    block->size = size;
    // Taken before the block's owner moves into the map; the move leaves the block itself where it
    // is, so the handle stays good.
    EffectHandle handle = &block->pointer;
    handles_.emplace(handle, std::move(block));
    return handle;
}

void Host::DisposeHandle(EffectHandle handle) {
    std::lock_guard lock(mutex_);
    const auto found = handles_.find(handle);
    if (found == handles_.end()) return;  // not ours: leave it alone
    // Freed by hand, as erasing the entry releases only the block that held the pointer.
    std::free(found->second->pointer);
    handles_.erase(found);
}

void Host::RegisterSuite(const std::string& name, std::int32_t version, const void* suite) {
    std::lock_guard lock(mutex_);
    // Only the pointer is kept, so the caller must keep the suite alive. The same name and version
    // replaces the earlier entry, while the platform's own suites are matched first and cannot be
    // replaced here.
    extraSuites_[{name, version}] = suite;
}

EffectErr Host::AcquireSuite(const char* name, std::int32_t version, const void** suite) {
    if (!name || !suite) return kErrBadCallback;
    // Every band of a sliced render asks for its suites: the platform's own
    // are answered without the host's lock.
    LogSuite("acquire ", name, version);
    *suite = nullptr;
    // Compares the name alone, so all versions of that suite are refused. The request has been
    // logged by now and the result cleared.
    if (failures_.missingSuite == name) return kErrBadCallback;
    const std::string_view key = name;
    if (key == kPixelFormatSuiteName && version == kPixelFormatSuiteVersion)
        *suite = &kPixelFormatSuite;
    else if (key == kParamUtilsSuiteName && version == kParamUtilsSuiteVersion)
        *suite = &kParamUtilsSuite;
    else if (key == kPennikDrawSuite && version == kPennikDrawSuiteVersion)
        *suite = PennikDraw();
    else if (key == kPennikSupplierSuite && version == kPennikSupplierSuiteVersion)
        *suite = PennikSupplier();
    else if (key == kPennikSurfaceSuite && version == kPennikSurfaceSuiteVersion)
        *suite = PennikSurface();
    else if (key == kPennikPathSuite && version == kPennikPathSuiteVersion)
        *suite = PennikPath();
    else {
        std::lock_guard lock(mutex_);
        if (const auto found = extraSuites_.find({std::string(key), version}); found != extraSuites_.end())
            *suite = found->second;
    }
    // A suite registered as null is reported as missing.
    return *suite ? kErrNone : kErrBadCallback;
}

void Host::LogSuite(const char* what, const char* name, std::int32_t version) {
    if (!logSuites_.load(std::memory_order_relaxed)) return;
    std::string entry = what + std::string(name) + " " + std::to_string(version);
    // A host renders for as long as a clip plays: the log keeps the latest
    // entries, which is all a test reads after clearing it.
    static constexpr std::size_t kKeptEntries = 1024;
    std::lock_guard lock(mutex_);
    // Dropping the oldest 512 at once means the remaining entries are shifted once in 512
    // additions, not at each one.
    if (suiteLog_.size() >= kKeptEntries) suiteLog_.erase(suiteLog_.begin(), suiteLog_.begin() + kKeptEntries / 2);
    suiteLog_.push_back(std::move(entry));
}

EffectErr Host::ReleaseSuite(const char* name, std::int32_t version) {
    if (!name) return kErrBadCallback;
    // No count of acquired suites is kept: a release is logged and changes nothing else.
    LogSuite("release ", name, version);
    return kErrNone;
}

EffectErr Host::AddFormat(EffectPixelFormat format) {
    std::lock_guard lock(mutex_);
    // Formats stay in the order given, and one added twice is listed twice.
    formats_.push_back(format);
    return kErrNone;
}

EffectErr Host::ClearFormats() {
    std::lock_guard lock(mutex_);
    formats_.clear();
    return kErrNone;
}

EffectErr Host::LayerFormat(const EffectLayer* layer, EffectPixelFormat* format) const {
    // The format is passed on as it stands, so a layer with 0 reports 0, although FillCB treats
    // that as kFormatBGRA.
    if (!layer || !format || failures_.formatQueryFails) return kErrBadCallback;
    *format = layer->format;
    return kErrNone;
}

EffectErr Host::UpdateParamUI(std::int32_t index, const EffectParamDef* def) {
    if (!def) return kErrBadCallback;
    std::lock_guard lock(mutex_);
    // Each update is recorded as a copy in the order received; params_ is left unchanged.
    paramUIUpdates_.push_back({index, *def});
    return kErrNone;
}

}  // namespace EffectHost
