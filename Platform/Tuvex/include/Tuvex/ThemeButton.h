#pragma once
// A themed push button: a picture per state (normal, rollover, disabled, the
// order of ImageList), optional stretched background pieces, an optional
// title, state background colours, and a paint highlight. A click (press
// and release inside) sends the button's command id up the command chain;
// a pressed button shows its rollover picture (and its selected pieces, when
// it has them); a disabled button shows its disabled picture, or its normal
// one dimmed when it has none, and sends nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Tuvex/Bitmap.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/SubView.h"

namespace Tuvex {
class PaintWindowBackground;
}

namespace Tuvex {

// The tool tip of a control that shows none, unless its parent supplies one.
inline const PlatformString kDefaultToolTip{};

// A view that supplies the tool tips of its buttons by command id: a button
// whose tool tip is kDefaultToolTip asks its parent when it is hovered.
class ToolTipTextSource {
public:
    virtual ~ToolTipTextSource() = default;
    virtual void GetToolTipText(const std::uint64_t& commandID, PlatformString& text) = 0;
};

class ThemeButton : public SubView {
public:
    // The three state pictures, in the order normal, rollover, disabled.
    struct Bitmaps {
        Bitmap normal;
        Bitmap rollover;
        Bitmap disabled;

        Bitmaps() = default;
        Bitmaps(Bitmap n, Bitmap r, Bitmap d) : normal(std::move(n)), rollover(std::move(r)), disabled(std::move(d)) {}
        // The first three pictures of a list (missing ones stay empty).
        explicit Bitmaps(const ImageList& list);
        bool IsEmpty() const { return !normal.IsValid() && !rollover.IsValid() && !disabled.IsValid(); }
    };

    // What the third picture of a list of background pieces is: a themed
    // button's lists are normal, rollover, disabled; a capsule's or a
    // drop-down's are normal, rollover, selected.
    enum class ThirdPiece { kDisabled, kSelected };

    // The creation record: what the button looks like before it is made.
    class Info {
    public:
        Info() = default;
        Info(HWND window, const Rect& rect, int id, Bitmaps bitmaps, PlatformString toolTip, PlatformString text);

        Info& SetRequestsFocus(bool requests);
        Info& SetTitle(PlatformString title);
        Info& SetTextOffset(const Point& offset);
        Info& SetTextOffset(int x, int y) { return SetTextOffset(Point(x, y)); }
        Info& SetTextAlign(Align align);
        Info& SetTextAlign(int align) { return SetTextAlign(static_cast<Align>(align)); }
        // Where the picture sits in the button (default the top-left corner).
        Info& SetImageOffset(const Point& offset);
        // Pieces stretched over the button: left and right at their own
        // width, the centre between them; each list in the order normal,
        // rollover, disabled.
        Info& SetBackgroundImages(const ImageList& left, const ImageList& centre, const ImageList& right);
        // Darkens the state pictures to a brightness of 0 (black) to 100
        // (unchanged).
        Info& SetDarkenBitmapToBrightness(int brightness);
        // A click flips the selected state; a selected button shows the
        // toggled pictures.
        Info& Toggles(bool toggles);
        Info& ToggledBitmaps(Bitmaps bitmaps);
        // The tool tip while the button is toggled on (empty: the usual one).
        Info& ToggledToolTip(PlatformString toolTip);
        Info& Cycles(bool cycles);
        Info& SetBackgroundPainter(ViewBase::BackgroundPainter painter);
        // A view that paints its own background paints it under the button,
        // as it lies there (the painter should be a view above the button).
        Info& SetBackgroundPainter(PaintWindowBackground* painter);
        Info& SetAlwaysDrawBackground(bool always);
        // A sticky button keeps its pressed look while it is held, also with
        // the pointer off it (a release off it still sends nothing).
        Info& IsSticky(bool sticky);
        // The colour of the focus frame (see SetHighlightOnFocus); empty:
        // black.
        Info& SetColorID(GDIObjectID colorID);

