/*
 * Searches a tree of bins depth first, stops at the first item it meets and takes the effect data
 * from it. An effect item gives its filter module, a preset item its non-null filter presets. The
 * public function starts the recursion at depth 0, and a true result ends the search at every
 * level.
 */
#include "KitPanel/ParseEffectPresetBin.h"

#include "Tesk/EffectFilterItems.h"

namespace KitPanel {

namespace {

// Bins nested deeper than this are not searched: preset files come from
// outside, and a tree that loops back into itself would never end.
constexpr int kMaxBinDepth = 64;

bool ParseBin(const BE::Ref<BE::IBinTreeItem>& bin, std::vector<BE::Ref<BE::IFilterPreset>>& presets,
              std::vector<BE::Ref<Varn::IFilterModule>>& modules, int depth) {
    // The root has depth 0 and depth 64 is still searched; a bin at depth 65 counts as one without
    // items, and the search goes on with its next sibling.
    if (!bin || depth > kMaxBinDepth) return false;
    for (const auto& child : bin->GetChildren()) {
        if (!child) continue;
        switch (child->GetKind()) {
        case BE::kTreeItemKind_Bin: {
            const BE::Ref<BE::IBinTreeItem> subBin(child);
            if (ParseBin(subBin, presets, modules, depth + 1)) return true;
            break;
        }
        case BE::kTreeItemKind_Item: {
            const auto object = qelcore::classref::QueryInterfaceRef<BE::ITreeItemObject>(child->GetObject().get());
            if (const auto effect = qelcore::classref::QueryInterfaceRef<Tesk::EffectFilterItem>(object.get())) {
                if (auto module = effect->GetFilterModule()) modules.push_back(std::move(module));
            } else if (const auto preset =
                           qelcore::classref::QueryInterfaceRef<Tesk::EffectFilterPresetItem>(object.get())) {
                for (const auto& filterPreset : preset->GetFilterPreset())
                    if (filterPreset) presets.push_back(filterPreset);
            }
            // True means that an item was reached, not that something was added: an item of
            // neither type also ends the search and leaves both lists as they were.
            return true;
        }
        default:
            break;
        }
    }
    return false;
}

}  // namespace

// Results are appended, so entries already in the lists stay. A null root returns false.
bool ParseEffectPresetBin(BE::Ref<BE::IBinTreeItem> bin, std::vector<BE::Ref<BE::IFilterPreset>>& presets,
                          std::vector<BE::Ref<Varn::IFilterModule>>& modules) {
    return ParseBin(bin, presets, modules, 0);
}

}  // namespace KitPanel
