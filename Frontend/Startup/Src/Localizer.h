#pragma once
// The editor's localizer: turns "$$$/Key=Default" texts into the current
// language's text from the dictionaries found on disk.
#include <atomic>
#include <memory>
#include <vector>

#include "Brakka/Dictionary.h"
#include "Brakka/DictionarySnapshot.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/PlatformString.h"

namespace FE {

class Localizer : public qelcore::config::Localizer {
public:
    Localizer();
    ~Localizer() override;

    // Any thread may call this, also while a dictionary loads (it then sees
    // the dictionary as it was before); never fails for a non-null text.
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
    // The snapshot lookups read; made from the dictionary on the first
    // lookup after a load.
    const Brakka::DictionarySnapshot& Published();

    Brakka::Dictionary mDictionary;
    // Null while no snapshot matches the dictionary. Lookups read it without
    // a lock; it is replaced, never changed.
    std::atomic<const Brakka::DictionarySnapshot*> mPublished{nullptr};
    // Every snapshot made, kept to the end: a lookup on another thread may
    // still be reading one that a later load has replaced.
    std::vector<std::unique_ptr<const Brakka::DictionarySnapshot>> mSnapshots;
};

}  // namespace FE
