#pragma once
// The step picture and the description text of the information window, split
// into paragraphs at every "\n\n", with a thin scroll bar when the text is
// taller than the view and an optional link under it that asks the guided
// edit for more information.
#include <memory>
#include <vector>

#include "Tuvex/Bitmap.h"
#include "Tuvex/Font.h"
#include "Tuvex/PaintWindowBackground.h"
#include "Tuvex/ScrollBar.h"
#include "Tuvex/SubView.h"
#include "Tuvex/ThemeButton.h"
#include "qelcore/messaging/Messaging.h"

namespace GE {

class InfoTextView : public Tuvex::SubView, public qelcore::messaging::Listener, public Tuvex::PaintWindowBackground {
public:
    static constexpr int kLinkCommand = 3006;

    InfoTextView();
    ~InfoTextView() override;

    void SetText(const Tuvex::PlatformString& text);
    const Tuvex::PlatformString& GetText() const { return mText; }
    void SetBitmap(const Tuvex::Bitmap& bitmap);
    void SetHyperLink(const Tuvex::PlatformString& text, const Tuvex::PlatformString& target);
    void ClearHyperLink() { mHasLink = false; }
    bool HasLink() const { return mHasLink; }

    int GetContentHeight() const { return mContentHeight; }
    int GetScrollOffset() const { return mScrollOffset; }
    Tuvex::ScrollBar& GetScrollBar() { return mScrollBar; }
    Tuvex::ThemeButton& GetLinkButton() { return mLinkButton; }
    // The paragraphs of a text: cut at every "\n\n", the separators dropped.
    static std::vector<Tuvex::PlatformString> SplitParagraphs(const Tuvex::PlatformString& text);
    // Re-lays the view out in its current bounds.
    void Relayout() { SetBoundsSelf(GetBounds()); }

    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           Tuvex::PlatformString& menuText) override;
    bool ObeyCommand(const Tuvex::Command& command) override;
    RefreshState_t RefreshState() const override { return mRefreshState; }
    RefreshState_t SetRefreshState(RefreshState_t state) override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;
    bool PaintWindowBackgroundSelf(Tuvex::DC& dc) override;

protected:
    bool MouseWheelSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta) override;
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;
    bool SetCursorSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    Tuvex::DC* GetOffscreenSelf() override { return mOffscreen.get(); }

private:
    int ComputeContentHeight(const Tuvex::Rect& rect) const;
    void UpdateScrollRange();
    int TextLeft(const Tuvex::Rect& rect) const;

    bool mHasLink = false;
    std::unique_ptr<Tuvex::DC> mOffscreen;
    RefreshState_t mRefreshState = 0;
    Tuvex::PlatformString mText;
    Tuvex::Bitmap mPicture;
    Tuvex::Rect mPictureRect;
    Tuvex::ScrollBar mScrollBar;
    int mContentHeight = 0;
    int mScrollOffset = 0;
    Tuvex::ThemeButton mLinkButton;
    Tuvex::PlatformString mLinkText;
    Tuvex::PlatformString mLinkTarget;
    Tuvex::Font mFont;
};

}  // namespace GE
