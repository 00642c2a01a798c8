/*
 * Answers for the Tilecast preview and project managers with values a test sets beforehand. Both
 * manager classes hold no data of their own: they read and write one static state under its mutex,
 * so a setter in Testing also changes what an already handed-out reference answers. Saving only
 * counts the call, and the project handed back is whatever Dravo::GetProject gives.
 */
#include "Tesk/Tilecast.h"

#include <mutex>

#include "Dravo/Dravo.h"
#include "qelcore/classref/Unknown.h"

namespace Tesk {

namespace {

struct TilecastState {
    std::mutex mutex;
    bool initialized = false;
    qelmediatypes::TickTime duration = qelmediatypes::kTime_Invalid;
    bool managerAbsent = false;
    int saves = 0;
};

TilecastState& GetState() {
    static TilecastState state;
    return state;
}

class PreviewManager final : public qelcore::classref::UnknownImpl<TilecastPreviewSequenceManager> {
public:
    bool IsInitialized() const override {
        std::lock_guard lock(GetState().mutex);
        return GetState().initialized;
    }
    qelmediatypes::TickTime GetDuration(Dravo::Tilecast::TilecastPreviewSequenceType type) const override {
        std::lock_guard lock(GetState().mutex);
        // Only type 0 has the duration a test set; another type gets kTime_Invalid, whatever the
        // state holds.
        return type == 0 ? GetState().duration : qelmediatypes::kTime_Invalid;
    }
};

class ProjectManager final : public qelcore::classref::UnknownImpl<Tilecast::TilecastProjectManager> {
public:
    // Reports success without writing anything, and a null saved is accepted. The inner scope ends
    // the lock before the caller's flag is written.
    void SaveProject(bool* saved, bool) override {
        {
            std::lock_guard lock(GetState().mutex);
            ++GetState().saves;
        }
        if (saved) *saved = true;
    }
    BE::Ref<BE::IProject> GetTilecastProjectRef() const override { return Dravo::GetProject(); }
};

}  // namespace

const qelcore::utility::Guid& TilecastPreviewSequenceManager::GetIID() {
    static const qelcore::utility::Guid id("{5B0E6C41-93A2-4D7E-8F15-2C9A0D64E3B7}");
    return id;
}

BE::Ref<TilecastPreviewSequenceManager> TilecastPreviewSequenceManager::Instance() {
    static const BE::Ref<TilecastPreviewSequenceManager> instance(qelcore::classref::MakeRef<PreviewManager>().get());
    return instance;
}

const qelcore::utility::Guid& Tilecast::TilecastProjectManager::GetIID() {
    static const qelcore::utility::Guid id("{A7D3F210-6E4B-4C89-B1A5-7F02C8E95D36}");
    return id;
}

BE::Ref<Tilecast::TilecastProjectManager> Tilecast::TilecastProjectManager::Instance() {
    static const BE::Ref<TilecastProjectManager> instance(qelcore::classref::MakeRef<ProjectManager>().get());
    std::lock_guard lock(GetState().mutex);
    // Absence is looked up at each call and the static reference stays, so turning it off again
    // hands out the same manager as before.
    return GetState().managerAbsent ? BE::Ref<TilecastProjectManager>() : instance;
}

namespace Testing {
void SetTilecastPreview(bool initialized, qelmediatypes::TickTime duration) {
    std::lock_guard lock(GetState().mutex);
    GetState().initialized = initialized;
    GetState().duration = duration;
}
void SetTilecastProjectManagerAbsent(bool absent) {
    std::lock_guard lock(GetState().mutex);
    GetState().managerAbsent = absent;
}
int GetTilecastSaveCount() {
    std::lock_guard lock(GetState().mutex);
    return GetState().saves;
}
// Puts back the state's starting values; the two manager objects live on, and references to them
// stay good.
void ResetTilecast() {
    std::lock_guard lock(GetState().mutex);
    GetState().initialized = false;
    GetState().duration = qelmediatypes::kTime_Invalid;
    GetState().managerAbsent = false;
    GetState().saves = 0;
}
}  // namespace Testing

}  // namespace Tesk
