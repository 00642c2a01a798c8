#pragma once
// Installs the platform's out-of-memory handler for its lifetime: a failed
// allocation first gives back a reserve block kept for that moment (so the
// report of the failure and an orderly shutdown can still allocate), and
// only when the reserve is gone fails with std::bad_alloc. The previous
// handler comes back when the object goes.
#include <new>

#include "qelcore/config/ErrorManager.h"

namespace qelcore::config {

class ErrorManager::NewHandlerInitializer {
public:
    NewHandlerInitializer();
    ~NewHandlerInitializer();
    NewHandlerInitializer(const NewHandlerInitializer&) = delete;
    NewHandlerInitializer& operator=(const NewHandlerInitializer&) = delete;

    // Whether the reserve has been used since the handler was installed.
    static bool ReserveReleased();

private:
    std::new_handler mPrevious = nullptr;
};

}  // namespace qelcore::config
