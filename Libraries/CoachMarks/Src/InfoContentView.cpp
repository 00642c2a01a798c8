/*
 * Builds, arranges and paints the body of the information window: a text view above a bottom strip
 * with the progress bar, Back and Next, and an error band over the strip's upper edge while there
 * is error text. Setters store or pass on their value and run Layout where sizes depend on it. The
 * progress range has to be set before the step number, which is compared with the range's end.
 * Button presses come back through ObeyCommand, which posts a message and leaves the change of
 * step to its receiver.
 */
#include "CoachMarks/InfoContentView.h"

#include <algorithm>
#include <initializer_list>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/CoachMarksModule.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "GEPost.h"
#include "InfoMetrics.h"
#include "CoachMarks/RefreshState.h"
#include "Tuvex/DC.h"
#include "Tuvex/Scale.h"
#include "CoachMarks/GEStepIDs.h"

namespace GE {

using internal::InfoMetrics;
using Tuvex::PlatformString;
using Tuvex::Rect;

namespace {

bool IsIn(std::uint32_t step, std::initializer_list<std::uint32_t> steps) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

// The error state disables Next alone at these steps.
bool DisablesNext(std::uint32_t step) { return IsIn(step, {Steps::AddTitle::kDragDropTitle, Steps::VideoTitle::kDragDropTitle, Steps::MTFreezeFrame::kDragDropTitle}); }

// ... and Next and Back at these.
bool DisablesNextAndBack(std::uint32_t step) {
    // The list names single steps, while the AnimateGraphics clause takes in a whole run of IDs,
    // both ends included. A new ID numbered between those two constants falls under the rule
    // without being named here.
    return IsIn(step, {Steps::AddTitle::kApplyTitleStyle, Steps::AddTitle::kApplyTitleTextProperties, Steps::AddTitle::kApplyTitleAnimation, Steps::VideoTitle::kApplyTitleTextProperties, Steps::EffectMask::kAdjustMask, Steps::EffectMask::kHighlightEffectsButton, Steps::ColorPop::kHighlightEffectsButton, Steps::ActionCam::kHighlightEffectsButton, Steps::GlassPan::kHighlightEffectsButtonMatte, Steps::GlassPan::kHighlightEffectsButtonBlur, Steps::LumaKeyTransition::kTransition, Steps::SkyReplacement::kHighlightEffectsPanelFirst, Steps::BackgroundFade::kHighlightEffectsButtonBlur, Steps::Timelapse::kDragTitle, Steps::Timelapse::kChangeTextProperties}) ||
           (step >= Steps::AnimateGraphics::kHighlightMotionKeyFrameButton && step <= Steps::AnimateGraphics::kPreviewAnimation);
}

Tuvex::ThemeButton::Bitmaps StatePictures(const char* base) {
    const auto* collection = GetResourceCollection();
    const std::string name(base);
    // Normal and rollover; a disabled button dims its normal picture.
    return {Tuvex::Bitmap::LoadBitmapW(collection, name + "_N.png"),
            Tuvex::Bitmap::LoadBitmapW(collection, name + "_R.png"), {}};
}

}  // namespace

InfoContentView::InfoContentView()
    : mProgressBar(this, false), mNextButton(this, kNextCommand, false, -1), mBackButton(this, kBackCommand, false, -1),
      mErrorFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(3, 0))),
      mHeadingFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(3, 2))) {}

InfoContentView::~InfoContentView() = default;

Tuvex::ViewBase::RefreshState_t InfoContentView::SetRefreshState(RefreshState_t state) {
    return ApplyRefreshState(mRefreshState, state);
}

// Raised to at least 1 by 1 for a view without area. ErrorTextHeight measures with this context,
// so it is replaced before Layout runs.
void InfoContentView::MakeOffscreen(const Tuvex::Extent& size) {
    mOffscreen =
        std::make_unique<Tuvex::DC>(std::max(size.width, 1), std::max(size.height, 1), Tuvex::GetScaleFactor());
}

