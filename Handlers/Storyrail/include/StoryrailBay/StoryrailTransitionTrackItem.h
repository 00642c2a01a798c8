#pragma once
// The glyph over a junction of two video cells (or before the first and
// after the last); it has no cell of its own.
#include "StoryrailBay/StoryrailGenericTrackItem.h"
#include "Tuvex/Bitmap.h"

namespace StoryrailBay {

class StoryrailTransitionTrackItem : public StoryrailGenericTrackItem {
public:
    // transition may be empty (no transition at that junction).
    StoryrailTransitionTrackItem(const BE::Ref<BE::ITrackItem>& transition, const Rect& left, const Rect& right,
                                 RowKind kind, std::int32_t alignmentKind, bool noTransition);

    // The glyph centred in the span of both halves: selected beats highlighted
    // (the highlighted flag or a reference given).
    void Paint(Tuvex::DC& dc, const Point& origin, bool dimmed, bool highlighted, bool selected,
               qelcore::classref::InterfaceRef<> reference) override;
    Rect GetRect() const override { return {}; }
    void SetRect(const Rect&) override {}
    const Rect& GetLeftRect() const { return mLeft; }
    const Rect& GetRightRect() const { return mRight; }
    // From the left half's corner to the right half's right edge.
    Rect GetBounds() const;
    std::int32_t GetAlignmentKind() const { return mAlignmentKind; }
    bool HasNoTransition() const { return mNoTransition; }
    bool GetLeftFlag() const { return mLeftFlag; }
    bool GetRightFlag() const { return mRightFlag; }
    void SetLeftFlag(bool flag) { mLeftFlag = flag; }
    void SetRightFlag(bool flag) { mRightFlag = flag; }

private:
    Rect mLeft;
    Rect mRight;
    std::int32_t mAlignmentKind;
    bool mLeftFlag = true;
    bool mRightFlag = true;
    bool mNoTransition;
    Tuvex::Bitmap mGlyphNormal;
    Tuvex::Bitmap mGlyphSelected;
    Tuvex::Bitmap mGlyphHighlighted;
};

}  // namespace StoryrailBay
