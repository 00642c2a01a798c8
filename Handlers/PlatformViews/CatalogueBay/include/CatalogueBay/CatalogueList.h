#pragma once
// The media catalogue's files as a list of names, one row each. A press
// picks a row; dragging it on imports the file (the open project's clip
// when the project holds it already) and drags the clip the way Project
// Assets drags its clips, with the catalogue's record of the asset beside
// it, so the storyboard and the timeline take it through their own drops.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BE/IMasterClip.h"
#include "SortavelBay/EmbeddedYqDragAssetInfo.h"
#include "Tuvex/SubView.h"
#include "qelcore/utility/PlatformString.h"

namespace CatalogueBay {

using qelcore::utility::PlatformString;

struct CatalogueEntry {
    std::int64_t id = 0;
    PlatformString path;
    PlatformString name;  // the file's name, shown in the row
};

class CatalogueList : public Tuvex::SubView {
public:
    CatalogueList();

    // Reads the catalogue again (the rows of files it no longer holds go,
    // the picked row is kept when its entry is still there).
    void Refresh();
    const std::vector<CatalogueEntry>& GetEntries() const { return mEntries; }
    // The picked row (GetEntries().size() when none).
    std::size_t GetPicked() const { return mPicked; }
    // Why the last drag started nothing (the file could not be imported);
    // empty after a drag that started.
    const std::string& GetDragError() const { return mDragError; }

    static int GetRowHeight();
    // The row under a point of the list; GetEntries().size() when none.
    std::size_t RowAt(const Tuvex::Point& point) const;

protected:
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;

private:
    void StartDrag();

    std::vector<CatalogueEntry> mEntries;
    std::size_t mPicked = 0;
    bool mPressed = false;
    Tuvex::Point mPressPoint;
    std::string mDragError;
    // What a running drag points at; kept here until the drag ends.
    std::vector<BE::Ref<BE::IMasterClip>> mDraggedClips;
    std::vector<SortavelBay::EmbeddedYqDragAssetInfo> mDraggedAssets;
};

}  // namespace CatalogueBay
