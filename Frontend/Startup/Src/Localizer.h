#pragma once
// The editor's localizer: turns "$$$/Key=Default" texts into the current
// language's text from the dictionaries found on disk.
#include "Brakka/Dictionary.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/PlatformString.h"

namespace FE {

class Localizer : public qelcore::config::Localizer {
public:
    Localizer();
    ~Localizer() override;

    // Any thread may call this once loading is over; never fails for a
    // non-null text.
    qelcore::utility::PlatformString Localize(const char* text) override;
    // True when a dictionary file was found under the folder and opened,
    // whatever its content turned out to be. Adds to what earlier calls loaded.
    virtual bool LoadDictionary(const qelcore::utility::PlatformString& folder);

    // The per-language file under "Dictionaries" if it exists, else the
    // folder's own "zdictionary.dat".
    static bool FindDictionaryFile(const qelcore::utility::PlatformString& folder,
                                   qelcore::utility::PlatformString& path);
    // The user data folder of this application, ending in a separator.
    static qelcore::utility::PlatformString GetUserDataFolder(bool common, bool withVersion);

private:
    Brakka::Dictionary mDictionary;
};

}  // namespace FE