// The measuring context comes first and Layout last, once the children it places exist. The
// rectangles given to the children here are starting values for Layout to replace.
void InfoContentView::FinishCreateSelf(const Rect& bounds) {
    const auto& m = InfoMetrics::Get();
    MakeOffscreen(bounds.Extent());
    EnableDoubleBuffering(true, true);
    SetRefreshState(3);
    mErrorIcon = Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), "E_ExclamationIcon.png");

    const Rect client(0, 0, bounds.width, bounds.height);
    const int stripTop = client.height - m.stripHeight;
    auto makeButton = [&](Tuvex::ThemeButton& button, int command, const char* pictures) {
        const Tuvex::ThemeButton::Bitmaps bitmaps = StatePictures(pictures);
        const Tuvex::Extent size = bitmaps.normal.GetSize();
        Tuvex::ThemeButton::Info info(nullptr, Rect(0, stripTop, size.width, m.stripHeight), command, bitmaps,
                                      Tuvex::kDefaultToolTip, u"");
        // Centres the picture in the strip: 24 pixels high in a strip of 40, it starts 8 down.
        info.SetImageOffset({0, (m.stripHeight - size.height) / 2});
        Tuvex::ThemeButton::CreateThemeButton(this, button, info);
        button.SetBackgroundColorIDs(internal::ButtonBackgroundColor(), internal::ButtonBackgroundColor(),
                                     internal::ButtonBackgroundColor());
    };
    makeButton(mNextButton, kNextCommand, "E_Next");
    makeButton(mBackButton, kBackCommand, "E_Back");

    const Tuvex::Bitmap bar = Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), "Progress.png");
    const Tuvex::Bitmap background = Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), "Progress_background.png");
    const int barWidth = std::max(1, bar.GetSize().width);
    // Rounded down to whole bar pictures: a client 395 wide and a 10-pixel picture give 371 / 10 *
    // 10 = 370. The floor of 1 on the picture's width prevents a division by zero.
    const int width = std::max(0, (client.width - 24) / barWidth * barWidth);
    mProgressBar.Create(this, Rect((client.width - width) / 2, stripTop + (m.stripHeight - m.progressHeight) / 2,
                                   width, m.progressHeight));
    mProgressBar.SetDotPictures(bar, background);
    mProgressBar.Show(true);

    mTextView.Create(this, Rect(m.textLeft, m.textTop, std::max(0, client.width - m.textLeft - m.textRight),
                                std::max(0, stripTop - m.textBottom - m.textTop)));
    mTextView.Show(true);
    Layout();
}

void InfoContentView::DestroySelf() {
    if (mNextButton.IsCreated()) mNextButton.Destroy();
    if (mBackButton.IsCreated()) mBackButton.Destroy();
    if (mTextView.IsCreated()) mTextView.Destroy();
}

int InfoContentView::ErrorTextHeight() const {
    if (mErrorText.empty()) return 0;
    return int(mOffscreen ? mOffscreen->MeasureMultilineStringHeight(mErrorFont, std::max(ClientRect().width, 1),
                                                                     mErrorText)
                          : 0.0);
}

// The band stands directly on the strip. At 100 %, an 18-pixel text in a client 185 high gives a
// height of 18 + 1 + 5 = 24 and a top of 185 - 40 - 24 = 121.
Rect InfoContentView::GetErrorBandRect() const {
    if (mErrorText.empty()) return {};
    const auto& m = InfoMetrics::Get();
    const Rect client = ClientRect();
    const int height = ErrorTextHeight() + 1 + m.errorBandMargin;
    return Rect(client.x, client.y + client.height - m.stripHeight - height, client.width, height);
}

