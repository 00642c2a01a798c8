#pragma once
// Project Assets: the media of the open project's bin as pictures with
// their names (a Tesk::MediaListView), in the order they came in. A clip
// dragged out offers itself as a list of master clips, which the storyboard
// and the timeline take; files dropped from the desktop are imported into
// the bin. The list follows the bin as it grows and the project as it
// changes.
#include <memory>
#include <set>
#include <vector>

#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "ProjectBay/ImportStatus.h"
#include "Tesk/MediaListView.h"
#include "Tuvex/Static.h"
#include "Tuvex/WindowImpl.h"

namespace ProjectBay {

// The list with clips that drag out.
class AssetListView : public Tesk::MediaListView {
public:
    AssetListView(Tuvex::ViewBase* parent, std::shared_ptr<Tesk::MediaTree> tree, const Tuvex::Extent& thumbnail);

    // The clip of the entry under a client point; empty when none.
    BE::Ref<BE::IMasterClip> ClipAt(const Tuvex::Point& point) const;
    std::vector<BE::Ref<BE::IMasterClip>> GetSelectedClips() const;

protected:
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;

private:
    bool mPressed = false;
    Tuvex::Point mPressPoint;
    // What a running drag offers; the drag holds its address.
    std::vector<BE::Ref<BE::IMasterClip>> mDragged;
};

class ProjectAssetsView : public Tuvex::WindowImpl {
public:
    ProjectAssetsView();
    ~ProjectAssetsView() override;
    ProjectAssetsView(const ProjectAssetsView&) = delete;
    ProjectAssetsView& operator=(const ProjectAssetsView&) = delete;

    // Takes up what the bin holds now.
    void Refresh();
    std::vector<BE::Ref<BE::IMasterClip>> GetShownClips() const { return mShown; }
    AssetListView* GetList() { return mList.get(); }
    ImportStatus& GetImportStatus() { return mStatus; }
    bool ImportPaths(const std::vector<qelcore::utility::PlatformString>& paths);
    // Its size as a floating panel, at the view scale.
    static qelcore::geom::ExtentT<int> GetPreferredFloatingSize();

    // How often the bin is looked at for media that came in elsewhere.
    static constexpr int kRefreshTimer = 2;
    static constexpr int kRefreshMilliseconds = 500;

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;
    void DestroySelf() override;
    bool TimerNotifySelf(int timerID) override;
    std::int32_t DragEnterSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods, const Tuvex::Point& point) override;
    std::int32_t DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods, const Tuvex::Point& point) override;
    bool DropSelf(const Tuvex::DataObject& data, std::int32_t effect, const Tuvex::Point& point) override;

private:
    void Layout();
    Tuvex::Rect ListRect() const;

    BE::Ref<BE::IProject> mProject;
    std::shared_ptr<Tesk::MediaTree> mTree;
    BE::Ref<BE::IBinTreeItem> mBin;
    std::unique_ptr<AssetListView> mList;
    std::vector<BE::Ref<BE::IMasterClip>> mShown;
    std::set<const void*> mShownIDs;  // the shown clips' identities
    Tuvex::Static mHeading;
    ImportStatus mStatus;
};

}  // namespace ProjectBay
