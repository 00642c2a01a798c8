#pragma once
// The update manager: whether an update is available, whether updates are
// checked by hand, whether the reminder is due, and the updates dialog.
// Outside this system: calls are recorded (Dravo/Testing/CallLog.h) and
// answers are settable.
namespace Tuvex {
class Commander;
}

namespace PATCHWELL {

class Patchwell {
public:
    // The update manager, or null when the platform has none.
    static Patchwell* Instance();
    bool IsUpdateAvailable() const;
    bool IsManualMode() const;
    bool IsUpdaterNagDue() const;
    void SetViaBell(bool viaBell);
};

// Shows the updates dialog (modal); answers whether the user asked to update.
bool DoUpdatesDialog(Tuvex::Commander* commander);

namespace Testing {
struct PatchwellAnswers {
    bool manualMode = false;
    bool nagDue = false;
    bool updateAvailable = false;
    bool available = true;  // false: Instance() answers null
};
PatchwellAnswers& Answers();
void ResetPatchwell();
}  // namespace Testing

}  // namespace PATCHWELL
