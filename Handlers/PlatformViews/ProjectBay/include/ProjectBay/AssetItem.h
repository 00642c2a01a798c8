#pragma once
// A clip of the project's bin as a cell of the assets list: its picture
// (the middle of a movie, decoded once when the cell first shows, its
// shape kept) and, through the list, its name. A folder of the bin is a
// cell too, drawn as a folder.
#include "BE/IMasterClip.h"
#include "Frix/VideoFrame.h"
#include "Tesk/MediaTreeItem.h"
#include "Tuvex/Bitmap.h"

namespace ProjectBay {

class AssetItem : public Tesk::MediaTreeItem {
public:
    // UnknownImpl answers the media-list item's id with this object.
    using Interface = Tesk::MediaTreeItem;

    void SetClip(BE::Ref<BE::IMasterClip> clip) { mClip = std::move(clip); }
    const BE::Ref<BE::IMasterClip>& GetClip() const { return mClip; }
    void SetFolder(BE::Ref<BE::IProjectItem> folder) { mFolder = std::move(folder); }
    const BE::Ref<BE::IProjectItem>& GetFolder() const { return mFolder; }
    const Tuvex::Bitmap& GetPicture() const { return mPicture; }

    qelcore::classref::InterfaceRef<qelcore::classref::Unknown> GetItemUnknown() override;
    BE::Ref<BE::IMasterClip> GetMediaItemPreviewMasterClip() override { return mClip; }
    void RenderThumbnail(const Tuvex::Rect& cell) override;
    void PaintThumbnail(void* context, Tuvex::DC& dc, const Tuvex::Rect& cell) override;
    void ListenToMessage(const qelcore::messaging::Message&) override {}

private:
    BE::Ref<BE::IMasterClip> mClip;
    BE::Ref<BE::IProjectItem> mFolder;
    Tuvex::Bitmap mPicture;
    Tuvex::Rect mPictureRect;  // within the cell
};

// A counted item for the clip.
qelcore::classref::InterfaceRef<AssetItem> MakeAssetItem(BE::Ref<BE::IMasterClip> clip);
// A counted item for a folder of the bin.
qelcore::classref::InterfaceRef<AssetItem> MakeFolderItem(BE::Ref<BE::IProjectItem> folder);

// The picture of a BGRA frame (rows bottom-up) as a bitmap; empty for a
// frame of another format or without readable memory.
Tuvex::Bitmap BitmapFromFrame(const qelcore::classref::InterfaceRef<Pell::IVideoFrame>& frame);

}  // namespace ProjectBay
