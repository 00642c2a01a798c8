#pragma once
// The transport bar's calls: they drive the active sequence's shared player
// and do nothing without one.
namespace Dravo {

// Starts playing at normal speed when not playing (from the start when at
// the end); stops otherwise.
void TogglePlay();
// Shuttle backwards (forwards): 2 video frames per frame shown, doubled on
// each further press up to 8; a press against the running direction starts
// again at 2 the other way. Playing stops at the start (end).
void ShuttleLeft();
void ShuttleRight();
inline constexpr int kShuttleFirstSpeed = 2;
inline constexpr int kShuttleMaxSpeed = 8;
// One video frame back or forward; playing stops first.
void StepBackward();
void StepForward();
// The current time to the previous or next edit (SequenceActions::
// GetPreviousEditTime / GetNextEditTime); nothing when there is none.
void PreviousEdit();
void NextEdit();

}  // namespace Dravo
