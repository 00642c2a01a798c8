/*
 * Defines the constants that identify the kit panels: class ids, a serialisation key and panel
 * names, plus the interface ids that two GetIID functions return. The namespace-scope constants
 * are built while the library loads, at an early priority. The interface ids are function-local
 * statics built on first use, so they need no priority.
 */
#include "KitPanel/KitPanelIDs.h"

#include "KitPanel/IKitPanel.h"
#include "KitPanel/KitPanelFactory.h"

namespace KitPanel {

// Made before the library's attach step, which registers the panel classes
// under these ids (an attach function may run before the ordinary
// initialisers of the library).
#define KITPANEL_EARLY __attribute__((init_priority(200)))

// A lower init_priority number runs earlier, and objects without one run after all that have one.
// Constants of equal priority in this source are built in the order they are written.
const qelcore::utility::Guid kTextKitPanelClassID KITPANEL_EARLY("{3930CE37-D2B0-4C41-A7B2-9C93E7ED9CAA}");
const qelcore::utility::Guid kTitleShapeKitPanelClassID KITPANEL_EARLY("{29FEDBBA-775A-4B87-81F4-95CF22A69469}");
const qelcore::utility::Guid kImageKitPanelClassID KITPANEL_EARLY("{4BFA7F76-0941-44AC-95D2-962A68680B76}");
const qelcore::utility::Guid kBackgroundKitPanelClassID KITPANEL_EARLY("{22EB7E2F-2ACA-4618-A5FE-6B3DF73CB063}");

const qelcore::utility::ImmutableString kSerializeKey_KitPanelType KITPANEL_EARLY("KitPanelType");

const qelcore::utility::PlatformString kTextKitPanelID KITPANEL_EARLY(u"TextKitPanel");
const qelcore::utility::PlatformString kImageKitPanelID KITPANEL_EARLY(u"ImageKitPanel");
const qelcore::utility::PlatformString kMaskKitPanelID KITPANEL_EARLY(u"MaskKitPanel");
const qelcore::utility::PlatformString kFreezeFrameKitPanelID KITPANEL_EARLY(u"FreezeFrameKitPanel");
const qelcore::utility::PlatformString kWriteOnKitPanelID KITPANEL_EARLY(u"WriteONKitPanel");

#undef KITPANEL_EARLY

// The static is built on the first call, so a caller that runs during static initialisation still
// gets a finished id.
const qelcore::utility::Guid& IKitPanel::GetIID() {
    static const qelcore::utility::Guid id("{D1FA5C95-4DC5-462B-B52D-C8DB5D7B5352}");
    return id;
}

const qelcore::utility::Guid& KitPanelFactory::GetIID() {
    static const qelcore::utility::Guid id("{46D4CFAD-DE0D-4EB1-A47B-99D4A337EF25}");
    return id;
}

}  // namespace KitPanel
