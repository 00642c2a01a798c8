#pragma once
// Drag data as the media, effects, transitions, titles and audio panels, the
// media catalogue and the desktop make it: items whose bytes are the addresses
// of lists and records this object keeps alive (copies of the maker share
// them), plus raw items and files for the bad cases.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BE/IComponent.h"
#include "BE/IMasterClip.h"
#include "SortavelBay/EmbeddedYqDragAssetInfo.h"
#include "Tesk/Import.h"
#include "Tesk/Scores.h"
#include "Varn/EffectModules.h"
#include "qelui/datatransfer/DataTransfer.h"

namespace Tesk::Testing {

class DragPayloadMaker {
public:
    DragPayloadMaker& Files(const std::vector<std::u16string>& paths) {
        for (const auto& p : paths) mPayload.AddFile(p);
        return *this;
    }
    DragPayloadMaker& Clips(std::string_view type, std::vector<BE::Ref<BE::IMasterClip>> clips) {
        return Address(type, &mKept->clipLists.emplace_back(std::move(clips)));
    }
    DragPayloadMaker& Transition(BE::Ref<Varn::ITransitionModule> module) {
        return Address("tuvex.dnd.Transition", &mKept->transitions.emplace_back(std::move(module)));
    }
    DragPayloadMaker& Effects(std::vector<BE::Ref<Varn::IFilterModule>> modules) {
        return Address("tuvex.dnd.FilterVector", &mKept->effects.emplace_back(std::move(modules)));
    }
    DragPayloadMaker& Presets(std::string_view type, std::vector<BE::Ref<BE::IFilterPreset>> presets) {
        return Address(type, &mKept->presets.emplace_back(std::move(presets)));
    }
    // A piece of the audio panel's music: its record in the clip-list item,
    // and the flag that says whether it is a score.
    DragPayloadMaker& Music(BE::Ref<BE::IMasterClip> clip, bool score) {
        Address("tuvex.dnd.MasterClipVector", &mKept->music.emplace_back(std::move(clip)));
        return Flag("tuvex.dnd.TunewellScores", score);
    }
    // Online scores of the audio panel: their record (flag byte clear, as the
    // panel leaves it) in the clip-list item, and the online flag.
    DragPayloadMaker& OnlineScores(std::vector<std::u16string> items, bool online = true) {
        auto& record = mKept->online.emplace_back();
        record.items = std::move(items);
        Address("tuvex.dnd.MasterClipVector", &record);
        return Flag("tuvex.dnd.OnlineTunewellScoreSelection", online);
    }
    DragPayloadMaker& Address(std::string_view type, const void* address) {
        mPayload.AddItem(type, &address, sizeof(address));
        return *this;
    }
    DragPayloadMaker& Bytes(std::string_view type, const std::vector<std::uint8_t>& bytes) {
        mPayload.AddItem(type, bytes.data(), bytes.size());
        return *this;
    }
    DragPayloadMaker& Flag(std::string_view type, bool on) { return Bytes(type, {std::uint8_t(on ? 1 : 0)}); }
    // Online items (title templates, motion-title templates, clip art) as
    // the panels offer them: the record with its flag byte clear.
    DragPayloadMaker& Online(std::string_view type, std::vector<std::u16string> items) {
        auto& record = mKept->online.emplace_back();
        record.items = std::move(items);
        return Address(type, &record);
    }
    // Assets of the catalogue's embedded collection.
    DragPayloadMaker& CatalogueAssets(std::vector<SortavelBay::EmbeddedYqDragAssetInfo> assets) {
        return Address("tuvex.dnd.EmbeddedYqAssets", &mKept->assets.emplace_back(std::move(assets)));
    }
    // The i-th online record made by Online or OnlineScores (the drop sets its flag).
    const Tesk::OnlineContentDragData& OnlineRecord(std::size_t i) const { return mKept->online.at(i); }
    // A drag from this process (or, with false, from another program).
    qelui::datatransfer::OS_ReceiveData Make(bool sameProcess = true) const { return {mPayload, sameProcess}; }

private:
    struct Kept {
        std::deque<std::vector<BE::Ref<BE::IMasterClip>>> clipLists;
        std::deque<BE::Ref<Varn::ITransitionModule>> transitions;
        std::deque<std::vector<BE::Ref<Varn::IFilterModule>>> effects;
        std::deque<std::vector<BE::Ref<BE::IFilterPreset>>> presets;
        std::deque<Tesk::OnlineContentDragData> online;
        std::deque<std::vector<SortavelBay::EmbeddedYqDragAssetInfo>> assets;
        std::deque<Tesk::MusicItem> music;
    };
    qelui::datatransfer::DragPayload mPayload;
    std::shared_ptr<Kept> mKept = std::make_shared<Kept>();
};

}  // namespace Tesk::Testing
