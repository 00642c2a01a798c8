#pragma once
// The explorer's user at the editor: the pointer and the keyboard through
// the platform's own input path (the event driver), drags through the
// platform's drag loop, the information window's buttons and close box, the
// title bar's buttons and the desktop's close request. Every gesture lets
// the editor settle (its queued work, and the fake clock moved on far
// enough for the overlay's slides and the views' second turns).
#include <cstdint>
#include <string>
#include <vector>

#include "GuidedEditExplorer/Desk.h"
#include "Tuvex/Keys.h"
#include "Tuvex/Types.h"

namespace EditorBench {
class Bench;
}
namespace Tuvex {
class OSWindow;
class ViewBase;
}  // namespace Tuvex

namespace GEW::Explorer {

class User {
public:
    User(EditorBench::Bench& editor, Desk& desk) : mEditor(editor), mDesk(desk) {}

    EditorBench::Bench& Editor() { return mEditor; }
    Desk& GetDesk() { return mDesk; }

    // Each gesture first queues the acts for the windows it may bring up
    // (a menu's row, a box's answer); what is left of them afterwards is
    // dropped.
    void Click(const Tuvex::Point& screen, std::vector<ModalAct> then = {},
               Tuvex::KeyModifiers mods = Tuvex::kKeyModNone);
    void Click(const Tuvex::ViewBase& view, std::vector<ModalAct> then = {});
    void DoubleClick(const Tuvex::Point& screen);
    void RightClick(const Tuvex::Point& screen, std::vector<ModalAct> then = {});
    // A press, moves and a release inside the editor (a handle, an edge).
    void Drag(const Tuvex::Point& from, const Tuvex::Point& to);
    // What lies at from picked up and dropped at to through the platform's
    // drag loop; false when no drag started there.
    bool DragAndDrop(const Tuvex::Point& from, const Tuvex::Point& to, std::vector<ModalAct> then = {});
    void Type(const std::string& text);
    void Key(int virtualKey, Tuvex::KeyModifiers mods = Tuvex::kKeyModNone, std::vector<ModalAct> then = {});

    // The information window: Next, Back, and its close box (its question
    // answered by the acts; none: dismissed).
    bool ClickNext();
    bool ClickBack();
    void CloseInfoWindow(std::vector<ModalAct> answer);
    // A title bar button by its command; false when it does not show.
    bool ClickTitleBar(std::uint32_t command, std::vector<ModalAct> then = {});
    // The desktop asks the window to close (its close box, Alt+F4).
    void AskToClose(Tuvex::OSWindow& window);

    // The fake clock moved on by this much after each gesture.
    static constexpr int kSettleMilliseconds = 120;
    void Settle();
    // Time goes on until the overlay's windows stand still (the information
    // window slid aside, the arrow at its control), as a user waits before
    // looking where the arrow points; at most a few seconds.
    void WaitUntilStill();

private:
    void Finish();

    EditorBench::Bench& mEditor;
    Desk& mDesk;
};

}  // namespace GEW::Explorer
