// The C entry points the export host finds by name in every plug-in; each
// plug-in answers from its own table.
#include "SubDestinationBase.h"

extern "C" {
__attribute__((visibility("default"))) bool GetComponentType() { return true; }
__attribute__((visibility("default"))) void GetSubDestinationList(SC::SubDestinationList* list) {
    SharingCenter::FillSubDestinationList(list);
}
}
