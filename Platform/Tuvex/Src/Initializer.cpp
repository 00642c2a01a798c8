#include "Tuvex/Initializer.h"

#include "Tuvex/MessageBox.h"
#include "Tuvex/UILoop.h"
#include "qelcore/threads/MainThread.h"

namespace Tuvex {

Initializer::Initializer() {
    qelcore::threads::SetMainThread();
    InstallWindowsMessageBoxService();
    UILoop::ResetQuit();
}

Initializer::~Initializer() = default;

}  // namespace Tuvex
