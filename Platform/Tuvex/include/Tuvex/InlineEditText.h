#pragma once
// A one-line text field drawn inside its parent (no window of its own).
// Typed characters pass the key filter and the length limit; Return
// broadcasts ValueChangedMessage and Tab TabCharacterMessage on the field's
// own station. Selecting all makes the next character replace the text.
#include <cstddef>
#include <cstdint>

#include "Tuvex/Color.h"
#include "Tuvex/Font.h"
#include "Tuvex/KeyFilter.h"
#include "Tuvex/SubView.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

class InlineEditText : public SubView {
public:
    InlineEditText();
    ~InlineEditText() override;

    // The three flags (multi-line, auto-scroll, password) are accepted; the
    // field is always one plain line.
    void Create(ViewBase* parent, const Rect& bounds, std::int32_t id, bool multiLine, bool autoScroll,
                bool password);
    using SubView::Create;

    void SetFont(const Font& font) { mFont = font; }
    void SetLimitText(std::size_t limit);
    void SetKeyFilter(KeyFilter filter) { mFilter = std::move(filter); }
    // 0 left, 1 centre, 2 right.
    void SetAlignment(std::int32_t alignment) { mAlignment = alignment; }
    void SetTextColor(const Color& color) { mTextColor = color; }
    void SetWantsReturnMessage(bool wants) { mWantsReturn = wants; }
    const qelcore::utility::ImmutableString& GetStationID() const { return mStation; }
    std::int32_t GetID() const { return mID; }

    void SetText(const PlatformString& text);
    const PlatformString& GetText() const { return mText; }
    void SelectAll();
    bool IsAllSelected() const { return mAllSelected; }
    // Takes the focus and starts editing.
    void ActivateTextEdit();
    bool IsTextEditActive() const { return mEditing; }

protected:
    void PaintSelf(DC& dc) override;
    bool CharSelf(char16_t character) override;
    bool KeyDownSelf(int virtualKey, KeyModifiers mods, bool repeat) override;
    void KillFocusSelf() override;
    void DidHide() override;

private:
    qelcore::utility::ImmutableString mStation;
    std::int32_t mID = 0;
    Font mFont;
    std::size_t mLimit = 0;  // 0: no limit
    KeyFilter mFilter;
    std::int32_t mAlignment = 0;
    Color mTextColor{0, 0, 0};
    bool mWantsReturn = false;
    PlatformString mText;
    bool mAllSelected = false;
    bool mEditing = false;
};

}  // namespace Tuvex
