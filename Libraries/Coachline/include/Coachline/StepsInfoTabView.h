#pragma once
// One step in the steps panel's list: its picture in a column at the left,
// the numbered heading and the explanation right of it. The row measures the
// height its explanation needs at a width.
#include <cstdint>

#include "Coachline/BufferedSubView.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/Font.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/PlatformString.h"

namespace GEW {

class StepsInfoTabView final : public BufferedSubView {
public:
    explicit StepsInfoTabView(Tuvex::ViewBase* parent);

    void SetHeading(qelcore::utility::PlatformString heading) { mHeading = std::move(heading); }
    void SetDescription(qelcore::utility::PlatformString description);
    // Loads the picture by name from the library's resources; an empty name
    // or a missing picture leaves the row without one.
    void SetPicture(const qelcore::utility::ImmutableString& name);

    // The height the row needs at width: the explanation's measured height
    // under the heading and within the insets; 0 for a row not created, of
    // no size, or whose explanation has fewer than two characters.
    std::int32_t MeasureHeight(std::int32_t width) const;

    const qelcore::utility::PlatformString& GetHeading() const { return mHeading; }
    const qelcore::utility::PlatformString& GetDescription() const { return mDescription; }
    const Tuvex::Bitmap& GetPicture() const { return mPicture; }
    // In the row's own client coordinates.
    const Tuvex::Rect& GetPictureRect() const { return mPictureRect; }
    Tuvex::Rect TextRect() const;

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;

private:
    // The left edge of the text, right of the picture column.
    static std::int32_t TextLeft();

    qelcore::utility::PlatformString mHeading;
    qelcore::utility::PlatformString mDescription;
    Tuvex::Font mHeadingFont;
    Tuvex::Font mDescriptionFont;
    Tuvex::Bitmap mPicture;
    Tuvex::Rect mPictureRect;
    // The last measurement: a long explanation is measured once per width,
    // not on every scroll.
    mutable std::int32_t mMeasuredWidth = -1;
    mutable double mMeasuredHeight = 0.0;
};

}  // namespace GEW