        HWND GetWindow() const { return mWindow; }
        const Rect& GetRect() const { return mRect; }
        int GetID() const { return mID; }
        const Bitmaps& GetBitmaps() const { return mBitmaps; }
        const PlatformString& GetToolTip() const { return mToolTip; }
        const PlatformString& GetText() const { return mText; }
        const PlatformString& GetTitle() const { return mTitle; }
        bool RequestsFocus() const { return mRequestsFocus; }
        const Point& GetTextOffset() const { return mTextOffset; }
        Align GetTextAlign() const { return mTextAlign; }
        const Point& GetImageOffset() const { return mImageOffset; }
        const ImageList& GetBackgroundLeft() const { return mBackgroundLeft; }
        const ImageList& GetBackgroundCentre() const { return mBackgroundCentre; }
        const ImageList& GetBackgroundRight() const { return mBackgroundRight; }
        int GetDarkenBrightness() const { return mDarkenBrightness; }
        bool IsToggling() const { return mToggles; }
        const Bitmaps& GetToggledBitmaps() const { return mToggledBitmaps; }
        const PlatformString& GetToggledToolTip() const { return mToggledToolTip; }
        bool IsCycling() const { return mCycles; }
        const ViewBase::BackgroundPainter& GetBackgroundPainter() const { return mPainter; }
        PaintWindowBackground* GetBackgroundPainterView() const { return mPainterView; }
        bool IsAlwaysDrawingBackground() const { return mAlwaysDrawBackground; }
        bool GetSticky() const { return mSticky; }
        const GDIObjectID& GetColorID() const { return mColorID; }

    private:
        HWND mWindow = nullptr;
        Rect mRect;
        int mID = 0;
        Bitmaps mBitmaps;
        PlatformString mToolTip;
        PlatformString mText;
        PlatformString mTitle;
        bool mRequestsFocus = true;
        Point mTextOffset;
        Align mTextAlign = Align::kLeft;
        Point mImageOffset;
        ImageList mBackgroundLeft, mBackgroundCentre, mBackgroundRight;
        int mDarkenBrightness = 100;
        bool mToggles = false;
        Bitmaps mToggledBitmaps;
        bool mCycles = false;
        ViewBase::BackgroundPainter mPainter;
        PaintWindowBackground* mPainterView = nullptr;
        bool mAlwaysDrawBackground = false;
        bool mSticky = false;
        GDIObjectID mColorID;
        PlatformString mToggledToolTip;
    };

    // The button for commandID under parent (which becomes its
    // super-commander when it is created). The flag and the value are kept
    // as given; this framework gives them no meaning.
    explicit ThemeButton(ViewBase* parent = nullptr, int commandID = 0, bool flag = false, int value = -1);
    ~ThemeButton() override;

    // Creates the button under parent (or the view given at construction)
    // from the record; false when there is no parent to create it in. The
    // button is shown unless the caller hides it.
    static bool CreateThemeButton(ViewBase* parent, ThemeButton& button, const Info& info);

    int GetCommandID() const { return mCommandID; }
    void SetCommandID(int commandID) { mCommandID = commandID; }
    // The id of the creation record.
    int GetControlID() const { return mControlID; }

    void SetBitmaps(const Bitmaps& bitmaps);
    const Bitmaps& GetBitmaps() const { return mBitmaps; }
    void SetToggledBitmaps(const Bitmaps& bitmaps);
    void SetSelectedBackgroundImages(const Bitmap& left, const Bitmap& centre, const Bitmap& right);
    void SetImageOffset(const Point& offset);

    void SetTitle(const PlatformString& title);
    const PlatformString& GetTitle() const { return mTitle; }
    void SetToolTip(const PlatformString& toolTip) { mToolTip = toolTip; }
    void SetToggledToolTip(const PlatformString& toolTip) { mToggledToolTip = toolTip; }
    // The text a hover shows now: the toggled tool tip while selected (when
    // there is one), else the tool tip, else the parent's for the command.
    PlatformString GetHoverToolTip() const;
    const PlatformString& GetToolTip() const { return mToolTip; }
    void SetTextAlign(Align align);
    Align GetTextAlign() const { return mTextAlign; }
    void SetTextOffset(const Point& offset);
    const Point& GetTextOffset() const { return mTextOffset; }
    void SetTitleFont(const Font& font);
    const Font& GetTitleFont() const { return mFont; }

