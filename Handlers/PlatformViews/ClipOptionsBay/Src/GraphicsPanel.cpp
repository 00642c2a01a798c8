/*
 * Shows one row per graphic, a group label beside a tile that can be dragged to the timeline. When
 * a drag starts, Fill imports the item's picture as a master clip and hands the drag source a
 * pointer to mDragged. When it ends, Finished empties mDragged, and only a taken drop goes on: the
 * clip joins the project, its newest use is selected, and the guidance hears of the drop. Tiles
 * know their graphic by index alone, so the list from GraphicItems must keep its order while the
 * panel is up.
 */
#include "ClipOptionsBay/GraphicsPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "BE/IClip.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "BE/MediaFactory.h"
#include "ClipOptionsBay/GraphicPictures.h"
#include "ClipOptionsBay/PanelGuidance.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "Tesk/Import.h"
#include "Tuvex/Color.h"
#include "Tuvex/Scale.h"
#include "qelcore/utility/UTF.h"

namespace ClipOptionsBay {

namespace {
// The cast drops the fraction: at a factor of 1.25, 26 becomes 32 (32.5 cut). The constants below
// are worked out once, as the program loads, so a later change of scale does not reach them.
int GraphicsScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kGraphicsRowHeight = GraphicsScaled(26);
const int kGraphicsLabelHeight = GraphicsScaled(18);
const int kGraphicsGap = GraphicsScaled(4);
const int kGraphicsLabelWidth = GraphicsScaled(120);

// A clip placed from here joins the project's assets (not an edit of its own).
void AddToProject(const BE::Ref<BE::IMasterClip>& clip) {
    const auto project = Dravo::GetProject();
    // A clip the project already finds is left alone, so placing it again adds no second project
    // item.
    if (!project || !clip || Dravo::Project(project).FindMasterClip(clip, true)) return;
    if (auto item = BE::ProjectItemFactory::CreateClipProjectItem(clip, false))
        Dravo::ProjectActions::AddImportedFilesToProject(project, {}, qelcore::utility::Guid(), {item}, false, false);
}
// The graphic just placed is selected, as a clip dropped on the timeline
// is: the steps after the drop work on the selected clip. Of its uses, the
// one on the highest track, latest there, is the newest.
void SelectPlaced(const BE::Ref<BE::IMasterClip>& clip) {
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    const auto selection = sequence ? sequence->GetCurrentSelection() : BE::Ref<BE::ITrackItemSelection>();
    if (!group || !selection) return;
    BE::Ref<BE::ITrackItem> placed;
    for (const BE::Ref<BE::IClipTrack>& track : group->GetTracks()) {
        if (!track) continue;
        // There is no early exit: each match replaces the one before, so the result rests on
        // tracks coming lowest first and items earliest first.
        for (const BE::Ref<BE::ITrackItem>& item : track->GetTrackItems(BE::kListClipsAndGaps, false)) {
            const auto used = qelcore::classref::QueryInterfaceRef<BE::IClipTrackItem>(item.get());
            const auto child = used ? used->GetChildClip() : BE::Ref<BE::IChildClip>();
            if (child && child->GetMasterClip() == clip) placed = item;
        }
    }
    if (!placed) return;
    // Cleared only once a use is found, so a search that finds nothing keeps the user's selection.
    selection->Clear();
    selection->Add(placed);
}
}  // namespace

GraphicsPanel::GraphicsPanel() { SetName("GraphicsPanel"); }

GraphicsPanel::~GraphicsPanel() {
    if (IsCreated()) Destroy();
}

void GraphicsPanel::FinishCreateSelf(const Tuvex::Rect&) {
    const auto items = GraphicItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto group = std::make_unique<Tuvex::Static>();
        group->Create(this, Tuvex::Rect(), false);
        group->SetString(qelcore::utility::UTF8to16(items[i].group));
        group->SetTextColorID(Tuvex::kColor_TextDefault);
        group->Show();
        mGroups.push_back(std::move(group));
        auto tile = std::make_unique<DragTile>();
        tile->Create(
            this, qelcore::utility::UTF8to16(items[i].name),
            [this, i](Tuvex::DataSource& source) { Fill(source, i); },
            [this, i](std::int32_t taken) { Finished(taken, i); });
        tile->SetName(items[i].name);
        tile->Show();
        mTiles.push_back(std::move(tile));
    }
}

void GraphicsPanel::SetBoundsSelf(const Tuvex::Rect& bounds) {
    int y = 0;
    for (std::size_t i = 0; i < mTiles.size(); ++i) {
        // The label is centred in its row: at scale 1 it sits (26 - 18) / 2 = 4 below the row's
        // top.
        mGroups[i]->SetBounds(Tuvex::Rect(0, y + (kGraphicsRowHeight - kGraphicsLabelHeight) / 2, kGraphicsLabelWidth, kGraphicsLabelHeight));
        // A narrow panel would give a negative width (100 - 120 - 4 = -24), so the tile keeps at
        // least 1.
        mTiles[i]->SetBounds(
            Tuvex::Rect(kGraphicsLabelWidth + kGraphicsGap, y, std::max(1, bounds.width - kGraphicsLabelWidth - kGraphicsGap), kGraphicsRowHeight));
        y += kGraphicsRowHeight + kGraphicsGap;
    }
}

void GraphicsPanel::DestroySelf() {
    for (auto& tile : mTiles)
        if (tile->IsCreated()) tile->Destroy();
    for (auto& group : mGroups)
        if (group->IsCreated()) group->Destroy();
    mTiles.clear();
    mGroups.clear();
}

void GraphicsPanel::Fill(Tuvex::DataSource& source, std::size_t item) {
    mDragged.clear();
    const auto path = GraphicPicturePath(GraphicItems()[item]);
    std::string reason;
    // Without a picture the drag carries nothing, and nothing takes it.
    if (path)
        if (auto clip = Tesk::ImportFile(qelcore::utility::UTF8to16(*path), reason)) mDragged.push_back(std::move(clip));
    // The data is the pointer itself, not the clips, so mDragged has to stay in place and
    // unchanged until the drag ends.
    const BaySupport::ClipList* address = &mDragged;
    source.AddItem(Tuvex::kDataTypeName_MasterClipVector, &address, sizeof(address));
}

void GraphicsPanel::Finished(std::int32_t taken, std::size_t item) {
    // Emptied before any early return, so the panel lets go of the clip whether or not the drop
    // was taken; the local list keeps it alive for the calls below.
    const BaySupport::ClipList dragged = std::exchange(mDragged, {});
    if (taken == Tuvex::kDropEffectNone || dragged.empty()) return;
    AddToProject(dragged.front());
    SelectPlaced(dragged.front());
    ReportTileDropped(*this, GraphicItems()[item].name);
}

}  // namespace ClipOptionsBay
