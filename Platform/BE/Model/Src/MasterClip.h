#pragma once
// A master clip: one imported media (or a nested sequence) as the project
// knows it, with the flags the tools' checks read.
#include "BE/IBinItems.h"
#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "BE/ISequence.h"
#include "BE/ModelChanges.h"
#include "PropertyStore.h"

namespace BE::Model {

using qelcore::classref::UnknownImpl;

class MasterClip final : public UnknownImpl<IMasterClip, PropertiesImpl> {
public:
    MasterClip(const MediaDescription& description, Ref<IMedia> media, Ref<ISequence> nested);
    ~MasterClip() override;

    PlatformString GetName() const override { return mName; }
    bool IsAdjustmentLayer() const override { return mFlags.adjustmentLayer; }
    std::int32_t GetMediaType(const MediaType& type) const override { return HasMediaType(type) ? 1 : 0; }
    bool HasMediaType(const MediaType& type) const override;
    ContentType GetContentType() const override { return mContent; }
    Ref<IMedia> GetMedia(std::int32_t stream) const override { return stream == 0 ? mMedia : Ref<IMedia>(); }
    Lent<IMedia> LendMedia(std::int32_t stream) const override {
        return Lent<IMedia>::Borrow(stream == 0 ? mMedia.get() : nullptr);
    }
    Ref<ISequence> GetSequence() const override { return mNested; }
    Ref<IProjectItem> GetProjectItem() const override;
    MasterClipFlags GetFlags() const override { return mFlags; }
    void SetFlags(const MasterClipFlags& flags) override {
        mFlags = flags;
        NoteModelChange();
    }
    bool IsSplitExcluded() const override { return mFlags.splitExcluded; }
    Ref<> GetClip(const MediaType& type, std::int32_t index) const override;
    bool GetScaleToFrameSize() const { return mScaleToFrameSize; }
    void SetScaleToFrameSize(bool scale) { mScaleToFrameSize = scale; }


    void SetProjectItem(IProjectItem* item) { mProjectItem = item; }
    TickTime GetDuration() const { return mDuration; }

private:
    PlatformString mName;
    ContentType mContent;
    bool mHasVideo;
    bool mHasAudio;
    TickTime mDuration;
    Ref<IMedia> mMedia;
    Ref<ISequence> mNested;
    MasterClipFlags mFlags;
    bool mScaleToFrameSize = false;
    IProjectItem* mProjectItem = nullptr;  // owned by the bin; outlives the clip's use in the model
};

class ProjectItem final : public UnknownImpl<IProjectItem> {
public:
    explicit ProjectItem(Ref<MasterClip> clip) : mClip(std::move(clip)) { mClip->SetProjectItem(this); }
    ~ProjectItem() override { mClip->SetProjectItem(nullptr); }
    PlatformString GetName() const override { return mClip->GetName(); }
    Ref<IMasterClip> GetMasterClip() const override { return Ref<IMasterClip>(mClip.get()); }

private:
    Ref<MasterClip> mClip;
};

class Project;

// The project's root bin. An item added while one of the project's actions
// runs belongs to that action's step: undoing the step takes it out again.
class Bin final : public UnknownImpl<IBin, IBinItems> {
public:
    explicit Bin(Project* project) : mProject(project) {}
    std::vector<Ref<IProjectItem>> GetItems() const override { return mItems; }
    void GetItems(std::vector<Ref<IProjectItem>>& items) const override { items = mItems; }
    void AddItem(const Ref<IProjectItem>& item) override;
    // The replay of an addition: in again at the end, or out.
    void PutBack(const Ref<IProjectItem>& item) { mItems.push_back(item); }
    void TakeOut(const Ref<IProjectItem>& item);
    // The project is going: later additions belong to no step.
    void DetachFromProject() { mProject = nullptr; }

private:
    Project* mProject;  // the owner, which detaches itself before it goes
    std::vector<Ref<IProjectItem>> mItems;
};

// A folder inside a bin: listed among its parent's items, holding its own.
class Folder final : public UnknownImpl<IProjectItem, IBin, IBinItems> {
public:
    explicit Folder(PlatformString name) : mName(std::move(name)) {}
    PlatformString GetName() const override { return mName; }
    Ref<IMasterClip> GetMasterClip() const override { return {}; }
    std::vector<Ref<IProjectItem>> GetItems() const override { return mItems; }
    void GetItems(std::vector<Ref<IProjectItem>>& items) const override { items = mItems; }
    void AddItem(const Ref<IProjectItem>& item) override {
        if (item) mItems.push_back(item);
    }

private:
    PlatformString mName;
    std::vector<Ref<IProjectItem>> mItems;
};

}  // namespace BE::Model
