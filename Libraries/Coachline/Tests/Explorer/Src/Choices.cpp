/*
 * Lists what a user could do on the screen as it stands, and carries out one of those choices.
 * ChoicesAtStep reads the shown windows, the framed control and the step's buttons into plain
 * Choice records, each with a name and the point, key or window it needs. Make turns one record
 * into calls on a User, handing over the record's answers to any question the act brings up.
 * Points are taken from the present layout, so a choice fits only a screen in the same state.
 */
#include "GuidedEditExplorer/Choices.h"

#include <map>

#include "CatalogueBay/CatalogueList.h"
#include "ClipOptionsBay/DragTile.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/InfoWindow.h"
#include "GuidedEditExplorer/Controls.h"
#include "GuidedEditExplorer/Screen.h"
#include "GuidedEditExplorer/User.h"
#include "ProjectBay/NameList.h"
#include "Tesk/MediaListView.h"
#include "Tuvex/OSWindow.h"

namespace GEW::Explorer {

namespace {

// Compares addresses, with the information window cast to its OSWindow base first so that both
// pointers are of one type. With no manager, or an inactive one, no window matches.
bool IsInfoWindowItself(const Tuvex::OSWindow& window) {
    auto manager = GE::CoachMarksManager::Instance();
    const auto info = manager && manager->IsActive() ? manager->GetInfoWindow() : nullptr;
    return info && &window == static_cast<const Tuvex::OSWindow*>(info.get());
}

// Walks up the parents, starting with the view itself, and gives the nearest one of type T. A null
// view, or a chain without a T, gives null.
template <class T>
T* EnclosingOf(Tuvex::ViewBase* view) {
    for (Tuvex::ViewBase* v = view; v; v = v->GetParent())
        if (auto* found = dynamic_cast<T*>(v)) return found;
    return nullptr;
}

// The other items of the list the framed item belongs to, with the points
// a drag of each starts from.
std::vector<std::pair<std::string, Tuvex::Point>> OtherItems(Tuvex::ViewBase& framed) {
    std::vector<std::pair<std::string, Tuvex::Point>> items;
    if (auto* tile = EnclosingOf<ClipOptionsBay::DragTile>(&framed)) {
        if (Tuvex::ViewBase* list = tile->GetParent())
            for (Tuvex::ViewBase* other : list->GetChildren())
                if (auto* sibling = dynamic_cast<ClipOptionsBay::DragTile*>(other);
                    sibling && sibling != tile && sibling->IsVisible() && Reachable(*sibling))
                    items.emplace_back(NameOf(sibling), Middle(ScreenRectOf(*sibling)));
        // Returns even when no sibling qualified, so a framed tile is never looked up as part of a
        // media list too.
        return items;
    }
    if (auto* list = EnclosingOf<Tesk::MediaListView>(&framed)) {
        const auto entries = list->GetEntries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Tuvex::Rect cell = list->GetThumbnailRect(i);
            list->ClientToScreen(cell);
            if (const auto point = UncoveredPoint(*list, cell))
                items.emplace_back(NameOf(list) + " entry " + std::to_string(i + 1), *point);
        }
    }
    return items;
}

// The rows of a list that draws its items itself (Project Assets, the file
// chooser's lists, the media catalogue), each where a click picks it; an
// empty answer for any other view.
std::vector<std::pair<std::string, Tuvex::Point>> RowsOf(Tuvex::ViewBase& view) {
    std::vector<std::pair<std::string, Tuvex::Point>> rows;
    // Takes a rectangle in the view's own coordinates. A row with no uncovered point is left out,
    // but the others keep their numbers: with the second of three covered, the names are row 1 and
    // row 3.
    const auto add = [&](std::size_t index, const Tuvex::Rect& client) {
        Tuvex::Rect screen = client;
        view.ClientToScreen(screen);
        if (const auto point = UncoveredPoint(view, screen))
            rows.emplace_back(NameOf(&view) + " row " + std::to_string(index + 1), *point);
    };
    const Tuvex::Rect client = view.ClientRect();
    if (auto* list = dynamic_cast<Tesk::MediaListView*>(&view)) {
        const auto entries = list->GetEntries();
        for (std::size_t i = 0; i < entries.size(); ++i) add(i, list->GetThumbnailRect(i));
    } else if (auto* names = dynamic_cast<ProjectBay::NameList*>(&view)) {
        const int pitch = names->GetRowHeight();
        // Starts at the scrolled position, while the name keeps the index in the whole list: with
        // first visible row 3 and a pitch of 20, index 5 lies at top 40 and is called row 6. A
        // pitch of 0 adds nothing; without that test, top would stay 0 and the height check would
        // not stop the loop.
        for (std::size_t i = names->GetFirstVisibleRow(); pitch > 0 && i < names->GetNames().size(); ++i) {
            const int top = static_cast<int>(i - names->GetFirstVisibleRow()) * pitch;
            // A row cut off by the lower edge ends the list: at height 90 and pitch 20, the rows
            // at 0 to 60 fit and the one at 80 does not.
            if (top + pitch > client.height) break;
            add(i, {client.x, client.y + top, client.width, pitch});
        }
    } else if (auto* catalogue = dynamic_cast<CatalogueBay::CatalogueList*>(&view)) {
        const int pitch = CatalogueBay::CatalogueList::GetRowHeight();
        for (std::size_t i = 0; pitch > 0 && i < catalogue->GetEntries().size(); ++i) {
            const int top = static_cast<int>(i) * pitch;
            if (top + pitch > client.height) break;
            add(i, {client.x, client.y + top, client.width, pitch});
        }
    }
    return rows;
}

}  // namespace