    // Title colours of the normal, hover and selected (pressed or toggled on)
    // states.
    void SetTextColors(const GDIObjectID& normal, const GDIObjectID& rollover, const GDIObjectID& selected);
    void SetTextColor(const GDIObjectID& color) { SetTextColors(color, color, color); }
    const GDIObjectID& GetTextColorID(int state) const;
    // How the title is drawn: a shadow (on or off) in shadowColor, offset by
    // distance at angle degrees, at opacity; secondColor is kept for
    // two-colour themes.
    void SetTextShadow(bool on, const Color& shadowColor, const Color& secondColor, float distance, float opacity,
                       int angle);

    // Background colours of the normal, hover and selected states. A
    // two-colour theme blends a state's colour with a pair of its own; the
    // pair is kept as given (this framework fills the state's colour alone)
    // and the one-colour forms leave a state's pair as it was.
    struct ColorPair {
        GDIObjectID first;
        GDIObjectID second;
        friend bool operator==(const ColorPair&, const ColorPair&) = default;
    };
    void SetBackgroundColorID(const GDIObjectID& id);
    void SetRollOverBackgroundColorID(const GDIObjectID& id);
    void SetRollOverBackgroundColorID(const GDIObjectID& id, const GDIObjectID& first, const GDIObjectID& second);
    void SetSelectedBackgroundColorID(const GDIObjectID& id);
    void SetSelectedBackgroundColorID(const GDIObjectID& id, const GDIObjectID& first, const GDIObjectID& second);
    // The colour and the pair of a state (0 normal, 1 pressed or selected,
    // 2 hover); other states answer the normal one.
    const GDIObjectID& GetStateBackgroundColorID(int state) const;
    const ColorPair& GetStateBackgroundColorPair(int state) const;
    void SetBackgroundColorIDs(const GDIObjectID& normal, const GDIObjectID& rollover, const GDIObjectID& selected);

    // The look of a flat themed button: two style values and an edge in two
    // colours with its width, opacity and light angle. A button with an edge
    // draws a one-pixel frame in the first colour; the values are kept as
    // given.
    void SetButtonStyles(int style, int secondStyle);
    int GetButtonStyle() const { return mButtonStyle; }
    int GetSecondButtonStyle() const { return mSecondButtonStyle; }
    struct Edge {
        Color color;
        Color secondColor;
        float width = 0.0f;
        float opacity = 0.0f;
        int angle = 0;
        friend bool operator==(const Edge&, const Edge&) = default;
    };
    void SetEdge(const Color& color, const Color& secondColor, float width, float opacity, int angle);
    // Whether an edge was set, and the one set last.
    bool HasEdge() const { return mHasEdge; }
    const Edge& GetEdge() const { return mEdge; }

    // The face of a button with no state colour: a vertical blend of the
    // normal pair (hover: the hover pair, when set). The face style is kept
    // as given (0: flat).
    void SetFaceColors(const Color& top, const Color& bottom);
    void SetHoverFaceColors(const Color& top, const Color& bottom);
    void SetFaceStyle(int style) { mFaceStyle = style; }
    const std::optional<std::pair<Color, Color>>& GetFaceColors() const { return mFaceColors; }
    const std::optional<std::pair<Color, Color>>& GetHoverFaceColors() const { return mHoverFaceColors; }
    int GetFaceStyle() const { return mFaceStyle; }

    // The paint highlight fills the button with its colour under the picture.
    void SetPaintHighlightColor(const Color& color);
    void SetPaintHighlightColor(const GDIObjectID& id);
    const Color& GetPaintHighlightColor() const { return mHighlight; }

