#pragma once
// Messages and listeners. A message's type id is a hash of its class's
// run-time type name, computed once per class; receivers compare ids.
//
// Message classes live in named namespaces: classes of one name in anonymous
// namespaces of two files are two classes with one id. Debug builds record
// each id's class on first use and report such a collision.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "qelcore/utility/ImmutableString.h"

namespace qelcore::messaging {

using MessageID = std::uint32_t;

// FNV-1a of the name; stable across runs and libraries.
MessageID HashMessageTypeNameToMessageID(const char* typeName);
// The id of a message class. Debug builds remember id -> class and make a
// contract report when a second, different class hashes to a known id.
MessageID RegisterMessageType(const std::type_info& type);

class Message {
public:
    virtual ~Message() = default;
    virtual MessageID GetMessageID() const = 0;
    // A copy for posted delivery.
    virtual std::unique_ptr<Message> Clone() const = 0;

    template <class M>
    bool Is() const { return GetMessageID() == M::StaticMessageID(); }
    template <class M>
    const M* As() const { return Is<M>() ? static_cast<const M*>(this) : nullptr; }
};

// Base of concrete messages: struct MyMessage : MessageImpl<MyMessage> { ... };
template <class Derived, class Base = Message>
class MessageImpl : public Base {
public:
    using Base::Base;
    static MessageID StaticMessageID() {
        static const MessageID id = RegisterMessageType(typeid(Derived));
        return id;
    }
    MessageID GetMessageID() const override { return StaticMessageID(); }
    std::unique_ptr<Message> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// A receiver. It leaves every station it listens on when destroyed. Copying a
// listener does not copy its registrations.
//
// A class that derives from Listener is still registered while its own
// members are destroyed (the base goes last), so a message sent from a member's
// destructor reaches a half-destroyed object. Such a class either calls
// LeaveAllStations() first in its destructor or holds a ScopedListener member
// instead of deriving.
class Listener {
public:
    Listener() = default;
    Listener(const Listener&) {}
    Listener& operator=(const Listener&) { return *this; }
    virtual ~Listener();

    virtual void ListenToMessage(const Message& message) = 0;

    // Leaves every station this listener is on.
    void LeaveAllStations();

private:
    friend class StationRegistry;
    std::vector<utility::ImmutableString> mStations;  // guarded by the registry's lock
};

// The member form of a listener: it hands messages to a function and leaves
// its stations when it is destroyed with the members of its owner. Declare it
// after the members its function uses, so that it goes before them.
//
//   class Panel {
//       std::vector<int> mItems;
//       qelcore::messaging::ScopedListener mListener{[this](const Message& m) { OnMessage(m); }};
//   };
class ScopedListener final : public Listener {
public:
    using Handler = std::function<void(const Message&)>;

    explicit ScopedListener(Handler handler) : mHandler(std::move(handler)) {}
    ScopedListener(const utility::ImmutableString& station, Handler handler);
    ~ScopedListener() override;
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;

    void Listen(const utility::ImmutableString& station);
    void StopListening(const utility::ImmutableString& station);

    void ListenToMessage(const Message& message) override {
        if (mHandler) mHandler(message);
    }

private:
    Handler mHandler;
};

}  // namespace qelcore::messaging
