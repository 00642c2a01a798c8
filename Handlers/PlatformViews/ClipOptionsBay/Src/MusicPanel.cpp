/*
 * Offers music as tiles: a fixed list of scores, and below them the sounds found in the project's
 * bins. Clicking a score plays it from a scratch sequence on a player held in mPreview, and
 * clicking it again while it plays stops it. Dragging a score passes on its name as online
 * content, while dragging a sound passes on the clip itself. Refresh rebuilds mSounds and the
 * sound tiles together, since each tile knows its sound by index. Starting a score drag, hiding
 * the panel or destroying it ends the preview.
 */
#include "ClipOptionsBay/MusicPanel.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BE/IBinItems.h"
#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "BE/MediaFactory.h"
#include "ClipOptionsBay/PanelGuidance.h"
#include "Dravo/Dravo.h"
#include "Tuvex/Color.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/PlayerControl.h"
#include "Tuvex/Scale.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace ClipOptionsBay {

namespace {
int MusicScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kMusicGap = MusicScaled(6);
const int kMusicLabelHeight = MusicScaled(16);
const int kScoreHeight = MusicScaled(26);

// Tiles, Fill and Preview all refer to a score by its position here.
constexpr const char* kScores[] = {kScoreForSteps, "Open Road", "Quiet Harbour"};

// Walks the bins depth first. An item with no master clip is tried as a bin, and one that is not a
// bin ends at the null check. The root is depth 0 and depth 16 is the last one read, which bounds
// the recursion. Clips flagged as a sound score are left out.
void CollectSounds(const BE::Ref<BE::IBin>& bin, BaySupport::ClipList& out, int depth) {
    const BE::Ref<BE::IBinItems> items{bin};
    if (!items || depth > 16) return;
    std::vector<BE::Ref<BE::IProjectItem>> list;
    items->GetItems(list);
    for (const auto& item : list) {
        if (!item) continue;
        if (auto clip = item->GetMasterClip()) {
            if (clip->GetContentType() == BE::ContentType::kAudio && !clip->GetFlags().soundScore)
                out.push_back(std::move(clip));
        } else {
            CollectSounds(BE::Ref<BE::IBin>{item}, out, depth + 1);
        }
    }
}
}  // namespace

std::span<const char* const> MusicScoreNames() { return kScores; }

BaySupport::ClipList ProjectSounds() {
    BaySupport::ClipList sounds;
    if (const auto project = Dravo::GetProject()) CollectSounds(project->GetRootBin(), sounds, 0);
    return sounds;
}

MusicPanel::MusicPanel() { SetName("MusicPanel"); }

MusicPanel::~MusicPanel() {
    StopPreview();
    if (IsCreated()) Destroy();
}

void MusicPanel::FinishCreateSelf(const Tuvex::Rect&) {
    mLabel.Create(this, Tuvex::Rect(), false);
    mLabel.SetTextColorID(Tuvex::kColor_TextDefault);
    mLabel.SetString(u"Scores: click one to hear it, drag it onto the soundtrack (any audio track)");
    mLabel.Show();
    for (std::size_t i = 0; i < std::size(kScores); ++i) {
        auto tile = std::make_unique<DragTile>();
        tile->Create(
            this, qelcore::utility::UTF8to16(kScores[i]), [this, i](Tuvex::DataSource& source) { Fill(source, i); },
            [this](std::int32_t taken) {
                // The drag source was given a pointer to mDragged, so it is emptied only here,
                // when the drag is over, taken or not.
                mDragged = {};
                if (taken != Tuvex::kDropEffectNone) LeaveTileStepOnceMovedOn(*this);
            });
        tile->SetOnClick([this, i] { Preview(i); });
        tile->SetName(kScores[i]);
        tile->Show();
        mTiles.push_back(std::move(tile));
    }
    mOwnLabel.Create(this, Tuvex::Rect(), false);
    mOwnLabel.SetName(kControl_OwnSound);
    mOwnLabel.SetTextColorID(Tuvex::kColor_TextDefault);
    mOwnLabel.Show();
    Refresh();
}

void MusicPanel::Refresh() {
    if (!IsCreated()) return;
    // Old tiles go before mSounds is replaced, as their callbacks index into it.
    for (auto& tile : mSoundTiles)
        if (tile->IsCreated()) tile->Destroy();
    mSoundTiles.clear();
    mSounds = ProjectSounds();
    mOwnLabel.SetString(mSounds.empty() ? u"Your sound: bring a sound file in with Add Media"
                                        : u"Your sound: drag it onto the soundtrack");
    for (std::size_t i = 0; i < mSounds.size(); ++i) {
        auto tile = std::make_unique<DragTile>();
        const auto name = mSounds[i]->GetName();
        tile->Create(
            this, name, [this, i](Tuvex::DataSource& source) { FillSound(source, i); },
            [this](std::int32_t) { mDraggedSound.clear(); });
        tile->SetName(qelcore::utility::UTF16to8(name));
        mSoundTiles.push_back(std::move(tile));
    }
    // The new tiles have no bounds yet and have not been shown; the layout does both.
    SetBoundsSelf(GetBounds());
}

