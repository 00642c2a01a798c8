/*
 * Serves DVD menu and source objects whose answers come from one shared settable record. The
 * objects read the record at each call, so a change made through Testing also shows in objects
 * handed out earlier.
 */
#include "Discframe/Discframe.h"

#include "qelcore/classref/Unknown.h"

namespace Discframe {

namespace {

Testing::DiscAnswers gAnswers;

class Menu : public qelcore::classref::UnknownImpl<IDVDMenu> {
public:
    bool HasMenus() const override { return gAnswers.menuAnswer; }
};

class Source : public qelcore::classref::UnknownImpl<IDVDSource> {
public:
    std::int32_t GetStatus() const override { return gAnswers.sourceStatus; }
};

}  // namespace

const qelcore::utility::Guid& IDVDMenu::GetIID() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const qelcore::utility::Guid id("{5B0E3C61-8E0B-4C39-9A51-2C7F1D3A6E01}");
    return id;
}

const qelcore::utility::Guid& IDVDSource::GetIID() {
    static const qelcore::utility::Guid id("{5B0E3C61-8E0B-4C39-9A51-2C7F1D3A6E02}");
    return id;
}

BE::Ref<IDVDMenu> GetDVDMenuFromSequence(const BE::Ref<BE::ISequence>& sequence) {
    // A null result means no sequence or no menu object, which differs from a menu object that
    // reports no menus.
    if (!sequence || !gAnswers.hasMenuObject) return {};
    return BE::Ref<IDVDMenu>(new Menu());
}

BE::Ref<IDVDSource> GetDVDSourceFromSequence(const BE::Ref<BE::ISequence>& sequence) {
    if (!sequence || !gAnswers.hasSource) return {};
    return BE::Ref<IDVDSource>(new Source());
}

namespace Testing {
DiscAnswers& Answers() { return gAnswers; }
// The record is overwritten in place, so references from Answers stay valid and see the defaults.
void ResetDiscframe() { gAnswers = {}; }
}  // namespace Testing

}  // namespace Discframe
