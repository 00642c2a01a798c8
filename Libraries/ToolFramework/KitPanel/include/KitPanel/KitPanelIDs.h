#pragma once
// The library's published identifiers: the panel class ids, the panel-kind
// names and the serialisation key the titler uses for them.
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/PlatformString.h"

namespace KitPanel {

extern const qelcore::utility::Guid kTextKitPanelClassID;
extern const qelcore::utility::Guid kTitleShapeKitPanelClassID;
extern const qelcore::utility::Guid kImageKitPanelClassID;
extern const qelcore::utility::Guid kBackgroundKitPanelClassID;

extern const qelcore::utility::ImmutableString kSerializeKey_KitPanelType;

extern const qelcore::utility::PlatformString kTextKitPanelID;
extern const qelcore::utility::PlatformString kImageKitPanelID;
extern const qelcore::utility::PlatformString kMaskKitPanelID;
extern const qelcore::utility::PlatformString kFreezeFrameKitPanelID;
extern const qelcore::utility::PlatformString kWriteOnKitPanelID;

}  // namespace KitPanel
