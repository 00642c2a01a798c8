/*
 * Shows a step's paragraphs beside an optional picture, with an optional link below them and a
 * scroll bar when they do not fit. The setters store their content and ask for a new layout;
 * SetBoundsSelf then works out the content height, the scroll range and the link's place.
 * Scrolling comes back as a message from the bar, which updates the offset that painting
 * subtracts. Measuring and painting split and space the paragraphs alike, and have to be changed
 * together.
 */
#include "CoachMarks/InfoTextView.h"

#include <algorithm>
#include <cmath>

#include "CoachMarks/CoachMarksManager.h"
#include "GEPost.h"
#include "InfoMetrics.h"
#include "CoachMarks/RefreshState.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/DC.h"
#include "Tuvex/Scale.h"

namespace GE {

using internal::InfoMetrics;
using Tuvex::PlatformString;
using Tuvex::Rect;

namespace {

bool IsRunning(const char* analyticsName) {
    auto manager = CoachMarksManager::Instance();
    const char* name = manager->IsActive() ? manager->GetCurrentWorkflowName() : nullptr;
    return name && std::string_view(name) == analyticsName;
}

// Text measurement needs a context; the measurement does not depend on its pixels.
const Tuvex::DC& MeasuringContext() {
    static const Tuvex::DC dc(1, 1);
    return dc;
}

// The width is raised to at least 1, since a wide picture or a narrow view can leave the text a
// negative one.
double Measure(const Tuvex::Font& font, int width, const PlatformString& text) {
    return MeasuringContext().MeasureMultilineStringHeight(font, std::max(width, 1), text);
}

}  // namespace

InfoTextView::InfoTextView()
    : mScrollBar(this, 1, 0), mLinkButton(this, kLinkCommand, false, -1),
      mFont(Tuvex::Font::GetFont(internal::DescriptionFontID())) {}

InfoTextView::~InfoTextView() { LeaveAllStations(); }

// Cuts at each double line break and keeps single ones inside the paragraph. "a\n\nb" gives "a"
// and "b", "a\n\n\nb" gives "a" and "\nb", and a break at the very end adds an empty paragraph.
// Empty text gives none.
std::vector<PlatformString> InfoTextView::SplitParagraphs(const PlatformString& text) {
    std::vector<PlatformString> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(u"\n\n", start);
        if (at == PlatformString::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 2;
    }
}

void InfoTextView::SetText(const PlatformString& text) {
    mText = text;
    SetRefreshState(3);
    Relayout();
    Invalidate();
}

void InfoTextView::SetBitmap(const Tuvex::Bitmap& bitmap) {
    mPicture = bitmap;
    SetRefreshState(3);
    Relayout();
    Invalidate();
}

void InfoTextView::SetHyperLink(const PlatformString& text, const PlatformString& target) {
    // Set before the layout is asked for, because SetBoundsSelf hides the button while this is
    // false.
    mHasLink = true;
    mLinkText = text;
    mLinkTarget = target;
    mLinkButton.SetTitle(text);
    SetRefreshState(3);
    Relayout();
    Invalidate();
}

Tuvex::ViewBase::RefreshState_t InfoTextView::SetRefreshState(RefreshState_t state) {
    return ApplyRefreshState(mRefreshState, state);
}

bool InfoTextView::FindCommandStatus(int, bool&, bool&, Tuvex::MenuMark&, PlatformString&) { return false; }

bool InfoTextView::ObeyCommand(const Tuvex::Command& command) {
    if (command.GetID() != kLinkCommand) return false;
    internal::Post(GEMoreInfoMessage());
    return true;
}

bool InfoTextView::PaintWindowBackgroundSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(), Tuvex::ColorManager::GetColor(Tuvex::kColor_White));
    return true;
}

void InfoTextView::FinishCreateSelf(const Rect& bounds) {
    const auto& m = InfoMetrics::Get();
    mOffscreen = std::make_unique<Tuvex::DC>(std::max(bounds.width, 1), std::max(bounds.height, 1),
                                             Tuvex::GetScaleFactor());
    EnableDoubleBuffering(true, true);
    SetRefreshState(3);
    mScrollBar.Create(this, Rect(bounds.width - m.scrollBarWidth, 0, m.scrollBarWidth, bounds.height), false,
                      false);
    if (mScrollBar.IsCreated()) qelcore::messaging::AddListener(mScrollBar.GetStation(), this);

    Tuvex::ThemeButton::Info info(nullptr, Rect(0, 0, 12, 12), kLinkCommand, {}, Tuvex::kDefaultToolTip, u"");
    info.SetTitle(u"").SetTextAlign(Tuvex::Align::kLeft);
    Tuvex::ThemeButton::CreateThemeButton(this, mLinkButton, info);
    mLinkButton.SetBackgroundColorID(Tuvex::kColor_White);
    mLinkButton.SetRollOverBackgroundColorID(Tuvex::kColor_White);
    mLinkButton.SetTitleFont(mFont);
    // The link's colours are chosen once, as the view is created, so a workflow that starts later
    // does not change them.
    if (IsRunning("Timelapse")) {
        mLinkButton.SetTextColors(Tuvex::kColor_Blue, Tuvex::kColor_DarkGray, Tuvex::kColor_DarkGray);
    } else {
        mLinkButton.SetTextColors(internal::LinkColor(), Tuvex::kColor_Blue, Tuvex::kColor_Blue);
    }
    mLinkButton.SetTextShadow(false, internal::kTextSecondColor, internal::kTextSecondColor, 1.0f, 1.0f, 90);
    // Starts hidden with a makeshift size; SetBoundsSelf gives it its real place and shows it once
    // there is a link.
    mLinkButton.Show(false);
    Relayout();
}

