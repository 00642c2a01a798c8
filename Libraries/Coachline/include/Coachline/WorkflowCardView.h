#pragma once
// One guided edit in the list panel: its picture, a dark title band over the
// bottom of the picture and a description below. A button-up on the card
// starts its guided edit through the overlay.
#include <cstdint>

#include "Tuvex/Bitmap.h"
#include "Tuvex/Font.h"
#include "Tuvex/SubView.h"
#include "qelcore/utility/ImmutableString.h"

namespace GEW {

class WorkflowListView;

class WorkflowCardView final : public Tuvex::SubView {
public:
    WorkflowCardView(Tuvex::ViewBase* parent, WorkflowListView* listView);

    void SetTitle(qelcore::utility::PlatformString title) { mTitle = std::move(title); }
    void SetDescription(qelcore::utility::PlatformString description) { mDescription = std::move(description); }
    void SetCommandId(std::int32_t commandId) { mCommandId = commandId; }
    // Loads the picture by name from the library's resources; an empty name
    // or a missing picture leaves the card without one.
    void SetThumbnail(qelcore::utility::ImmutableString name);

    // Launches the rich tool tip with text at the card: pointing down at its
    // top middle when above, else up from below it.
    void ShowHint(const qelcore::utility::PlatformString& text, bool above);

    const qelcore::utility::PlatformString& GetTitle() const { return mTitle; }
    const qelcore::utility::PlatformString& GetDescription() const { return mDescription; }
    std::int32_t GetCommandId() const { return mCommandId; }
    const Tuvex::Bitmap& GetThumbnail() const { return mThumbnail; }
    // The face the title is drawn in: the title font when the title fits the
    // band's line, else the smaller bold face.
    const Tuvex::Font& GetTitleFace() const;
    const Tuvex::Rect& GetImageRect() const { return mImageRect; }
    bool IsHovered() const { return mHovered; }

protected:
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool SetCursorSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    void MouseLeaveSelf() override;
    void CaptureLostSelf() override;

private:
    // In the card's own client coordinates.
    Tuvex::Rect mImageRect;
    qelcore::utility::PlatformString mTitle;
    qelcore::utility::PlatformString mDescription;
    bool mHovered = false;
    int TitleRoom() const;

    Tuvex::Font mTitleFont;
    Tuvex::Font mSmallTitleFont;
    Tuvex::Font mDescriptionFont;
    std::int32_t mCommandId = 0;
    Tuvex::Bitmap mThumbnail;
};

// Closes the rich tool tip the list's hints open, when there is a launcher.
void CloseListHint();

}  // namespace GEW
