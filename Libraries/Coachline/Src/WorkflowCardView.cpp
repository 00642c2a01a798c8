#include "Coachline/WorkflowCardView.h"

#include <algorithm>
#include <cmath>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "Coachline/CoachlineModule.h"
#include "Coachline/LayoutSizes.h"
#include "Tesk/Launchers.h"
#include "Tuvex/Color.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/DC.h"
#include "Tuvex/ToolTipWindow.h"

namespace GEW {

using namespace LayoutSizes;

namespace {

constexpr Tuvex::Color kCardBackground(224, 223, 219);
constexpr Tuvex::Color kCardHoveredBackground(217, 216, 219);
constexpr Tuvex::Color kTitleBand(0, 0, 0);
constexpr int kTitleBandOpacity = 103;
constexpr Tuvex::Color kTitleText(255, 255, 255);
constexpr Tuvex::Color kDescriptionText(58, 58, 58);
constexpr Tuvex::Color kHintInk(0, 0, 0);

// The hint names the overlay gives the cards it points at.
struct HintName {
    std::int32_t commandId;
    const char16_t* identifier;
};
constexpr HintName kHintNames[] = {
    {GE::kCmdGEAdjustColorContrast, u"OpenGuidedBrightness"},
    {GE::kCmdGEGettingStarted, u"OpenGetStarted"},
    {GE::kCmdGETimeRemapping, u"OpenGuidedSloMo"},
    {GE::kCmdGEBounceBack, u"OpenGuidedBounceBack"},
    {GE::kCmdGELumaKeyTransition, u"OpenGuidedLuma"},
    {GE::kCmdGEBackgroundFade, u"OpenGuidedFadedBackground"},
    {GE::kCmdGETimelapse, u"OpenGuidedGETimelapse"},
};

qelcore::utility::PlatformString HintIdentifier(std::int32_t commandId) {
    for (const HintName& name : kHintNames)
        if (name.commandId == commandId) return name.identifier;
    return {};
}

}  // namespace

void CloseListHint() {
    // Without a launcher there is no tip to close.
    if (auto launcher = Tesk::ToolTipWindowLauncher::Instance()) launcher->CloseToolTipWindow();
}

WorkflowCardView::WorkflowCardView(Tuvex::ViewBase* parent, WorkflowListView*)
    : Tuvex::SubView(parent),
      mImageRect(0, 0, kScaled290, kScaled175),
      mTitleFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 2))),
      mSmallTitleFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(1, 2))),
      mDescriptionFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(3, 0))) {}

void WorkflowCardView::SetThumbnail(qelcore::utility::ImmutableString name) {
    if (!name.empty()) mThumbnail = Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), name);
}

void WorkflowCardView::SetBoundsSelf(const Tuvex::Rect& bounds) {
    // The card draws in its own coordinates: the picture spans its top.
    mImageRect = Tuvex::Rect(0, 0, bounds.width, kScaled175);
}

