#pragma once
// Configures the platform's core library for the editor (identity, error
// manager, localizer with its dictionaries, XML parser factory with OLE,
// locale) for the lifetime of the object, and withdraws it all again.
#include <functional>
#include <memory>

#include "qelcore/config/ErrorManager.h"
#include "qelcore/config/NewHandlerInitializer.h"

namespace qelcore::config {
class Localizer;
}

namespace Startup {

// Runs as the last step of the configuration; a check that throws stands for
// a platform whose configuration fails (tests of the start-up's recovery).
void SetInitializationCheckForTesting(std::function<void()> check);

class QELInitializer {
public:
    QELInitializer();
    ~QELInitializer();
    QELInitializer(const QELInitializer&) = delete;
    QELInitializer& operator=(const QELInitializer&) = delete;

private:
    void TearDown() noexcept;

    std::unique_ptr<qelcore::config::ErrorManager> mErrorManager;
    std::unique_ptr<qelcore::config::ErrorManager::NewHandlerInitializer> mNewHandlerInitializer;
    std::unique_ptr<qelcore::config::Localizer> mLocalizer;
    bool mOleInitialized = false;
};

}  // namespace Startup
