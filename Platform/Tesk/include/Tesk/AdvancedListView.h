#pragma once
// A list of rows (a name and a second text each) shown inside a
// ScrollableContainer. A click on a row and SelectItemAtIndex with notify
// broadcast ListSelectionChangedMessage on the list's station before they
// return.
#include <cstdint>
#include <vector>

#include "Tuvex/SubView.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tesk {

class ScrollableContainer;

class ListSelectionChangedMessage : public qelcore::messaging::MessageImpl<ListSelectionChangedMessage> {
public:
    explicit ListSelectionChangedMessage(std::uint32_t row) : mRow(row) {}
    std::uint32_t GetRow() const { return mRow; }

private:
    std::uint32_t mRow;
};

class AdvancedListView : public Tuvex::SubView {
public:
    AdvancedListView(ScrollableContainer* container, const qelcore::utility::ImmutableString& station, bool flag1,
                     bool flag2, int value);

    void InsertItem(const qelcore::utility::PlatformString& name, const qelcore::utility::PlatformString& text,
                    const std::string& imageName);
    void RemoveAllItems();
    std::size_t GetItemCount() const { return mRows.size(); }
    const qelcore::utility::PlatformString& GetItemName(std::size_t row) const { return mRows.at(row).name; }
    const qelcore::utility::PlatformString& GetItemText(std::size_t row) const { return mRows.at(row).text; }
    // A row past the end selects nothing and sends nothing.
    void SelectItemAtIndex(std::uint32_t row, bool notify);
    // -1 while none.
    int GetSelectedIndex() const { return mSelected; }
    static int RowHeight();
    // The height all rows need.
    int ContentHeight() const { return int(mRows.size()) * RowHeight(); }
    ScrollableContainer* GetContainer() const { return mContainer; }
    const qelcore::utility::ImmutableString& GetStation() const { return mStation; }

protected:
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;

private:
    struct Row {
        qelcore::utility::PlatformString name;
        qelcore::utility::PlatformString text;
    };
    ScrollableContainer* mContainer;
    qelcore::utility::ImmutableString mStation;
    std::vector<Row> mRows;
    int mSelected = -1;
};

}  // namespace Tesk
