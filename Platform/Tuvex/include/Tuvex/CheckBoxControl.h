#pragma once
// A check box with its title. A click toggles it and broadcasts
// CheckBoxControlChangedMessage on the box's station; SetCheck is silent.
#include <cstdint>

#include "Tuvex/Color.h"
#include "Tuvex/GDIObjectID.h"
#include "Tuvex/SubView.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

struct CheckBoxControlChangedMessage : qelcore::messaging::MessageImpl<CheckBoxControlChangedMessage> {
    CheckBoxControlChangedMessage(bool state, std::int32_t id) : state(state), id(id) {}
    bool state;
    std::int32_t id;
};

class CheckBoxControl : public SubView {
public:
    CheckBoxControl(ViewBase* parent, std::int32_t controlID, const qelcore::utility::ImmutableString& station);

    void SetFont(const GDIObjectID& font);
    void SetTitle(const PlatformString& title);
    const PlatformString& GetTitle() const { return mTitle; }
    void SetBackgroundColorID(const GDIObjectID& id);
    void SetCheck(bool checked);
    bool GetCheck() const { return mChecked; }
    std::int32_t GetControlID() const { return mControlID; }

protected:
    void PaintSelf(DC& dc) override;
    bool LeftButtonDownSelf(const Point& point, KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Point& point, KeyModifiers mods) override;
    // A press that loses the pointer toggles nothing.
    void CaptureLostSelf() override;
    // A quick second click toggles again.
    bool LeftButtonDoubleClickSelf(const Point& point, KeyModifiers mods) override {
        return LeftButtonDownSelf(point, mods);
    }

private:
    std::int32_t mControlID;
    qelcore::utility::ImmutableString mStation;
    GDIObjectID mFont{"fonts.app.normal"};
    GDIObjectID mBackground = kColor_Base;
    PlatformString mTitle;
    bool mChecked = false;
    bool mPressed = false;
};

}  // namespace Tuvex