void InfoTextView::DestroySelf() {
    if (mScrollBar.IsCreated()) {
        // The station is reached through the bar, so the view stops listening before the bar is
        // destroyed.
        qelcore::messaging::RemoveListener(mScrollBar.GetStation(), this);
        mScrollBar.Destroy();
    }
    if (mLinkButton.IsCreated()) mLinkButton.Destroy();
}

// Relies on mPictureRect, so SetBoundsSelf sets that before it measures. A picture 80 wide at 0
// puts the text at 80 + 12 = 92 at 100 %.
int InfoTextView::TextLeft(const Rect& rect) const {
    return mPicture.IsValid() ? mPictureRect.x + mPictureRect.width + InfoMetrics::Get().pictureGap : rect.x;
}

// Measures the text twice, at full width (s) and at the width left beside a scroll bar (n). If s
// exceeds the view, the larger height plus the bottom margin counts: a view of 100 with s = 130
// and n = 150 gives 160. Otherwise it starts from the view's height and takes off the slack beyond
// the margin, so that a link can follow short text closely: s = n = 40 gives 100 - (60 - 10) = 50.
int InfoTextView::ComputeContentHeight(const Rect& rect) const {
    const auto& m = InfoMetrics::Get();
    const int height = rect.height;
    const int left = TextLeft(rect);
    const int width = rect.x + rect.width - left;
    // Truncated once, as a whole: 2·s alone would keep a pixel at scales
    // like 1.25.
    const int narrow = static_cast<int>(width - m.scrollBarWidth - 2.0 * Tuvex::GetViewScaleFactor());
    // PaintSelf spaces the paragraphs by the same fraction of the font height and adds the same 1
    // for each; if they differed, the scroll range would not match what is drawn.
    const double gap = 0.3 * mFont.FontHeight();
    double s = 0, n = 0;
    bool first = true;
    for (const PlatformString& paragraph : SplitParagraphs(mText)) {
        if (!first) {
            s += gap;
            n += gap;
        }
        first = false;
        s += Measure(mFont, width, paragraph) + 1;
        n += Measure(mFont, narrow, paragraph) + 1;
    }
    int content = s > height ? std::max(int(s), int(n)) + m.textViewBottomMargin : height;
    const int slack = height > n ? int(height - n) : height > s ? int(height - s) : 0;
    if (slack > m.textViewBottomMargin) content -= slack - m.textViewBottomMargin;
    return content;
}

// Content that is shorter than the view goes back to the top first. The offset is read back from
// the bar after its range is set, so painting follows the position the bar really holds. Content
// exactly as high as the view needs no bar.
void InfoTextView::UpdateScrollRange() {
    const int viewHeight = ClientRect().height;
    if (mContentHeight < viewHeight) mScrollBar.SetPosition(0);
    mScrollBar.SetParameters(0, std::max(0, mContentHeight), std::max(0, viewHeight),
                             std::max(0, InfoMetrics::Get().scrollStep));
    mScrollOffset = mScrollBar.GetPosition();
    mScrollBar.Show(mContentHeight > viewHeight);
}

