#pragma once
// The media catalogue: which files it knows, under which ids. A stand-in:
// an in-memory table, present unless a test makes it absent.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "qelcore/utility/PlatformString.h"

namespace Quist {

using qelcore::utility::PlatformString;

// The catalogue id a master clip carries (an int64 property; -1 or absent:
// not catalogued).
inline constexpr char kPropertyKey_MediaID[] = "Quist.MediaID";
inline constexpr std::int64_t kNoMediaID = -1;

class IQuistMediaSearchManager {
public:
    virtual ~IQuistMediaSearchManager() = default;
    // Whether the file at path is catalogued, and its id then.
    virtual bool FindMediaByPath(const PlatformString& path, std::int64_t& id) const = 0;
    // Whether the catalogue refuses the id (unknown, or its entry was rejected).
    virtual bool IsRejectedMediaID(std::int64_t id) const = 0;
};

class IQuistManager {
public:
    virtual ~IQuistManager() = default;
    virtual IQuistMediaSearchManager& GetMediaSearchManager() = 0;
    // The path catalogued under id; empty for an id it does not know.
    virtual PlatformString GetCatalogItemPath(std::int64_t id) const = 0;
    // Catalogues the file (once) and answers its id.
    virtual std::int64_t AddMedia(const PlatformString& path) = 0;
    // What the catalogue holds, by id, rejected entries left out.
    virtual std::vector<std::pair<std::int64_t, PlatformString>> GetCatalogItems() const = 0;
};

// The catalogue; empty while it is absent.
std::shared_ptr<IQuistManager> GetQuistManager();

namespace Testing {
// An empty, present catalogue.
void ResetQuistManager();
void SetQuistManagerAbsent(bool absent);
// Catalogues path under id as it stands (a path may be listed under an id
// whose file has moved since).
void CatalogueMedia(std::int64_t id, const PlatformString& path);
void RejectMediaID(std::int64_t id);
}  // namespace Testing

}  // namespace Quist
