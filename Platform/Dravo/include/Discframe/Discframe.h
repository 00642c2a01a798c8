#pragma once
// The disc (movie-menu) layer: whether a sequence already carries a menu
// layout. The layer is outside this system; its answers are settable.
#include <cstdint>

#include "BE/ISequence.h"

namespace Discframe {

// The sequence's disc-menu object.
class IDVDMenu : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // True when the sequence has menus.
    virtual bool HasMenus() const = 0;
};

// A sequence's disc source.
class IDVDSource : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // 0 when the source is in order.
    virtual std::int32_t GetStatus() const = 0;
};

// Empty when the sequence has no disc-menu object (or no sequence is given).
BE::Ref<IDVDMenu> GetDVDMenuFromSequence(const BE::Ref<BE::ISequence>& sequence);
// Empty when the sequence has no disc source.
BE::Ref<IDVDSource> GetDVDSourceFromSequence(const BE::Ref<BE::ISequence>& sequence);

namespace Testing {
struct DiscAnswers {
    bool hasMenuObject = false;
    bool menuAnswer = false;
    bool hasSource = false;
    std::int32_t sourceStatus = 1;
};
DiscAnswers& Answers();
void ResetDiscframe();
}  // namespace Testing

}  // namespace Discframe
