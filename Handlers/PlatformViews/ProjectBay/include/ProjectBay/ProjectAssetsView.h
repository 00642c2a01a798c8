#pragma once
// Project Assets: the media of the open project's bin as pictures with
// their names (a Tesk::MediaListView), its folders first, the clips in the
// order they came in or by the date their files were made. The selected
// clips (Ctrl or Shift adds one) dragged out offer themselves as a list of
// master clips, which the storyboard and the timeline take; a folder
// double-clicked opens; files dropped from the desktop are imported into
// the bin. Panel Options makes a folder (its name typed, then Enter), sorts
// by date and makes a black video. The list follows the bin as it grows and
// the project as it changes. Its x and Escape close it, however it was
// opened (the title bar's button, the storyboard's Add Media drop-down).
#include <memory>
#include <set>
#include <vector>

#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "CoachMarks/GuidedMarks.h"
#include "ProjectBay/ImportStatus.h"
#include "ProjectBay/NameField.h"
#include "Tesk/MediaListView.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Message.h"

namespace ProjectBay {

// The list with clips that drag out.
class AssetListView : public Tesk::MediaListView {
public:
    // Double-clicks are broadcast on the station.
    AssetListView(Tuvex::ViewBase* parent, qelcore::utility::ImmutableString station,
                  std::shared_ptr<Tesk::MediaTree> tree, const Tuvex::Extent& thumbnail);

    // The clip of the entry under a client point; empty when none.
    BE::Ref<BE::IMasterClip> ClipAt(const Tuvex::Point& point) const;
    std::vector<BE::Ref<BE::IMasterClip>> GetSelectedClips() const;
    // The folder of the entry under a client point; empty when none.
    BE::Ref<BE::IProjectItem> FolderAt(const Tuvex::Point& point) const;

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
    // The folders of the bin, as shown, and the one opened last.
    std::vector<BE::Ref<BE::IProjectItem>> GetShownFolders() const { return mFolders; }
    const BE::Ref<BE::IProjectItem>& GetOpenFolder() const { return mOpenFolder; }
    bool IsSortedByDate() const { return mSortByDate; }
    NameField& GetFolderNameField() { return mFolderName; }
    Tuvex::TextButton& GetPanelOptionsButton() { return mPanelOptions; }
    Tuvex::TextButton& GetCloseButton() { return mClose; }
    // Takes the panel off the screen, as its x does.
    void ClosePanel();
    // The guided steps that point at the panel (ProjectBay/ProjectControls.h).
    GE::GuidedMarks& GetGuidedMarks() { return mGuidedMarks; }
    // Its size as a floating panel, at the view scale.
    static qelcore::geom::ExtentT<int> GetPreferredFloatingSize();

    // How often the bin is looked at for media that came in elsewhere.
    static constexpr int kRefreshTimer = 2;
    static constexpr int kRefreshMilliseconds = 500;

    bool ObeyCommand(const Tuvex::Command& command) override;
    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           Tuvex::PlatformString& menuText) override;

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;
    void DestroySelf() override;
    bool TimerNotifySelf(int timerID) override;
    bool KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool repeat) override;
    std::int32_t DragEnterSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods, const Tuvex::Point& point) override;
    std::int32_t DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods, const Tuvex::Point& point) override;
    bool DropSelf(const Tuvex::DataObject& data, std::int32_t effect, const Tuvex::Point& point) override;

private:
    void Layout();
    Tuvex::Rect ListRect() const;
    void MakeList();
    void ShowPanelOptions();
    void AskFolderName();
    void MakeFolder(const Tuvex::PlatformString& name);
    void SortByDateCreated();
    void MakeBlackVideo();
    void MakeAdjustmentLayer();
    // A clip without a file (black video, an adjustment layer) added to the
    // project, finishing the step that waits for the command.
    void AddSyntheticClip(const Tuvex::PlatformString& name, const BE::MasterClipFlags& flags,
                          Tuvex::CommandID command);
    void OpenFolder(const BE::Ref<BE::IProjectItem>& folder);
    // After a Panel Options entry did its work: the guided step it finishes.
    void PanelEntryDone(Tuvex::CommandID command);
    void ListenToList(const qelcore::messaging::Message& message);

    BE::Ref<BE::IProject> mProject;
    std::shared_ptr<Tesk::MediaTree> mTree;
    BE::Ref<BE::IBinTreeItem> mBin;
    std::unique_ptr<AssetListView> mList;
    std::vector<BE::Ref<BE::IMasterClip>> mShown;
    // The list's own station, for its double-clicks.
    qelcore::utility::ImmutableString mListStation;
    std::vector<BE::Ref<BE::IProjectItem>> mFolders;
    std::set<const void*> mShownIDs;  // the shown clips' and folders' identities
    BE::Ref<BE::IProjectItem> mOpenFolder;
    bool mSortByDate = false;
    Tuvex::Static mHeading;
    Tuvex::TextButton mPanelOptions;
    Tuvex::TextButton mClose;
    NameField mFolderName;
    ImportStatus mStatus;
    GE::GuidedMarks mGuidedMarks;
    qelcore::messaging::ScopedListener mListListener{[this](const qelcore::messaging::Message& m) { ListenToList(m); }};
};

}  // namespace ProjectBay
