/*
 * Formats a project's undo history as a single line and sends it to the debug trace.
 */
#include "Dravo/UndoHistoryTrace.h"

#include "qelcore/debug/Trace.h"
#include "qelcore/utility/UTF.h"

namespace Dravo {

// With current 1 and the names Cut and Paste, the prefix is followed by "1 of 2): Cut | Paste".
std::string DescribeUndoHistory(const BE::UndoHistoryNames& history) {
    std::string line = kUndoHistoryTracePrefix;
    line += std::to_string(history.current) + " of " + std::to_string(history.names.size()) + "):";
    const char* separator = " ";
    for (const auto& name : history.names) {
        line += separator;
        // A name keeps to its one line and its field between separators.
        for (char c : qelcore::utility::UTF16to8(name)) line += (c == '\n' || c == '\r' || c == '|') ? ' ' : c;
        separator = " | ";
    }
    return line;
}

void TraceUndoHistory(const BE::Ref<BE::IProject>& project) {
    // Tested first so that the history is not gathered when tracing is off.
    if (!qelcore::debug::IsDebugTraceEnabled()) return;
    qelcore::debug::DebugTrace(DescribeUndoHistory(BE::GetUndoHistoryNames(project)));
}

}  // namespace Dravo
