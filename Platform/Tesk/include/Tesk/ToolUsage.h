#pragma once
// The collage tool's usage records and the drop's auto-fix question.
#include <string>

#include "BE/ISelection.h"
#include "BE/ISequence.h"

namespace Tesk {

namespace Tilecast {
// Usage records of the collage tool (kept outside this system; recorded here).
class TilecastLoggingManager : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // Empty while made absent.
    static BE::Ref<TilecastLoggingManager> Instance();
    virtual void AddDataUsageTilecast(const std::string& feature, const std::string& action, bool flag1,
                                      bool flag2) = 0;
    virtual void SetDataValueTilecast(const std::string& group, const std::string& key, const std::string& value,
                                      bool flag1, bool flag2) = 0;
};
}  // namespace Tilecast

namespace AutoFixUtils {
// The dropped clips need the automatic fix (Dravo::AutoFix::CheckAutoFixRequired).
bool IsAutoFixRequired(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItemSelection>& selection);
}

namespace Testing {
void SetTilecastLoggingManagerAbsent(bool absent);
void ResetToolUsage();
}  // namespace Testing

}  // namespace Tesk
