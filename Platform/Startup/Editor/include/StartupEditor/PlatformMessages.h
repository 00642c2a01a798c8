#pragma once
// The editing layer's messages to the user shown as the platform's message
// boxes: the layer links no UI framework, so the editor joins them here.

namespace Startup {

// Installs the caution boxes for the music-score messages; the editor does so
// when it is made. Calling it again changes nothing.
void InstallPlatformMessages();

}  // namespace Startup
