#pragma once
// The console's two stream buffers: the panel's own output stream writes into
// ConsoleStreamBuffer; ConsoleDebugStreamBuffer stands under the platform's
// debug stream while a panel exists. Both post what they collect to the
// panel; the debug one also hands it on to the platform's debug sink.
#include <atomic>

#include "qelcore/debug/StreamBuffer.h"

namespace PromptBay {

class ConsoleView;

class ConsoleStreamBuffer : public qelcore::debug::UTF16StreamBufferImpl {
public:
    // Null detaches the buffer: what it collects is dropped.
    void SetPanel(ConsoleView* panel) { mPanel.store(panel); }

protected:
    void Output(const std::u16string& text) override;

private:
    std::atomic<ConsoleView*> mPanel{nullptr};
};

class ConsoleDebugStreamBuffer : public qelcore::debug::DebugStreamBuffer {
public:
    void SetPanel(ConsoleView* panel) { mPanel.store(panel); }

protected:
    void Output(const std::u16string& text) override;

private:
    std::atomic<ConsoleView*> mPanel{nullptr};
};

}  // namespace PromptBay
