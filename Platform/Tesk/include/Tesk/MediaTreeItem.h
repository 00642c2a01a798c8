#pragma once
// An item of the media list: what a Tesk::MediaListView draws in one cell
// and asks for thumbnails and previews. Items live in a Tesk::MediaTree as
// the objects of its entries (BE tree items of kind 1).
#include <cstdint>

#include "BE/IMasterClip.h"
#include "Tuvex/DC.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/messaging/Message.h"

namespace Tesk {

// An item's content and how it is sold.
class ContentInfo {
public:
    // 0 and 2: local content (the item renders its own media); others show
    // the item's thumbnail picture. 1: content with a free or paid badge.
    std::int32_t GetContentState() const { return mState; }
    bool GetContentIsPaid() const { return mPaid; }
    void SetContentState(std::int32_t state) { mState = state; }
    void SetContentIsPaid(bool paid) { mPaid = paid; }

private:
    std::int32_t mState = 0;
    bool mPaid = false;
};

// Posted to an item when its thumbnail generation finished.
class ThumbnailGenerationCompletedMessage : public qelcore::messaging::MessageImpl<ThumbnailGenerationCompletedMessage> {};
class ThumbnailGenerationStatusChangedMessage
    : public qelcore::messaging::MessageImpl<ThumbnailGenerationStatusChangedMessage> {
public:
    explicit ThumbnailGenerationStatusChangedMessage(std::int32_t status) : mStatus(status) {}
    std::int32_t GetStatus() const { return mStatus; }

private:
    std::int32_t mStatus;
};

// Thumbnail generation states (SetThumbnailGenerationStatus).
inline constexpr std::int32_t kThumbnailStatus_None = 0;
inline constexpr std::int32_t kThumbnailStatus_Generating = 1;
inline constexpr std::int32_t kThumbnailStatus_Done = 2;

class MediaTreeItem : public qelcore::classref::Unknown, public qelcore::messaging::Listener {
public:
    // {3244A5D4-887E-4397-A5DC-6B36A41C3A34}
    static const qelcore::utility::Guid& GetIID();

    // The whole object the item belongs to.
    virtual qelcore::classref::InterfaceRef<qelcore::classref::Unknown> GetItemUnknown() = 0;
    virtual void OnThumbnailGenerationStatus(std::int32_t status) {}
    virtual void DrawDetails(Tuvex::DC& dc, const Tuvex::Rect& rect) {}
    virtual bool IsValid() { return true; }
    virtual void GetToolTipString(const Tuvex::Point& point, qelcore::utility::PlatformString& text) {}
    virtual bool IsVisible() { return true; }
    virtual BE::Ref<BE::IMasterClip> GetMediaItemPreviewMasterClip() { return {}; }
    virtual bool IsMediaPreviewAvailable() { return false; }
    virtual void CreateCustomControl() {}
    virtual void DestroyCustomControl() {}
    virtual void CancelRenderRequest() {}
    virtual qelcore::utility::PlatformString GetThumbnailDescription() { return {}; }
    virtual void UpdateStarRating(std::int32_t rating) {}
    virtual void GenerateThumbnailAsync() {}
    virtual void CancelThumbnailGeneration() {}
    virtual void PrepareForDestroy() {}
    virtual void Init() {}
    // Asked once, when the item's cell first becomes visible.
    virtual void RenderThumbnail(const Tuvex::Rect& cell) {}
    virtual void OnGenerateThumbnail() {}
    // Asked on every paint of the item's cell.
    virtual void PaintThumbnail(void* context, Tuvex::DC& dc, const Tuvex::Rect& cell) {}

    // Set while the list wants no thumbnail work done (items check it).
    bool GetSuppressThumbnailGeneration() const { return mSuppress; }
    void SetSuppressThumbnailGeneration(bool suppress) { mSuppress = suppress; }
    std::int32_t GetThumbnailGenerationStatus() const { return mStatus; }
    void SetThumbnailGenerationStatus(std::int32_t status) { mStatus = status; }
    bool GetIsMouseOver() const { return mMouseOver; }
    void SetIsMouseOver(bool over) { mMouseOver = over; }
    void SetContentState(std::int32_t state) { mContent.SetContentState(state); }
    ContentInfo& GetContentInfo() { return mContent; }
    const ContentInfo& GetContentInfo() const { return mContent; }

    // The base's handling of the thumbnail messages.
    void OnThumbnailGenerationCompletedMessage() { mStatus = kThumbnailStatus_Done; }
    void OnThumbnailGenerationStatusChangedMessage(std::int32_t status) {
        mStatus = status;
        OnThumbnailGenerationStatus(status);
    }

protected:
    MediaTreeItem() = default;
    ~MediaTreeItem() override = default;

private:
    bool mSuppress = false;
    std::int32_t mStatus = kThumbnailStatus_None;
    bool mMouseOver = false;
    ContentInfo mContent;
};

}  // namespace Tesk
