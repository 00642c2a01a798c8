// The storyboard's shared view state: its setters tell the subscribers what
// changed, once per real change, and subscriptions end with their owners.
#include <algorithm>
#include <vector>

#include "StoryrailBay/StoryrailViewState.h"
#include "StoryrailTestSupport.h"
#include "Tesk/Player.h"

namespace StoryrailBay::Testing {
namespace {

using Change = ViewStateChange;

struct Recorder {
    std::vector<Change> changes;
    StoryrailViewState::Subscription subscription;
    explicit Recorder(StoryrailViewState& state)
        : subscription(state.Subscribe([this](Change c) { changes.push_back(c); })) {}
};

TEST(StoryrailViewState, EachSetterTellsItsChangeOnceAndOnlyWhenTheValueChanges) {
    StoryrailViewState state;
    Recorder recorder(state);
    const struct {
        Change change;
        void (*set)(StoryrailViewState&);
        bool (*check)(const StoryrailViewState&);
    } cases[] = {
        {Change::kCurrentTime, [](auto& s) { s.SetCurrentTime(Seconds(3)); },
         [](const auto& s) { return s.GetCurrentTime() == Seconds(3); }},
        {Change::kSequenceOpen, [](auto& s) { s.SetSequenceOpen(true); },
         [](const auto& s) { return s.IsSequenceOpen(); }},
        {Change::kSelectedCellRect, [](auto& s) { s.SetSelectedCellRect({1, 2, 3, 4}); },
         [](const auto& s) { return s.GetSelectedCellRect() == Rect(1, 2, 3, 4); }},
        {Change::kGuidingCellRect, [](auto& s) { s.SetGuidingCellRect({-5, 0, 40, 30}); },
         [](const auto& s) { return s.GetGuidingCellRect() == Rect(-5, 0, 40, 30); }},
        {Change::kSelectedItemCount, [](auto& s) { s.SetSelectedItemCount(2); },
         [](const auto& s) { return s.GetSelectedItemCount() == 2; }},
        {Change::kEndDropZone, [](auto& s) { s.SetEndDropZone(true, {10, 0, 50, 40}); },
         [](const auto& s) { return s.IsEndDropZoneShown() && s.GetEndDropZoneRect() == Rect(10, 0, 50, 40); }},
        {Change::kItemDrag, [](auto& s) { s.SetItemDragActive(true); },
         [](const auto& s) { return s.IsItemDragActive(); }},
        {Change::kDragOver, [](auto& s) { s.SetDragOverActive(true); },
         [](const auto& s) { return s.IsDragOverActive(); }},
        {Change::kObjectTracking, [](auto& s) { s.SetObjectTrackingMode(true); },
         [](const auto& s) { return s.IsObjectTrackingMode(); }},
        {Change::kScrollOffset, [](auto& s) { s.SetScrollOffset(-300); },
         [](const auto& s) { return s.GetScrollOffset() == -300; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.change));
        recorder.changes.clear();
        c.set(state);
        EXPECT_TRUE(c.check(state));
        EXPECT_EQ(recorder.changes, std::vector<Change>{c.change});
        c.set(state);  // the same value again: nothing to tell
        EXPECT_EQ(recorder.changes.size(), 1u);
    }
    // Moving the drop zone while it stays shown is a change too.
    recorder.changes.clear();
    state.SetEndDropZone(true, {20, 0, 50, 40});
    EXPECT_EQ(recorder.changes, std::vector<Change>{Change::kEndDropZone});

    // Reset tells every part that was not at its initial value (all but
    // the player, which was never set).
    recorder.changes.clear();
    state.Reset();
    EXPECT_EQ(recorder.changes.size(), 10u);
    EXPECT_EQ(std::count(recorder.changes.begin(), recorder.changes.end(), Change::kPlayer), 0);
    EXPECT_EQ(state.GetCurrentTime(), qelmediatypes::kTime_Zero);
    EXPECT_EQ(state.GetScrollOffset(), 0);
    EXPECT_FALSE(state.IsEndDropZoneShown());
}

TEST(StoryrailViewState, SubscriptionsEndWithTheirOwnersWhicheverGoesFirst) {
    auto state = std::make_unique<StoryrailViewState>();
    int told = 0;
    {
        auto subscription = state->Subscribe([&](Change) { ++told; });
        EXPECT_EQ(state->GetSubscriberCount(), 1u);
        state->SetSequenceOpen(true);
        EXPECT_EQ(told, 1);
    }
    EXPECT_EQ(state->GetSubscriberCount(), 0u);
    state->SetSequenceOpen(false);
    EXPECT_EQ(told, 1);

    // Moved, the subscription still ends once; the state may go first.
    auto first = state->Subscribe([&](Change) { ++told; });
    StoryrailViewState::Subscription moved = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_TRUE(moved);
    state->SetItemDragActive(true);
    EXPECT_EQ(told, 2);
    state.reset();
    EXPECT_FALSE(moved);
    moved.Reset();  // nothing left to leave
    StoryrailViewState other;
    EXPECT_FALSE(other.Subscribe(nullptr));  // no listener, no subscription
    EXPECT_EQ(other.GetSubscriberCount(), 0u);
}

TEST(StoryrailViewState, AListenerMayEndSubscriptionsWhileBeingTold) {
    StoryrailViewState state;
    std::vector<int> calls;
    StoryrailViewState::Subscription second;
    auto first = state.Subscribe([&](Change) {
        calls.push_back(1);
        second.Reset();  // the later listener is not told any more
    });
    second = state.Subscribe([&](Change) { calls.push_back(2); });
    auto third = state.Subscribe([&](Change) { calls.push_back(3); });
    state.SetCurrentTime(Seconds(1));
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(state.GetSubscriberCount(), 2u);
}

class StoryrailViewStateOfTheModel : public StoryrailTest {};

TEST_F(StoryrailViewStateOfTheModel, ThePlayerIsHeldWeaklyAndTheModelsSettersNotify) {
    ProjectBuilder b("V1: A[0,2) B[3,5)");
    Activate(b);
    auto model = Model();
    std::vector<Change> changes;
    auto subscription = model->ViewState().Subscribe([&](Change c) { changes.push_back(c); });
    {
        std::shared_ptr<Tesk::Player> player;
        Tesk::SequencePlayer::Create(b.Sequence(), b.Project(), player);
        ASSERT_TRUE(player);
        model->ViewState().SetPlayer(player);
        EXPECT_EQ(model->ViewState().GetPlayer(), player);
        Tesk::SequencePlayer::ReleaseAll();
    }
    // The model never kept the player alive.
    EXPECT_FALSE(model->ViewState().GetPlayer());
    model->SetDragOverActive(true);
    model->SetScrollOffset(-20);
    EXPECT_EQ(model->scrollOffset(), -20);
    // Scrolled 20 to the right: content x 100 shows at view x 80.
    EXPECT_EQ(model->ContentToViewPoint({100, 0}).x, 80);
    EXPECT_EQ(model->ViewToContentPoint({80, 0}).x, 100);
    EXPECT_EQ(changes, (std::vector<Change>{Change::kPlayer, Change::kDragOver, Change::kScrollOffset}));

    // Selecting B counts it into the view state and tells the views.
    changes.clear();
    b.Sequence()->GetCurrentSelection()->Add(b.Item("B"));
    model->CountItemsInActiveSequence();
    EXPECT_EQ(model->ViewState().GetSelectedItemCount(), 1);
    EXPECT_EQ(changes, std::vector<Change>{Change::kSelectedItemCount});
}

}  // namespace
}  // namespace StoryrailBay::Testing
