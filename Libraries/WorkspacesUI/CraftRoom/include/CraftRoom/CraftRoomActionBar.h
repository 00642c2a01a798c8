#pragma once
// The story workspace's bottom bar. It shows the buttons of the story
// workflow's current step (Undo, Redo, chapters, captions and narration at
// the left; Preview, Export to Timeline, Exit and Next at the right), moves
// the workflow on with Next, and asks before leaving a story with unsaved
// changes or publishing it to the timeline. It follows the workflow only
// while story mode is on.
#include <cstdint>
#include <memory>

#include "Tuvex/ThemePanelButton.h"
#include "Workspace/ActionBar.h"
#include "qelcore/messaging/Message.h"

namespace CraftRoom {

class CraftRoomActionBar : public WSP::ActionBar, public qelcore::messaging::Listener {
public:
    CraftRoomActionBar();
    ~CraftRoomActionBar() override;

    bool ObeyCommand(const Tuvex::Command& command) override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;

    std::uint32_t GetState() const;
    std::uint32_t GetPreviousState() const;
    bool IsSuspended() const;

    enum class Button { kUndo, kRedo, kAddChapter, kExit, kNext, kPreview, kExportToTimeline, kAddCaption, kAddNarration,
                        kCreateStory };
    Tuvex::ThemeButton& GetButton(Button button);

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;

private:
    void ApplyState(std::uint32_t state);
    void OnNextStateValid(bool valid);
    void RefreshUndoButtons();
    void ResetUndoHistory();
    void Next();
    void Exit();
    void Publish();

    struct PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace CraftRoom
