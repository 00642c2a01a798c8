#include "ClipOptionsBay/MusicPanel.h"

#include <algorithm>
#include <cstdint>

#include "ClipOptionsBay/PanelGuidance.h"
#include "Tuvex/Color.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Scale.h"
#include "qelcore/utility/UTF.h"

namespace ClipOptionsBay {

namespace {
int MusicScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kMusicGap = MusicScaled(6);
const int kMusicLabelHeight = MusicScaled(16);
const int kScoreHeight = MusicScaled(26);

constexpr const char* kScores[] = {kScoreForSteps, "Open Road", "Quiet Harbour"};
}  // namespace

std::span<const char* const> MusicScoreNames() { return kScores; }

MusicPanel::MusicPanel() { SetName("MusicPanel"); }

MusicPanel::~MusicPanel() {
    if (IsCreated()) Destroy();
}

void MusicPanel::FinishCreateSelf(const Tuvex::Rect&) {
    mLabel.Create(this, Tuvex::Rect(), false);
    mLabel.SetTextColorID(Tuvex::kColor_TextDefault);
    mLabel.SetString(u"Scores: drag one onto an audio track");
    mLabel.Show();
    for (std::size_t i = 0; i < std::size(kScores); ++i) {
        auto tile = std::make_unique<DragTile>();
        tile->Create(
            this, qelcore::utility::UTF8to16(kScores[i]), [this, i](Tuvex::DataSource& source) { Fill(source, i); },
            [this](std::int32_t taken) {
                mDragged = {};
                if (taken != Tuvex::kDropEffectNone) LeaveTileStepOnceMovedOn(*this);
            });
        tile->SetName(kScores[i]);
        tile->Show();
        mTiles.push_back(std::move(tile));
    }
}

void MusicPanel::SetBoundsSelf(const Tuvex::Rect& bounds) {
    const int width = std::max(1, bounds.width);
    mLabel.SetBounds(Tuvex::Rect(0, 0, width, kMusicLabelHeight));
    int y = kMusicLabelHeight + kMusicGap;
    for (const auto& tile : mTiles) {
        tile->SetBounds(Tuvex::Rect(0, y, width, kScoreHeight));
        y += kScoreHeight + kMusicGap;
    }
}

void MusicPanel::DestroySelf() {
    for (auto& tile : mTiles)
        if (tile->IsCreated()) tile->Destroy();
    if (mLabel.IsCreated()) mLabel.Destroy();
    mTiles.clear();
}

void MusicPanel::Fill(Tuvex::DataSource& source, std::size_t score) {
    // The record's flag byte stays clear: the view that takes the drop sets it.
    mDragged = {};
    mDragged.items = {qelcore::utility::UTF8to16(kScores[score])};
    const Tesk::OnlineContentDragData* address = &mDragged;
    source.AddItem(Tuvex::kDataTypeName_MasterClipVector, &address, sizeof(address));
    const std::uint8_t online = 1;
    source.AddItem(Tuvex::kDataTypeName_OnlineTunewellScoreSelection, &online, sizeof(online));
}

}  // namespace ClipOptionsBay
