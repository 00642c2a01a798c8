#pragma once
// The storyboard's audio row: music, narration and score clips as flat
// blocks with a name label and a menu icon, an Add Music zone after the last
// block (centred in an empty row) and a button beside it that imports audio
// from the computer. The row does not follow the horizontal scroll.
#include <array>
#include <cstdint>
#include <memory>

#include "StoryrailBay/StoryrailGenericTrackView.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/Font.h"
#include "Tuvex/ThemeButton.h"

namespace StoryrailBay {

class StoryrailAudioTrackItem;

class StoryrailAudioTrackView : public StoryrailGenericTrackView {
public:
    static constexpr int kImportButtonID = 3003;

    explicit StoryrailAudioTrackView(Tuvex::ViewBase* parent);
    ~StoryrailAudioTrackView() override;

    void PaintItems(Tuvex::DC& dc, bool fillBackground, bool selectedOnly, bool alignToFirstSelected,
                    bool dimSelected) override;
    bool HitTestItemPart(const Point& point, std::shared_ptr<StoryrailGenericTrackItem> item, StoryrailHitMode mode,
                         std::int32_t& part, bool isClick) override;

    // The label of an audio item: its clip's project item name (a score's
    // localised), cut before its last "."; empty for an item without a clip.
    static qelcore::utility::PlatformString GetAudioItemName(const BE::Ref<BE::ITrackItem>& trackItem);

    const Tuvex::ThemeButton& GetImportButton() const { return mImportButton; }
    // The Add Music zone's width: it grows to fit its label and never shrinks.
    std::int32_t GetAddMusicZoneWidth() const { return mZoneWidth; }

protected:
    void FinishCreateSelf(const Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Rect& bounds) override;
    void AddendumPaintSelf(Tuvex::DC& dc) override { PaintCurrentTimeLine(dc); }

private:
    void PaintAudioItem(Tuvex::DC& dc, const StoryrailAudioTrackItem& item, std::int32_t offset, bool selected);
    // The Add Music zone: after the last item (less offset), or centred in
    // an empty row; widened once and for all when its label needs it.
    Rect AddMusicZoneRect(const Rect& client, std::int32_t offset);
    // The import button 10 units right of the zone, centred on the row.
    void PlaceImportButton(const Rect& client, const Rect& zone);
    void PaintAddMusicZone(Tuvex::DC& dc, const Rect& client, std::int32_t offset);

    Tuvex::Bitmap mWatermark;
    std::array<Tuvex::Bitmap, 3> mMenuImages;
    Tuvex::ThemeButton mImportButton;
    Tuvex::Font mLabelFont;
    Tuvex::Font mZoneFont;
    std::int32_t mZoneWidth;
};

}  // namespace StoryrailBay
