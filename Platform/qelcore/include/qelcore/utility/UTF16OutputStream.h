#pragma once
// A wide-character output stream over a replaceable stream buffer. Each write
// and each flush is one whole operation under the stream's lock, so writers
// on several threads never interleave inside a write, and a buffer that was
// replaced (SetStreamBuffer) is not written to afterwards.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "qelcore/debug/StreamBuffer.h"

namespace qelcore {

class UTF16OutputStream {
public:
    // Over a buffer; a stream without one writes into the platform's debug
    // stream buffer.
    constexpr explicit UTF16OutputStream(debug::UTF16StreamBuffer* buffer = nullptr) : mBuffer(buffer) {}
    UTF16OutputStream(const UTF16OutputStream&) = delete;
    UTF16OutputStream& operator=(const UTF16OutputStream&) = delete;

    UTF16OutputStream& Write(std::u16string_view text);
    // UTF-8 text.
    UTF16OutputStream& WriteUTF8(std::string_view text);
    void Flush();

    UTF16OutputStream& operator<<(std::u16string_view text) { return Write(text); }
    UTF16OutputStream& operator<<(const char16_t* text) { return Write(text ? text : u""); }
    UTF16OutputStream& operator<<(std::string_view utf8) { return WriteUTF8(utf8); }
    UTF16OutputStream& operator<<(const char* utf8) { return WriteUTF8(utf8 ? utf8 : ""); }
    UTF16OutputStream& operator<<(std::int64_t value);

    // Replaces the buffer under the stream's lock; returns the one it
    // replaces (the platform's debug buffer for a stream made without one).
    debug::UTF16StreamBuffer* ReplaceBuffer(debug::UTF16StreamBuffer* buffer);
    debug::UTF16StreamBuffer* GetBuffer() const;

private:
    debug::UTF16StreamBuffer* Current() const;

    mutable std::mutex mMutex;
    debug::UTF16StreamBuffer* mBuffer;
};

}  // namespace qelcore
