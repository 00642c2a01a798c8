/*
 * Draws one row of a steps list: a picture on the left, a heading and a wrapped description on the
 * right, over a background with ruled edges. SetBoundsSelf sizes the off-screen buffer, while
 * PaintSelf works out the text area afresh from the client area. MeasureHeight predicts the height
 * PaintSelf needs, so the two must use the same insets and gaps. The measured text height is
 * cached by text width.
 */
#include "Coachline/StepsInfoTabView.h"

#include <algorithm>
#include <cmath>

#include "Coachline/CoachlineModule.h"
#include "Coachline/LayoutSizes.h"
#include "Tuvex/DC.h"

namespace GEW {

using namespace LayoutSizes;

namespace {

constexpr Tuvex::Color kStepRowBackground(224, 223, 219);
constexpr Tuvex::Color kStepRowLightLine(255, 255, 255);
constexpr Tuvex::Color kStepRowDarkLine(171, 171, 173);
constexpr Tuvex::Color kStepRowRightEdge(0, 0, 0);
constexpr Tuvex::Color kStepRowText(51, 51, 51);

// Clamps before the cast because converting an out-of-range double to an integer is undefined:
// -5.0 gives 0 and 3e9 gives 2147483647.
std::int32_t ClampedToInt32(double value) {
    return static_cast<std::int32_t>(std::clamp(value, 0.0, 2147483647.0));
}

}  // namespace

StepsInfoTabView::StepsInfoTabView(Tuvex::ViewBase* parent)
    : BufferedSubView(parent),
      mHeadingFont(Tuvex::Font::GetFont(Tuvex::GDIObjectID(u"fonts.kasp.bold.extralarge"))),
      mDescriptionFont(Tuvex::Font::GetFont(Tuvex::GDIObjectID(u"fonts.kasp.normal.large"))),
      mPictureRect(kScaled10, kScaled10, kScaled70, 0) {}

void StepsInfoTabView::SetDescription(qelcore::utility::PlatformString description) {
    mDescription = std::move(description);
    // No text width is negative, so -1 forces MeasureHeight to measure the new text.
    mMeasuredWidth = -1;
}

void StepsInfoTabView::SetPicture(const qelcore::utility::ImmutableString& name) {
    mPicture = name.empty() ? Tuvex::Bitmap() : Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), name);
}

void StepsInfoTabView::FinishCreateSelf(const Tuvex::Rect& bounds) { ResizeOffscreen(bounds.Extent()); }

void StepsInfoTabView::SetBoundsSelf(const Tuvex::Rect& bounds) {
    // A plain move keeps the buffer; a missing one is asked for again on each call.
    if (!GetOffscreen() || GetOffscreen()->GetSize() != bounds.Extent()) ResizeOffscreen(bounds.Extent());
    // The row draws in its own coordinates, whatever its place in the list.
    mPictureRect = Tuvex::Rect(kScaled10, kScaled10, kScaled70, std::max(0, bounds.height - kScaled10));
}

std::int32_t StepsInfoTabView::TextLeft() { return kScaled10 + kScaled70 + kScaled10; }

Tuvex::Rect StepsInfoTabView::TextRect() const {
    const Tuvex::Rect client = ClientRect();
    const std::int32_t left = TextLeft();
    const std::int32_t right = client.x + client.width - kScaled10;
    const std::int32_t top = client.y + kScaled10;
    const std::int32_t bottom = client.y + client.height - kScaled10;
    return Tuvex::Rect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

std::int32_t StepsInfoTabView::MeasureHeight(std::int32_t width) const {
    if (!IsCreated() || width < 1 || GetBounds().height < 1 || mDescription.size() < 2) return 0;
    // Must equal the width TextRect gives for a client area starting at x 0, or the text would
    // wrap differently when painted.
    const std::int32_t textWidth = std::max(0, width - kScaled10 - TextLeft());
    if (textWidth != mMeasuredWidth) {
        // A measuring context of the row's own: the off-screen may be absent
        // for a row too tall to buffer.
        const Tuvex::DC measure(1, 1);
        mMeasuredHeight = measure.MeasureMultilineStringHeight(mDescriptionFont, textWidth, mDescription);
        mMeasuredWidth = textWidth;
    }
    // Top inset, heading line and gap, matching where PaintSelf starts the description.
    const double headingBlock = std::trunc(mHeadingFont.FontHeight() + kScaled18 + kScaled10);
    // Adding 1 before truncating keeps a fractional last line whole: a text height of 40.3 with a
    // heading block of 50 gives 91, plus the bottom inset.
    return ClampedToInt32(std::trunc(mMeasuredHeight + 1.0 + headingBlock) + kScaled10);
}

void StepsInfoTabView::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, kStepRowBackground, 255);
    dc.FillRect(Tuvex::Rect(client.x, client.y + client.height - 2, client.width, 1), kStepRowLightLine, 255);
    dc.FillRect(Tuvex::Rect(client.x, client.y + client.height - 1, client.width, 1), kStepRowDarkLine, 255);
    // Drawn last, so the edge runs over the right ends of both rules.
    dc.FillRect(Tuvex::Rect(client.x + client.width - 1, client.y, 1, client.height), kStepRowRightEdge, 255);
    if (mPicture.IsValid()) {
        const Tuvex::Extent size = mPicture.GetSize();
        // Only the corner of mPictureRect is used; the picture keeps its own size.
        dc.DrawImage(mPicture, mPictureRect.x, mPictureRect.y, size.width, size.height, 1.0f);
    }
    const Tuvex::Rect text = TextRect();
    dc.DrawString(mHeadingFont, text, mHeading, kStepRowText, Tuvex::Align::kLeft, Tuvex::VerticalAlignment::kTop,
                  Tuvex::Truncate::kNone, false);
    const std::int32_t descriptionTop = ClampedToInt32(std::trunc(text.y + mHeadingFont.FontHeight() + kScaled18));
    const std::int32_t bottom = text.y + text.height;
    dc.DrawMultilineString(mDescriptionFont,
                           Tuvex::Rect(text.x, descriptionTop, text.width, std::max(0, bottom - descriptionTop)),
                           mDescription, kStepRowText, Tuvex::Align::kLeft);
}

}  // namespace GEW
