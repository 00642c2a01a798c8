/*
 * Routes trace text to the newest installed handler or, when there is none, to a recorder and
 * optionally stderr. UTF-16 output streams feed the same fallback: a stream writes into its
 * buffer, which gathers text until it is full or flushed, and the default buffer then passes it as
 * UTF-8 to DebugTrace. That path does not go through the master handler. The trace state, the
 * recorder and the default buffer are created on first use and never destroyed, so code running
 * during static destruction can still trace.
 */
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "qelcore/debug/StreamBuffer.h"
#include "qelcore/debug/Trace.h"
#include "qelcore/testing/DebugTraceRecorder.h"
#include "qelcore/utility/Streams.h"
#include "qelcore/utility/UTF.h"

namespace qelcore::debug {

namespace {
struct TraceState {
    // Tracing threads hold it shared while they call the master handler;
    // removing a handler waits for them.
    std::shared_mutex mutex;
    std::vector<TraceHandler*> handlers;  // the last is the master
    std::atomic<bool> enabled{false};
    std::mutex errorMutex;
};

TraceState& TheTraceState() {
    static auto* state = [] {
        auto* s = new TraceState();
        const char* env = std::getenv("CW_DEBUG_TRACE");
        // Any non-empty value other than exactly "0" turns tracing on, so "false" does too.
        s->enabled = env && *env && std::string_view(env) != "0";
        return s;
    }();
    return *state;
}
}  // namespace

// Installing a handler that is already in the list changes nothing; it does not move to the end to
// become master.
void InstallMasterTraceHandler(TraceHandler* handler) {
    if (!handler) return;
    auto& s = TheTraceState();
    std::unique_lock lock(s.mutex);
    for (TraceHandler* h : s.handlers)
        if (h == handler) return;
    s.handlers.push_back(handler);
}

// If the master is removed, the handler installed before it takes over. Must not be called from
// inside HandleTrace: that thread holds the mutex shared, and the exclusive lock would wait for
// it.
void RemoveMasterTraceHandler(TraceHandler* handler) {
    auto& s = TheTraceState();
    std::unique_lock lock(s.mutex);
    std::erase(s.handlers, handler);
}

bool IsTraceHandlerInstalled(const TraceHandler* handler) {
    auto& s = TheTraceState();
    std::shared_lock lock(s.mutex);
    for (TraceHandler* h : s.handlers)
        if (h == handler) return true;
    return false;
}

void Trace(std::string_view text) {
    auto& s = TheTraceState();
    {
        std::shared_lock lock(s.mutex);
        if (!s.handlers.empty()) {
            s.handlers.back()->HandleTrace(std::string(text));
            return;
        }
    }
    DebugTrace(text);
}

void DebugTrace(std::string_view text) {
    auto& s = TheTraceState();
    testing::GetDebugTraceRecorder().Append(std::string(text));
    // The recorder gets the text even when stderr output is off. Relaxed order is enough because
    // the flag guards no other data.
    if (!s.enabled.load(std::memory_order_relaxed)) return;
    // Keeps a text and its added newline together when several threads trace.
    std::lock_guard lock(s.errorMutex);
    std::fwrite(text.data(), 1, text.size(), stderr);
    if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
}

void SetDebugTraceEnabled(bool enabled) { TheTraceState().enabled = enabled; }
bool IsDebugTraceEnabled() { return TheTraceState().enabled; }

// Stream buffers.

void UTF16StreamBufferImpl::Write(std::u16string_view text) {
    // A full buffer is drained only when more text arrives. With a capacity of 4, ten units
    // written to an empty buffer cause two drains and leave two units pending until the next drain
    // or Flush.
    while (!text.empty()) {
        if (mPending.size() == kCapacity) Drain();
        const std::size_t room = kCapacity - mPending.size();
        const std::size_t take = std::min(room, text.size());
        mPending.append(text.substr(0, take));
        text.remove_prefix(take);
    }
}

void UTF16StreamBufferImpl::Flush() {
    if (!mPending.empty()) Drain();
}

void UTF16StreamBufferImpl::Drain() {
    std::u16string text;
    text.reserve(kCapacity);
    // Leaves mPending empty but with its capacity reserved, before Output sees the text.
    text.swap(mPending);
    Output(text);
}

void DebugStreamBuffer::Output(const std::u16string& text) { DebugTrace(utility::UTF16to8(text)); }

}  // namespace qelcore::debug

namespace qelcore::testing {
Recorder<std::string>& GetDebugTraceRecorder() {
    static auto* recorder = new Recorder<std::string>();
    return *recorder;
}
}  // namespace qelcore::testing

namespace qelcore {

namespace {
debug::UTF16StreamBuffer* DefaultDebugBuffer() {
    static auto* buffer = new debug::DebugStreamBuffer();
    return buffer;
}
}  // namespace

// A null mBuffer stands for the default buffer. Callers hold mMutex.
debug::UTF16StreamBuffer* UTF16OutputStream::Current() const { return mBuffer ? mBuffer : DefaultDebugBuffer(); }

UTF16OutputStream& UTF16OutputStream::Write(std::u16string_view text) {
    std::lock_guard lock(mMutex);
    Current()->Write(text);
    return *this;
}

UTF16OutputStream& UTF16OutputStream::WriteUTF8(std::string_view text) { return Write(utility::UTF8to16(text)); }

UTF16OutputStream& UTF16OutputStream::operator<<(std::int64_t value) { return WriteUTF8(std::to_string(value)); }

void UTF16OutputStream::Flush() {
    std::lock_guard lock(mMutex);
    Current()->Flush();
}

// Null selects the default buffer again. The old buffer is returned unflushed, so its pending text
// stays in it; if none was set, the default buffer is returned, not null.
debug::UTF16StreamBuffer* UTF16OutputStream::ReplaceBuffer(debug::UTF16StreamBuffer* buffer) {
    std::lock_guard lock(mMutex);
    debug::UTF16StreamBuffer* old = Current();
    mBuffer = buffer;
    return old;
}

debug::UTF16StreamBuffer* UTF16OutputStream::GetBuffer() const {
    std::lock_guard lock(mMutex);
    return Current();
}

namespace utility {
namespace streams {
// Initialized at compile time, so static constructors in other files can write to it in whatever
// order they run.
constinit UTF16OutputStream Debug{nullptr};
}  // namespace streams

debug::UTF16StreamBuffer* SetStreamBuffer(UTF16OutputStream& stream, debug::UTF16StreamBuffer* buffer) {
    return stream.ReplaceBuffer(buffer);
}
}  // namespace utility

}  // namespace qelcore
