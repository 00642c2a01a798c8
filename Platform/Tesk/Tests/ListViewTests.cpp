// The list of rows in its scrolling window: a click and a notifying
// selection announce the row before they return; a wheel turn that scrolls
// announces the scroll.
#include <gtest/gtest.h>

#include <vector>

#include "Tesk/AdvancedListView.h"
#include "Tesk/ScrollableContainer.h"
#include "Tesk/ViewMessages.h"
#include "Tuvex/Testing/EventDriver.h"
#include "qelcore/messaging/Messaging.h"

namespace {

using Tuvex::Testing::EventDriver;

class Rows final : public qelcore::messaging::Listener {
public:
    void ListenToMessage(const qelcore::messaging::Message& m) override {
        if (const auto* row = m.As<Tesk::ListSelectionChangedMessage>()) said.push_back(int(row->GetRow()));
        if (m.Is<Tesk::ScrollableViewUpdated>()) said.push_back(-1);
    }
    std::vector<int> said;
};

TEST(ListView, SelectionAndScrollingAreAnnounced) {
    EventDriver::Reset();
    const auto station = qelcore::messaging::RegisterUniqueStation();
    Rows rows;
    qelcore::messaging::AddListener(station, &rows);
    Tuvex::OSWindow window;
    window.CreateTopLevel("Main", Tuvex::Rect(100, 100, 300, 200));
    window.Show(true);
    {
        // Each knows the other, as in a panel that holds both.
        struct Panel {
            explicit Panel(const qelcore::utility::ImmutableString& s)
                : container(s, &list, true, false, false), list(&container, s, true, false, -1) {}
            Tesk::ScrollableContainer container;
            Tesk::AdvancedListView list;
        } panel(station);
        Tesk::ScrollableContainer& scrolled = panel.container;
        Tesk::AdvancedListView& list = panel.list;
        scrolled.Create("ScrollableContainer", &window, Tuvex::Rect(10, 10, 200, Tesk::AdvancedListView::RowHeight() * 2), true, true);
        scrolled.Show();
        for (const char16_t* text : {u"1920 X 1080", u"1280 X 720", u"640 X 360"}) list.InsertItem(u"", text, "");
        list.SelectItemAtIndex(2, false);
        list.SelectItemAtIndex(7, true);
        EXPECT_TRUE(rows.said.empty());
        EXPECT_EQ(list.GetSelectedIndex(), 2);
        EXPECT_GT(scrolled.GetScrollOffset(), 0);  // the chosen row was brought into view
        scrolled.ScrollTo(0);
        EventDriver::Click({100 + 10 + 20, 100 + 10 + Tesk::AdvancedListView::RowHeight() + 2});
        EXPECT_EQ(list.GetSelectedIndex(), 1);
        EventDriver::MouseWheel({100 + 30, 100 + 15}, -120);
        EventDriver::MouseWheel({100 + 30, 100 + 15}, -120);  // already at the end
        EXPECT_EQ(rows.said, (std::vector<int>{1, -1}));
        scrolled.Destroy();
    }
    window.Destroy();
    qelcore::messaging::RemoveListener(station, &rows);
    qelcore::messaging::DisposeStation(station);
}

}  // namespace
