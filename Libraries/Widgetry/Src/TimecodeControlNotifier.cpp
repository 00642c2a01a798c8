#include <algorithm>

#include "Widgetry/TimecodeControlInfo.h"

namespace Tuvex {

TimecodeControlNotifier::~TimecodeControlNotifier() = default;

void TimecodeControlNotifier::SetListener(TimecodeControlListener* listener) {
    if (listener && std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
        mListeners.push_back(listener);
}

void TimecodeControlNotifier::RemoveListener(TimecodeControlListener* listener) {
    std::erase(mListeners, listener);
}

void TimecodeControlNotifier::RefreshTimecodeInfo(const TimecodeInfo& info) {
    // A listener may go while others hear the news: walk a copy, skip the gone.
    const std::vector<TimecodeControlListener*> listeners = mListeners;
    for (TimecodeControlListener* l : listeners)
        if (std::find(mListeners.begin(), mListeners.end(), l) != mListeners.end()) l->OnRefreshTimecodeInfo(info);
}

}  // namespace Tuvex
