/*
 * Keeps three independent pieces of process-wide state: an automation repository that serves the
 * export preferences, the sub-destination station and a table of localized names. Each sits in a
 * function-local static, created on first use and reached through its accessor, so setters and
 * readers work on the same object.
 */
#include "Dravo/ScriptActions.h"

#include <map>

#include "qelcore/utility/PlatformString.h"

namespace Dravo::ScriptActions {

const qelcore::classref::InterfaceID& IExportPreferences::GetIID() {
    static const qelcore::classref::InterfaceID id("{0825DCD4-13F8-41AC-90DB-C4BD70429739}");
    return id;
}

namespace {

class ExportPreferences final : public qelcore::classref::UnknownImpl<IExportPreferences> {
public:
    bool GetWorkAreaBarOnly() const override { return mOn; }
    void SetWorkAreaBarOnly(bool on) override { mOn = on; }

private:
    bool mOn = false;
};

// An item of the right name whose object does not answer the interface.
class BareItem final : public qelcore::classref::UnknownImpl<qelcore::classref::Unknown> {};

// Both switches start on. They decide how far a caller gets: to no repository, to an item without
// the interface, or to the real preferences.
struct ScriptState {
    bool repository = true;
    bool exportInterface = true;
    // One object for the life of the state; callers share it rather than getting copies.
    qelcore::classref::InterfaceRef<ExportPreferences> preferences{new ExportPreferences()};
};

ScriptState& GetState() {
    static ScriptState state;  // UI thread only
    return state;
}

class Repository final : public AutomationDataRepository {
public:
    // Has three outcomes: empty for a name other than exactly "ExportPreferences", a bare object
    // when the interface is switched off, and otherwise the shared preferences. The switch is read
    // on each call, so a repository obtained earlier follows later changes.
    qelcore::classref::InterfaceRef<qelcore::classref::Unknown> GetItem(const std::string& name) override {
        if (name != "ExportPreferences") return {};
        if (!GetState().exportInterface)
            return qelcore::classref::InterfaceRef<qelcore::classref::Unknown>(new BareItem());
        return qelcore::classref::InterfaceRef<qelcore::classref::Unknown>(GetState().preferences.get());
    }
};

}  // namespace

// Each call makes a new Repository, which holds no state of its own. The availability switch is
// checked only here, so turning it off does not affect repositories already handed out.
std::shared_ptr<AutomationDataRepository> GetAutomationDataRepository() {
    if (!GetState().repository) return {};
    return std::make_shared<Repository>();
}

namespace Testing {
void SetAutomationRepositoryAvailable(bool available) { GetState().repository = available; }
void SetExportPreferencesInterfaceAvailable(bool available) { GetState().exportInterface = available; }
// Resets the value inside the existing preferences object instead of replacing it, so references
// held elsewhere see the reset too. The station and the localized names are not touched.
void Reset() {
    GetState().repository = true;
    GetState().exportInterface = true;
    GetState().preferences->SetWorkAreaBarOnly(false);
}
}  // namespace Testing

}  // namespace Dravo::ScriptActions

namespace Dravo {

namespace {
qelcore::utility::ImmutableString& SubDestinationStation() {
    static qelcore::utility::ImmutableString station;
    return station;
}
}  // namespace

void SetSubDestinationStation(const qelcore::utility::ImmutableString& station) { SubDestinationStation() = station; }
qelcore::utility::ImmutableString GetSubDestinationStation() { return SubDestinationStation(); }

}  // namespace Dravo

namespace Dravo::MUI {

namespace {
std::map<qelcore::utility::PlatformString, qelcore::utility::PlatformString>& Names() {
    static std::map<qelcore::utility::PlatformString, qelcore::utility::PlatformString> names;
    return names;
}
}  // namespace

// Text without an entry comes back unchanged, so callers need no check for a missing name.
qelcore::utility::PlatformString GetLocalizedName(const qelcore::utility::PlatformString& text) {
    const auto it = Names().find(text);
    return it == Names().end() ? text : it->second;
}

namespace Testing {
void SetLocalizedName(const qelcore::utility::PlatformString& text, const qelcore::utility::PlatformString& name) {
    Names()[text] = name;
}
void ClearLocalizedNames() { Names().clear(); }
}  // namespace Testing

}  // namespace Dravo::MUI
