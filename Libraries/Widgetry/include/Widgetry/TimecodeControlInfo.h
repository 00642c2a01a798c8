#pragma once
// What a timecode control is made with: the display formats and rates of
// video and audio, and optionally a notifier through which its creator
// pushes new formats into every control made with it.
#include <memory>
#include <vector>

#include "qelmediatypes/FrameRate.h"
#include "qelmediatypes/TimeDisplay.h"

namespace Tuvex {

struct TimecodeInfo {
    qelmediatypes::TimeDisplay videoFormat = qelmediatypes::kTimeDisplay_30Timecode;
    qelmediatypes::FrameRate videoFrameRate = qelmediatypes::kFrameRate_Video30;
    qelmediatypes::TimeDisplay audioFormat = qelmediatypes::kTimeDisplay_AudioSamples;
    qelmediatypes::FrameRate audioFrameRate = qelmediatypes::kFrameRate_Audio48000;
};

class TimecodeControlListener {
public:
    virtual void OnRefreshTimecodeInfo(const TimecodeInfo& info) = 0;

protected:
    ~TimecodeControlListener() = default;
};

// Made by the creator of the controls. Every control made with a notifier
// listens to it until the control goes.
class TimecodeControlNotifier {
public:
    TimecodeControlNotifier() = default;
    TimecodeControlNotifier(const TimecodeControlNotifier&) = delete;
    TimecodeControlNotifier& operator=(const TimecodeControlNotifier&) = delete;
    virtual ~TimecodeControlNotifier() = 0;

    // Adds a listener (once).
    void SetListener(TimecodeControlListener* listener);
    void RemoveListener(TimecodeControlListener* listener);
    std::size_t GetListenerCount() const { return mListeners.size(); }

protected:
    // Tells every listener, in the order they came.
    void RefreshTimecodeInfo(const TimecodeInfo& info);

private:
    std::vector<TimecodeControlListener*> mListeners;
};

struct TimecodeControlInfo : TimecodeInfo {
    std::shared_ptr<TimecodeControlNotifier> notifier;
};

}  // namespace Tuvex
