#pragma once
// Reading what a drag carries. Items of most types hold the address of a
// list or record that the source keeps alive while the drag runs; such an
// address means something only when the drag started in this process, so a
// drag from another program that offers one is refused, and every read checks
// the size before a value is used.
#include <cstdint>
#include <string_view>
#include <vector>

#include "BE/IComponent.h"
#include "BE/IMasterClip.h"
#include "Tuvex/DataTransfer.h"
#include "Varn/EffectModules.h"

namespace StoryrailBay::internal {

using MasterClipList = std::vector<BE::Ref<BE::IMasterClip>>;
using FilterPresetList = std::vector<BE::Ref<BE::IFilterPreset>>;
using FilterModuleList = std::vector<BE::Ref<Varn::IFilterModule>>;

// The types whose item is an address inside the source's process.
inline constexpr std::string_view kPointerDataTypes[] = {
    Tuvex::kDataTypeName_MasterClipVector,
    Tuvex::kDataTypeName_SortavelItemsSelection,
    Tuvex::kDataTypeName_EmbeddedYqAssets,
    Tuvex::kDataTypeName_TitleTemplateSelection,
    Tuvex::kDataTypeName_RichTitleTemplateSelection,
    Tuvex::kDataTypeName_ClipArtSelection,
    Tuvex::kDataTypeName_OnlineTitleTemplateSelection,
    Tuvex::kDataTypeName_OnlineRichTitleTemplateSelection,
    Tuvex::kDataTypeName_OnlineClipArtSelection,
    Tuvex::kDataTypeName_TrackItemSelection,
    Tuvex::kDataTypeName_Transition,
    Tuvex::kDataTypeName_FilterVector,
    Tuvex::kDataTypeName_FilterPresetVector,
    Tuvex::kDataTypeName_MovieLooksFilterPreset,
    Tuvex::kDataTypeName_MovieLooksFilterName,
};

// What the audio row inserts as clips (scores and music apart).
inline constexpr std::string_view kAudioRowMediaDataTypes[] = {
    Tuvex::kDataTypeName_Files,
    Tuvex::kDataTypeName_MasterClipVector,
    Tuvex::kDataTypeName_SortavelItemsSelection,
    Tuvex::kDataTypeName_EmbeddedYqAssets,
};

// What the video row inserts as clips, in the order its drop reads them.
inline constexpr std::string_view kVideoRowMediaDataTypes[] = {
    Tuvex::kDataTypeName_Files,
    Tuvex::kDataTypeName_MasterClipVector,
    Tuvex::kDataTypeName_TitleTemplateSelection,
    Tuvex::kDataTypeName_OnlineTitleTemplateSelection,
    Tuvex::kDataTypeName_RichTitleTemplateSelection,
    Tuvex::kDataTypeName_OnlineRichTitleTemplateSelection,
    Tuvex::kDataTypeName_ClipArtSelection,
    Tuvex::kDataTypeName_OnlineClipArtSelection,
    Tuvex::kDataTypeName_EmbeddedYqAssets,
    Tuvex::kDataTypeName_SortavelItemsSelection,
};

inline constexpr std::string_view kTitleTemplateDataTypes[] = {
    Tuvex::kDataTypeName_TitleTemplateSelection,
    Tuvex::kDataTypeName_OnlineTitleTemplateSelection,
    Tuvex::kDataTypeName_RichTitleTemplateSelection,
    Tuvex::kDataTypeName_OnlineRichTitleTemplateSelection,
};

inline constexpr std::string_view kEffectDataTypes[] = {
    Tuvex::kDataTypeName_FilterPresetVector,
    Tuvex::kDataTypeName_FilterVector,
    Tuvex::kDataTypeName_MovieLooksFilterPreset,
};

// Drag actions 1 to 4: an item drag or an outside drag the storyboard took.
inline bool IsActiveDragAction(std::int32_t action) { return action >= 1 && action <= 4; }

template <std::size_t N>
bool OffersAny(const Tuvex::DataObject& data, const std::string_view (&types)[N]) {
    for (const auto type : types)
        if (data.IsDataAvailable(type)) return true;
    return false;
}

// In a music drag the clip-list item holds another record (the music item),
// so it is never read as a list of clips.
inline bool IsScoreDrag(const Tuvex::DataObject& data) {
    return data.IsDataAvailable(Tuvex::kDataTypeName_TunewellScores) ||
           data.IsDataAvailable(Tuvex::kDataTypeName_OnlineTunewellScoreSelection);
}

// A drag from another program that offers an address: nothing of it is read.
inline bool IsForeignPointerDrag(const Tuvex::DataObject& data) {
    return !data.IsSameProcess() && OffersAny(data, kPointerDataTypes);
}

// The record an item of the type points at; null for a foreign drag, an
// item of another size or a null address.
template <class T>
T* ReadPointer(const Tuvex::DataObject& data, std::string_view type) {
    if (!data.IsSameProcess()) return nullptr;
    T* address = nullptr;
    if (!data.GetDragData(type, &address, sizeof(address))) return nullptr;
    return address;
}

// A one-byte flag; false when absent or of another size.
inline bool ReadFlag(const Tuvex::DataObject& data, std::string_view type) {
    std::uint8_t flag = 0;
    return data.GetDragData(type, &flag, sizeof(flag)) && flag != 0;
}

}  // namespace StoryrailBay::internal
