#include "Tuvex/Initializer.h"

#include "Tuvex/MessageBox.h"
#include "Tuvex/UILoop.h"
#include "qelcore/threads/MainThread.h"

namespace Tuvex {

namespace internal {
void ResetLoopQuit();
}

Initializer::Initializer() {
    qelcore::threads::SetMainThread();
    InstallWindowsMessageBoxService();
    internal::ResetLoopQuit();
}

Initializer::~Initializer() = default;

}  // namespace Tuvex
