#pragma once
// One graphic preset in the presets list: a media-list item that turns the
// preset file (a title template or any media file) into a master clip,
// renders the clip's middle frame as its thumbnail and builds its preview,
// a short sequence in which the clip carries the preset's effects.
#include <atomic>
#include <cstdint>
#include <memory>

#include "BE/IMasterClip.h"
#include "BE/Serialization/ISerializeable.h"
#include "Pell/IVideoFrame.h"
#include "Tesk/MediaListView.h"
#include "Tesk/MediaTreeItem.h"

namespace KitPanel {

class PresetItem : public BE::ISerializeable, public Tesk::MediaTreeItem {
public:
    // The preset-item id {148D44D5-5CCA-41FB-B6EB-7977DC0F2623}: how the
    // presets view recognises its own items behind the tree's entries.
    static const qelcore::utility::Guid& GetIID();
    static const qelcore::utility::Guid& GetPresetItemClassID();

    // Throws NullInterfaceException when no item results.
    static qelcore::classref::InterfaceRef<PresetItem> Create(Tesk::MediaListView* listView);

    explicit PresetItem(Tesk::MediaListView* listView);
    ~PresetItem() override;
    PresetItem(const PresetItem&) = delete;
    PresetItem& operator=(const PresetItem&) = delete;

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;
    qelcore::classref::Unknown* GetUnknown() override;

    // ISerializeable: stores nothing.
    void SerializeIn(std::uint32_t version, BE::DataReader& reader) override;
    void SerializeOut(BE::DataWriter& writer) const override;
    std::uint32_t GetVersion() const override;
    qelcore::classref::ClassID GetClassID() override;
    qelcore::utility::ImmutableString GetClassNameW() override;

    virtual void DrawThumbnail(Tuvex::Commander* commander, Tuvex::DC& dc, const Tuvex::Rect& rect, bool flag);
    virtual void SetPath(const qelcore::utility::PlatformString& path);
    virtual qelcore::utility::PlatformString GetPath() const;
    virtual void SetEffectsPresetPath(const qelcore::utility::PlatformString& path);
    virtual void SetThumbnailPath(const qelcore::utility::PlatformString& path);
    virtual qelcore::utility::PlatformString GetThumbnailPath() const;

    // Tesk::MediaTreeItem
    qelcore::classref::InterfaceRef<qelcore::classref::Unknown> GetItemUnknown() override;
    void GetToolTipString(const Tuvex::Point& point, qelcore::utility::PlatformString& text) override;
    BE::Ref<BE::IMasterClip> GetMediaItemPreviewMasterClip() override;
    bool IsMediaPreviewAvailable() override;
    void RenderThumbnail(const Tuvex::Rect& cell) override;
    void PaintThumbnail(void* context, Tuvex::DC& dc, const Tuvex::Rect& cell) override;

    // qelcore::messaging::Listener: the render-frame object's answers and
    // the thumbnail messages.
    void ListenToMessage(const qelcore::messaging::Message& message) override;

    // A master clip of the preset file; empty when the file is not media.
    BE::Ref<BE::IMasterClip> CreateMasterClip();

    void SetPresetIndex(std::int32_t index);
    std::int32_t GetPresetIndex() const;

    // What the thumbnail render left (tests and the list's painting).
    qelcore::classref::InterfaceRef<Pell::IVideoFrame> GetRenderedFrame() const;
    std::int32_t GetPendingRequest() const;

private:
    class PrivateImpl;
    std::atomic<std::int32_t> mRefCount{0};
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace KitPanel
