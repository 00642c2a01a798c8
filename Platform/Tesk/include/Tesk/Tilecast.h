#pragma once
// The collage tool's outside components as the collage bar sees them: the
// preview sequence manager (is the preview ready, how long is it) and the
// collage project manager (saves the collage).
#include "BE/IProject.h"
#include "BE/ModelTypes.h"
#include "qelmediatypes/TickTime.h"

namespace Dravo::Tilecast {
// Kinds of preview sequence; 0 is the collage's own preview.
using TilecastPreviewSequenceType = int;
}  // namespace Dravo::Tilecast

namespace Tesk {

class TilecastPreviewSequenceManager : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    static BE::Ref<TilecastPreviewSequenceManager> Instance();
    virtual bool IsInitialized() const = 0;
    // kTime_Invalid when no preview of that type exists.
    virtual qelmediatypes::TickTime GetDuration(Dravo::Tilecast::TilecastPreviewSequenceType type) const = 0;
};

namespace Tilecast {
class TilecastProjectManager : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // Empty while made absent.
    static BE::Ref<TilecastProjectManager> Instance();
    // Saves the collage project; *saved says whether it was written.
    virtual void SaveProject(bool* saved, bool flag) = 0;
    // The collage's project (the open one).
    virtual BE::Ref<BE::IProject> GetTilecastProjectRef() const = 0;
};
}  // namespace Tilecast

namespace Testing {
// The preview the manager reports (not initialised at first).
void SetTilecastPreview(bool initialized, qelmediatypes::TickTime duration);
void SetTilecastProjectManagerAbsent(bool absent);
// How many times the collage project was saved.
int GetTilecastSaveCount();
void ResetTilecast();
}  // namespace Testing

}  // namespace Tesk
