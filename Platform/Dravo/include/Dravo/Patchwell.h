#pragma once
// The update manager: whether an update is available, whether the user
// checks for updates by hand, and whether the update reminder is due. The
// stand-in answers what tests set; the manager exists unless a test removes it.
namespace PATCHWELL {

class Patchwell {
public:
    // The update manager, or null when the platform has none.
    static Patchwell* Instance();

    bool IsUpdateAvailable() const { return mUpdateAvailable; }
    bool IsManualMode() const { return mManualMode; }
    bool IsReminderDue() const { return mReminderDue; }

private:
    friend struct PatchwellTesting;
    bool mUpdateAvailable = false;
    bool mManualMode = false;
    bool mReminderDue = false;
};

namespace Testing {
void SetAvailable(bool exists);
void SetUpdateAvailable(bool available);
void SetManualMode(bool manual);
void SetReminderDue(bool due);
// Back to an existing manager answering false everywhere.
void Reset();
}  // namespace Testing

}  // namespace PATCHWELL
