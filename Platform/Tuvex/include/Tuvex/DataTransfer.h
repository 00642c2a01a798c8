#pragma once
// Thin framework handles over the window layer's drag data: what a drag that
// starts in a view offers (DataSource, which also runs the drag) and what
// arrives with a drag (DataObject).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Tuvex/Types.h"
#include "qelui/datatransfer/DataTransfer.h"

namespace Tuvex {

// Drop effects, combined as bits; 0 is a refusal.
inline constexpr std::int32_t kDropEffectNone = 0;
inline constexpr std::int32_t kDropEffectCopy = 1;
inline constexpr std::int32_t kDropEffectMove = 2;
inline constexpr std::int32_t kDropEffectLink = 4;

// The type names of the items a drag carries.
inline constexpr std::string_view kDataTypeName_ClipArtSelection = "tuvex.dnd.ClipArtSelection";
inline constexpr std::string_view kDataTypeName_EmbeddedYqAssets = "tuvex.dnd.EmbeddedYqAssets";
inline constexpr std::string_view kDataTypeName_Files = "tuvex.dnd.Files";
inline constexpr std::string_view kDataTypeName_FilterPresetVector = "tuvex.dnd.FilterPresetVector";
inline constexpr std::string_view kDataTypeName_FilterVector = "tuvex.dnd.FilterVector";
inline constexpr std::string_view kDataTypeName_MasterClipVector = "tuvex.dnd.MasterClipVector";
inline constexpr std::string_view kDataTypeName_MovieLooksFilterName = "tuvex.dnd.MovieLooksFilterName";
inline constexpr std::string_view kDataTypeName_MovieLooksFilterPreset = "tuvex.dnd.MovieLooksFilterPreset";
inline constexpr std::string_view kDataTypeName_OnlineClipArtSelection = "tuvex.dnd.OnlineClipArtSelection";
inline constexpr std::string_view kDataTypeName_OnlineRichTitleTemplateSelection =
    "tuvex.dnd.OnlineRichTitleTemplateSelection";
inline constexpr std::string_view kDataTypeName_OnlineTitleTemplateSelection = "tuvex.dnd.OnlineTitleTemplateSelection";
inline constexpr std::string_view kDataTypeName_OnlineTunewellScoreSelection = "tuvex.dnd.OnlineTunewellScoreSelection";
inline constexpr std::string_view kDataTypeName_RichTitleTemplateSelection = "tuvex.dnd.RichTitleTemplateSelection";
inline constexpr std::string_view kDataTypeName_SortavelItemsSelection = "tuvex.dnd.SortavelItemsSelection";
inline constexpr std::string_view kDataTypeName_TitleTemplateSelection = "tuvex.dnd.TitleTemplateSelection";
inline constexpr std::string_view kDataTypeName_TrackItemSelection = "tuvex.dnd.TrackItemSelection";
inline constexpr std::string_view kDataTypeName_Transition = "tuvex.dnd.Transition";
inline constexpr std::string_view kDataTypeName_TunewellScores = "tuvex.dnd.TunewellScores";

inline constexpr std::string_view kAllDataTypeNames[] = {
    kDataTypeName_ClipArtSelection,
    kDataTypeName_EmbeddedYqAssets,
    kDataTypeName_Files,
    kDataTypeName_FilterPresetVector,
    kDataTypeName_FilterVector,
    kDataTypeName_MasterClipVector,
    kDataTypeName_MovieLooksFilterName,
    kDataTypeName_MovieLooksFilterPreset,
    kDataTypeName_OnlineClipArtSelection,
    kDataTypeName_OnlineRichTitleTemplateSelection,
    kDataTypeName_OnlineTitleTemplateSelection,
    kDataTypeName_OnlineTunewellScoreSelection,
    kDataTypeName_RichTitleTemplateSelection,
    kDataTypeName_SortavelItemsSelection,
    kDataTypeName_TitleTemplateSelection,
    kDataTypeName_TrackItemSelection,
    kDataTypeName_Transition,
    kDataTypeName_TunewellScores,
};

class ViewBase;

// What a drag offers (from a drag that starts in a view).
class DataSource {
public:
    DataSource() = default;
    // source: the view whose move starts the drag.
    explicit DataSource(qelui::datatransfer::OS_SendData* data, const ViewBase* source = nullptr)
        : mData(data), mSource(source) {}
    bool IsValid() const { return mData != nullptr; }
    qelui::datatransfer::OS_SendData* GetSendData() const { return mData; }

    // The bytes are copied; an item added again under its type replaces it.
    void AddItem(std::string_view type, const void* bytes, std::size_t size);
    void AddFiles(const std::vector<PlatformString>& paths);
    // Runs the drag until it is dropped or cancelled and answers the effect
    // the target took, within the allowed ones (0: refused or cancelled).
    // The drag borrows the pointer: the view that held the press hears that
    // it lost it, and the drag begins where the pointer is. A drag started
    // while another runs answers 0 at once.
    std::int32_t DoDragAndDrop(std::int32_t allowedEffects);

private:
    qelui::datatransfer::OS_SendData* mData = nullptr;
    const ViewBase* mSource = nullptr;
};

// What arrives with a drag.
class DataObject {
public:
    explicit DataObject(const void* receiveData) : mData(receiveData) {}
    const void* GetReceiveData() const { return mData; }

    bool IsDataAvailable(std::string_view type) const;
    // Copies the item of that type into buffer only when it has exactly size
    // bytes; otherwise false and the buffer is untouched.
    bool GetDragData(std::string_view type, void* buffer, std::size_t size) const;
    std::vector<PlatformString> GetFiles() const;
    // False for drops from the desktop and other programs.
    bool IsSameProcess() const;

private:
    const qelui::datatransfer::OS_ReceiveData* Receive() const {
        return static_cast<const qelui::datatransfer::OS_ReceiveData*>(mData);
    }

    const void* mData;
};

}  // namespace Tuvex
