/*
 * Keeps the text of a small edit field, changes it key by key and tells listeners through a
 * station of its own. Keys and characters are declined until ActivateTextEdit starts editing;
 * losing the focus or being hidden ends it without a message. Typing only appends and Backspace
 * only removes from the end, as the sole selection is the whole text.
 */
#include "Tuvex/InlineEditText.h"

#include "Tuvex/DC.h"
#include "Tuvex/EditMessages.h"
#include "Tuvex/Keys.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

namespace msg = qelcore::messaging;

InlineEditText::InlineEditText() : mStation(msg::RegisterUniqueStation()) {}

InlineEditText::~InlineEditText() { msg::DisposeStation(mStation); }

void InlineEditText::Create(ViewBase* parent, const Rect& bounds, std::int32_t id, bool, bool, bool) {
    mID = id;
    SubView::Create(parent, bounds);
}

// A limit of 0 means no limit; text that is already longer is cut to the new one.
void InlineEditText::SetLimitText(std::size_t limit) {
    mLimit = limit;
    if (mLimit && mText.size() > mLimit) mText.resize(mLimit);
}

void InlineEditText::SetText(const PlatformString& text) {
    mText = mLimit && text.size() > mLimit ? text.substr(0, mLimit) : text;
    mAllSelected = false;
    if (IsCreated()) Invalidate();
}

void InlineEditText::SelectAll() {
    // Empty text is never marked selected, so no highlight is painted for it.
    mAllSelected = !mText.empty();
    if (IsCreated()) Invalidate();
}

void InlineEditText::ActivateTextEdit() {
    mEditing = true;
    SetFocus();
}

bool InlineEditText::CharSelf(char16_t c) {
    if (!mEditing) return false;
    if (mFilter && !mFilter(c)) return true;  // swallowed
    // The filter ran first, so a refused character leaves the selection alone. Clearing comes
    // before the limit test: with limit 3 and "abc" selected, typing x gives "x".
    if (mAllSelected) {
        mText.clear();
        mAllSelected = false;
    }
    if (mLimit && mText.size() >= mLimit) return true;
    mText.push_back(c);
    Invalidate();
    return true;
}

bool InlineEditText::KeyDownSelf(int virtualKey, KeyModifiers mods, bool) {
    if (!mEditing) return false;
    switch (virtualKey) {
        case VK::kBack:
            if (mAllSelected) mText.clear();
            else if (!mText.empty()) mText.pop_back();
            mAllSelected = false;
            Invalidate();
            return true;
        case VK::kReturn:
            if (!mWantsReturn) return false;
            // The listener may hide or destroy this field: nothing after.
            msg::BroadcastMessage(mStation, ValueChangedMessage(mID));
            return true;
        case VK::kTab:
            msg::BroadcastMessage(mStation, TabCharacterMessage(mID, (mods & kKeyModShift) != 0));
            return true;
        default: return false;
    }
}

void InlineEditText::KillFocusSelf() { mEditing = false; }

void InlineEditText::DidHide() { mEditing = false; }

void InlineEditText::PaintSelf(DC& dc) {
    const Rect r = ClientRect();
    dc.FillRect(r, Color(255, 255, 255));
    // 1 centres and 2 aligns right; other values fall back to left.
    const Align align = mAlignment == 1 ? Align::kCenter : mAlignment == 2 ? Align::kRight : Align::kLeft;
    if (mAllSelected) {
        const int w = std::min(r.width, int(mFont.StringWidth(mText)) + 2);
        // The highlight follows the text's alignment: a text 40 wide in a centred field of 100
        // gives w 42 and x 29.
        const int x = align == Align::kCenter ? (r.width - w) / 2 : align == Align::kRight ? r.width - w : 0;
        dc.FillRect(Rect(x, 0, w, r.height), Color(51, 153, 255));
        dc.DrawString(mFont, r, mText, Color(255, 255, 255), align, VerticalAlignment::kCenter);
    } else {
        dc.DrawString(mFont, r, mText, mTextColor, align, VerticalAlignment::kCenter);
    }
    if (mEditing && HasFocus()) dc.FrameRect(r, Color(51, 153, 255));
}

}  // namespace Tuvex