// Works from the right edge inwards: Next, then Back if it is shown, then the progress bar in what
// is left. At 100 %, with a client 395 wide and buttons of 30, Next starts at 395 - 12 - 30 = 353,
// Back at 353 - 7 - 30 = 316, and the bar is 316 - 12 - 12 = 292 wide. With Back hidden the bar
// grows to 329.
void InfoContentView::Layout() {
    if (!IsCreated()) return;
    const auto& m = InfoMetrics::Get();
    const Rect client = ClientRect();
    const int stripTop = client.y + client.height - m.stripHeight;
    const int buttonWidth = mBackButton.GetBounds().width;
    const Rect next(client.x + client.width - m.nextRightMargin - buttonWidth, stripTop, buttonWidth, m.stripHeight);
    mNextButton.SetBounds(next);
    int leftOfButtons = next.x;
    if (mBackButton.IsShown()) {
        const Rect back(next.x - m.backNextGap - buttonWidth, stripTop, buttonWidth, m.stripHeight);
        mBackButton.SetBounds(back);
        leftOfButtons = back.x;
    }
    const int progressTop = client.y + client.height - m.progressFromBottom;
    mProgressBar.SetBounds(Rect(m.progressLeft, progressTop,
                                std::max(0, leftOfButtons - m.progressBackGap - m.progressLeft), m.progressHeight));
    int textBottom = stripTop - m.textBottom;
    // Makes room for the error band. With the strip at 145 and an 18-pixel error text, the text
    // view ends at 145 - 6 - 19 = 120, just above the band's top at 121; a change to the band's
    // height must be matched here.
    if (!mErrorText.empty()) textBottom -= ErrorTextHeight() + 1;
    const int textLeft = client.x + m.textLeft;
    const int textTop = client.y + m.textTop;
    mTextView.SetBounds(Rect(textLeft, textTop, std::max(0, client.x + client.width - m.textRight - textLeft),
                             std::max(0, textBottom - textTop)));
    mTextView.Relayout();
}

void InfoContentView::SetBoundsSelf(const Rect& bounds) {
    if (!IsCreated()) return;
    MakeOffscreen(bounds.Extent());
    SetRefreshState(3);
    Layout();
}

void InfoContentView::PaintSelf(Tuvex::DC& dc) {
    const auto& m = InfoMetrics::Get();
    const Rect client = ClientRect();
    dc.FillRect(client, Tuvex::ColorManager::GetColor(Tuvex::kColor_White));
    dc.FillRect(Rect(client.x, client.y + client.height - m.stripHeight, client.width, m.stripHeight),
                internal::kStripColor);
    if (mErrorText.empty()) return;
    const Rect band = GetErrorBandRect();
    dc.FillRect(band, internal::kErrorBandColor);
    const Tuvex::Extent icon = mErrorIcon.GetSize();
    // A band at the left edge has its icon moved in by the margin: at 100 % a 16-pixel icon starts
    // at 4 and the text at 4 + 16 + 4 = 24.
    const int iconX = band.x == 0 ? m.errorIconMargin : band.x;
    dc.DrawImage(mErrorIcon, Tuvex::Point(iconX, band.y + (band.height - icon.height) / 2));
    const int textX = iconX + icon.width + m.errorIconMargin;
    dc.DrawString(mErrorFont, Rect(textX, band.y, std::max(0, band.x + band.width - textX), band.height), mErrorText,
                  Tuvex::ColorManager::GetColor(Tuvex::kColor_White), Tuvex::Align::kLeft,
                  Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kNone, false, internal::kTextSecondColor, 1.0f,
                  1.0f, 90);
}

void InfoContentView::SetDescriptionText(const PlatformString& text) {
    mTextView.SetText(text);
    SetRefreshState(3);
    Layout();
    Invalidate();
}

void InfoContentView::SetBitmap(const Tuvex::Bitmap& bitmap) {
    mTextView.SetBitmap(bitmap);
    SetRefreshState(3);
    Layout();
    Invalidate();
}