    void SetSelected(bool selected);
    bool IsSelected() const { return mSelected; }
    void SetRequestsFocus(bool requests) { mRequestsFocus = requests; }
    bool RequestsFocus() const { return mRequestsFocus; }

    void Enable(bool enable = true) override;

    // While on and the button has the keyboard focus, a one-pixel frame in
    // the record's colour runs round its edge.
    void SetHighlightOnFocus(bool on);
    bool GetHighlightOnFocus() const { return mHighlightOnFocus; }
    bool IsStickyPress() const { return mStickyPress; }
    const GDIObjectID& GetFocusColorID() const { return mFocusColorID; }

    // The state shown now: 0 normal, 1 pressed, 2 hover (a disabled button
    // is in its normal state).
    int GetDrawState() const;
    bool IsPressed() const { return mPressed && mInside; }
    bool IsHovered() const { return mHover; }

protected:
    // Pieces stretched over the button, as a creation record's background
    // images; for buttons that take their shape after creation.
    void SetBackgroundPieces(const ImageList& left, const ImageList& centre, const ImageList& right,
                             ThirdPiece third);
    bool PaintWindowBackgroundSelf(DC& dc) override;
    void PaintSelf(DC& dc) override;
    void PaintHighlight(DC& dc) override {}
    bool LeftButtonDownSelf(const Point& point, KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Point& point, KeyModifiers mods) override;
    // A press that loses the pointer clicks nothing.
    void CaptureLostSelf() override;
    bool LeftButtonDoubleClickSelf(const Point& point, KeyModifiers mods) override;
    bool MouseMoveSelf(const Point& point, KeyModifiers mods) override;
    void MouseLeaveSelf() override;
    PlatformString GetToolTipTextSelf(const Point& point) override { return GetHoverToolTip(); }
    void AddendumPaintSelf(DC& dc) override;
    void SetFocusSelf() override;
    void KillFocusSelf() override;

private:
    // The picture shown now; dimmed when it is the normal picture standing
    // in for a missing disabled one.
    const Bitmap& CurrentBitmap(bool& dimmed) const;
    void PaintBackgroundPieces(DC& dc, const Rect& client) const;
    void Apply(const Info& info);

    WeakRef<ViewBase> mConstructParent;
    int mCommandID = 0;
    int mControlID = 0;
    bool mFlag = false;
    int mValue = -1;

    Bitmaps mBitmaps;
    Bitmaps mToggledBitmaps;
    ImageList mBackgroundLeft, mBackgroundCentre, mBackgroundRight;
    ThirdPiece mThirdPiece = ThirdPiece::kDisabled;
    Bitmap mSelectedLeft, mSelectedCentre, mSelectedRight;
    Point mImageOffset;
    int mDarkenBrightness = 100;

    PlatformString mTitle;
    PlatformString mToolTip;
    Align mTextAlign = Align::kLeft;
    Point mTextOffset;
    Font mFont;
    GDIObjectID mTextColors[3];
    bool mShadow = false;
    Color mShadowColor;
    float mShadowDistance = 1.0f;
    float mShadowOpacity = 1.0f;
    int mShadowAngle = 90;

    GDIObjectID mBackgroundColors[3];
    ColorPair mBackgroundPairs[3];
    ViewBase::BackgroundPainter mPainter;
    PaintWindowBackground* mPainterView = nullptr;
    Color mHighlight{255, 200, 0};

    bool mToggles = false;
    bool mCycles = false;
    bool mSelected = false;
    bool mRequestsFocus = true;
    bool mPressed = false;
    bool mInside = false;
    bool mHover = false;
    bool mStickyPress = false;
    bool mHighlightOnFocus = false;
    GDIObjectID mFocusColorID;
    PlatformString mToggledToolTip;
    int mButtonStyle = 0;
    std::optional<std::pair<Color, Color>> mFaceColors;
    std::optional<std::pair<Color, Color>> mHoverFaceColors;
    int mFaceStyle = 0;
    int mSecondButtonStyle = 0;
    bool mHasEdge = false;
    Edge mEdge;
};

}  // namespace Tuvex