void MusicPanel::SetBoundsSelf(const Tuvex::Rect& bounds) {
    const int width = std::max(1, bounds.width);
    mLabel.SetBounds(Tuvex::Rect(0, 0, width, kMusicLabelHeight));
    // At scale 1 the scores start at 22 and step by 32, so three of them put the second label at
    // 118 and the first sound row at 140.
    int y = kMusicLabelHeight + kMusicGap;
    for (const auto& tile : mTiles) {
        tile->SetBounds(Tuvex::Rect(0, y, width, kScoreHeight));
        y += kScoreHeight + kMusicGap;
    }
    mOwnLabel.SetBounds(Tuvex::Rect(0, y, width, kMusicLabelHeight));
    y += kMusicLabelHeight + kMusicGap;
    // Two sounds to a row; the rows the panel has no room for stay hidden
    // (Project Assets lists every clip).
    const int half = std::max(1, (width - kMusicGap) / 2);
    for (std::size_t i = 0; i < mSoundTiles.size(); ++i) {
        // Sound 3 is the second in row 1: at scale 1 its top is 140 + 32 = 172, and it shows only
        // if the panel is at least 198 high.
        const int top = y + int(i / 2) * (kScoreHeight + kMusicGap);
        mSoundTiles[i]->SetBounds(Tuvex::Rect(int(i % 2) * (half + kMusicGap), top, half, kScoreHeight));
        mSoundTiles[i]->Show(top + kScoreHeight <= bounds.height);
    }
}

// Hidden, the panel offers no tile to stop the sound with.
void MusicPanel::DidHide() { StopPreview(); }

void MusicPanel::DestroySelf() {
    StopPreview();
    for (auto* tiles : {&mTiles, &mSoundTiles}) {
        for (auto& tile : *tiles)
            if (tile->IsCreated()) tile->Destroy();
        tiles->clear();
    }
    for (Tuvex::Static* label : {&mLabel, &mOwnLabel})
        if (label->IsCreated()) label->Destroy();
}

void MusicPanel::Fill(Tuvex::DataSource& source, std::size_t score) {
    StopPreview();
    // The record's flag byte stays clear: the view that takes the drop sets it.
    mDragged = {};
    mDragged.items = {qelcore::utility::UTF8to16(kScores[score])};
    // The same data type name carries a ClipList pointer in FillSound but an OnlineContentDragData
    // pointer here; the second item below is what tells the two apart. mDragged is a member so
    // that the pointer holds after this method returns.
    const Tesk::OnlineContentDragData* address = &mDragged;
    source.AddItem(Tuvex::kDataTypeName_MasterClipVector, &address, sizeof(address));
    const std::uint8_t online = 1;
    source.AddItem(Tuvex::kDataTypeName_OnlineTunewellScoreSelection, &online, sizeof(online));
}

// A preview that has run to its end counts as none, so the next click on its tile plays it again
// instead of only stopping it.
std::string MusicPanel::GetPreviewedScore() const {
    return mPreview && mPreview->IsPlaying() ? kScores[mPreviewed] : "";
}

void MusicPanel::StopPreview() {
    // mPreview is emptied before the player is stopped, so a repeated call finds nothing to do.
    if (const auto player = std::exchange(mPreview, nullptr)) player->StopPlayback();
}

// The score alone in a sequence of its own, outside the project (nothing to
// undo), played on a player of its own; the movie stops meanwhile.
void MusicPanel::Preview(std::size_t score) {
    // Asked before StopPreview, which would make the answer empty. The left side is a std::string,
    // so the text is compared, not the pointers.
    const bool again = GetPreviewedScore() == kScores[score];
    StopPreview();
    if (again) return;
    Tesk::OnlineContentDragData wanted;
    wanted.items = {qelcore::utility::UTF8to16(kScores[score])};
    std::vector<BE::Ref<BE::IMasterClip>> clips;
    const auto active = Dravo::GetActiveSequence();
    // The old preview has already ended, so a failure from here on leaves the panel with none.
    if (!active || !Tesk::DownloadOnlineContentDragItemsAndProvideMasterClips("music_score", wanted, clips) ||
        clips.empty() || !clips.front())
        return;
    const auto sources = qelcore::classref::CreateClassInstanceRef<BE::ISourceFactory>(BE::kSourceFactoryClassID);
    const auto sequence = BE::SequenceFactory::CreateSequence(u"Score Preview", active, BE::Ref<>(sources), false);
    const BE::Ref<BE::ISequenceEditor> editor{sequence};
    if (!editor) return;
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(
        {clips.front()}, sequence->GetVideoFrameRate(), BE::Ref<>(sources), true, false, sequence, false);
    std::vector<BE::Ref<BE::ITrackItem>> placed;
    if (!Dravo::ExecuteActionWithoutUndo(BE::Ref<BE::IExecutor>(sequence),
                                         editor->CreatePlaceSelectionAction(selection, qelmediatypes::kTime_Min, 0, 0,
                                                                            placed, true, true, false,
                                                                            BE::kMediaType_Audio, false),
                                         true) ||
        placed.empty())
        return;
    // Left until the score is placed, so a failed preview doesn't stop the movie; and it comes
    // before the new player exists, so that one is not stopped too.
    Tuvex::PlayerControl::StopAllPlayers();
    mPreview = std::make_shared<Tesk::Player>(sequence);
    mPreviewed = score;
    mPreview->Play();
}

void MusicPanel::FillSound(Tuvex::DataSource& source, std::size_t sound) {
    // An index past the list adds no data to the drag.
    if (sound >= mSounds.size()) return;
    // Holds the clip for the length of the drag; the tile's end callback clears it.
    mDraggedSound = {mSounds[sound]};
    const BaySupport::ClipList* address = &mDraggedSound;
    source.AddItem(Tuvex::kDataTypeName_MasterClipVector, &address, sizeof(address));
}

}  // namespace ClipOptionsBay
