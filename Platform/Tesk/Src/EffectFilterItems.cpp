/*
 * Wraps an effect's filter module, or a list of filter presets, in reference-counted items for
 * effect trees. The Create functions hide the concrete classes, so callers see just the two
 * interfaces, and a shared base lets both items answer for the tree item interface as well as
 * their own.
 */
#include "Tesk/EffectFilterItems.h"

namespace Tesk {

namespace {

// Answers the object interface besides its own.
template <class Interface>
class ItemBase : public qelcore::classref::UnknownImpl<Interface> {
public:
    qelcore::classref::ResultCode QueryInterface(const qelcore::utility::Guid& iid, void** out) override {
        // The cast comes before the pointer is stored as void*, so the address is that of the
        // ITreeItemObject part; a null out or another id goes on to the base class.
        if (out && iid == BE::ITreeItemObject::GetIID()) {
            *out = static_cast<BE::ITreeItemObject*>(this);
            return qelcore::classref::kResult_OK;
        }
        return qelcore::classref::UnknownImpl<Interface>::QueryInterface(iid, out);
    }
};

class FilterItem final : public ItemBase<EffectFilterItem> {
public:
    explicit FilterItem(BE::Ref<Varn::IFilterModule> module) : mModule(std::move(module)) {}
    BE::Ref<Varn::IFilterModule> GetFilterModule() const override { return mModule; }

private:
    BE::Ref<Varn::IFilterModule> mModule;
};

class FilterPresetItem final : public ItemBase<EffectFilterPresetItem> {
public:
    explicit FilterPresetItem(std::vector<BE::Ref<BE::IFilterPreset>> presets) : mPresets(std::move(presets)) {}
    std::vector<BE::Ref<BE::IFilterPreset>> GetFilterPreset() const override { return mPresets; }

private:
    std::vector<BE::Ref<BE::IFilterPreset>> mPresets;
};

}  // namespace

const qelcore::utility::Guid& EffectFilterItem::GetIID() {
    static const qelcore::utility::Guid id("{F01BC282-6184-4E93-8201-FEB3D27D756F}");
    return id;
}

BE::Ref<EffectFilterItem> EffectFilterItem::Create(const BE::Ref<Varn::IFilterModule>& module) {
    // The temporary from MakeRef lives to the end of the full expression, so the item still exists
    // when the returned reference is built from its raw pointer.
    return BE::Ref<EffectFilterItem>(qelcore::classref::MakeRef<FilterItem>(module).get());
}

const qelcore::utility::Guid& EffectFilterPresetItem::GetIID() {
    static const qelcore::utility::Guid id("{A9931608-A532-4533-8F6A-92817BF7FC21}");
    return id;
}

BE::Ref<EffectFilterPresetItem> EffectFilterPresetItem::Create(std::vector<BE::Ref<BE::IFilterPreset>> presets) {
    return BE::Ref<EffectFilterPresetItem>(qelcore::classref::MakeRef<FilterPresetItem>(std::move(presets)).get());
}

}  // namespace Tesk
