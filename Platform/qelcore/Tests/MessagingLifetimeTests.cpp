#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/threads/MainThread.h"

using namespace qelcore::messaging;
using qelcore::testing::ContractRecorder;
using qelcore::utility::ImmutableString;

qelcore::messaging::MessageID PeerSameNameMessageID();

namespace messaging_lifetime_tests {
struct NoteMessage : MessageImpl<NoteMessage> {
    explicit NoteMessage(std::string t = {}) : text(std::move(t)) {}
    std::string text;
};
}  // namespace messaging_lifetime_tests
using messaging_lifetime_tests::NoteMessage;

namespace {

// A member whose destructor sends a message, as a view that announces its
// own going does.
struct Announcer {
    ImmutableString station;
    ~Announcer() { BroadcastMessage(station, NoteMessage("gone")); }
};

// Listens through a member. The announcer is declared first, so it is
// destroyed after the notes and after the listener.
class Panel {
public:
    explicit Panel(const ImmutableString& station) : mAnnouncer{station}, mListener(station, [this](const Message& m) {
        if (const auto* note = m.As<NoteMessage>()) mNotes.push_back(note->text);
    }) {}
    const std::vector<std::string>& Notes() const { return mNotes; }

private:
    Announcer mAnnouncer;
    std::vector<std::string> mNotes;
    ScopedListener mListener;
};

class ListenerLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override { station = RegisterUniqueStation(); }
    void TearDown() override { DisposeStation(station); }
    ImmutableString station;
};

}  // namespace

TEST_F(ListenerLifetimeTest, ScopedListenerLeavesBeforeEarlierMembersDie) {
    int heard = 0;
    ScopedListener witness(station, [&](const Message& m) { heard += m.Is<NoteMessage>() ? 1 : 0; });
    {
        Panel panel(station);
        BroadcastMessage(station, NoteMessage("hello"));
        EXPECT_EQ(std::vector<std::string>{"hello"}, panel.Notes());
        EXPECT_EQ(2u, GetListenerCount(station));
    }
    // The announcer's message went out after the panel's list was gone: only
    // the witness heard it (under ASan a late delivery is a use after free).
    EXPECT_EQ(2, heard);
    EXPECT_EQ(1u, GetListenerCount(station));
}

TEST_F(ListenerLifetimeTest, ScopedListenerCanListenAndStopOnSeveralStations) {
    const ImmutableString other = RegisterUniqueStation();
    int heard = 0;
    ScopedListener listener([&](const Message&) { ++heard; });
    listener.Listen(station);
    listener.Listen(other);
    BroadcastMessage(station, NoteMessage());
    BroadcastMessage(other, NoteMessage());
    listener.StopListening(station);
    BroadcastMessage(station, NoteMessage());
    BroadcastMessage(other, NoteMessage());
    EXPECT_EQ(3, heard);
    listener.LeaveAllStations();
    BroadcastMessage(other, NoteMessage());
    EXPECT_EQ(3, heard);
    DisposeStation(other);
}

// Which messaging calls other threads may make: posting yes, the rest no.
TEST_F(ListenerLifetimeTest, OnlyPostingIsAllowedOffTheUIThread) {
    struct Case {
        const char* name;
        std::function<void(const ImmutableString&)> call;
        std::size_t reports;
    };
    ScopedListener listener([](const Message&) {});
    const std::vector<Case> cases = {
        {"post", [](const ImmutableString& s) { PostMessageToUIThread(s, NoteMessage()); }, 0},
        {"register", [](const ImmutableString&) { RegisterStation(ImmutableString("lifetime.tests.registered")); }, 0},
        {"broadcast", [](const ImmutableString& s) { BroadcastMessage(s, NoteMessage()); }, 1},
        {"add", [&](const ImmutableString& s) { AddListener(s, &listener); }, 1},
        {"remove", [&](const ImmutableString& s) { RemoveListener(s, &listener); }, 1},
        {"dispose", [](const ImmutableString&) { DisposeStation(ImmutableString("no.such.station")); }, 1},
    };
    for (const auto& c : cases) {
        ContractRecorder recorder;
        std::thread([&] { c.call(station); }).join();
        EXPECT_EQ(c.reports, recorder.Count()) << c.name;
        c.call(station);  // the same call on the UI thread is fine
        EXPECT_EQ(c.reports, recorder.Count()) << c.name;
    }
    qelcore::threads::ClearMainThreadQueue();
}

namespace {
struct SameNameMessage : MessageImpl<SameNameMessage> {};  // deliberately anonymous: see MessageIdPeer.cpp
}  // namespace

TEST(MessageIdTest, ClassesOfOneNameInAnonymousNamespacesAreReportedAsACollision) {
    ContractRecorder recorder;
    const MessageID mine = SameNameMessage::StaticMessageID();
    EXPECT_EQ(0u, recorder.Count());
    const MessageID peer = PeerSameNameMessageID();
    EXPECT_EQ(mine, peer);  // the fault: two classes answer one id
#ifndef NDEBUG
    ASSERT_EQ(1u, recorder.Count());
    EXPECT_NE(std::string::npos, recorder.Reports()[0].condition.find("collision"));
#endif
    // A named class seen again is no collision.
    EXPECT_EQ(NoteMessage::StaticMessageID(), RegisterMessageType(typeid(NoteMessage)));
    EXPECT_EQ(NoteMessage::StaticMessageID(), RegisterMessageType(typeid(NoteMessage)));
#ifndef NDEBUG
    EXPECT_EQ(1u, recorder.Count());
#endif
}
