#pragma once
// The Music panel: the scores of the platform's online catalogue and the
// user's own sound (the sound files the project holds), each a tile the user
// drags onto the soundtrack (an audio track of the timeline, the
// storyboard's audio row). A score's drag carries it as online content, so
// the view it lands on fetches it from the catalogue and places it as it
// places any score; a sound's drag carries its clip, as Project Assets'
// does. Either is one undo step where it lands, and that view tells the
// guided edit waiting for a score. A score that cannot be fetched leaves
// the sequence as it was. A click on a tile previews its score: it plays
// alone, apart from the movie (a sequence of its own outside the project),
// until the tile is clicked again, another is, a drag starts or the panel
// goes.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "BaySupport/DraggedItems.h"
#include "ClipOptionsBay/DragTile.h"
#include "ClipOptionsBay/PanelBody.h"
#include "Tesk/Import.h"
#include "Tesk/Player.h"
#include "Tuvex/Static.h"

namespace ClipOptionsBay {

// The scores offered, by the names the catalogue knows them under (each
// tile's text and control name).
std::span<const char* const> MusicScoreNames();
// The score the guided steps point at.
inline constexpr char kScoreForSteps[] = "Morning Light";
// The label over the user's own sound, by its control name.
inline constexpr char kControl_OwnSound[] = "OwnSoundLabel";

// The sound files of the open project, in the order they came (scores the
// project fetched are not the user's own).
BaySupport::ClipList ProjectSounds();

class MusicPanel : public PanelBody {
public:
    MusicPanel();
    ~MusicPanel() override;
    MusicPanel(const MusicPanel&) = delete;
    MusicPanel& operator=(const MusicPanel&) = delete;

    Panel GetPanel() const override { return Panel::kMusic; }
    // The project's sounds, read again.
    void Refresh() override;

    // The score being previewed (empty when none plays), and its player.
    std::string GetPreviewedScore() const;
    const std::shared_ptr<Tesk::Player>& GetPreviewPlayer() const { return mPreview; }
    void StopPreview();

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;

    void DidHide() override;

private:
    void Fill(Tuvex::DataSource& source, std::size_t score);
    void Preview(std::size_t score);
    void FillSound(Tuvex::DataSource& source, std::size_t sound);

    Tuvex::Static mLabel;
    Tuvex::Static mOwnLabel;
    std::vector<std::unique_ptr<DragTile>> mTiles;
    std::vector<std::unique_ptr<DragTile>> mSoundTiles;
    BaySupport::ClipList mSounds;
    // What a drag from here points at, alive while it runs.
    Tesk::OnlineContentDragData mDragged;
    std::shared_ptr<Tesk::Player> mPreview;
    std::size_t mPreviewed = 0;
    BaySupport::ClipList mDraggedSound;
};

}  // namespace ClipOptionsBay
