#pragma once
// Reading and writing the storyboard's preferences on the back end's
// property store.
#include "BE/Preferences/IProperties.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/ImmutableString.h"

namespace StoryrailBay::internal {

// A value of another kind, or no store, counts as absent.
inline bool ReadPreference(const BE::Ref<BE::IProperties>& properties, const char* key, BE::SerializeableValue& value) {
    return properties && properties->GetValue(qelcore::utility::ImmutableString(key), value);
}

// A read-only preference is left as it is and the store's warning is posted.
inline void WritePreference(const BE::Ref<BE::IProperties>& properties, const char* key,
                            const BE::SerializeableValue& value, bool saveNow) {
    const qelcore::utility::ImmutableString name(key);
    if (properties->IsReadOnly(name)) {
        qelcore::messaging::PostMessageToUIThread(properties->GetWarningStation(),
                                                  BE::OverrideReadOnlyPropertyWarningMessage());
        return;
    }
    properties->SetValue(name, value, saveNow);
}

}  // namespace StoryrailBay::internal
