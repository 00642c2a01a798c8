/*
 * Making the Initializer marks the current thread as main and UI thread, installs message boxes
 * and clears a leftover quit.
 */
#include "Tuvex/Initializer.h"

#include "Limits.h"
#include "LoopRounds.h"

#include "Tuvex/MessageBox.h"
#include "Tuvex/UILoop.h"
#include "qelcore/threads/MainThread.h"

namespace Tuvex {

Initializer::Initializer() {
    qelcore::threads::SetMainThread();
    internal::BindUIThread();
    InstallWindowsMessageBoxService();
    internal::ResetLoopQuit();
}

Initializer::~Initializer() = default;

}  // namespace Tuvex
