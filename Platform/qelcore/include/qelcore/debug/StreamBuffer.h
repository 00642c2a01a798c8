#pragma once
// Wide-character stream buffers: a stream writes into one; the buffer hands
// what it collected to its output when it is full or flushed.
#include <cstddef>
#include <string>
#include <string_view>

namespace qelcore::debug {

// Where a UTF16OutputStream writes.
class UTF16StreamBuffer {
public:
    virtual ~UTF16StreamBuffer() = default;
    virtual void Write(std::u16string_view text) = 0;
    virtual void Flush() = 0;
};

// Collects up to kCapacity wide characters and hands them to Output when the
// next character would not fit, and on Flush. Not thread-safe: the stream
// that writes into it serialises its writers.
class UTF16StreamBufferImpl : public UTF16StreamBuffer {
public:
    static constexpr std::size_t kCapacity = 1024;

    UTF16StreamBufferImpl() { mPending.reserve(kCapacity); }
    void Write(std::u16string_view text) override;
    void Flush() override;
    // Drops what was collected without handing it on.
    void Discard() { mPending.clear(); }
    std::size_t GetPendingSize() const { return mPending.size(); }

protected:
    // The collected text (never empty).
    virtual void Output(const std::u16string& text) = 0;

private:
    void Drain();
    std::u16string mPending;
};

// The platform's debug stream buffer: what it collects goes, as UTF-8, to
// DebugTrace.
class DebugStreamBuffer : public UTF16StreamBufferImpl {
protected:
    void Output(const std::u16string& text) override;
};

}  // namespace qelcore::debug
