/*
 * Paints and runs a picture button whose look depends on whether it is enabled, pressed, hovered
 * or selected. An Info record collects the settings, and CreateThemeButton copies them in through
 * Apply before creating the view. The mouse handlers change mPressed, mInside and mHover and ask
 * for a repaint; GetDrawState reduces these to one state number, by which the paint methods choose
 * colours, background pieces and picture. Painting is split between the window background,
 * PaintSelf for pieces, picture and title, and AddendumPaintSelf for edge and focus frame. A
 * release inside the button posts its command.
 */
#include "Tuvex/ThemeButton.h"

#include <algorithm>
#include <utility>

#include "Tuvex/Color.h"
#include "Tuvex/PaintWindowBackground.h"

namespace Tuvex {

namespace {

// These numbers index the colour arrays and must stay within 0 to 2. They are not image list
// slots: hover is 2 here, while a list keeps its rollover picture in slot 1.
constexpr int kNormal = 0;
constexpr int kPressed = 1;
constexpr int kHover = 2;

// Brightness is turned into a negative adjustment: 70 gives -30, and 0 or less gives -100. At 100
// or more, or for an invalid bitmap, the bitmap comes back unchanged.
Bitmap Darkened(const Bitmap& bitmap, int brightness) {
    if (brightness >= 100 || !bitmap.IsValid()) return bitmap;
    return Bitmap::BrightnessAdjusted(bitmap, std::clamp(brightness, 0, 100) - 100);
}

ThemeButton::Bitmaps Darkened(const ThemeButton::Bitmaps& bitmaps, int brightness) {
    return {Darkened(bitmaps.normal, brightness), Darkened(bitmaps.rollover, brightness),
            Darkened(bitmaps.disabled, brightness)};
}

// The picture of a state, falling back to the normal one. A pressed button
// is under the pointer: it shows its rollover picture.
const Bitmap& StateBitmap(const ThemeButton::Bitmaps& bitmaps, int state, bool enabled, bool& dimmed) {
    // Set to true only when a disabled button has no disabled picture, which tells the caller to
    // draw the normal one at half opacity.
    dimmed = false;
    if (!enabled) {
        if (bitmaps.disabled.IsValid()) return bitmaps.disabled;
        dimmed = true;
        return bitmaps.normal;
    }
    const Bitmap& wanted = state == kNormal ? bitmaps.normal : bitmaps.rollover;
    return wanted.IsValid() ? wanted : bitmaps.normal;
}

// An index past the end or an invalid picture falls back to slot 0, so a list with a single
// picture serves for each state. The result can still be invalid, and the painting code checks for
// that.
const Bitmap& ListBitmap(const ImageList& list, std::size_t index) {
    if (index < list.Count() && list.Get(index).IsValid()) return list.Get(index);
    return list.Get(0);
}

}  // namespace

// The slots are read as normal, rollover, disabled. A shorter list leaves the remaining pictures
// unset, and StateBitmap then falls back to the normal one.
ThemeButton::Bitmaps::Bitmaps(const ImageList& list) {
    if (list.Count() > 0) normal = list.Get(0);
    if (list.Count() > 1) rollover = list.Get(1);
    if (list.Count() > 2) disabled = list.Get(2);
}

// ---- Info ----

ThemeButton::Info::Info(HWND window, const Rect& rect, int id, Bitmaps bitmaps, PlatformString toolTip,
                        PlatformString text)
    : mWindow(window), mRect(rect), mID(id), mBitmaps(std::move(bitmaps)), mToolTip(std::move(toolTip)),
      mText(std::move(text)) {}

// The setters return the record itself so that calls can be chained. Nothing reaches a button
// until Apply copies the record.
ThemeButton::Info& ThemeButton::Info::SetRequestsFocus(bool requests) {
    mRequestsFocus = requests;
    return *this;
}
ThemeButton::Info& ThemeButton::Info::SetTitle(PlatformString title) {
    mTitle = std::move(title);
    return *this;
}
ThemeButton::Info& ThemeButton::Info::SetTextOffset(const Point& offset) {
    mTextOffset = offset;
    return *this;
}
ThemeButton::Info& ThemeButton::Info::SetTextAlign(Align align) {
    mTextAlign = align;
    return *this;
}
ThemeButton::Info& ThemeButton::Info::SetImageOffset(const Point& offset) {
    mImageOffset = offset;
    return *this;
}
ThemeButton::Info& ThemeButton::Info::SetBackgroundImages(const ImageList& left, const ImageList& centre,
                                                          const ImageList& right) {
    mBackgroundLeft = left;
    mBackgroundCentre = centre;
    mBackgroundRight = right;
    return *this;
}
// The darkening is done in Apply, so this can be set before or after the bitmaps.
ThemeButton::Info& ThemeButton::Info::SetDarkenBitmapToBrightness(int brightness) {
    mDarkenBrightness = brightness;
    return *this;
}
ThemeButton::Info& ThemeButton::Info::Toggles(bool toggles) {
    mToggles = toggles;
    return *this;
}
ThemeButton::Info& ThemeButton::Info::ToggledBitmaps(Bitmaps bitmaps) {
    mToggledBitmaps = std::move(bitmaps);
    return *this;
}
ThemeButton::Info& ThemeButton::Info::ToggledToolTip(PlatformString toolTip) {
    mToggledToolTip = std::move(toolTip);
    return *this;
}
ThemeButton::Info& ThemeButton::Info::Cycles(bool cycles) {
    mCycles = cycles;
    return *this;
}
// Separate from the overload that takes a view: with both set, the function paints first and the
// view paints over it.
ThemeButton::Info& ThemeButton::Info::SetBackgroundPainter(ViewBase::BackgroundPainter painter) {
    mPainter = std::move(painter);
    return *this;
}
// The pointer is kept without ownership and used at each background paint, so the painter must
// outlive the button's use of it. It has an effect only if the object is also a ViewBase.
ThemeButton::Info& ThemeButton::Info::SetBackgroundPainter(PaintWindowBackground* painter) {
    mPainterView = painter;
    return *this;
}
ThemeButton::Info& ThemeButton::Info::SetAlwaysDrawBackground(bool always) {
    mAlwaysDrawBackground = always;
    return *this;
}
ThemeButton::Info& ThemeButton::Info::IsSticky(bool sticky) {
    mSticky = sticky;
    return *this;
}
ThemeButton::Info& ThemeButton::Info::SetColorID(GDIObjectID colorID) {
    mColorID = std::move(colorID);
    return *this;
}

// ---- ThemeButton ----

ThemeButton::ThemeButton(ViewBase* parent, int commandID, bool flag, int value)
    : SubView(parent), mConstructParent(parent), mCommandID(commandID), mFlag(flag), mValue(value),
      mFont(Font::GetFont(FontManager::GetFontID(2, 0))) {
    for (auto& color : mTextColors) color = kColor_Black;
}

ThemeButton::~ThemeButton() = default;

bool ThemeButton::CreateThemeButton(ViewBase* parent, ThemeButton& button, const Info& info) {
    // A null parent means the one given to the constructor. With neither, the button is left
    // untouched and the result is false.
    ViewBase* host = parent ? parent : button.mConstructParent.Get();
    if (!host) return false;
    // Applied before Create, so the settings are in place while the view is being created.
    button.Apply(info);
    button.Create(host, info.GetRect());
    button.Show(true);
    return button.IsCreated();
}

void ThemeButton::Apply(const Info& info) {
    // The record's id names the control; the button sends the command it was
    // made with, or that id when it was made with none.
    mControlID = info.GetID();
    if (mCommandID == 0) mCommandID = info.GetID();
    // Must be stored before the two sets below are darkened; SetBitmaps and SetToggledBitmaps use
    // it later too.
    mDarkenBrightness = info.GetDarkenBrightness();
    mBitmaps = Darkened(info.GetBitmaps(), mDarkenBrightness);
    mToggledBitmaps = Darkened(info.GetToggledBitmaps(), mDarkenBrightness);
    mToolTip = info.GetToolTip();
    mToggledToolTip = info.GetToggledToolTip();
    // The record's title wins; its text is shown only when the title is empty.
    mTitle = info.GetTitle().empty() ? info.GetText() : info.GetTitle();
    mRequestsFocus = info.RequestsFocus();
    mTextOffset = info.GetTextOffset();
    mTextAlign = info.GetTextAlign();
    mImageOffset = info.GetImageOffset();
    mBackgroundLeft = info.GetBackgroundLeft();
    mBackgroundCentre = info.GetBackgroundCentre();
    mBackgroundRight = info.GetBackgroundRight();
    // Apply puts the third slot back to meaning disabled. Lists whose third piece is the selected
    // one must therefore be set with SetBackgroundPieces after Apply, not before.
    mThirdPiece = ThirdPiece::kDisabled;
    mToggles = info.IsToggling();
    mCycles = info.IsCycling();
    mPainter = info.GetBackgroundPainter();
    mPainterView = info.GetBackgroundPainterView();
    mStickyPress = info.GetSticky();
    mFocusColorID = info.GetColorID();
}

// Expects undarkened pictures. Passing back pictures the button already holds would darken them a
// second time.
void ThemeButton::SetBitmaps(const Bitmaps& bitmaps) {
    mBitmaps = Darkened(bitmaps, mDarkenBrightness);
    Invalidate();
}

void ThemeButton::SetToggledBitmaps(const Bitmaps& bitmaps) {
    mToggledBitmaps = Darkened(bitmaps, mDarkenBrightness);
    Invalidate();
}

// A valid piece here replaces the one from its list while the button is enabled and selected or
// pressed. An invalid piece leaves that part to its list.
void ThemeButton::SetSelectedBackgroundImages(const Bitmap& left, const Bitmap& centre, const Bitmap& right) {
    mSelectedLeft = left;
    mSelectedCentre = centre;
    mSelectedRight = right;
    Invalidate();
}

void ThemeButton::SetImageOffset(const Point& offset) {
    mImageOffset = offset;
    Invalidate();
}

void ThemeButton::SetTitle(const PlatformString& title) {
    mTitle = title;
    Invalidate();
}

void ThemeButton::SetTextAlign(Align align) {
    mTextAlign = align;
    Invalidate();
}

void ThemeButton::SetTextOffset(const Point& offset) {
    mTextOffset = offset;
    Invalidate();
}

void ThemeButton::SetTitleFont(const Font& font) {
    mFont = font;
    Invalidate();
}

void ThemeButton::SetTextColors(const GDIObjectID& normal, const GDIObjectID& rollover, const GDIObjectID& selected) {
    // The arguments come as normal, rollover, selected, but pressed is index 1 and hover index 2,
    // so they are stored by name.
    mTextColors[kNormal] = normal;
    mTextColors[kHover] = rollover;
    mTextColors[kPressed] = selected;
    Invalidate();
}

// Out-of-range states are clamped: -1 reads the normal colour and 7 reads the hover colour. The
// background getters below treat such a state as normal instead.
const GDIObjectID& ThemeButton::GetTextColorID(int state) const { return mTextColors[std::clamp(state, 0, 2)]; }

void ThemeButton::SetTextShadow(bool on, const Color& shadowColor, const Color& /*secondColor*/, float distance,
                                float opacity, int angle) {
    mShadow = on;
    mShadowColor = shadowColor;
    mShadowDistance = distance;
    mShadowOpacity = opacity;
    mShadowAngle = angle;
    Invalidate();
}

void ThemeButton::SetBackgroundColorID(const GDIObjectID& id) {
    mBackgroundColors[kNormal] = id;
    Invalidate();
}

void ThemeButton::SetRollOverBackgroundColorID(const GDIObjectID& id) {
    mBackgroundColors[kHover] = id;
    Invalidate();
}

void ThemeButton::SetSelectedBackgroundColorID(const GDIObjectID& id) {
    mBackgroundColors[kPressed] = id;
    Invalidate();
}

void ThemeButton::SetRollOverBackgroundColorID(const GDIObjectID& id, const GDIObjectID& first,
                                               const GDIObjectID& second) {
    // The pair is stored before the one-argument overload runs, since that call asks for the
    // repaint.
    mBackgroundPairs[kHover] = {first, second};
    SetRollOverBackgroundColorID(id);
}

void ThemeButton::SetSelectedBackgroundColorID(const GDIObjectID& id, const GDIObjectID& first,
                                               const GDIObjectID& second) {
    mBackgroundPairs[kPressed] = {first, second};
    SetSelectedBackgroundColorID(id);
}

const GDIObjectID& ThemeButton::GetStateBackgroundColorID(int state) const {
    return mBackgroundColors[state == kPressed || state == kHover ? state : kNormal];
}

const ThemeButton::ColorPair& ThemeButton::GetStateBackgroundColorPair(int state) const {
    return mBackgroundPairs[state == kPressed || state == kHover ? state : kNormal];
}

void ThemeButton::SetBackgroundColorIDs(const GDIObjectID& normal, const GDIObjectID& rollover,
                                        const GDIObjectID& selected) {
    mBackgroundColors[kNormal] = normal;
    mBackgroundColors[kHover] = rollover;
    mBackgroundColors[kPressed] = selected;
    Invalidate();
}

void ThemeButton::SetPaintHighlightColor(const Color& color) {
    // PaintWindowBackgroundSelf fills with this copy, while the base class is given the same
    // colour so that both agree.
    mHighlight = color;
    ViewBase::SetPaintHighlightColor(color);
    if (IsPaintHighlight()) Invalidate();
}

void ThemeButton::SetPaintHighlightColor(const GDIObjectID& id) { SetPaintHighlightColor(ColorManager::GetColor(id)); }

void ThemeButton::SetSelected(bool selected) {
    if (selected == mSelected) return;
    mSelected = selected;
    Invalidate();
}

// Disabling drops a press in progress along with the hover state, so the coming release posts no
// command. After enabling, hover returns with the next mouse move inside the button.
void ThemeButton::Enable(bool enable) {
    if (enable == IsEnabled()) return;
    if (!enable) {
        if (mPressed) ReleaseMouse();
        mPressed = mInside = mHover = false;
    }
    SubView::Enable(enable);
    Invalidate();
}

// A press dragged off the button shows as normal until the pointer comes back, unless the button
// is sticky, in which case it stays pressed. Disabled buttons report normal, so callers that draw
// them differently must test IsEnabled themselves.
int ThemeButton::GetDrawState() const {
    if (!IsEnabled()) return kNormal;
    if (mPressed && (mInside || mStickyPress)) return kPressed;
    if (mHover) return kHover;
    return kNormal;
}

const Bitmap& ThemeButton::CurrentBitmap(bool& dimmed) const {
    // Once the toggled set is not empty, a missing state picture falls back to the toggled normal
    // one, not to mBitmaps.
    const Bitmaps& set = mSelected && !mToggledBitmaps.IsEmpty() ? mToggledBitmaps : mBitmaps;
    return StateBitmap(set, GetDrawState(), IsEnabled(), dimmed);
}

// Paints in layers, each over the one before: the painter function, the painter view, the state
// colour or face gradient, and then the highlight.
bool ThemeButton::PaintWindowBackgroundSelf(DC& dc) {
    const Rect client = ClientRect();
    if (mPainter) mPainter(dc, client);
    if (auto* view = dynamic_cast<ViewBase*>(mPainterView)) {
        // The painter draws in its own client coordinates: shift it so that
        // the part under the button lands here.
        Point origin(0, 0);
        ClientToScreen(origin);
        // After both conversions, origin is the button's corner in the painter's coordinates. If
        // the button sits at (30, 10) there, drawing is shifted by (-30, -10), so the painter's
        // point (30, 10) lands on the button's corner.
        view->ScreenToClient(origin);
        dc.Save();
        dc.Translate(-origin.x, -origin.y);
        mPainterView->PaintWindowBackgroundSelf(dc);
        dc.Restore();
    }
    int state = GetDrawState();
    // A selected button at rest takes the pressed colour, but under the pointer it takes the hover
    // colour.
    if (mSelected && state == kNormal) state = kPressed;
    const GDIObjectID* colour = &mBackgroundColors[state];
    // A state without its own colour uses the normal one. The face gradient is reached only when
    // neither is valid.
    if (!colour->IsValid()) colour = &mBackgroundColors[kNormal];
    if (colour->IsValid()) {
        dc.FillRect(client, ColorManager::GetColor(*colour));
    } else if (mFaceColors) {
        const auto& face = state == kHover && mHoverFaceColors ? *mHoverFaceColors : *mFaceColors;
        dc.PaintVerticalGradient(client, face.first, face.second);
    }
    // The highlight lies under the picture, so the button stays readable.
    if (IsPaintHighlight()) dc.FillRect(client, mHighlight);
    return true;
}

// Draws the left and right pieces at their own widths and stretches the centre between them;
// heights are stretched to the client area. It first picks a list slot from the state, then finds
// the three pictures, and only then draws.
void ThemeButton::PaintBackgroundPieces(DC& dc, const Rect& client) const {
    const int state = GetDrawState();
    // A pressed button counts as selected here. With lists whose third piece is the disabled one,
    // that matters only for the explicit selected pieces: a pressed button otherwise takes slot 1,
    // and a selected one at rest slot 0.
    const bool selected = mSelected || state == kPressed;
    const bool thirdIsSelected = mThirdPiece == ThirdPiece::kSelected;
    // The list slot: normal 0, rollover 1, the third for a disabled button
    // (disabled lists) or a selected one (selected lists); a disabled button
    // without a disabled piece shows its normal pieces dimmed.
    std::size_t slot = 0;
    bool dimmed = false;
    if (!IsEnabled()) {
        // When slot 2 holds the selected piece, a disabled button must not show it, so it takes
        // slot 0 at half opacity.
        slot = thirdIsSelected ? 0 : 2;
        dimmed = thirdIsSelected;
    } else if (selected && thirdIsSelected) {
        slot = 2;
    } else if (state != kNormal) {
        slot = 1;
    }
    auto piece = [&](const ImageList& list, const Bitmap& selectedPiece) -> const Bitmap& {
        if (IsEnabled() && selected && selectedPiece.IsValid()) return selectedPiece;
        // The flag is shared, so one list without a valid disabled piece dims all three. That is
        // why the pieces are found before the opacity is worked out.
        if (!IsEnabled() && !thirdIsSelected && !(slot < list.Count() && list.Get(slot).IsValid())) dimmed = true;
        return ListBitmap(list, slot);
    };
    const Bitmap& left = piece(mBackgroundLeft, mSelectedLeft);
    const Bitmap& centre = piece(mBackgroundCentre, mSelectedCentre);
    const Bitmap& right = piece(mBackgroundRight, mSelectedRight);
    if (!left.IsValid() && !centre.IsValid() && !right.IsValid()) return;
    const float opacity = dimmed ? 0.5f : 1.0f;
    // The left piece gets at most half the width and the right piece at most what is left. With
    // pieces 12 wide, a width of 100 leaves 76 for the centre; with pieces 16 wide, a width of 20
    // gives 10 and 10 and no centre is drawn.
    const int lw = std::min(left.IsValid() ? left.GetSize().width : 0, client.width / 2);
    const int rw = std::min(right.IsValid() ? right.GetSize().width : 0, client.width - lw);
    if (left.IsValid()) dc.DrawImage(left, client.x, client.y, lw, client.height, opacity);
    if (centre.IsValid() && client.width - lw - rw > 0)
        dc.DrawImage(centre, client.x + lw, client.y, client.width - lw - rw, client.height, opacity);
    if (right.IsValid()) dc.DrawImage(right, client.x + client.width - rw, client.y, rw, client.height, opacity);
}

PlatformString ThemeButton::GetHoverToolTip() const {
    if (mSelected && !mToggledToolTip.empty()) return mToggledToolTip;
    PlatformString text = mToolTip;
    // The parent is asked only when the button has no tooltip of its own. The command ID is made
    // unsigned at 32 bits before it is widened, so -1 is passed as 4294967295 and not as a 64-bit
    // value with all bits set.
    if (text.empty())
        if (auto* source = dynamic_cast<ToolTipTextSource*>(GetParent()))
            source->GetToolTipText(static_cast<std::uint64_t>(static_cast<std::uint32_t>(mCommandID)), text);
    return text;
}

void ThemeButton::SetBackgroundPieces(const ImageList& left, const ImageList& centre, const ImageList& right,
                                      ThirdPiece third) {
    mThirdPiece = third;
    mBackgroundLeft = left;
    mBackgroundCentre = centre;
    mBackgroundRight = right;
    Invalidate();
}

void ThemeButton::PaintSelf(DC& dc) {
    // The background pieces are drawn first, the picture over them and the title last, so the
    // title stays on top where they overlap.
    const Rect client = ClientRect();
    PaintBackgroundPieces(dc, client);
    bool dimmed = false;
    const Bitmap& picture = CurrentBitmap(dimmed);
    if (picture.IsValid())
        dc.DrawImage(picture, Point(client.x + mImageOffset.x, client.y + mImageOffset.y), dimmed ? 0.5f : 1.0f);
    if (!mTitle.empty()) {
        // The offset moves the left and top edges while the right and bottom stay put: an offset
        // of 20 in a width of 100 leaves 80 for the text, and the ellipsis then falls inside the
        // button.
        Rect text(client.x + mTextOffset.x, client.y + mTextOffset.y, client.width - mTextOffset.x,
                  client.height - mTextOffset.y);
        int state = GetDrawState();
        // For the title, selected wins over hover, unlike in the window background, where a
        // hovered button shows the hover colour.
        if (mSelected) state = kPressed;
        const GDIObjectID& colourID = IsEnabled() ? mTextColors[state] : kColor_TextDisabled;
        const Color colour = ColorManager::GetColor(colourID.IsValid() ? colourID : kColor_Black);
        // A vertical offset is where the text's top goes (callers centre the
        // text by it); centring again in what is left below would push the
        // text down by half the offset and cut its foot.
        const VerticalAlignment vertical = mTextOffset.y > 0 ? VerticalAlignment::kTop : VerticalAlignment::kCenter;
        dc.DrawString(mFont, text, mTitle, colour, mTextAlign, vertical, Truncate::kEllipsisEnd, mShadow, mShadowColor,
                      mShadowDistance, mShadowOpacity, mShadowAngle);
    }
}

bool ThemeButton::LeftButtonDownSelf(const Point& point, KeyModifiers) {
    // A disabled button still consumes the press, but takes no capture and starts no click.
    if (!IsEnabled()) return true;
    mPressed = true;
    mInside = ClientRect().Contains(point);
    CaptureMouse();
    Invalidate();
    return true;
}

bool ThemeButton::LeftButtonDoubleClickSelf(const Point& point, KeyModifiers mods) {
    // A second quick press is one more click, not a different gesture.
    return LeftButtonDownSelf(point, mods);
}

// During a press this is what makes the button look released when dragged off and pressed again
// when dragged back. It repaints only when one of the two flags changes, not on each move.
bool ThemeButton::MouseMoveSelf(const Point& point, KeyModifiers) {
    const bool inside = ClientRect().Contains(point);
    const bool hover = inside && IsEnabled();
    if (inside != mInside || hover != mHover) {
        mInside = inside;
        mHover = hover;
        Invalidate();
    }
    return true;
}

void ThemeButton::MouseLeaveSelf() {
    if (mPressed) return;  // captured: the release decides
    if (mHover || mInside) {
        mHover = mInside = false;
        Invalidate();
    }
}

// Acts only when the capture goes away in the middle of a press, which is then cancelled without a
// command. LeftButtonUpSelf clears mPressed before releasing the mouse, so an ordinary click
// passes through here without effect.
void ThemeButton::CaptureLostSelf() {
    if (!std::exchange(mPressed, false)) return;
    mInside = mHover = false;
    Invalidate();
}

bool ThemeButton::LeftButtonUpSelf(const Point& point, KeyModifiers) {
    if (!mPressed) return true;
    // Position and enabled state are tested at the release, so dragging off before letting go
    // cancels the click.
    const bool clicked = ClientRect().Contains(point) && IsEnabled();
    mPressed = false;
    mInside = mHover = clicked;
    ReleaseMouse();
    Invalidate();
    if (clicked) {
        // The selection flips before the command goes out, so a handler that reads it sees the new
        // state.
        if (mToggles) mSelected = !mSelected;
        PostCommand(Command(mCommandID));
    }
    return true;
}

void ThemeButton::SetHighlightOnFocus(bool on) {
    if (mHighlightOnFocus == on) return;
    mHighlightOnFocus = on;
    Invalidate();
}

// Focus changes the look only through the frame in AddendumPaintSelf, so without that option no
// repaint is needed.
void ThemeButton::SetFocusSelf() {
    if (mHighlightOnFocus) Invalidate();
}

void ThemeButton::KillFocusSelf() {
    if (mHighlightOnFocus) Invalidate();
}

void ThemeButton::SetButtonStyles(int style, int secondStyle) {
    mButtonStyle = style;
    mSecondButtonStyle = secondStyle;
}

// The gradient is seen only while the button has no valid background colour for its state or for
// normal.
void ThemeButton::SetFaceColors(const Color& top, const Color& bottom) {
    mFaceColors = std::make_pair(top, bottom);
    Invalidate();
}

// Takes effect only together with SetFaceColors, because painting looks at the hover pair only
// when the normal pair is set.
void ThemeButton::SetHoverFaceColors(const Color& top, const Color& bottom) {
    mHoverFaceColors = std::make_pair(top, bottom);
    Invalidate();
}

void ThemeButton::SetEdge(const Color& color, const Color& secondColor, float width, float opacity, int angle) {
    mHasEdge = true;
    mEdge = {color, secondColor, width, opacity, angle};
    Invalidate();
}

// Draws the edge first and the focus frame over it, so on a focused button with both the frame is
// what shows.
void ThemeButton::AddendumPaintSelf(DC& dc) {
    const Rect client = ClientRect();
    if (client.IsEmpty()) return;
    if (mHasEdge) dc.FrameRect(client, mEdge.color, 1.0f, 1.0f);
    if (!mHighlightOnFocus || !HasFocus()) return;
    const Color ink = ColorManager::GetColor(mFocusColorID.IsValid() ? mFocusColorID : kColor_Black);
    // The frame is four strips one pixel thick, kept inside the client area: at 80 by 24 the
    // bottom strip lies at y 23 and the right one at x 79.
    dc.FillRect(Rect(client.x, client.y, client.width, 1), ink, 255);
    dc.FillRect(Rect(client.x, client.y + client.height - 1, client.width, 1), ink, 255);
    dc.FillRect(Rect(client.x, client.y, 1, client.height), ink, 255);
    dc.FillRect(Rect(client.x + client.width - 1, client.y, 1, client.height), ink, 255);
}

}  // namespace Tuvex
