#pragma once
// Puts every process-wide singleton and test switch back as a fresh process
// has it: the workspace and guided-edit managers, the view factory and layout
// manager, the stand-ins of the editing layer and handler support, the
// platform's settable services, the registry and preference store (reloaded
// from the current configuration folder), the UI framework's test records and
// scripts, the input driver and the main-thread queue. Loaded libraries stay
// loaded; their registrations stay. Several editor benches (or tests that
// boot pieces of the editor) run one after another in one process through it.
namespace EditorBench {

void ResetAll();

}  // namespace EditorBench
