#pragma once
// The story tool's announcements on its own station, "dravo.talecut".
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace Dravo {

inline const qelcore::utility::ImmutableString kStation_Talecut("dravo.talecut");

// Asks whether the story may be published now: the story tool sets the bool
// behind the pointer to true, during the broadcast, when it may.
class ProcessTalecutForExport : public qelcore::messaging::MessageImpl<ProcessTalecutForExport> {
public:
    explicit ProcessTalecutForExport(bool* mayPublish) : mMayPublish(mayPublish) {}
    bool* GetMayPublish() const { return mMayPublish; }

private:
    bool* mMayPublish;
};

}  // namespace Dravo
