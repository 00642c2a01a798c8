#pragma once
// The list panel's window, hosted in a floating window of its own: a row of
// category buttons over the card list of the selected category. It obeys the
// category commands, lays the row out centred, and highlights a category and
// hints at a card when the overlay points the user at a guided edit.
#include <cstdint>
#include <vector>

#include "Coachline/WorkflowCatalogue.h"
#include "Coachline/WorkflowListView.h"
#include "Tuvex/FloatingWindow.h"
#include "Tuvex/Font.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

class WorkflowListWindow final : public Tuvex::WindowImpl, public qelcore::messaging::Listener {
public:
    WorkflowListWindow();
    ~WorkflowListWindow() override;

    // Makes the floating window at the screen rectangle and this window in
    // it, both hidden; nothing when this window exists already.
    void CreatePanel(const Tuvex::Rect& screenRect);
    // Moves the floating window; false before CreatePanel.
    bool MovePanel(const Tuvex::Rect& screenRect);
    // Showing clears the category highlights and takes the keyboard focus.
    void ShowPanel(bool visible);
    // Destroys this window, then lets the floating window go.
    void DestroyPanel();
    bool IsPanelShown() const { return IsCreated() && IsShown(); }
    Tuvex::Extent GetPreferredSize() const;
    // Hints at the card of commandId when the list shows one and highlights
    // the button of category; the selection stays.
    void HighlightWorkflow(std::int32_t category, std::int32_t commandId, const qelcore::utility::PlatformString& text);

    const std::vector<WorkflowCategory>& GetCategories() const { return mCategories; }
    const WorkflowListView& GetListView() const { return mListView; }
    WorkflowListView& GetListView() { return mListView; }
    Tuvex::FloatingWindow* GetFloatingWindow() const { return mFloatingWindow.Get(); }

    bool ObeyCommand(const Tuvex::Command& command) override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;

private:
    void CreateCategoryButtons();
    void SelectCategory(std::int32_t categoryId);
    // Highlights the button of categoryId and no other; 0 highlights none.
    void HighlightCategory(std::int32_t categoryId);
    // Places the buttons centred in a row and the list below them.
    void LayoutContent();
    Tuvex::Rect ListRect() const;

    Tuvex::FloatingWindowPtr mFloatingWindow;
    WorkflowListView mListView;
    std::int32_t mButtonRowHeight = 0;
    // The preferred height's font, and the buttons' titles' (which gives their widths).
    Tuvex::Font mSizeFont;
    Tuvex::Font mButtonFont;
    std::vector<WorkflowCategory> mCategories;
};

}  // namespace GEW
