#pragma once
// Test control of the video decoders' threads. A test that forks the editor
// to try something from where it stands needs a process whose only thread
// is the UI thread: a decoder's threads are not copied into the child, and
// its next picture would wait for them for ever.
namespace Dravo::Testing {

// The threads each video decoder opened from now on may use (0: as many as
// the machine suggests, up to four; 1: the calling thread alone).
void SetVideoDecoderThreads(int threads);
int GetVideoDecoderThreads();

}  // namespace Dravo::Testing
