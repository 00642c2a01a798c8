#pragma once
// The automation data of scripted runs: named items, each an object that
// answers the interfaces of its kind. "ExportPreferences" answers
// IExportPreferences (the work-area flag of the export panels).
#include <memory>
#include <string>

#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/PlatformString.h"

namespace Dravo::ScriptActions {

class IExportPreferences : public qelcore::classref::Unknown {
public:
    // {0825DCD4-13F8-41AC-90DB-C4BD70429739}
    static const qelcore::classref::InterfaceID& GetIID();
    virtual bool GetWorkAreaBarOnly() const = 0;
    virtual void SetWorkAreaBarOnly(bool on) = 0;
};

class AutomationDataRepository {
public:
    virtual ~AutomationDataRepository() = default;
    // The item of that name, or an empty reference.
    virtual qelcore::classref::InterfaceRef<qelcore::classref::Unknown> GetItem(const std::string& name) = 0;
};

// Empty while automation data is switched off (Testing below).
std::shared_ptr<AutomationDataRepository> GetAutomationDataRepository();

namespace Testing {
// Defaults: the repository exists, its "ExportPreferences" item answers its
// interface, the work-area flag is off.
void SetAutomationRepositoryAvailable(bool available);
void SetExportPreferencesInterfaceAvailable(bool available);
void Reset();
}  // namespace Testing

}  // namespace Dravo::ScriptActions

namespace Dravo {

// The station of the export panel shown now, announced for scripted runs.
void SetSubDestinationStation(const qelcore::utility::ImmutableString& station);
qelcore::utility::ImmutableString GetSubDestinationStation();

}  // namespace Dravo

namespace Dravo::MUI {

// The user-interface name of a format or other fixed text; the text itself
// unless a name was set for it.
qelcore::utility::PlatformString GetLocalizedName(const qelcore::utility::PlatformString& text);

namespace Testing {
void SetLocalizedName(const qelcore::utility::PlatformString& text, const qelcore::utility::PlatformString& name);
void ClearLocalizedNames();
}  // namespace Testing

}  // namespace Dravo::MUI
