#include "SignalWatch.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "Win/Leftovers.h"

namespace Startup {

namespace {

// The pipe's write end for the handler; -1 while no watch runs.
std::atomic<int> gWriteEnd{-1};

extern "C" void OnTerminatingSignal(int signal) {
    const int saved = errno;
    const int fd = gWriteEnd.load(std::memory_order_relaxed);
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signal);
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = saved;
}

// A zero byte asks the thread to end.
void Watch(int readEnd) {
    sigset_t all;
    sigfillset(&all);
    // The signals themselves go to the other threads' handlers.
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    for (;;) {
        unsigned char number = 0;
        const ssize_t got = ::read(readEnd, &number, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got != 1 || number == 0) return;
        Win::RemoveLeftoverFiles();
        // Ended as the signal ends a process that does not handle it.
        std::signal(number, SIG_DFL);
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, number);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        ::kill(::getpid(), number);
    }
}

}  // namespace

SignalWatch::SignalWatch() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    // The handler's write never waits, however many signals come.
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    mReadEnd = fds[0];
    mWriteEnd = fds[1];
    gWriteEnd.store(mWriteEnd);
    mThread = std::thread(Watch, mReadEnd);
    struct sigaction action {};
    action.sa_handler = OnTerminatingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (sigaction(kSignals[i], nullptr, &mPrevious[i]) != 0 || mPrevious[i].sa_handler == SIG_IGN) continue;
        mInstalled[i] = sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

SignalWatch::~SignalWatch() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        if (mInstalled[i]) sigaction(kSignals[i], &mPrevious[i], nullptr);
    gWriteEnd.store(-1);
    if (mThread.joinable()) {
        const unsigned char stop = 0;
        [[maybe_unused]] const ssize_t written = ::write(mWriteEnd, &stop, 1);
        mThread.join();
    }
    if (mReadEnd >= 0) ::close(mReadEnd);
    if (mWriteEnd >= 0) ::close(mWriteEnd);
}

}  // namespace Startup
