/*
 * Checks how messages get from a station to its listeners, either at once through BroadcastMessage
 * or later through PostMessageToUIThread and a pump of the main thread queue. Fixture tests get a
 * fresh station, and scripted listeners write their deliveries to one shared log, so order and
 * recipients are compared as a list of strings. A script may broadcast, add, remove or destroy
 * listeners in the middle of a delivery, which is how the reentrancy rules are tested. Teardown
 * disposes the station and empties the queue, so nothing left over reaches the next test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/testing/StationRegistry.h"
#include "qelcore/threads/MainThread.h"

using namespace qelcore::messaging;
using qelcore::utility::ImmutableString;

// Message classes get a named namespace: their id comes from the class name.
namespace messaging_tests {
// The value tells one ping from another in the log; its default allows PingMessage() where only
// the type matters.
struct PingMessage : MessageImpl<PingMessage> {
    explicit PingMessage(int v = 0) : value(v) {}
    int value;
};
struct PongMessage : MessageImpl<PongMessage> {};
}  // namespace messaging_tests
using messaging_tests::PingMessage;
using messaging_tests::PongMessage;

namespace {

// A listener whose reaction to a message is scripted by the test.
class ScriptedListener : public Listener {
public:
    explicit ScriptedListener(std::string name, std::vector<std::string>* log) : mName(std::move(name)), mLog(log) {}
    // Logs before running the script, so entries from a nested broadcast follow the entry that
    // caused them. Ping 1 sent to listener "a" gives "a:1"; a message of another type gives
    // "a:other".
    void ListenToMessage(const Message& m) override {
        const auto* ping = m.As<PingMessage>();
        mLog->push_back(mName + (ping ? ":" + std::to_string(ping->value) : ":other"));
        if (onMessage) onMessage(m);
    }
    // May stay empty, and then the listener only logs. Scripts capture test locals by reference,
    // so they must not run after those are gone.
    std::function<void(const Message&)> onMessage;

private:
    std::string mName;
    // Not owned: it points to the fixture's log, which outlives the listeners local to a test
    // body.
    std::vector<std::string>* mLog;
};

class MessagingTest : public ::testing::Test {
protected:
    void SetUp() override { station = RegisterUniqueStation(); }
    void TearDown() override {
        DisposeStation(station);
        qelcore::threads::ClearMainThreadQueue();
    }
    ImmutableString station;
    std::vector<std::string> log;
};

}  // namespace

// The id is a hash of the typeid name, so class and object must agree on it. As answers null for
// another message type, which ScriptedListener relies on to tell pings apart.
TEST(MessageIdTest, IdsAreStablePerClassAndDistinct) {
    EXPECT_EQ(PingMessage::StaticMessageID(), PingMessage(3).GetMessageID());
    EXPECT_NE(PingMessage::StaticMessageID(), PongMessage::StaticMessageID());
    EXPECT_EQ(PingMessage::StaticMessageID(), HashMessageTypeNameToMessageID(typeid(PingMessage).name()));
    EXPECT_TRUE(PingMessage().Is<PingMessage>());
    EXPECT_EQ(nullptr, PongMessage().As<PingMessage>());
}

// The repeated add of a neither moves it behind b nor makes it hear the ping twice.
TEST_F(MessagingTest, BroadcastReachesListenersInRegistrationOrder) {
    ScriptedListener a("a", &log), b("b", &log);
    AddListener(station, &a);
    AddListener(station, &b);
    AddListener(station, &a);  // second add is the same registration
    BroadcastMessage(station, PingMessage(1));
    EXPECT_EQ((std::vector<std::string>{"a:1", "b:1"}), log);
    EXPECT_EQ(2u, GetListenerCount(station));
}

// Broadcasting is synchronous: ping 2, sent from a's script, runs through a and b before ping 1
// goes on to b, so b hears 2 before 1.
TEST_F(MessagingTest, NestedBroadcastFinishesBeforeOuterContinues) {
    ScriptedListener a("a", &log), b("b", &log);
    a.onMessage = [&](const Message& m) {
        // The test for value 1 ends the recursion, since ping 2 comes back to this same script. As
        // needs no null check here because the test sends nothing but pings.
        if (m.As<PingMessage>()->value == 1) BroadcastMessage(station, PingMessage(2));
    };
    AddListener(station, &a);
    AddListener(station, &b);
    BroadcastMessage(station, PingMessage(1));
    EXPECT_EQ((std::vector<std::string>{"a:1", "a:2", "b:2", "b:1"}), log);
}

// The script runs for both pings, so late is added twice; the second add changes nothing, and ping
// 2 reaches it once.
TEST_F(MessagingTest, ListenerAddedDuringBroadcastMissesThatMessage) {
    ScriptedListener a("a", &log), late("late", &log);
    a.onMessage = [&](const Message&) { AddListener(station, &late); };
    AddListener(station, &a);
    BroadcastMessage(station, PingMessage(1));
    BroadcastMessage(station, PingMessage(2));
    EXPECT_EQ((std::vector<std::string>{"a:1", "a:2", "late:2"}), log);
}

// a comes first, so b is removed before the same broadcast gets to it. A broadcast therefore
// cannot simply walk a copy of the list taken at its start.
TEST_F(MessagingTest, ListenerRemovedDuringBroadcastIsNotCalledAfterwards) {
    ScriptedListener a("a", &log), b("b", &log);
    a.onMessage = [&](const Message&) { RemoveListener(station, &b); };
    AddListener(station, &a);
    AddListener(station, &b);
    BroadcastMessage(station, PingMessage(1));
    EXPECT_EQ((std::vector<std::string>{"a:1"}), log);
}

TEST_F(MessagingTest, ListenerDestroyedDuringBroadcastIsNotCalled) {
    ScriptedListener a("a", &log);
    auto b = std::make_unique<ScriptedListener>("b", &log);
    // No RemoveListener call here: destroying b must itself end the registration, or the running
    // broadcast would call through a dangling pointer.
    a.onMessage = [&](const Message&) { b.reset(); };
    AddListener(station, &a);
    AddListener(station, b.get());
    BroadcastMessage(station, PingMessage(1));
    EXPECT_EQ((std::vector<std::string>{"a:1"}), log);
}

TEST_F(MessagingTest, DestroyedListenerLeavesEveryStation) {
    const ImmutableString other = RegisterUniqueStation();
    {
        // The inner scope ends a's life while both stations still exist, so the counts can fall to
        // 0 only through its destruction.
        ScriptedListener a("a", &log);
        AddListener(station, &a);
        AddListener(other, &a);
        EXPECT_EQ(1u, GetListenerCount(other));
    }
    EXPECT_EQ(0u, GetListenerCount(station));
    EXPECT_EQ(0u, GetListenerCount(other));
    BroadcastMessage(station, PingMessage(1));
    EXPECT_TRUE(log.empty());
    DisposeStation(other);
}

TEST_F(MessagingTest, DisposedAndUnknownStationsDoNothing) {
    ScriptedListener a("a", &log);
    AddListener(station, &a);
    DisposeStation(station);
    DisposeStation(station);  // twice is harmless
    BroadcastMessage(station, PingMessage(1));
    // A post would show its effect only at a pump, so the queue is pumped before the log is
    // checked.
    PostMessageToUIThread(station, PingMessage(2));
    qelcore::threads::PumpMainThreadQueue();
    RemoveListener(station, &a);
    AddListener(station, &a);  // a disposed station takes no listeners
    EXPECT_EQ(0u, GetListenerCount(station));
    const ImmutableString unknown("test.never.registered");
    BroadcastMessage(unknown, PingMessage(3));
    RemoveListener(unknown, &a);
    EXPECT_TRUE(log.empty());
    RegisterStation(station);  // registering again revives the name
    AddListener(station, &a);
    BroadcastMessage(station, PingMessage(4));
    EXPECT_EQ((std::vector<std::string>{"a:4"}), log);
}

TEST_F(MessagingTest, UniqueStationsHaveDistinctNames) {
    const ImmutableString a = RegisterUniqueStation(), b = RegisterUniqueStation();
    EXPECT_NE(a, b);
    EXPECT_TRUE(StationExists(a));
    DisposeStation(a);
    DisposeStation(b);
    EXPECT_FALSE(StationExists(a));
}

// Objects with stations come and go all the time (clips, sequences,
// players): a disposed station leaves the registry, and its name, never made
// again, reaches nothing more.
TEST_F(MessagingTest, UniqueStationsThatComeAndGoKeepTheRegistrySizeAndStayGone) {
    // A baseline rather than a fixed number, because other stations, such as the fixture's, may be
    // registered already.
    const std::size_t stations = qelcore::testing::GetStationCount();
    for (int i = 0; i < 200; ++i) DisposeStation(RegisterUniqueStation());
    EXPECT_EQ(stations, qelcore::testing::GetStationCount());

    // A name once disposed of never comes back, and takes nothing more: not
    // what was posted to it before, nor a listener, nor a later message.
    ScriptedListener a("a", &log);
    const ImmutableString old = RegisterUniqueStation();
    // Posted while the station lives and still queued when it is disposed, so the pump below meets
    // a message whose station is gone.
    PostMessageToUIThread(old, PingMessage(1));
    DisposeStation(old);
    for (int i = 0; i < 200; ++i) {
        const ImmutableString fresh = RegisterUniqueStation();
        EXPECT_NE(old, fresh);
        DisposeStation(fresh);
    }
    AddListener(old, &a);
    PostMessageToUIThread(old, PingMessage(2));
    qelcore::threads::PumpMainThreadQueue();
    BroadcastMessage(old, PingMessage(3));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(StationExists(old));
    EXPECT_EQ(stations, qelcore::testing::GetStationCount());

    // Registered again by name, it lives again.
    RegisterStation(old);
    AddListener(old, &a);
    BroadcastMessage(old, PingMessage(4));
    EXPECT_EQ((std::vector<std::string>{"a:4"}), log);
    DisposeStation(old);
}

// The pump returns how many queued items it ran, here two pings and one pong.
TEST_F(MessagingTest, PostedMessagesArriveInOrderOnlyWhenPumped) {
    ScriptedListener a("a", &log);
    AddListener(station, &a);
    PingMessage m(1);
    PostMessageToUIThread(station, m);
    m.value = 99;  // the post holds its own copy
    PostMessageToUIThread(station, PingMessage(2));
    PostMessageToUIThread(station, PongMessage());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(3u, qelcore::threads::PumpMainThreadQueue());
    EXPECT_EQ((std::vector<std::string>{"a:1", "a:2", "a:other"}), log);
}

TEST_F(MessagingTest, MessageCatcherRecordsCopies) {
    // The messages are temporaries that end with their broadcast statement, so the 5 read back
    // later must come from the catcher's own copy.
    qelcore::testing::MessageCatcher catcher(station);
    BroadcastMessage(station, PingMessage(5));
    BroadcastMessage(station, PongMessage());
    EXPECT_EQ(2u, catcher.Count());
    EXPECT_EQ(1u, catcher.Count<PingMessage>());
    ASSERT_NE(nullptr, catcher.Last<PingMessage>());
    EXPECT_EQ(5, catcher.Last<PingMessage>()->value);
}
