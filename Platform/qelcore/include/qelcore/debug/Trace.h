#pragma once
// Trace statements and the platform's low-level debug sink.
//
// A trace statement (QEL_TRACE) goes to the installed master trace handler,
// or to DebugTrace when none is installed. DebugTrace never calls a trace
// handler, so a handler that hands its text on to DebugTrace cannot loop.
// Every call here may come from any thread.
#include <string>
#include <string_view>

namespace qelcore::debug {

class TraceHandler {
public:
    virtual ~TraceHandler() = default;
    // One trace statement, as UTF-8. Runs on the tracing thread; it must not
    // install or remove trace handlers.
    virtual void HandleTrace(const std::string& text) = 0;
};

// Installing a handler that is installed already changes nothing; the
// handler installed last is the master. Removing one that is not installed
// does nothing. After RemoveMasterTraceHandler returns, no thread is still
// inside the removed handler.
void InstallMasterTraceHandler(TraceHandler* handler);
void RemoveMasterTraceHandler(TraceHandler* handler);
bool IsTraceHandlerInstalled(const TraceHandler* handler);

// A trace statement.
void Trace(std::string_view text);

// The platform's debug sink: standard error while enabled (CW_DEBUG_TRACE=1
// in the environment, or SetDebugTraceEnabled), and the test recorder.
void DebugTrace(std::string_view text);
void SetDebugTraceEnabled(bool enabled);
bool IsDebugTraceEnabled();

}  // namespace qelcore::debug

#define QEL_TRACE(text) ::qelcore::debug::Trace(text)
