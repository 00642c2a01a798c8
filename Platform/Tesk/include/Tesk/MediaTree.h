#pragma once
// The tree behind a media list: bins of entries whose objects are
// Tesk::MediaTreeItems. Changes made here make no undo step.
#include <memory>

#include "BE/BinTree.h"
#include "BE/IProject.h"
#include "Tesk/MediaTreeItem.h"

namespace Tesk {

// Answered by the bins a media tree makes.
class IMediaBin : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // Marks the bin as holding factory content (presets, templates).
    virtual void SetIsFactoryBin(bool factory) = 0;
    virtual bool IsFactoryBin() const = 0;
};

class MediaTree {
public:
    MediaTree(BE::Ref<BE::IProject> project, qelcore::utility::PlatformString name);
    ~MediaTree();
    MediaTree(const MediaTree&) = delete;
    MediaTree& operator=(const MediaTree&) = delete;

    const qelcore::utility::PlatformString& GetName() const { return mName; }
    // The tree's root (a bin that holds the bins added).
    BE::Ref<BE::IBinTreeItem> GetRootBin() const { return mRoot; }
    // A new, empty bin (kind 2) answering IMediaBin; in no tree yet.
    BE::Ref<BE::IBinTreeItem> CreateFactoryBinTreeItem(const qelcore::utility::PlatformString& name);
    void AddBinToRootBinWithoutUndo(const BE::Ref<BE::IBinTreeItem>& bin);
    // Adds an entry (kind 1, its object the item's whole object) at the
    // end of the bin and returns it; empty for an empty item or bin. The
    // flags are the caller's.
    BE::Ref<BE::ITreeItem> AddItemToBinWithoutUndo(const qelcore::utility::PlatformString& name,
                                                   const BE::Ref<MediaTreeItem>& item,
                                                   const BE::Ref<BE::IBinTreeItem>& bin, bool flag1, bool flag2);
    // Counts every change, so views know when to lay out again.
    std::uint64_t GetChangeCount() const { return mChanges; }

private:
    BE::Ref<BE::IProject> mProject;
    qelcore::utility::PlatformString mName;
    BE::Ref<BE::IBinTreeItem> mRoot;
    std::uint64_t mChanges = 0;
};

// The media tree item behind an entry; null for anything else.
MediaTreeItem* GetMediaTreeItem(const BE::Ref<BE::ITreeItem>& entry);

}  // namespace Tesk
