/*
 * Keeps one static manager and a separate switch that decides whether Instance() hands it out or
 * returns null. The Testing functions write the object directly, so flags set while it is switched
 * off show once it is available again.
 */
#include "Dravo/Patchwell.h"

namespace PATCHWELL {

struct PatchwellTesting {
    static Patchwell& Object() {
        static Patchwell manager;
        return manager;
    }
    static bool& Exists() {
        static bool exists = true;
        return exists;
    }
    static void SetUpdateAvailable(bool on) { Object().mUpdateAvailable = on; }
    static void SetManualMode(bool on) { Object().mManualMode = on; }
    static void SetReminderDue(bool on) { Object().mReminderDue = on; }
};

// Callers must check for null. Switching off destroys nothing, so a pointer fetched earlier still
// points to the object.
Patchwell* Patchwell::Instance() { return PatchwellTesting::Exists() ? &PatchwellTesting::Object() : nullptr; }

namespace Testing {
void SetAvailable(bool exists) { PatchwellTesting::Exists() = exists; }
void SetUpdateAvailable(bool available) { PatchwellTesting::SetUpdateAvailable(available); }
void SetManualMode(bool manual) { PatchwellTesting::SetManualMode(manual); }
void SetReminderDue(bool due) { PatchwellTesting::SetReminderDue(due); }
void Reset() {
    SetAvailable(true);
    SetUpdateAvailable(false);
    SetManualMode(false);
    SetReminderDue(false);
}
}  // namespace Testing

}  // namespace PATCHWELL
