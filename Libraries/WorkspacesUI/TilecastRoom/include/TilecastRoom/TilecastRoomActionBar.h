#pragma once
// The collage workspace's bottom bar: Undo, Redo at the left, Preview in the
// middle with the collage's running length left of it, Save and Exit at the
// right. Undo and Redo follow the collage's own history.
#include <memory>

#include "Tuvex/ThemeCapsuleButton.h"
#include "Workspace/ActionBar.h"
#include "qelcore/messaging/Message.h"

namespace TilecastRoom {

class TilecastRoomActionBar : public WSP::ActionBar, public qelcore::messaging::Listener {
public:
    TilecastRoomActionBar();
    ~TilecastRoomActionBar() override;

    bool ObeyCommand(const Tuvex::Command& command) override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;

    Tuvex::ThemeButton& GetExitButton();
    Tuvex::ThemeButton& GetSaveButton();
    Tuvex::ThemeCapsuleButton& GetUndoButton();
    Tuvex::ThemeCapsuleButton& GetRedoButton();
    Tuvex::ThemeCapsuleButton& GetPreviewButton();
    // Where the length text is right-aligned (ends 22·s left of Preview).
    Tuvex::Rect GetLengthTextArea() const;

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;

private:
    void RefreshUndoButtons();

    struct PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace TilecastRoom
