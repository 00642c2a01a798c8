/*
 * Shows a text tip in a top-level window of its own that stays up until it is destroyed or its
 * text becomes empty. Location, text and line mode live in the object, so they can be set before
 * Create and survive Destroy. Every setter runs Layout, which splits the text, measures it and
 * resizes the popup, but does nothing while no window exists. Create runs no layout and only
 * SetText shows or hides the window, so call SetText after Create.
 */
#include "Tuvex/PersistentToolTip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Tuvex/DC.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Font.h"
#include "Tuvex/OSWindow.h"

namespace Tuvex {

namespace {
constexpr int kPadding = 4;
constexpr int kLineHeight = 16;

// The result has at least one line: empty text gives one empty line, and text that ends in a
// separator gives an empty last line. The separator must not be empty, or the search would never
// advance.
std::vector<PlatformString> Lines(const PlatformString& text, bool multiLine) {
    std::vector<PlatformString> lines;
    if (!multiLine) {
        lines.push_back(text);
        return lines;
    }
    const PlatformString separator(PersistentToolTip::endOfLine);
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != PlatformString::npos; start = at + separator.size())
        lines.push_back(text.substr(start, at - start));
    lines.push_back(text.substr(start));
    return lines;
}

Font TipFont() { return Font::GetFont(FontManager::GetFontID(1, 0)); }
}  // namespace

class PersistentToolTip::Popup : public OSWindow {
public:
    std::vector<PlatformString> lines;

protected:
    void PaintSelf(DC& dc) override {
        const Rect client = ClientRect();
        dc.FillRect(client, Color(255, 255, 225));
        dc.FrameRect(client, Color(118, 118, 118), 1.0f);
        const Font font = TipFont();
        for (std::size_t i = 0; i < lines.size(); ++i)
            dc.DrawString(font, Rect(kPadding, kPadding + int(i) * kLineHeight, client.width - 2 * kPadding, kLineHeight),
                          lines[i], Color(0, 0, 0));
    }
};

PersistentToolTip::PersistentToolTip(ViewBase*) {}

PersistentToolTip::~PersistentToolTip() { Destroy(); }

void PersistentToolTip::Create(ViewBase* owner) {
    // A second Create replaces the old popup; the stored text and location stay.
    Destroy();
    mPopup = std::make_unique<Popup>();
    OSWindow* ownerWindow = nullptr;
    // The nearest window at or above the owner view is found first, then its outermost parent. A
    // null owner leaves the tip without an owner window.
    for (ViewBase* v = owner; v && !ownerWindow; v = v->GetParent()) ownerWindow = dynamic_cast<OSWindow*>(v);
    while (ownerWindow && ownerWindow->GetParentWindow()) ownerWindow = ownerWindow->GetParentWindow();
    mPopup->CreateTopLevel("PersistentToolTip", Rect(mLocation.x, mLocation.y, 1, 1), ownerWindow, WindowKind::kToolTip);
}

void PersistentToolTip::SetLocation(const Point& screenPoint) {
    mLocation = screenPoint;
    Layout();
}

void PersistentToolTip::SetMultiLine(bool multiLine) {
    mMultiLine = multiLine;
    Layout();
}

void PersistentToolTip::SetText(const PlatformString& text) {
    mText = text;
    Layout();
    if (mPopup && mPopup->IsCreated()) mPopup->Show(!mText.empty());
}

void PersistentToolTip::Layout() {
    if (!mPopup || !mPopup->IsCreated()) return;
    mPopup->lines = Lines(mText, mMultiLine);
    const Font font = TipFont();
    double widest = 0;
    for (const auto& line : mPopup->lines) widest = std::max(widest, font.StringWidth(line));
    // Rounded up so that a fraction of a pixel is not cut off. Two lines, the widest 50.3, give 51
    // + 8 = 59 wide and 2 * 16 + 8 = 40 high.
    const int width = int(std::ceil(widest)) + 2 * kPadding;
    const int height = int(mPopup->lines.size()) * kLineHeight + 2 * kPadding;
    // Wholly on the screen, readable to its last letter near an edge.
    mPopup->SetBounds(
        Desktop::Get().KeepOnScreen(Rect(mLocation.x, mLocation.y, std::max(width, 1), std::max(height, 1))));
    mPopup->Invalidate();
}

void PersistentToolTip::Destroy() {
    if (mPopup && mPopup->IsCreated()) mPopup->Destroy();
    mPopup.reset();
}

bool PersistentToolTip::IsCreated() const { return mPopup && mPopup->IsCreated(); }

OSWindow* PersistentToolTip::GetWindow() const { return mPopup.get(); }

}  // namespace Tuvex
