/*
 * Gives the names of the stations that messages are sent through, either from a getter or as a
 * namespace-scope constant. The three getters build their string on first call, so they also work
 * for code in other files that runs during static initialization, before the constants here exist.
 * The constants are made from top to bottom, and those that have a getter take their value from
 * it, which leaves one spelling of each such name to maintain.
 */
#include "Dravo/Stations.h"

namespace Dravo {

const ImmutableString& GetSequenceActivationStation() {
    static const ImmutableString s("Dravo.SequenceActivation");
    return s;
}
const ImmutableString& GetUndoStation() {
    static const ImmutableString s("Dravo.Undo");
    return s;
}
const ImmutableString& GetWorkflowStation() {
    static const ImmutableString s("Dravo.Workflow");
    return s;
}

const ImmutableString kStation_SequenceActivation = GetSequenceActivationStation();
const ImmutableString kStation_SequenceNavigation("Dravo.SequenceNavigation");
const ImmutableString kStation_Undo = GetUndoStation();
const ImmutableString kStation_Workflow = GetWorkflowStation();
const ImmutableString kStation_ObjectTrackingActivation("Dravo.ObjectTrackingActivation");
const ImmutableString kStation_Patchwell("Dravo.Patchwell");
const ImmutableString kStation_BinActivation("Dravo.BinActivation");
const ImmutableString kStation_MasterClipActivation("Dravo.MasterClipActivation");
const ImmutableString kStation_MediaRelinking("Dravo.MediaRelinking");
const ImmutableString kStation_MemoryReclaimer("Dravo.MemoryReclaimer");
const ImmutableString kStation_ScriptManager("Dravo.ScriptManager");
const ImmutableString kStation_SharingCenter("Dravo.SharingCenter");
const ImmutableString kStation_TitleActivation("Dravo.TitleActivation");
const ImmutableString kStation_TitleTrackChanges("Dravo.TitleTrackChanges");
const ImmutableString kStation_TitleViewClose("Dravo.TitleViewClose");
const ImmutableString kStation_Titlebar("Dravo.Titlebar");
const ImmutableString kStation_TitlerItemActivation("Dravo.TitlerItemActivation");
const ImmutableString kStation_TitlerRightPanel("Dravo.TitlerRightPanel");
const ImmutableString kStation_TransitionApplied("Dravo.TransitionApplied");
const ImmutableString kStation_TransitionPropsSaved("Dravo.TransitionPropsSaved");
const ImmutableString kStation_Info("Dravo.Info");
// Written in lower case and with a second dot, unlike the names above, so a case-sensitive search
// for the Dravo prefix misses it.
const ImmutableString kStation_MonitorScrubbing("dravo.monitor.scrubbing");

}  // namespace Dravo