// Judges by the kind and the last answer only. A plain click without answers counts as one that
// may change the movie, and so does Escape.
bool Choice::KeepsTheMovie() const {
    if (kind == Kind::kBack) return true;
    if (kind == Kind::kKey && (mods & Tuvex::kKeyModControl) && (key == 'Z' || key == 'Y')) return true;
    // A question answered Cancel (or dismissed) leaves everything as it was.
    if (kind == Kind::kCloseBox) return then.empty() || then.back().text == "Cancel";
    return !then.empty() && then.back().kind == ModalAct::Kind::kClick && then.back().text == "Cancel";
}

// Builds one line from the name and the answers in order, such as "Next > OK" for Next answered
// with a click on OK.
std::string Choice::Describe() const {
    std::string text = name;
    for (const ModalAct& act : then) {
        switch (act.kind) {
            case ModalAct::Kind::kClick: text += " > " + act.text; break;
            case ModalAct::Kind::kType: text += " > typed \"" + act.text + "\""; break;
            case ModalAct::Kind::kKey: text += " > a key"; break;
        }
    }
    return text;
}

// Modal windows are passed over here, since what is done in them belongs in a choice's answers.
// Without a drop target no drops are offered.
std::vector<Choice> ChoicesAtStep(const std::optional<Tuvex::Point>& dropTarget) {
    using Kind = Choice::Kind;
    std::vector<Choice> choices;
    for (Tuvex::OSWindow* window : ShownWindows()) {
        if (IsInfoWindowItself(*window) || IsModalWindow(*window)) continue;
        // Several controls of one name are told apart by their order.
        std::map<std::string, int> seen;
        for (Tuvex::ViewBase* control : ControlsIn(*window)) {
            // A list's rows are its controls.
            if (const auto rows = RowsOf(*control); !rows.empty()) {
                for (const auto& [row, at] : rows)
                    choices.push_back({.kind = Kind::kClick, .name = "click " + RoleOf(*window) + ": " + row, .at = at});
                continue;
            }
            std::string name = RoleOf(*window) + ": " + NameOf(control);
            // The first of a name stays bare and the second gets " #2"; the count starts afresh
            // for each window.
            if (const int n = ++seen[name]; n > 1) name += " #" + std::to_string(n);
            choices.push_back({.kind = Kind::kClick, .name = "click " + name, .at = ClickPoint(*control)});
        }
    }
    Tuvex::ViewBase* framed = Framed();
    if (framed && dropTarget)
        for (const auto& [name, from] : OtherItems(*framed))
            choices.push_back({.kind = Kind::kDrop, .name = "drop " + name + " instead", .at = from, .to = *dropTarget});
    for (Tuvex::OSWindow* window : ClosableWindows())
        choices.push_back({.kind = Kind::kCloseRequest, .name = "the desktop's close request to " + RoleOf(*window),
                           .window = window});
    const StepShown shown = ReadStep();
    if (shown.next) choices.push_back({.kind = Kind::kNext, .name = "Next"});
    if (shown.back) choices.push_back({.kind = Kind::kBack, .name = "Back"});
    choices.push_back({.kind = Kind::kCloseBox, .name = "the information window's close box"});
    choices.push_back({.kind = Kind::kKey, .name = "Escape", .key = Tuvex::VK::kEscape});
    choices.push_back({.kind = Kind::kKey, .name = "Ctrl+Z", .key = 'Z', .mods = Tuvex::kKeyModControl});
    choices.push_back({.kind = Kind::kKey, .name = "Ctrl+Y", .key = 'Y', .mods = Tuvex::kKeyModControl});
    if (framed) {
        const Tuvex::Point tip = ArrowTip();
        const std::string name = NameOf(framed);
        choices.push_back({.kind = Kind::kDoubleClick, .name = "double-click the framed " + name, .at = tip});
        choices.push_back({.kind = Kind::kRightClick, .name = "right-click the framed " + name, .at = tip});
    }
    return choices;
}

// False means the choice could not be made.
bool Make(User& user, const Choice& choice) {
    using Kind = Choice::Kind;
    switch (choice.kind) {
        case Kind::kClick: user.Click(choice.at, choice.then); return true;
        case Kind::kDoubleClick:
            // Queued before the press, because a modal window comes up inside the press's handler
            // and the Desk looks for its answers there; queued afterwards, they would come too
            // late.
            user.GetDesk().Queue(choice.then);
            user.DoubleClick(choice.at);
            return true;
        case Kind::kRightClick: user.RightClick(choice.at, choice.then); return true;
        case Kind::kDrop: return user.DragAndDrop(choice.at, choice.to, choice.then);
        case Kind::kCloseRequest: {
            // Only while the window still shows (the same object in a copy).
            bool shown = false;
            // Only the address is compared, so a pointer to a window that has gone is never
            // followed, and nothing is queued for it.
            for (Tuvex::OSWindow* window : ShownWindows()) shown = shown || window == choice.window;
            if (!shown) return false;
            user.GetDesk().Queue(choice.then);
            user.AskToClose(*choice.window);
            return true;
        }
        case Kind::kKey: user.Key(choice.key, choice.mods, choice.then); return true;
        case Kind::kNext:
            user.GetDesk().Queue(choice.then);
            return user.ClickNext();
        case Kind::kBack:
            user.GetDesk().Queue(choice.then);
            return user.ClickBack();
        case Kind::kCloseBox:
            user.CloseInfoWindow(choice.then);
            return true;
    }
    return false;
}

}  // namespace GEW::Explorer
