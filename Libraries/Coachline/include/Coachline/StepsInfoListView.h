#pragma once
// The steps panel's scrolling list: one row per step of the guided edit the
// panel explains, stacked at their measured heights, with a vertical scroll
// bar that stays shown. The wheel and the bar scroll it.
#include <cstdint>
#include <memory>
#include <vector>

#include "Coachline/BufferedSubView.h"
#include "Coachline/StepsInfoTabView.h"
#include "Tuvex/ScrollBar.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

class StepsInfoListView final : public BufferedSubView, public qelcore::messaging::Listener {
public:
    explicit StepsInfoListView(Tuvex::ViewBase* parent);
    ~StepsInfoListView() override;

    // The guided edit whose rows the next window builds.
    void SetCommandId(std::int32_t commandId) { mCommandId = commandId; }
    std::int32_t GetCommandId() const { return mCommandId; }

    // The height of a row as the layout gives it: its measured height at
    // the rows' width, at least the minimum.
    std::int32_t RowHeight(const StepsInfoTabView& row) const;

    const std::vector<std::unique_ptr<StepsInfoTabView>>& GetRows() const { return mRows; }
    const Tuvex::ScrollBar& GetScrollBar() const { return mScrollBar; }
    std::int32_t GetContentHeight() const { return mContentHeight; }
    std::int32_t GetScrollOffset() const { return mScrollOffset; }

    void ListenToMessage(const qelcore::messaging::Message& message) override;

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    bool MouseWheelSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta) override;

private:
    // Stacks the rows from the scroll position and sets the bar's range,
    // until the position the bar keeps is the one the rows were laid at.
    void Layout();
    void LayRows();
    std::int32_t RowWidth() const;

    std::vector<std::unique_ptr<StepsInfoTabView>> mRows;
    Tuvex::ScrollBar mScrollBar;
    std::int32_t mContentHeight = 0;
    std::int32_t mScrollOffset = 0;
    std::int32_t mCommandId = 0;
    bool mLayingOut = false;
};

}  // namespace GEW
