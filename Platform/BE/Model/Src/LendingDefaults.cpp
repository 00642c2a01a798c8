// The lending getters' answers for implementations that do not lend: the
// counted answer, held for the lent answer's life, so a class that makes its
// answers on demand stays safe without overriding them.
#include "BE/IClip.h"
#include "BE/IComponent.h"
#include "BE/IMasterClip.h"
#include "BE/ITrackItem.h"

namespace BE {

Lent<IChildClip> IClipTrackItem::LendChildClip() const { return GetChildClip(); }
Lent<IClip> IChildClip::LendClip() const { return GetClip(); }
Lent<IMasterClip> IChildClip::LendMasterClip() const { return GetMasterClip(); }
Lent<IMedia> IMasterClip::LendMedia(std::int32_t stream) const { return GetMedia(stream); }
Lent<> IMedia::LendSource() const { return GetSource(); }
Lent<> IMedia::LendStream(const MediaType& type) const { return GetStream(type); }

std::int32_t IComponentChain::GetComponentCount() const { return static_cast<std::int32_t>(GetComponents().size()); }

Lent<IComponent> IComponentChain::LendComponent(std::int32_t index) const {
    auto components = GetComponents();
    if (index < 0 || static_cast<std::size_t>(index) >= components.size()) return {};
    return Ref<IComponent>(std::move(components[static_cast<std::size_t>(index)]));
}

Lent<IComponentChain> IComponentOwner::LendComponentChain() const { return GetComponentChain(); }

}  // namespace BE
