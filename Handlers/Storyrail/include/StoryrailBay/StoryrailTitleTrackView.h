#pragma once
// The storyboard's title row: each caption drawn as a speech bubble over its
// clip with its duration, edit and menu icons, and an add-text spot over the
// single selected plain clip. When the storyboard holds captions it cannot
// edit, the row shows only an alert band and a button that opens the expert
// workspace instead.
#include <array>
#include <cstdint>
#include <memory>

#include "StoryrailBay/StoryrailGenericTrackView.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/ThemeButton.h"

namespace StoryrailBay {

class StoryrailTitleTrackItem;

class StoryrailTitleTrackView : public StoryrailGenericTrackView {
public:
    // A normal and a hover picture.
    using ImagePair = std::array<Tuvex::Bitmap, 2>;
    static constexpr int kExpertEditButtonID = 3002;

    explicit StoryrailTitleTrackView(Tuvex::ViewBase* parent);
    ~StoryrailTitleTrackView() override;

    bool ObeyCommand(const Tuvex::Command& command) override;
    void PaintItems(Tuvex::DC& dc, bool fillBackground, bool selectedOnly, bool alignToFirstSelected,
                    bool dimSelected) override;
    bool HitTestItemPart(const Point& modelPoint, std::shared_ptr<StoryrailGenericTrackItem> item,
                         StoryrailHitMode mode, std::int32_t& part, bool isClick) override;

    // Places the expert-edit button over the read-only band and shows it
    // while the storyboard holds captions it cannot edit; hides it otherwise.
    void LayoutExpertEditButton();
    // Brings the captions over still images along with their new duration
    // (seconds; NaN, negative or past the time range: nothing), adding the
    // edits to the caller's compound action.
    void UpdateCaptionDurationForImage(double seconds, const qelcore::classref::InterfaceRef<>& compoundAction,
                                       bool allImages);

    const Tuvex::ThemeButton& GetExpertEditButton() const { return mExpertEditButton; }

protected:
    void FinishCreateSelf(const Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Rect& bounds) override;
    void AddendumPaintSelf(Tuvex::DC& dc) override { PaintCurrentTimeLine(dc); }

private:
    // The read-only band's width before its left inset: up to the last video
    // cell's right edge, or one cell and the inset without cells.
    std::int32_t ReadOnlyBandWidth() const;
    void PaintReadOnlyBand(Tuvex::DC& dc, const Rect& client);
    void PaintCaption(Tuvex::DC& dc, const StoryrailTitleTrackItem& item, std::int32_t offset, bool selected,
                      bool hovered);
    // Sets one hover flag to value; a change repaints the icon's rectangle
    // (model coordinates).
    void SetHoverFlag(std::int32_t& flag, std::int32_t value, const Rect& modelRect);

    Tuvex::ThemeButton mExpertEditButton;
    ImagePair mAddTextImages;
    ImagePair mMenuImages;
    ImagePair mEditImages;
    ImagePair mDurationImages;
    ImagePair mSelectedMenuImages;
    ImagePair mSelectedEditImages;
    ImagePair mSelectedDurationImages;
    Tuvex::Bitmap mAlertImage;
};

}  // namespace StoryrailBay
