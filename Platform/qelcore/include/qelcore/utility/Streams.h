#pragma once
// The platform's process-wide streams.
#include "qelcore/utility/UTF16OutputStream.h"

namespace qelcore::utility {

namespace streams {
// The debug stream: by default into the platform's debug stream buffer
// (DebugTrace); a console may put its own buffer under it.
extern UTF16OutputStream Debug;
}  // namespace streams

// Puts a buffer under a stream; returns the buffer it replaces.
debug::UTF16StreamBuffer* SetStreamBuffer(UTF16OutputStream& stream, debug::UTF16StreamBuffer* buffer);

}  // namespace qelcore::utility
