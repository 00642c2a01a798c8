#pragma once
// The preference that tells the next start whether the last layout load or
// save finished with a sound layout. A read-only preference is not written:
// the user is warned once per load or save instead.
#include "BE/Preferences/IProperties.h"

namespace WSP::detail {

class LayoutValidityFlag {
public:
    // Throws NullInterfaceException when the back end has no preferences.
    LayoutValidityFlag();

    bool Read();
    void Write(bool valid);
    // An absent preference reads as false.
    bool ReadBool(const qelcore::utility::ImmutableString& key);

private:
    BE::IPropertiesRef mProperties;
    bool mWarned = false;
};

}  // namespace WSP::detail
