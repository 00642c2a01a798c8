#pragma once
// The scrolling grid of cards in the list panel: one card per guided edit of
// the shown category, laid out in centred rows, with a vertical scroll bar
// while the rows are taller than the view. It also places the overlay's hint
// at the card of one guided edit.
#include <cstdint>
#include <memory>
#include <vector>

#include "Coachline/WorkflowCardView.h"
#include "Coachline/WorkflowCatalogue.h"
#include "Tuvex/ScrollBar.h"
#include "Tuvex/SubView.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

class WorkflowListView final : public Tuvex::SubView, public qelcore::messaging::Listener {
public:
    explicit WorkflowListView(Tuvex::ViewBase* parent);
    ~WorkflowListView() override;

    // The entries the next window shows; given before it is created.
    void SetEntries(std::vector<WorkflowEntry> entries) { mEntries = std::move(entries); }
    const std::vector<WorkflowEntry>& GetEntries() const { return mEntries; }

    // The fourth card and later ones get their hint above them, the first
    // three below; an id no card has shows nothing.
    void ShowHint(std::int32_t commandId, const qelcore::utility::PlatformString& text);

    const std::vector<std::unique_ptr<WorkflowCardView>>& GetCards() const { return mCards; }
    const Tuvex::ScrollBar& GetScrollBar() const { return mScrollBar; }
    std::int32_t GetContentHeight() const { return mContentHeight; }
    std::int32_t GetScrollOffset() const { return mScrollOffset; }

    void ListenToMessage(const qelcore::messaging::Message& message) override;

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseWheelSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta) override;

private:
    // Places the scroll bar and the cards in the client rectangle.
    void Layout();

    std::vector<std::unique_ptr<WorkflowCardView>> mCards;
    Tuvex::ScrollBar mScrollBar;
    std::int32_t mContentHeight = 0;
    std::int32_t mScrollOffset = 0;
    std::vector<WorkflowEntry> mEntries;
};

}  // namespace GEW