void InfoContentView::SetProgressRange(std::int32_t first, std::int32_t last) {
    mProgressBar.SetRange(first, last);
    mLastStep = last;
    // Steps passed in an earlier range must not count as passed in this one, or Next could be
    // enabled too soon.
    mHighestStep = -1;
}

void InfoContentView::SetCurrrentStepNumber(std::int32_t step) {
    mCurrentStep = step;
    // Going back does not lower this: after step 5 and a return to 3 it stays 5, which is how
    // SetNextButtonState knows that step 3 was passed.
    mHighestStep = std::max(mHighestStep, step);
    mProgressBar.SetValue(step);
    // The last step's texts ask for 'Done': the tick is that button, known
    // by that name.
    const bool last = step == mLastStep;
    mNextButton.SetBitmaps(StatePictures(last ? "E_Done" : "E_Next"));
    mNextButton.SetName(last ? "Done" : "Next");
}

// Asking to disable Next is overruled at a step below the highest one reached, unless forced. With
// 5 reached, (false, false) enables Next at step 3 but disables it at step 5, and (false, true)
// disables it at both.
void InfoContentView::SetNextButtonState(bool enable, bool force) {
    // A step the user has already passed can always be left forward again.
    if (!enable && !force && mCurrentStep < mHighestStep) {
        mNextButton.Enable(true);
        return;
    }
    mNextButton.Enable(enable);
}

void InfoContentView::SetBackButtonState(bool enable) {
    mBackButton.Enable(enable);
    Layout();
}

void InfoContentView::SetHyperLink(const PlatformString& text, const PlatformString& target) {
    mTextView.SetHyperLink(text, target);
}

// The text decides whether the band is painted, and the flag decides what happens to the buttons.
// The text is stored in either case, so clearing an error means passing an empty text along with
// false.
void InfoContentView::SetErrorState(bool on, const PlatformString& text) {
    mErrorText = text;
    auto manager = CoachMarksManager::Instance();
    const std::uint32_t step = manager->GetWorkflowStepID();
    if (on) {
        // Steps in neither list show the error but keep their buttons as they are.
        if (DisablesNext(step)) {
            mNextButton.Enable(false);
        } else if (DisablesNextAndBack(step)) {
            mNextButton.Enable(false);
            mBackButton.Enable(false);
        }
    } else {
        const char* name = manager->GetCurrentWorkflowName();
        // Both the step and the workflow's name have to match for the buttons to be left alone.
        // Elsewhere the end of an error enables both directly, without asking SetNextButtonState.
        const bool keep = step == kGEAddMediaFirstStep && name && std::string_view(name) == "SkyReplacement";
        if (!keep) {
            mNextButton.Enable(true);
            mBackButton.Enable(true);
        }
    }
    // Runs after the text has changed, because the room left for the text view depends on the
    // error text's height.
    Layout();
    SetRefreshState(3);
    mTextView.SetRefreshState(3);
    Invalidate();
    mTextView.Invalidate();
}

// Both commands are reported as available at any step; what holds the user back is the enabled
// state of the buttons themselves.
bool InfoContentView::FindCommandStatus(int commandID, bool& enabled, bool&, Tuvex::MenuMark&, PlatformString&) {
    if (commandID != kNextCommand && commandID != kBackCommand) return false;
    enabled = true;
    return true;
}

bool InfoContentView::ObeyCommand(const Tuvex::Command& command) {
    if (command.GetID() == kNextCommand) {
        // The link belongs to the step being left. It goes before the message is posted, so it
        // cannot wipe out a link that the next step sets.
        mTextView.ClearHyperLink();
        internal::Post(GEMoveToNextStepMessage());
        return true;
    }
    if (command.GetID() == kBackCommand) {
        mTextView.ClearHyperLink();
        internal::Post(GEMoveToPrevStepMessage());
        return true;
    }
    return false;
}

}  // namespace GE
