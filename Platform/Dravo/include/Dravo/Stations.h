/*
 * Declares the message channels that the editing layer's senders and listeners share, so both
 * sides name a station through one symbol instead of repeating its text. Three are offered through
 * accessor functions, and the constants below can be used directly.
 */
#pragma once
// The editing layer's messaging stations.
#include "qelcore/utility/ImmutableString.h"

namespace Dravo {

using qelcore::utility::ImmutableString;

// SequenceOpenedMessage / SequenceClosedMessage.
const ImmutableString& GetSequenceActivationStation();
// UndoStackChangedMessage ("Dravo.Undo").
const ImmutableString& GetUndoStation();
// SetupWorkflowModeMessage.
const ImmutableString& GetWorkflowStation();

// The extern gives these const objects external linkage, so all users refer to one object; each
// name used needs exactly one definition in a source file. Code running during static
// initialization elsewhere must not count on them being constructed yet, as the order across
// source files is not fixed.
extern const ImmutableString kStation_SequenceActivation;
extern const ImmutableString kStation_SequenceNavigation;
extern const ImmutableString kStation_Undo;
extern const ImmutableString kStation_Workflow;
extern const ImmutableString kStation_ObjectTrackingActivation;
extern const ImmutableString kStation_Patchwell;
extern const ImmutableString kStation_BinActivation;
extern const ImmutableString kStation_MasterClipActivation;
extern const ImmutableString kStation_MediaRelinking;
extern const ImmutableString kStation_MemoryReclaimer;
extern const ImmutableString kStation_ScriptManager;
extern const ImmutableString kStation_SharingCenter;
extern const ImmutableString kStation_TitleActivation;
extern const ImmutableString kStation_TitleTrackChanges;
extern const ImmutableString kStation_TitleViewClose;
extern const ImmutableString kStation_Titlebar;
extern const ImmutableString kStation_TitlerItemActivation;
extern const ImmutableString kStation_TitlerRightPanel;
extern const ImmutableString kStation_TransitionApplied;
extern const ImmutableString kStation_TransitionPropsSaved;
extern const ImmutableString kStation_Info;
// ScrubbingByMonitor: the monitor scrubbed to a sequence time.
extern const ImmutableString kStation_MonitorScrubbing;

}  // namespace Dravo