// The height is settled in two steps: first for the text alone, then with the link's room added,
// and the scroll range is updated after both.
void InfoTextView::SetBoundsSelf(const Rect& bounds) {
    if (!IsCreated()) return;
    const auto& m = InfoMetrics::Get();
    const Rect client = ClientRect();
    mOffscreen = std::make_unique<Tuvex::DC>(std::max(bounds.width, 1), std::max(bounds.height, 1),
                                             Tuvex::GetScaleFactor());
    mScrollBar.SetBounds(Rect(client.width - m.scrollBarWidth, 0, m.scrollBarWidth, client.height));
    const Tuvex::Extent pictureSize = mPicture.IsValid() ? mPicture.GetSize() : Tuvex::Extent{};
    mPictureRect = mPicture.IsValid() ? Rect(0, 0, pictureSize.width, pictureSize.height) : Rect{};
    const bool measured = client.width > 0 && client.height > 0;
    // A view without area measures nothing and keeps its last height, which
    // already holds the link's room while the link is shown: making room
    // again would grow the height on every such layout.
    const bool linkRoomKept = !measured && mLinkButton.IsShown();
    if (measured) {
        mContentHeight = ComputeContentHeight(client);
        UpdateScrollRange();
    }
    if (!mHasLink) {
        mLinkButton.Show(false);
        return;
    }
    const int linkHeight = int(mFont.FontHeight()) + m.twoScaled;
    // At 100 %, a text height of 50 and a font height of 16 put the link at 50 - 10 + 3 = 43 and
    // make the content 43 + 10 + 18 = 71. When that height is kept, 71 - 10 - 18 gives 43 again,
    // so repeated layouts leave both values unchanged.
    const int linkTop = linkRoomKept ? mContentHeight - m.textViewBottomMargin - linkHeight
                                     : mContentHeight - m.textViewBottomMargin + m.threeScaled;
    const int left = TextLeft(client);
    const int right = client.width - m.scrollBarWidth - m.twoScaled;
    Rect link(left, client.y + linkTop - mScrollOffset, std::max(0, right - left), linkHeight);
    mContentHeight = linkTop + m.textViewBottomMargin + linkHeight;
    UpdateScrollRange();
    mLinkButton.SetBounds(link);
    mLinkButton.Show(true);
}

void InfoTextView::PaintSelf(Tuvex::DC& dc) {
    const Rect client = ClientRect();
    dc.FillRect(client, Tuvex::ColorManager::GetColor(Tuvex::kColor_White));
    Rect area = client;
    if (mScrollBar.IsShown()) area.width = mScrollBar.GetBounds().x - 2 - area.x;
    // Text and picture are moved up by the offset as they are drawn, while the link is a child
    // with its own bounds and is moved in ListenToMessage.
    area.y -= mScrollOffset;
    area.height = mContentHeight;
    if (mPicture.IsValid()) dc.DrawImage(mPicture, Tuvex::Point(mPictureRect.x, mPictureRect.y - mScrollOffset));
    Rect text = area;
    text.y += 1;
    text.height -= 1;
    if (mPicture.IsValid()) {
        const int left = mPictureRect.x + mPictureRect.width + InfoMetrics::Get().pictureGap;
        text.width -= left - text.x;
        text.x = left;
    }
    const double gap = 0.3 * mFont.FontHeight();
    const int bottom = text.y + text.height;
    double sum = 0;
    bool first = true;
    for (const PlatformString& paragraph : SplitParagraphs(mText)) {
        if (!first) sum += gap;
        first = false;
        // The running sum keeps its fractions and is cut off just for the position, so errors do
        // not add up. With a paragraph of 20.4 and a gap of 4.8 the second one starts at int(20.4
        // + 1 + 4.8) = 26.
        const int top = text.y + int(sum);
        // Paragraphs below the view are not drawn: a long text costs a paint
        // no more than a screenful.
        if (top >= client.y + client.height) break;
        const Rect at(text.x, top, text.width, std::max(0, bottom - top));
        dc.DrawMultilineString(mFont, at, paragraph, internal::kTextColor, Tuvex::Align::kLeft);
        sum += dc.MeasureMultilineStringHeight(mFont, std::max(text.width, 1), paragraph) + 1;
    }
}

// A positive delta moves towards the top: from 60 with a step of 20, a delta of 1 leads to 40. The
// position is compared afterwards, so a turn that moves nothing causes no repaint, though the
// wheel still counts as handled.
bool InfoTextView::MouseWheelSelf(const Tuvex::Point&, Tuvex::KeyModifiers, int delta) {
    const int before = mScrollBar.GetPosition();
    mScrollBar.SetPosition(before - delta * mScrollBar.GetStep());
    if (mScrollBar.GetPosition() != before) {
        SetRefreshState(3);
        Invalidate();
    }
    return true;
}

void InfoTextView::ListenToMessage(const qelcore::messaging::Message& message) {
    const auto* scroll = message.As<Tuvex::ScrollVerticalMessage>();
    if (!scroll) return;
    // The offset is taken as an absolute position, but the link is shifted by the amount scrolled:
    // an amount of 20 takes it from 43 to 23.
    mScrollOffset = scroll->GetPosition();
    if (mHasLink && mLinkButton.IsCreated()) {
        Rect link = mLinkButton.GetBounds();
        link.y -= scroll->GetAmount();
        mLinkButton.SetBounds(link);
    }
    SetRefreshState(3);
    Invalidate();
}

bool InfoTextView::SetCursorSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    // Without a link the cursor is left as it is, yet the result is still true.
    if (mHasLink) {
        Tuvex::Cursor::Set(mLinkButton.GetBounds().Contains(point) ? Tuvex::Cursor::kHandPoint
                                                                    : Tuvex::Cursor::kOSArrow);
    }
    return true;
}

}  // namespace GE
