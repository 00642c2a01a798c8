#pragma once
// The Graphics panel: clip art, a video background and a matte overlay
// (GraphicItems), each a tile the user drags onto the monitor (placed over
// the picture from the playhead) or onto a track of the timeline, as clips
// from Project Assets are. The clip joins the project's assets once it is
// placed.
#include <memory>
#include <vector>

#include "BaySupport/DraggedItems.h"
#include "ClipOptionsBay/DragTile.h"
#include "ClipOptionsBay/PanelBody.h"
#include "Tuvex/Static.h"

namespace ClipOptionsBay {

class GraphicsPanel : public PanelBody {
public:
    GraphicsPanel();
    ~GraphicsPanel() override;
    GraphicsPanel(const GraphicsPanel&) = delete;
    GraphicsPanel& operator=(const GraphicsPanel&) = delete;

    Panel GetPanel() const override { return Panel::kGraphics; }

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;

private:
    void Fill(Tuvex::DataSource& source, std::size_t item);
    void Finished(std::int32_t taken, std::size_t item);

    std::vector<std::unique_ptr<DragTile>> mTiles;
    std::vector<std::unique_ptr<Tuvex::Static>> mGroups;
    // What a drag from here carries, alive while it runs.
    BaySupport::ClipList mDragged;
};

}  // namespace ClipOptionsBay
