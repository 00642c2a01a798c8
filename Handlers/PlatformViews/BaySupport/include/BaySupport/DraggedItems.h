#pragma once
// What a drag from this process carries, read the way the platform's views
// read it: each item is the address of a record of the dragging view.
#include <string_view>
#include <vector>

#include "BE/IMasterClip.h"
#include "Tuvex/DataTransfer.h"
#include "Varn/EffectModules.h"

namespace BaySupport {

using ClipList = std::vector<BE::Ref<BE::IMasterClip>>;
using FilterList = std::vector<BE::Ref<Varn::IFilterModule>>;

// The record an item of a drag from this process points at; null for any
// other drag, another size or no address.
template <class T>
const T* Pointed(const Tuvex::DataObject& data, std::string_view type) {
    if (!data.IsSameProcess() || !data.IsDataAvailable(type)) return nullptr;
    const T* address = nullptr;
    if (!data.GetDragData(type, &address, sizeof(address))) return nullptr;
    return address;
}

// The clips of a clip-list drag. The audio panel's music rides on the same
// type with a record of its own, told apart by its flags: not a clip list.
inline const ClipList* DraggedClips(const Tuvex::DataObject& data) {
    if (data.IsDataAvailable(Tuvex::kDataTypeName_TunewellScores) ||
        data.IsDataAvailable(Tuvex::kDataTypeName_OnlineTunewellScoreSelection))
        return nullptr;
    const ClipList* clips = Pointed<ClipList>(data, Tuvex::kDataTypeName_MasterClipVector);
    return clips && !clips->empty() ? clips : nullptr;
}

// The titles of a drag from the Titles panel.
inline const ClipList* DraggedTitles(const Tuvex::DataObject& data) {
    const ClipList* titles = Pointed<ClipList>(data, Tuvex::kDataTypeName_TitleTemplateSelection);
    return titles && !titles->empty() ? titles : nullptr;
}

// The first effect of an effect drag.
inline const BE::Ref<Varn::IFilterModule>* DraggedEffect(const Tuvex::DataObject& data) {
    const FilterList* modules = Pointed<FilterList>(data, Tuvex::kDataTypeName_FilterVector);
    return modules && !modules->empty() && modules->front() ? &modules->front() : nullptr;
}

}  // namespace BaySupport