void WorkflowCardView::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, mHovered ? kCardHoveredBackground : kCardBackground, 255);
    if (mThumbnail.IsValid()) {
        const Tuvex::Extent size = mThumbnail.GetSize();
        // Centred at its own size: a picture larger than the area is cut, not scaled.
        dc.DrawImage(mThumbnail, mImageRect.x + (mImageRect.width - size.width) / 2,
                     mImageRect.y + (mImageRect.height - size.height) / 2, size.width, size.height, 1.0f);
    }
    const int inset = kScaled20 / 2;
    const int textWidth = TitleRoom();
    const int imageBottom = mImageRect.y + kScaled175;
    const int bandTop = imageBottom - kScaled30;
    if (&GetTitleFace() == &mTitleFont) {
        dc.FillRect(Tuvex::Rect(client.x, bandTop, client.width, kScaled30), kTitleBand, kTitleBandOpacity);
        dc.DrawString(mTitleFont, Tuvex::Rect(inset, bandTop, textWidth, kScaled30), mTitle, kTitleText,
                      Tuvex::Align::kLeft, Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kNone, false);
    } else {
        // A title too long for the band's line ("Create a freeze frame with
        // a motion title") is not cut: it takes the smaller bold face, and
        // wraps when even that is too wide, the band growing up over the
        // picture to hold its lines.
        const int textHeight =
            int(std::ceil(dc.MeasureMultilineStringHeight(mSmallTitleFont, std::max(textWidth, 1), mTitle)));
        const int bandHeight = std::max(kScaled30, textHeight + inset);
        const int top = imageBottom - bandHeight;
        dc.FillRect(Tuvex::Rect(client.x, top, client.width, bandHeight), kTitleBand, kTitleBandOpacity);
        dc.DrawMultilineString(mSmallTitleFont,
                               Tuvex::Rect(inset, top + (bandHeight - textHeight) / 2, textWidth, textHeight), mTitle,
                               kTitleText, Tuvex::Align::kLeft);
    }
    const int descriptionTop = bandTop + kScaled30 + inset;
    const int descriptionHeight = std::max(0, client.y + client.height - (bandTop + kScaled40) - inset);
    dc.DrawMultilineString(mDescriptionFont, Tuvex::Rect(inset, descriptionTop, textWidth, descriptionHeight),
                           mDescription, kDescriptionText, Tuvex::Align::kLeft);
}

int WorkflowCardView::TitleRoom() const {
    const Tuvex::Rect client = ClientRect();
    return std::max(0, client.x + client.width - kScaled20);
}

const Tuvex::Font& WorkflowCardView::GetTitleFace() const {
    return mTitleFont.StringWidth(mTitle) <= TitleRoom() ? mTitleFont : mSmallTitleFont;
}

void WorkflowCardView::ShowHint(const qelcore::utility::PlatformString& text, bool above) {
    const Tuvex::Rect client = ClientRect();
    Tuvex::Point anchor =
        above ? Tuvex::Point(client.x + client.width / 2, client.y)
              : Tuvex::Point((client.x + client.width) - client.width / 2, client.y + client.height + kScaled90);
    const int pointer = above ? Tuvex::ToolTipWindow::kPointerBottom : Tuvex::ToolTipWindow::kPointerTop;
    Tuvex::Rect screen = client;
    ClientToScreen(anchor);
    ClientToScreen(screen);
    auto launcher = Tesk::ToolTipWindowLauncher::Instance();
    if (!launcher) return;
    launcher->LaunchToolTipWindow(Tuvex::Commander::GetCurrentTarget(), text, {}, anchor, 0, pointer,
                                  Tuvex::ColorManager::GetColor(Tuvex::kColor_VornHighlight), kHintInk,
                                  HintIdentifier(mCommandId), screen);
}

bool WorkflowCardView::LeftButtonDownSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    CloseListHint();
    return true;
}

bool WorkflowCardView::LeftButtonUpSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    // The overlay hides the panel while it starts the guided edit; the card
    // stays, hidden with it. Instance never answers empty: when no manager can
    // be made it throws qelcore::classref::NullInterfaceException, so a click
    // without one is never passed over silently.
    GE::CoachMarksManager::Instance()->StartWorkflow(mCommandId);
    return true;
}

bool WorkflowCardView::SetCursorSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    if (!mHovered) return false;
    Tuvex::Cursor::Set(Tuvex::Cursor::kOSArrow);
    return true;
}

bool WorkflowCardView::MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    // A card that holds a press hears the moves off it too: only the pointer
    // over it lights it.
    const bool over = ClientRect().Contains(point);
    if (over != mHovered) {
        mHovered = over;
        Invalidate();
    }
    return true;
}

void WorkflowCardView::MouseLeaveSelf() {
    if (!mHovered) return;
    mHovered = false;
    Invalidate();
}

void WorkflowCardView::CaptureLostSelf() {
    // A press let go off the card ends here, and the pointer is elsewhere.
    MouseLeaveSelf();
}

}  // namespace GEW
