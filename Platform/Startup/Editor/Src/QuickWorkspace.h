#pragma once
// The quick workspace opened as a user opens it: the home screen's Quick
// from the novice start, the selector's Quick from anywhere else. Nothing
// happens before the manager is set up.

namespace Startup {

void OpenQuickWorkspace();

}  // namespace Startup
