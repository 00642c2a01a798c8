#pragma once
// The preference that tells the next start whether the last layout load or
// save finished with a sound layout. A read-only preference is not written:
// the user is warned once per load or save instead.
//
// Beside it the manager keeps which layout content last loaded or was saved
// whole (a hash of its bytes): a file that holds that content loads as it
// did, so clearing the flag around its load need not reach the disk at once;
// any other file's load is guarded by a flag saved before and after it.
#include <cstdint>
#include <string>

#include "BE/Preferences/IProperties.h"

namespace WSP::detail {

class LayoutValidityFlag {
public:
    // Throws NullInterfaceException when the back end has no preferences.
    LayoutValidityFlag();

    bool Read();
    // Stores the flag; durable saves the preferences at once, so that it
    // survives a crash, else they go with the next save.
    void Write(bool valid, bool durable = true);
    // An absent preference reads as false.
    bool ReadBool(const qelcore::utility::ImmutableString& key);

    // Whether the file holds the content last known to load (with the flag set).
    bool IsKnownToLoad(const std::string& path);
    // Records the file's content as known to load, saved with the next save.
    void RecordKnownToLoad(const std::string& path);

private:
    BE::IPropertiesRef mProperties;
    bool mWarned = false;
};

}  // namespace WSP::detail
