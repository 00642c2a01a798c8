#pragma once
// Ctrl+C, SIGTERM and SIGHUP end the run as they would without a handler,
// but first the temporary files and folders the run would have removed at
// its end go (Win::RemoveLeftoverFiles). The handler only writes the
// signal's number into a pipe, which is safe in a handler; a thread of the
// watch reads it, removes the files and raises the signal again with its
// default action. A signal the process was started to ignore stays ignored.
#include <csignal>
#include <thread>

namespace Startup {

class SignalWatch {
public:
    SignalWatch();
    // Puts the earlier actions back and ends the thread.
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

private:
    int mReadEnd = -1;
    int mWriteEnd = -1;
    struct sigaction mPrevious[std::size(kSignals)] = {};
    bool mInstalled[std::size(kSignals)] = {};
    std::thread mThread;
};

}  // namespace Startup
